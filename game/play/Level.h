// The level start: the three level files of the game folder's Data folder read into a
// fresh round, in the order Startup.dat, Size.dat, Collission.dat, stopping at the first
// that fails (what was read is used, the rest stays at zero); and every reset and
// placement of the round and its objects, also after such a failure.
#pragma once

#include <filesystem>
#include <string>

#include "game/play/GameObjects.h"
#include "game/play/Round.h"

namespace bolto {

inline constexpr const char* LevelErrorText = "There was an error while loading the level data.";

struct LevelResult {
    bool ok = true;
    std::string message;  // LevelErrorText and, on the next line, the file that failed
};

LevelResult StartLevel(Round& round, GameObjects& objects,
                       const std::filesystem::path& programFolder);

}  // namespace bolto
