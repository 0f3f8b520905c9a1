// The highscore table of the five best games and its file Data/Highscore.dat: ten
// 16-byte records, per entry a name record (16-bit little-endian length 0..14, then
// the name's bytes) and a points record (16-bit little-endian signed), zero filled.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/play/Texts.h"

namespace bolto {

inline constexpr const char* HighscoreFileName = "Highscore.dat";
inline constexpr std::size_t MaxNameLength = 14;
inline constexpr std::size_t HighscoreRecord = 16;

struct HighscoreEntry {
    std::string name;  // bytes of the 8-bit code page; empty = no entry
    std::int16_t points = 0;
    friend bool operator==(const HighscoreEntry&, const HighscoreEntry&) = default;
};
using HighscoreTable = std::array<HighscoreEntry, 5>;

// Records beyond the end of the bytes read as empty names and 0 points; a stored
// length above 14 reads as 14 (and never beyond the record), below 0 as 0.
HighscoreTable ParseHighscore(const std::string& bytes);
std::string HighscoreBytes(const HighscoreTable& table);

// From programFolder/Data; a missing file is an empty table.
HighscoreTable ReadHighscore(const std::filesystem::path& programFolder);
bool WriteHighscore(const std::filesystem::path& programFolder, const HighscoreTable& table);

// Puts (name, score) before the first entry with fewer points; its rank, or -1 when
// no entry has fewer points (the table is unchanged).
int EnterScore(HighscoreTable& table, const std::string& name, std::int16_t score);

// A finished game's entry: the table read, the new entry, the rank and whether the
// table could be written back. The table is what the highscore screen shows then.
struct ScoreEntry {
    HighscoreTable table;
    int rank = -1;
    bool written = true;
};
ScoreEntry EnterScoreInFile(const std::filesystem::path& programFolder, const std::string& name,
                            std::int16_t score);

inline constexpr const char* HighscoreNotSavedText = "The highscore couldn't be saved.";

// The highscore screen: title, the entries that have names (the new one red), this
// game's line when isNew, the note that the table could not be saved, the Escape line.
std::vector<ScreenText> HighscoreScreen(const HighscoreTable& table, std::int16_t score, bool isNew,
                                        int rank, bool notSaved, const ScreenSize& screen);

}  // namespace bolto
