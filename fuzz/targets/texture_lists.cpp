// The editor's and the game's texture list readers: entries stay within the table, bad
// names are flagged, and a list without bad names reads back the same once written.
#include <algorithm>

#include "FuzzCheck.h"
#include "shared/formats/ListFiles.h"
#include "shared/files/Paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);

    const auto editor = shared::ReadEditorTextureListText(text);
    FUZZ_CHECK(editor.entries.size() <= static_cast<std::size_t>(shared::MaxTextures));
    FUZZ_CHECK(std::is_sorted(editor.badNames.begin(), editor.badNames.end()));
    for (std::size_t k = 0; k < editor.entries.size(); ++k) {
        const bool bad =
            std::binary_search(editor.badNames.begin(), editor.badNames.end(), std::int16_t(k));
        const std::string& name = editor.entries[k].name;
        FUZZ_CHECK(bad == !(shared::IsBareName(name) && shared::IsStorableString(name)));
    }
    if (editor.badNames.empty()) {
        const auto written = shared::EditorTextureListText(editor.entries);
        FUZZ_CHECK(written.has_value());
        const auto again = shared::ReadEditorTextureListText(*written);
        FUZZ_CHECK(again.Complete() && again.entries == editor.entries);
    }

    const auto game = shared::ReadGameTextureListText(text);
    FUZZ_CHECK(game.entries.size() <= static_cast<std::size_t>(shared::MaxTextures));
    if (game.badNames.empty()) {
        const auto written = shared::GameTextureListText(game.entries);
        FUZZ_CHECK(written.has_value());
        const auto again = shared::ReadGameTextureListText(*written);
        FUZZ_CHECK(again.Complete() && again.entries == game.entries);
    }
    // The game layout of an editor list holds the same names.
    FUZZ_CHECK(shared::GameTextureNames(editor.entries).size() == editor.entries.size());
    return 0;
}
