// The Backup folder of a game folder: the game's own files kept before the first
// export replaced them, and a record of the files the exports created. The six level
// files lie in Backup itself, other kept game files (texture lists, bitmaps) in
// Backup/Textures; Backup/Created.dat lists what did not exist before.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/export/GameLevel.h"

namespace quobix {

inline constexpr const char* BackupFolderName = "Backup";
inline constexpr const char* CreatedRecordName = "Created.dat";

// The six level files of the game that every export replaces.
const std::array<GameFile, 6>& LevelFilesKept();

// Keeps every file of `replaced` that exists and is kept neither already nor recorded
// as created; records those that do not exist. Nothing is ever overwritten in Backup.
// The failed steps; when there are any, the export must write nothing.
std::vector<std::string> KeepGameFiles(const std::filesystem::path& gameDir,
                                       const std::vector<GameFile>& replaced);

// Puts every kept file back and deletes the files the exports created (bitmaps they
// added stay), all or none, then deletes Backup. listName: the texture list named by
// the current Objects/Landscape.obj; it is deleted unless it is Landscape.tex or kept.
// The failed steps; Backup stays when there are any.
std::vector<std::string> RestoreGameFiles(const std::filesystem::path& gameDir,
                                          const std::string& listName);

// The texture list name on the second line of Objects/Landscape.obj; empty when the
// file or the line cannot be read.
std::string LandscapeListName(const std::filesystem::path& gameDir);

}  // namespace quobix
