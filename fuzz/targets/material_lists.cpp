// The editor's and the game's material list readers: entries stay within the table and
// a list whose names can be stored reads back the same once written.
#include <algorithm>

#include "FuzzCheck.h"
#include "shared/formats/ListFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);

    const auto editor = shared::ReadEditorMaterialListText(text);
    FUZZ_CHECK(editor.entries.size() <= static_cast<std::size_t>(shared::MaxMaterials));
    const bool storable =
        std::all_of(editor.entries.begin(), editor.entries.end(),
                    [](const auto& m) { return shared::IsStorableString(m.name); });
    if (storable) {
        const auto written = shared::EditorMaterialListText(editor.entries);
        FUZZ_CHECK(written.has_value());
        const auto again = shared::ReadEditorMaterialListText(*written);
        FUZZ_CHECK(again.Complete() && again.entries == editor.entries);
    }

    const auto game = shared::ReadGameMaterialListText(text);
    FUZZ_CHECK(game.entries.size() <= static_cast<std::size_t>(shared::MaxMaterials));
    const auto written = shared::GameMaterialListText(game.entries);
    FUZZ_CHECK(written.has_value());
    const auto again = shared::ReadGameMaterialListText(*written);
    FUZZ_CHECK(again.Complete() && again.entries == game.entries);
    return 0;
}
