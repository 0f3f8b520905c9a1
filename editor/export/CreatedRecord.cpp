/*
 * Turns the record of exported files into text and back, and answers whether a file is in it.
 * Reading and writing share one layout, `created` before `added`, so a change of order has to be
 * made on both sides. Entries that do not parse are handed back to the caller and do not end the
 * reading.
 */
#include "editor/export/CreatedRecord.h"

#include <algorithm>

#include "shared/files/Paths.h"

namespace quobix {
namespace {

using shared::EqualNoCase;

bool SameGameFile(const GameFile& a, const GameFile& b) {
    return EqualNoCase(a.folder, b.folder) && EqualNoCase(a.name, b.name);
}

// "Folder/name" with one of the three folders of a level and a bare name.
bool ParseCreatedEntry(const std::string& text, GameFile& file) {
    // Splits at the first slash: "Textures/a.tex" gives "Textures" and "a.tex". `file` is filled
    // even when the result is false, so use it only after true.
    const auto slash = text.find('/');
    if (slash == std::string::npos) return false;
    file.folder = text.substr(0, slash);
    file.name = text.substr(slash + 1);
    const bool folderOk = EqualNoCase(file.folder, "Data") || EqualNoCase(file.folder, "Objects") ||
                          EqualNoCase(file.folder, "Textures");
    return folderOk && shared::IsBareName(file.name);
}

void ReadCreatedSection(shared::TextReader& in, std::vector<GameFile>& into,
                        std::vector<std::string>& refused) {
    std::int16_t count = 0;
    // A count that cannot be read, zero or a negative one adds nothing. If a later entry fails to
    // read, those before it stay.
    if (in.ReadInteger(count) != shared::ReadStatus::Ok) return;
    for (std::int16_t k = 0; k < count; ++k) {
        std::string text;
        if (in.ReadString(text) != shared::ReadStatus::Ok) return;
        GameFile file;
        if (ParseCreatedEntry(text, file))
            into.push_back(file);
        else
            refused.push_back(text);
    }
}

}  // namespace

// Both lists count, since either way the file came from an export.
bool CreatedRecord::Holds(const GameFile& file) const {
    auto same = [&](const GameFile& f) { return SameGameFile(f, file); };
    return std::any_of(created.begin(), created.end(), same) ||
           std::any_of(added.begin(), added.end(), same);
}

CreatedRecord ReadCreatedRecord(shared::TextReader& in, std::vector<std::string>& refused) {
    CreatedRecord record;
    ReadCreatedSection(in, record.created, refused);
    ReadCreatedSection(in, record.added, refused);
    return record;
}

std::string CreatedRecordText(const CreatedRecord& record) {
    shared::TextWriter out;
    for (const auto* section : {&record.created, &record.added}) {
        out.WriteInteger(static_cast<std::int32_t>(section->size()));
        for (const GameFile& file : *section)
            out.WriteString(file.folder + "/" + file.name);
    }
    return out.Text();
}

}  // namespace quobix
