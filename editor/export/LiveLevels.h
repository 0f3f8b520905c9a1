// The levels F5 hands to a running game: each a fresh folder levels/<name>/ of the play
// folder, written whole as <name>.part/ and renamed before the game is told
// "load <name>" on its standard input; the game answers "loaded <name>" or
// "failed <name>" on its standard output. The play folder is a throwaway cache: no
// journal, no syncs, the rename alone makes a level whole. Names are "level<n>", n
// counting up within one play-test.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/export/GameLevel.h"
#include "editor/scene/CadModul.h"
#include "shared/formats/LevelFiles.h"
#include "shared/text/LevelChannel.h"

namespace quobix {

inline constexpr const char* LevelPartSuffix = ".part";

// "level<number>".
std::string LiveLevelName(int number);
// The number of "level<n>" or "level<n>.part"; nullopt for any other name.
std::optional<int> LiveLevelNumber(std::string_view name);
struct LevelReply {
    bool loaded = false;  // "loaded <name>"; else "failed <name>"
    std::string name;
    friend bool operator==(const LevelReply&, const LevelReply&) = default;
};
// The game's answer to a load, nullopt for any other line.
std::optional<LevelReply> ParseLevelReply(std::string_view line);

// play/levels/<name>.
std::filesystem::path LiveLevelFolder(const std::filesystem::path& play, const std::string& name);

// Writes the scene's level into play/levels/<name>.part/ with the files the export
// plans for a game folder (PlanGameLevel), then renames it to play/levels/<name>/.
// The steps that failed (nothing is left behind then), empty when the folder is whole.
std::vector<std::string> WriteLiveLevel(const SceneContent& scene,
                                        const std::filesystem::path& programFolder,
                                        const MapPoints& points, const std::filesystem::path& play,
                                        const std::string& name);

// Removes every level folder of ours (whole or ".part") numbered below `number`.
void RemoveLevelsBefore(const std::filesystem::path& play, int number);

}  // namespace quobix
