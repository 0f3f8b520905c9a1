/*
 * Loads and saves the start screen's settings and applies the rules for its two inputs. EnterClick
 * ties these together: it trims the name, stops on a blank one and otherwise saves it with the
 * chosen line through WriteSettings. ChosenLine does the reverse at load time, turning a stored
 * index back into a usable line.
 */
#include "game/play/Settings.h"

#include "game/runtime/Services.h"
#include "shared/files/Paths.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/text/TextValues.h"

namespace bolto {

namespace {

std::filesystem::path SettingPath(const std::filesystem::path& programFolder) {
    return shared::ResolvePath(programFolder / "Data" / shared::SettingFileName);
}

// Only spaces are trimmed, and those inside the name stay. A name of nothing but spaces comes back
// empty, which EnterClick treats as blank.
std::string TrimmedName(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

Settings ReadSettings(const std::filesystem::path& programFolder) {
    return shared::ReadSettingFile(SettingPath(programFolder));
}

bool WriteSettings(const std::filesystem::path& programFolder, const Settings& settings) {
    return shared::WriteFileAtomically(SettingPath(programFolder), shared::SettingText(settings));
}

int ChosenLine(std::int16_t storedIndex, std::size_t lines) {
    if (storedIndex >= 0 && static_cast<std::size_t>(storedIndex) < lines) return storedIndex;
    return static_cast<int>(lines) - 1;
}

std::string ResolutionLine(std::int16_t width, std::int16_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string RenderDevInfoText(std::int32_t devKind) {
    return devKind == DevKindHardware ? "Render-Device: Hardware" : "Render-Device: Software";
}

bool NameBoxAccepts(const std::string& text, unsigned char typed) {
    // The length is the one before the new byte, so the fourteenth is still taken at 13.
    if (text.size() >= 14) return false;
    if (typed < 0x20 || typed == 0x7F || typed == '"') return false;
    // Unassigned in Windows-1252.
    return typed != 0x81 && typed != 0x8D && typed != 0x8F && typed != 0x90 && typed != 0x9D;
}

EnterResult EnterClick(const std::filesystem::path& programFolder, int selectedLine,
                       const std::string& nameBox) {
    EnterResult result;
    result.name = TrimmedName(nameBox);
    // Returns before anything is written, so a blank name leaves the stored settings as they were.
    if (result.name.empty()) {
        result.message = BlankNameText;
        return result;
    }
    const Settings settings{static_cast<std::int16_t>(selectedLine), result.name};
    if (!WriteSettings(programFolder, settings)) result.message = WriteProtectedText;
    result.start = true;
    return result;
}

}  // namespace bolto
