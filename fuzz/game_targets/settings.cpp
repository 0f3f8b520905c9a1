// The game's Setting.dat: any text reads as an index and a name, the line the start
// screen selects from it stays inside its list, and settings whose name can be stored
// read back the same once written.
#include <string>

#include "FuzzCheck.h"
#include "game/play/Settings.h"
#include "shared/formats/ListFiles.h"
#include "shared/formats/SettingFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bolto::Settings settings = shared::ParseSettingText(FuzzText(data, size));
    for (std::size_t lines : {0u, 1u, 7u}) {
        const int line = bolto::ChosenLine(settings.index, lines);
        FUZZ_CHECK(line >= -1 && line < static_cast<int>(lines));
        FUZZ_CHECK(lines == 0 || line >= 0);
    }
    if (shared::IsStorableString(settings.name)) {
        const bolto::Settings again = shared::ParseSettingText(shared::SettingText(settings));
        FUZZ_CHECK(again.index == settings.index && again.name == settings.name);
    }
    return 0;
}
