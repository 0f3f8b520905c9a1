// The game's shipped content in the game layout: Objects/ (the default level's
// Landscape and every model, each with its light file), Textures/ (the lists and
// their bitmaps, Blood.bmp among them), Materials/Global.mat and Data/ (the level
// files, the menu background and the start screen's title picture). The game makes
// its settings and highscore files itself; the folder has no Backup either.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/Install.h"

namespace content {

inline constexpr const char* BackgroundPictureName = "Background.bmp";
inline constexpr const char* TitlePictureName = "Title.bmp";
constexpr int BackgroundWidth = 640, BackgroundHeight = 480;
constexpr int TitleWidth = 400, TitleHeight = 60;

// Writes the default level into gameFolder with the editor's export (without its
// backup): Objects/Landscape.obj and .lig with the material list name Global.mat, the
// scene's texture list converted to the game layout under its own name, and Data/'s
// three level files from DefaultLevel(). editorFolder holds the editor's content (the
// default scene's texture list is read from there); gameFolder has the game's four
// sub-folders.
bool WriteDefaultLevel(const std::filesystem::path& editorFolder,
                       const std::filesystem::path& gameFolder, std::vector<std::string>& errors);

// Writes the complete game content into folder. False with the reasons in `errors`.
bool GenerateGameContent(const std::filesystem::path& folder, std::vector<std::string>& errors);

// Generates into a staging folder and installs it into programFolder, keeping files
// changed since the last run (a level the user exported there, for instance).
ContentReport WriteGameFolder(const std::filesystem::path& programFolder);

}  // namespace content
