// The level start: the three level files (looked up in the level folder loaded in
// place first, then in the game folder's Data folder) read into a fresh round, in the
// order Startup.dat, Size.dat, Collission.dat, stopping at the first that fails (what
// was read is used, the rest stays at zero); and every reset and placement of the round
// and its objects, also after such a failure.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/play/GameObjects.h"
#include "game/play/Round.h"
#include "game/runtime/GameFiles.h"
#include "shared/formats/LevelFiles.h"

namespace bolto {

inline constexpr const char* LevelErrorText = "There was an error while loading the level data.";

struct LevelResult {
    bool ok = true;
    std::string message;  // LevelErrorText and, on the next line, the file that failed
};

// The three level files as read.
struct LevelData {
    shared::StartupData startup;
    shared::XzRect size;
    std::vector<D3DVECTOR> points;
};

// Startup.dat, Size.dat and Collission.dat through files, each read as far as it goes.
LevelResult ReadLevelData(const GameFiles& files, LevelData& data);

// The level files of programFolder, in the level folder of the objects' Rv3d first.
LevelResult StartLevel(Round& round, GameObjects& objects,
                       const std::filesystem::path& programFolder);

}  // namespace bolto
