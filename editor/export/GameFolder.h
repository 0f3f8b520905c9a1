// The game folder the export writes into: its four sub-folders (found without
// regard to case), the folder a game-folder dialog starts at, and the last game
// folder chosen in this run, shared by the export and the restore dialog.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quobix {

// The sub-folders a game folder must have.
inline constexpr const char* GameSubFolders[4] = {"Data", "Materials", "Objects", "Textures"};

// True when every one of the four sub-folders exists (in any case) as a folder.
bool IsGameFolder(const std::filesystem::path& gameDir);

// gameDir / sub, with the case the disk has when it differs.
std::filesystem::path GameSubFolder(const std::filesystem::path& gameDir, std::string_view sub);

// True when the folder's entries can be listed.
bool CanReadFolder(const std::filesystem::path& dir);

// True when both paths name the same folder (the editor's own program folder).
bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

struct GameDirMemory {
    std::string lastChosen;  // empty until a dialog accepted a game folder
};

// Where a game-folder dialog starts: the last game folder chosen in this run, else
// the game's program folder "bolto" beside the editor's when it exists, else the
// folder that holds the editor's program folder.
std::string StartFolder(const std::filesystem::path& programFolder, const GameDirMemory& memory);

}  // namespace quobix
