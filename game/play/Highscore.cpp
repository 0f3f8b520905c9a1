/*
 * Turns the highscore table into its fixed-size file image and back, ranks a new score in it, and
 * lays out the screen that shows it. A finished game goes through EnterScoreInFile, which reads
 * the table, inserts the score and writes the table back; the rank and write result it returns let
 * HighscoreScreen mark the new entry and tell of a failed save. Parsing takes bytes of whatever
 * length, while the written image has 2 * 5 * 16 = 160 bytes.
 */
#include "game/play/Highscore.h"

#include <algorithm>

#include "shared/files/Paths.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/text/TextValues.h"

namespace bolto {

namespace {

// The bytes are widened as unsigned, or a low byte from 0x80 up would spill its sign into the high
// one; the last cast restores the sign, so FF FF gives -1.
std::int16_t Int16At(const std::string& bytes, std::size_t offset) {
    if (offset + 2 > bytes.size()) return 0;
    const auto lo = static_cast<std::uint8_t>(bytes[offset]);
    const auto hi = static_cast<std::uint8_t>(bytes[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

void PutInt16(std::string& bytes, std::size_t offset, std::int16_t value) {
    const auto u = static_cast<std::uint16_t>(value);
    bytes[offset] = static_cast<char>(u & 0xFF);
    bytes[offset + 1] = static_cast<char>(u >> 8);
}

std::filesystem::path HighscorePath(const std::filesystem::path& programFolder) {
    return shared::ResolvePath(programFolder / "Data" / HighscoreFileName);
}

}  // namespace

HighscoreTable ParseHighscore(const std::string& bytes) {
    HighscoreTable table;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Two records per entry: entry 1 has its name at 32 and its points at 48.
        const std::size_t nameAt = 2 * i * HighscoreRecord;
        const std::size_t pointsAt = nameAt + HighscoreRecord;
        const std::int16_t stored = Int16At(bytes, nameAt);
        // Clamped while still signed, because a negative length turned into size_t would become
        // huge.
        std::size_t length = std::clamp<std::int16_t>(stored, 0, MaxNameLength);
        if (nameAt + 2 < bytes.size())
            length = std::min(length, bytes.size() - (nameAt + 2));
        else
            length = 0;
        // substr throws when its start is past the end, hence the cap for bytes that stop early.
        table[i].name = bytes.substr(std::min(nameAt + 2, bytes.size()), length);
        table[i].points = Int16At(bytes, pointsAt);
    }
    return table;
}

std::string HighscoreBytes(const HighscoreTable& table) {
    std::string bytes(2 * table.size() * HighscoreRecord, '\0');
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::size_t nameAt = 2 * i * HighscoreRecord;
        const std::string name = table[i].name.substr(0, MaxNameLength);
        PutInt16(bytes, nameAt, static_cast<std::int16_t>(name.size()));
        std::copy(name.begin(), name.end(), bytes.begin() + static_cast<long>(nameAt + 2));
        PutInt16(bytes, nameAt + HighscoreRecord, table[i].points);
    }
    return bytes;
}

HighscoreTable ReadHighscore(const std::filesystem::path& programFolder) {
    // Anything but a readable file (a folder in its place too) reads as an empty table.
    const auto bytes = shared::ReadFileText(HighscorePath(programFolder));
    return bytes ? ParseHighscore(*bytes) : HighscoreTable{};
}

bool WriteHighscore(const std::filesystem::path& programFolder, const HighscoreTable& table) {
    return shared::WriteFileAtomically(HighscorePath(programFolder), HighscoreBytes(table));
}

int EnterScore(HighscoreTable& table, const std::string& name, std::int16_t score) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        // A tie goes below the older entry: 40 entered into 50, 40, 30, 0, 0 gets rank 2, 30 moves
        // to index 3 and the last 0 drops out.
        if (table[i].points >= score) continue;
        for (std::size_t j = table.size() - 1; j > i; --j)
            table[j] = table[j - 1];
        table[i] = {name.substr(0, MaxNameLength), score};
        return static_cast<int>(i);
    }
    return -1;
}

ScoreEntry EnterScoreInFile(const std::filesystem::path& programFolder, const std::string& name,
                            std::int16_t score) {
    ScoreEntry entry;
    entry.table = ReadHighscore(programFolder);
    entry.rank = EnterScore(entry.table, name, score);
    // Written back even at rank -1, when the table is unchanged.
    entry.written = WriteHighscore(programFolder, entry.table);
    return entry;
}

std::vector<ScreenText> HighscoreScreen(const HighscoreTable& table, std::int16_t score, bool isNew,
                                        int rank, bool notSaved, const ScreenSize& screen) {
    std::vector<ScreenText> lines{CentredRow("HIGHSCORE", 0, 10, Black, screen)};
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Rows follow the index, so a nameless entry leaves its row blank; the five take rows 2 to
        // 6, above the note in row 7.
        if (table[i].name.empty()) continue;
        const bool marked = isNew && static_cast<int>(i) == rank;
        lines.push_back(CentredRow(std::to_string(i + 1) + ".: " + std::to_string(table[i].points) +
                                       " points of " + table[i].name,
                                   static_cast<int>(i) + 2, 10, marked ? Red : Black, screen));
    }
    if (notSaved) lines.push_back(CentredRow(HighscoreNotSavedText, 7, 10, Black, screen));
    if (isNew)
        lines.push_back(
            CentredRow("This game: " + std::to_string(score) + " points", 8, 10, Black, screen));
    lines.push_back(CentredRow(EscapeText, 9, 10, Black, screen));
    return lines;
}

}  // namespace bolto
