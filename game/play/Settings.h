// The start screen's settings kept in Data/Setting.dat of the program folder (the
// chosen resolution line and the player's name), the name box's rule and what ENTER
// does with them before the game goes full screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "shared/formats/SettingFile.h"

namespace bolto {

inline constexpr const char* BlankNameText = "Please enter a valid name.";
inline constexpr const char* WriteProtectedText =
    "The settings couldn't be saved because the files are write-protected. Disable the "
    "write-protection in the Data-folder.";

using Settings = shared::StoredSettings;

Settings ReadSettings(const std::filesystem::path& programFolder);
bool WriteSettings(const std::filesystem::path& programFolder, const Settings& settings);

// The resolution line to select: the stored index when it is a line of the list,
// else the last line (-1 for an empty list).
int ChosenLine(std::int16_t storedIndex, std::size_t lines);

// A line of the resolution list: "640 x 480".
std::string ResolutionLine(std::int16_t width, std::int16_t height);
// "Render-Device: Hardware" for the hardware device, else "Render-Device: Software".
std::string RenderDevInfoText(std::int32_t devKind);

// Whether the name box takes the byte typed after `text`: 14 bytes at most, printable
// Windows-1252 bytes (no control codes, no unassigned ones), never a double quote.
bool NameBoxAccepts(const std::string& text, unsigned char typed);

// ENTER: the trimmed name; a blank name keeps the start screen with its message,
// otherwise the settings are written and a failed write gives the write-protection
// message, after which the game starts anyway.
struct EnterResult {
    bool start = false;
    std::string name;
    std::string message;  // information message to show first, or empty
};
EnterResult EnterClick(const std::filesystem::path& programFolder, int selectedLine,
                       const std::string& nameBox);

}  // namespace bolto
