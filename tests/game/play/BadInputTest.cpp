// The game's own files given bad bytes, in one table: Highscore.dat of odd length or
// with length fields above 14 or below 0, and Setting.dat with its index far out of
// range, not a number or missing; each with what the game takes from it.
#include <gtest/gtest.h>

#include <string>

#include "game/play/Highscore.h"
#include "game/play/Settings.h"

namespace bolto {
namespace {

// One 16-byte name record (length as given, then the bytes) and its points record.
std::string Entry(std::int16_t length, const std::string& name, std::int16_t points) {
    std::string bytes(32, '\0');
    bytes[0] = static_cast<char>(length & 0xFF);
    bytes[1] = static_cast<char>((length >> 8) & 0xFF);
    bytes.replace(2, std::min<std::size_t>(name.size(), 14), name.substr(0, 14));
    bytes[16] = static_cast<char>(points & 0xFF);
    bytes[17] = static_cast<char>((points >> 8) & 0xFF);
    return bytes;
}

TEST(GameBadInputTest, HighscoreRecordsTakeAtMostTheirBytes) {
    const struct {
        const char* what;
        std::string bytes;
        std::string firstName;
        std::int16_t firstPoints;
    } cases[] = {
        {"whole", Entry(3, "Ann", 12), "Ann", 12},
        {"length 15", Entry(15, "ABCDEFGHIJKLMN", 7), "ABCDEFGHIJKLMN", 7},
        {"length 32767", Entry(32767, "ABCDEFGHIJKLMN", 7), "ABCDEFGHIJKLMN", 7},
        {"length -1", Entry(-1, "Ann", 5), "", 5},
        {"odd length, cut in the points", Entry(3, "Ann", 12).substr(0, 17), "Ann", 0},
        {"cut in the name", Entry(5, "Annie", 1).substr(0, 5), "Ann", 0},
        {"one byte", std::string(1, '\x03'), "", 0},
        {"empty", "", "", 0},
        {"negative points", Entry(2, "Bo", -3), "Bo", -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HighscoreTable table = ParseHighscore(c.bytes);
        EXPECT_EQ(table[0].name, c.firstName);
        EXPECT_EQ(table[0].points, c.firstPoints);
        for (std::size_t k = 1; k < table.size(); ++k)
            EXPECT_EQ(table[k], HighscoreEntry{});
        EXPECT_EQ(ParseHighscore(HighscoreBytes(table)), table);
    }
}

TEST(GameBadInputTest, SettingsIndexOutOfRangeSelectsTheLastLine) {
    const struct {
        const char* text;
        std::int16_t index;
        const char* name;
        int line;  // of a list of 4 lines
    } cases[] = {
        {"2\r\n\"Ann\"\r\n", 2, "Ann", 2},
        {"32767\r\n\"Ann\"\r\n", 32767, "Ann", 3},
        {"-32768\r\n\"Ann\"\r\n", -32768, "Ann", 3},
        {"99999\r\n\"Ann\"\r\n", -1, "", 3},
        {"x\r\n\"Ann\"\r\n", -1, "", 3},
        {"4\r\n", 4, "", 3},
        {"", -1, "", 3},
        {"1\r\nAnn\r\n", 1, "Ann", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Settings settings = shared::ParseSettingText(c.text);
        EXPECT_EQ(settings.index, c.index);
        EXPECT_EQ(settings.name, c.name);
        EXPECT_EQ(ChosenLine(settings.index, 4), c.line);
    }
}

}  // namespace
}  // namespace bolto
