// The player's options beyond the start screen's, kept in Data/Options.ini beside
// Setting.dat: plain "key = value" lines, read leniently (an unknown key or a bad value
// keeps the default, never an error) and rewritten all-or-none only when the start
// screen's "Window" box changed, keeping every other line as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bolto {

inline constexpr const char* OptionsFileName = "Options.ini";
inline constexpr const char* WindowKey = "window";                       // 0 or 1
inline constexpr const char* MouseSensitivityKey = "mouse_sensitivity";  // 0.25 ... 4
inline constexpr const char* InvertMouseKey = "invert_mouse";            // 0 or 1
inline constexpr float MinMouseSensitivity = 0.25f;
inline constexpr float MaxMouseSensitivity = 4;

// The defaults are the game as it always was: full screen, 6.283 / 1024 radians per
// mouse count, moving the mouse towards the player looks down.
struct Options {
    bool window = false;         // a window of the chosen size instead of the full screen
    float mouseSensitivity = 1;  // times the turn per mouse count
    bool invertMouse = false;    // moving the mouse towards the player looks up
};

Options ParseOptions(std::string_view text);
// The defaults when the file is missing.
Options ReadOptions(const std::filesystem::path& programFolder);

// The file's text with the window line set: the last "window" line changed in place
// (its spacing and comment kept), or a line added; every other line stays.
std::string WithWindowLine(std::string_view text, bool window);
// Rewrites Data/Options.ini with the window line set; false (old file kept) when the
// write failed.
bool WriteWindowOption(const std::filesystem::path& programFolder, bool window);

}  // namespace bolto
