// The level start: the three level files of the game folder's Data folder read into a
// fresh round, and every reset and placement of the round and its objects, also when a
// file could not be read (what was read is used, the rest stays at zero).
#pragma once

#include <filesystem>
#include <string>

#include "game/play/GameObjects.h"
#include "game/play/Round.h"

namespace bolto {

inline constexpr const char* LevelErrorText = "There was an error while loading the level data.";

struct LevelResult {
    bool ok = true;
    std::string message;  // LevelErrorText and the files that failed, one per line
};

LevelResult StartLevel(Round& round, GameObjects& objects,
                       const std::filesystem::path& programFolder);

}  // namespace bolto
