// Data/Setting.dat, the game's start-screen settings: the chosen resolution line (an
// Integer) and the player's name (a String), one value per line. The game reads and
// writes it; the editor's play folder gives it a name when the game folder has none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace shared {

inline constexpr const char* SettingFileName = "Setting.dat";
// The name a round started with --play enters into the highscore when none is stored.
inline constexpr const char* DefaultPlayerName = "Player";

struct StoredSettings {
    std::int16_t index = -1;  // -1 when it could not be read
    std::string name;         // empty when it could not be read
    friend bool operator==(const StoredSettings&, const StoredSettings&) = default;
};

// The index, then the name, each kept only when it reads; the name only after an index.
StoredSettings ParseSettingText(std::string_view text);
// The same over a file; the defaults when it is missing or cannot be read.
StoredSettings ReadSettingFile(const std::filesystem::path& file);
// The file's text: the index and the name in double quotes, each line ending CR LF.
std::string SettingText(const StoredSettings& settings);

}  // namespace shared
