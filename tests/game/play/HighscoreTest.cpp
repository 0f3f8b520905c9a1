/*
 * Checks the highscore table as bytes, as a ranking in memory, as a file and as lines on the
 * screen. HighscoreBytes and ParseHighscore convert between table and bytes, EnterScore ranks, and
 * EnterScoreInFile joins them by reading, ranking and writing. Its result carries the rank, the
 * table and whether it was written, which HighscoreScreen turns into text.
 */
#include "game/play/Highscore.h"

#include <gtest/gtest.h>

#include "shared/files/FileSteps.h"
#include "support/TempFolder.h"

namespace bolto {
namespace {

// Writes through to the disk unless told to fail.
struct SwitchableWriter final {
    bool fail = false;
    int writes = 0;
    // The handler returns the switch for each step reported to it, so a set flag makes the first
    // step fail, whatever it is. It captures this, so the object must stay where it was built.
    shared::ScopedFileFault fault{[this](shared::FileStep step, const std::filesystem::path&) {
        writes += step == shared::FileStep::Write;
        return fail;
    }};
};

class HighscoreTest : public ::testing::Test {
  protected:
    // The body runs after dir is built, so its path is ready. Only the folder is made: the file
    // itself stays missing until a test writes it.
    HighscoreTest() { std::filesystem::create_directories(dir / "Data"); }
    std::filesystem::path File() const { return dir / "Data" / "Highscore.dat"; }
    test::TempFolder dir;
    SwitchableWriter writer;
};

// Each of the five entries takes two records, one with the name's length and text, one with the
// points: 5 * 2 * 16 = 160 bytes.
TEST_F(HighscoreTest, TenLittleEndianRecordsOf16BytesZeroFilled) {
    HighscoreTable table;
    table[0] = {"Abcdefghijklmn", 350};  // 14 characters fill the record
    table[1] = {"Bo", -2};
    const std::string bytes = HighscoreBytes(table);
    ASSERT_EQ(bytes.size(), 160u);
    EXPECT_EQ(bytes.substr(0, 16), std::string("\x0e\x00", 2) + "Abcdefghijklmn");
    // 350 is 0x015E, low byte first. The explicit length keeps the zero bytes, at which a plain
    // literal would end.
    EXPECT_EQ(bytes.substr(16, 16), std::string("\x5e\x01", 2) + std::string(14, '\0'));
    EXPECT_EQ(bytes.substr(32, 16), std::string("\x02\x00", 2) + "Bo" + std::string(12, '\0'));
    // -2 as a signed 16-bit value is 0xFFFE.
    EXPECT_EQ(bytes.substr(48, 2), "\xfe\xff");
    EXPECT_EQ(bytes.substr(64), std::string(96, '\0'));
    EXPECT_EQ(ParseHighscore(bytes), table);
}

TEST_F(HighscoreTest, DamagedLengthsAndShortFilesReadWithinTheirRecords) {
    std::string bytes = HighscoreBytes({});
    // A length above the 14 bytes of text is cut to 14, and a negative one, set below for the
    // second entry, reads as an empty name.
    bytes[0] = 40;  // above 14
    bytes.replace(2, 14, "ABCDEFGHIJKLMN");
    bytes[32] = static_cast<char>(0xFF);  // -1
    bytes[33] = static_cast<char>(0xFF);
    HighscoreTable t = ParseHighscore(bytes);
    EXPECT_EQ(t[0].name, "ABCDEFGHIJKLMN");
    EXPECT_EQ(t[1].name, "");

    // Two bytes of length and five of text remain, so the name is also limited by the end of the
    // data.
    t = ParseHighscore(bytes.substr(0, 7));  // cut inside the first name
    EXPECT_EQ(t[0].name, "ABCDE");
    EXPECT_EQ(t[0].points, 0);
    EXPECT_EQ(t[4], HighscoreEntry{});
    EXPECT_EQ(ParseHighscore(""), HighscoreTable{});
}

TEST_F(HighscoreTest, AFileCutRightAfterAValueKeepsThatValue) {
    HighscoreTable table;
    table[0] = {"Ann", 350};
    table[1] = {"Bob", 200};
    const std::string bytes = HighscoreBytes(table);
    // Right after the first name's length and text (2 + 3 bytes), then after its points.
    HighscoreTable t = ParseHighscore(bytes.substr(0, 5));
    EXPECT_EQ(t[0], (HighscoreEntry{"Ann", 0}));
    EXPECT_EQ(t[1], HighscoreEntry{});
    // 18 is one full record plus the two bytes of the points; the zero filling after them is not
    // needed.
    t = ParseHighscore(bytes.substr(0, 18));
    EXPECT_EQ(t[0], (HighscoreEntry{"Ann", 350}));
    EXPECT_EQ(t[1], HighscoreEntry{});
    // Right after the second entry's points: both entries whole, the rest empty.
    t = ParseHighscore(bytes.substr(0, 50));
    EXPECT_EQ(t[0], (HighscoreEntry{"Ann", 350}));
    EXPECT_EQ(t[1], (HighscoreEntry{"Bob", 200}));
    EXPECT_EQ(t[2], HighscoreEntry{});
    // One byte short of a value reads no value.
    t = ParseHighscore(bytes.substr(0, 49));
    EXPECT_EQ(t[1].points, 0);
}

// The result is the index in the table, or -1 when the score did not enter.
TEST_F(HighscoreTest, EnteringAScore) {
    HighscoreTable t;
    EXPECT_EQ(EnterScore(t, "Anna", 0), -1);  // 0 never enters
    EXPECT_EQ(t, HighscoreTable{});
    EXPECT_EQ(EnterScore(t, "Anna", 350), 0);
    EXPECT_EQ(EnterScore(t, "Ben", 350), 1);  // an equal score goes below
    EXPECT_EQ(EnterScore(t, "Cleo", 500), 0);
    EXPECT_EQ(t[0], (HighscoreEntry{"Cleo", 500}));
    EXPECT_EQ(t[2], (HighscoreEntry{"Ben", 350}));
    EXPECT_EQ(EnterScore(t, "D", 100), 3);
    EXPECT_EQ(EnterScore(t, "E", 90), 4);
    EXPECT_EQ(EnterScore(t, "F", 90), -1);  // full, not better than the last
    // Before this the table is 500, 350, 350, 100, 90. The 120 takes index 3, the 100 moves to 4
    // and the 90 drops out.
    EXPECT_EQ(EnterScore(t, "G", 120), 3);  // a sixth better score pushes the fifth out
    EXPECT_EQ(t[3], (HighscoreEntry{"G", 120}));
    EXPECT_EQ(t[4], (HighscoreEntry{"D", 100}));
}

TEST_F(HighscoreTest, TheFileRoundTripsAndTheFirstWriteCreatesIt) {
    EXPECT_EQ(ReadHighscore(dir.Path()), HighscoreTable{});
    ScoreEntry e = EnterScoreInFile(dir.Path(), "Anna", 350);
    EXPECT_TRUE(e.written);
    EXPECT_EQ(e.rank, 0);
    EXPECT_EQ(test::ReadText(File()).size(), 160u);
    // 400 ranks above 350, which moves Anna to index 1 and proves that the existing file was read
    // before writing.
    e = EnterScoreInFile(dir.Path(), "Ben", 400);
    EXPECT_EQ(ReadHighscore(dir.Path())[1], (HighscoreEntry{"Anna", 350}));
    EXPECT_EQ(ReadHighscore(dir.Path()), e.table);
}

TEST_F(HighscoreTest, TheScreenMarksTheNewEntryAndSaysWhenItWasNotSaved) {
    const ScreenSize screen{640, 480};
    writer.fail = true;
    const ScoreEntry e = EnterScoreInFile(dir.Path(), "Anna", 350);
    EXPECT_FALSE(e.written);
    EXPECT_FALSE(std::filesystem::exists(File()));
    // The table held in memory still shows the entry.
    auto lines = HighscoreScreen(e.table, 350, true, e.rank, !e.written, screen);
    // Title, one entry, the warning, this game's points and the hint: the four empty places of the
    // table get no line.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], (ScreenText{230, 40, "HIGHSCORE", Black}));
    EXPECT_EQ(lines[1].text, "1.: 350 points of Anna");
    EXPECT_EQ(lines[1].colour, Red);
    EXPECT_EQ(lines[1].y, 120);
    EXPECT_EQ(lines[2].text, "The highscore couldn't be saved.");
    EXPECT_EQ(lines[3].text, "This game: 350 points");
    EXPECT_EQ(lines[3].y, 360);
    EXPECT_EQ(lines[4].text, "ESC to continue");

    // Chosen from the menu: no game line, nothing red.
    lines = HighscoreScreen(e.table, 0, false, 0, false, screen);
    // The rank passed is 0, yet the first entry stays black because the call says that no game was
    // just played.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].colour, Black);
    EXPECT_EQ(lines[2].text, "ESC to continue");
}

}  // namespace
}  // namespace bolto
