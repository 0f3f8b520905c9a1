// The play folder's Setting.dat check: for any settings text, the play folder keeps the
// game folder's name exactly when a --play round would take it (else it writes the
// default name, which the check then finds).
#include <string>

#include "FuzzCheck.h"
#include "editor/export/PlayFolder.h"
#include "game/menu/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const shared::StoredSettings settings = shared::ParseSettingText(FuzzText(data, size));
    const std::string name = bolto::PlayName(settings.name);
    if (quobix::StoresPlayerName(settings)) {
        FUZZ_CHECK(!name.empty() && name.size() <= 14 && name.front() != ' ');
    } else {
        FUZZ_CHECK(name == bolto::DefaultPlayerName);
        const shared::StoredSettings fallback = shared::ParseSettingText(
            shared::SettingText({settings.index, shared::DefaultPlayerName}));
        FUZZ_CHECK(quobix::StoresPlayerName(fallback));
    }
    return 0;
}
