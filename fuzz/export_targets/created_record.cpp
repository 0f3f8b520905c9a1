// Backup/Created.dat, outside input the restore deletes files by: any text gives only
// bare names in Data, Objects or Textures (every other entry refused), and the record
// written again reads back the same.
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "editor/export/CreatedRecord.h"
#include "shared/files/Paths.h"
#include "shared/formats/ListFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    shared::TextReader in(FuzzText(data, size));
    std::vector<std::string> refused;
    const quobix::CreatedRecord record = quobix::ReadCreatedRecord(in, refused);
    bool storable = true;
    for (const auto* section : {&record.created, &record.added})
        for (const quobix::GameFile& file : *section) {
            FUZZ_CHECK(shared::EqualNoCase(file.folder, "Data") ||
                       shared::EqualNoCase(file.folder, "Objects") ||
                       shared::EqualNoCase(file.folder, "Textures"));
            FUZZ_CHECK(shared::IsBareName(file.name));
            FUZZ_CHECK(record.Holds(file));
            storable = storable && shared::IsStorableString(file.folder + "/" + file.name);
        }
    if (storable) {
        const std::string text = quobix::CreatedRecordText(record);
        shared::TextReader again(text);
        std::vector<std::string> none;
        const quobix::CreatedRecord back = quobix::ReadCreatedRecord(again, none);
        FUZZ_CHECK(none.empty());
        FUZZ_CHECK(back.created == record.created && back.added == record.added);
    }
    return 0;
}
