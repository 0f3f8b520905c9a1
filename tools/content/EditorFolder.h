// The editor's shipped content: Textures/ (bitmaps and Landscape.tex), Materials/
// Global.mat and Objects/Landscape.obj with Landscape.lig, all in the editor layout.
// Everything is generated into a staging folder and then installed into the program
// folder, keeping files the user edited since the last run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/Install.h"

namespace content {

inline constexpr const char* LandscapeObject = "Landscape.obj";

// Writes the complete editor content into folder (Objects/, Textures/, Materials/).
// False with the reasons in `errors` when something could not be made.
bool GenerateEditorContent(const std::filesystem::path& folder, std::vector<std::string>& errors);

// Generates into a staging folder beside the content and installs it into programFolder.
ContentReport WriteEditorFolder(const std::filesystem::path& programFolder);

}  // namespace content
