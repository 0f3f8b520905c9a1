/*
 * Checks the three text files that carry level data from the export to the game: start places, map
 * size and collision points. The text builders are compared with exact lines first, then files are
 * written to a temporary folder and read back through the game's readers. Later tests cover
 * replacing, failed exports, names in another case and damaged input, where the status, the line
 * number and the values kept from a stopped read all count.
 */
#include "shared/formats/LevelFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "support/TempFolder.h"

namespace shared {
namespace {

// Each line gets its CR LF, the last one too, so a text that lacks the final line end doesn't
// compare equal.
std::string Joined(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// Gives each test fresh sample values and its own temporary folder. Data() only names the
// subfolder; tests that export successfully create it or a differently cased one first.
class LevelFilesTest : public ::testing::Test {
  protected:
    std::filesystem::path Data() const { return dir / "Data"; }
    void Write(const char* name, const std::string& text) const {
        ::test::WriteText(Data() / name, text);
    }
    std::string Read(const char* name) const { return ::test::ReadText(Data() / name); }

    ::test::TempFolder dir;
    // Clicked points carry a y the files never take.
    Starts startUpPos{{10.5f, 2, -4.25f}, {3, 5, 7}, {-20, 1, 0.5f}};
    std::array<float, 2> startUpAngle{LookAngleRadians(90), LookAngleRadians(180)};
    // Two opposite corners, deliberately not sorted: x falls from 40 to -5 while z rises from 2 to
    // 60.
    std::array<D3DVECTOR, 2> mapArea{{{40, 0, 2}, {-5, 0, 60}}};
    std::vector<D3DVECTOR> points{{1.5f, 3, 2}, {-7, 0, 0.25f}};
};

TEST_F(LevelFilesTest, LookAnglesUseTheFactor3_1415Over180) {
    // The shortened pi matters: 90 * 3.1415 / 180 is 1.57075, while a full pi would give about
    // 1.5708 and fail this exact comparison.
    EXPECT_EQ(LookAngleRadians(90), 1.57075f);
    EXPECT_EQ(LookAngleRadians(180), 3.1415f);
    EXPECT_EQ(LookAngleRadians(0), 0.f);
    EXPECT_EQ(LookAngleRadians(-45), static_cast<float>(-45 * 3.1415 / 180));
}

TEST_F(LevelFilesTest, StartupHoldsThreePlacesWithTheirFixedHeightsAndAngles) {
    // Five lines per place: x, y, z and two angles. The clicked heights 2, 5 and 1 are replaced by
    // 0, 1 and 0, and the middle place has no angle of its own.
    EXPECT_EQ(StartupText(startUpPos, startUpAngle),
              Joined({"10.5", "0", "-4.25", "0", "1.57075",  // player
                      "3", "1", "7", "0", "0",               // MG
                      "-20", "0", "0.5", "0", "3.1415"}));   // bot
}

TEST_F(LevelFilesTest, SizeTakesTheSmallerAndLargerOfEachAxis) {
    // The order is smaller x, larger x, smaller z, larger z, whichever corner comes first.
    EXPECT_EQ(SizeText(mapArea), Joined({"-5", "40", "2", "60"}));
    const std::array<D3DVECTOR, 2> swapped{mapArea[1], mapArea[0]};
    EXPECT_EQ(SizeText(swapped), Joined({"-5", "40", "2", "60"}));
}

TEST_F(LevelFilesTest, CollissionHoldsTheCountAndEachPointOnTheFloor) {
    EXPECT_EQ(CollissionText({}), "0\r\n");
    EXPECT_EQ(CollissionText(points), Joined({"2", "1.5", "0", "2", "-7", "0", "0.25"}));
    // 32768 is one more than a signed 16-bit count can hold, so no text is made at all rather than
    // a cut list.
    EXPECT_EQ(CollissionText(std::vector<D3DVECTOR>(32768)), "");
}

TEST_F(LevelFilesTest, TheGameReadsWhatTheExportWrote) {
    std::filesystem::create_directories(Data());
    ASSERT_TRUE(WriteLevelFiles(Data(), points, startUpPos, startUpAngle, mapArea));

    StartupData startup;
    ASSERT_TRUE(ReadStartupFile(Data(), startup).Ok());
    // Fields not set here must come back with their defaults. The heights are the fixed ones from
    // the file, not those of the clicked points.
    StartupData expected;
    expected.PlayerPos = {10.5f, 0, -4.25f};
    expected.PlayerYaw = 1.57075f;
    expected.PickupPos = {3, 1, 7};
    expected.BotPos = {-20, 0, 0.5f};
    expected.BotRot = {0, 3.1415f, 0};
    EXPECT_EQ(startup, expected);

    XzRect size;
    ASSERT_TRUE(ReadSizeFile(Data(), size).Ok());
    EXPECT_EQ(size, (XzRect{-5, 40, 2, 60}));

    std::vector<D3DVECTOR> read;
    ASSERT_TRUE(ReadCollissionFile(Data(), read).Ok());
    EXPECT_EQ(read, (std::vector<D3DVECTOR>{{1.5f, 0, 2}, {-7, 0, 0.25f}}));
}

TEST_F(LevelFilesTest, ANewExportReplacesEveryFile) {
    std::filesystem::create_directories(Data());
    ASSERT_TRUE(WriteLevelFiles(Data(), points, startUpPos, startUpAngle, mapArea));
    ASSERT_TRUE(WriteLevelFiles(Data(), {}, startUpPos, startUpAngle, mapArea));
    EXPECT_EQ(Read("Collission.dat"), "0\r\n");
    // Starts with a stray point to show that reading a count of 0 empties the vector instead of
    // adding to it.
    std::vector<D3DVECTOR> read{{9, 9, 9}};
    ASSERT_TRUE(ReadCollissionFile(Data(), read).Ok());
    EXPECT_TRUE(read.empty());
}

TEST_F(LevelFilesTest, WritingNeedsTheDataFolder) {
    // The folder isn't created on purpose: writing must fail and must not create it.
    EXPECT_FALSE(WriteLevelFiles(Data(), points, startUpPos, startUpAngle, mapArea));
    EXPECT_FALSE(std::filesystem::exists(Data()));
}

TEST_F(LevelFilesTest, AFailedExportKeepsAllThreeOldFiles) {
    Write("Collission.dat", "0\r\n");
    Write("Size.dat", "old");
    Write("Startup.dat", "old");
    // A folder that isn't empty takes the name Startup.dat.~saving, so no file can be written
    // there and a plain remove can't clear it. This makes the save of one file fail, and the other
    // two must then stay old as well.
    std::filesystem::create_directories(Data() / "Startup.dat.~saving" / "inside");
    EXPECT_FALSE(WriteLevelFiles(Data(), points, startUpPos, startUpAngle, mapArea));
    EXPECT_EQ(Read("Collission.dat"), "0\r\n");
    EXPECT_EQ(Read("Size.dat"), "old");
    EXPECT_EQ(Read("Startup.dat"), "old");
}

TEST_F(LevelFilesTest, FilesAreFoundInAnyCase) {
    ::test::WriteText(dir / "data" / "SIZE.DAT", Joined({".5", "0.5", "1E+02", "-.25"}));
    XzRect size;
    ASSERT_TRUE(ReadSizeFile(Data(), size).Ok());
    EXPECT_EQ(size, (XzRect{0.5f, 0.5f, 100, -0.25f}));

    // Writing must reuse the existing lower-case folder and upper-case file name. The last check
    // needs a file system that tells case apart, otherwise "Data" would be found too.
    ASSERT_TRUE(WriteLevelFiles(Data(), {}, startUpPos, startUpAngle, mapArea));
    EXPECT_EQ(::test::ReadText(dir / "data" / "SIZE.DAT"), Joined({"-5", "40", "2", "60"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "Data"));
}

struct BadLevelCase {
    const char* label;
    const char* file;
    std::optional<std::string> content;  // nullopt: no file
    LevelStatus status;
    // Counted from 1, the line at which reading stopped; 0 when the read succeeded or the file
    // couldn't be opened.
    std::size_t line;
};

// Picks the reader by file name and drops the values, as the table only compares status and line.
// A name other than the first two goes to the collision reader.
LevelRead ReadAny(const std::filesystem::path& data, const std::string& file) {
    if (file == "Startup.dat") {
        StartupData startup;
        return ReadStartupFile(data, startup);
    }
    if (file == "Size.dat") {
        XzRect size;
        return ReadSizeFile(data, size);
    }
    std::vector<D3DVECTOR> points;
    return ReadCollissionFile(data, points);
}

std::string Repeat(const char* line, int count) {
    std::string text;
    for (int k = 0; k < count; ++k)
        text += std::string(line) + "\r\n";
    return text;
}

TEST_F(LevelFilesTest, MissingShortAndBadFilesFail) {
    const BadLevelCase cases[] = {
        {"no Startup.dat", "Startup.dat", std::nullopt, LevelStatus::CannotOpen, 0},
        {"Startup.dat of 14 lines", "Startup.dat", Repeat("1", 14), LevelStatus::EndedEarly, 15},
        {"Startup.dat with a word", "Startup.dat", Repeat("1", 2) + "left\r\n" + Repeat("1", 12),
         LevelStatus::BadValue, 3},
        {"Startup.dat complete", "Startup.dat", Repeat("1", 15), LevelStatus::Ok, 0},
        {"no Size.dat", "Size.dat", std::nullopt, LevelStatus::CannotOpen, 0},
        {"empty Size.dat", "Size.dat", "", LevelStatus::EndedEarly, 1},
        {"Size.dat of 3 lines", "Size.dat", Repeat("1", 3), LevelStatus::EndedEarly, 4},
        {"Size.dat with an empty line", "Size.dat", "1\r\n\r\n1\r\n1\r\n", LevelStatus::BadValue,
         2},
        {"no Collission.dat", "Collission.dat", std::nullopt, LevelStatus::CannotOpen, 0},
        {"empty Collission.dat", "Collission.dat", "", LevelStatus::EndedEarly, 1},
        {"negative count", "Collission.dat", "-1\r\n", LevelStatus::BadCount, 1},
        {"count not a number", "Collission.dat", "some\r\n", LevelStatus::BadCount, 1},
        {"count past an Integer", "Collission.dat", "40000\r\n", LevelStatus::BadCount, 1},
        {"second point short", "Collission.dat", "2\r\n" + Repeat("1", 5), LevelStatus::EndedEarly,
         7},
        {"point not a number", "Collission.dat", "1\r\n1\r\nup\r\n1\r\n", LevelStatus::BadValue, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes what the previous case wrote; otherwise a "no file" case could find an older
        // file.
        std::filesystem::remove_all(Data());
        if (c.content) Write(c.file, *c.content);
        const LevelRead read = ReadAny(Data(), c.file);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.line, c.line);
    }
}

TEST_F(LevelFilesTest, AStoppedReadKeepsTheValuesBeforeIt) {
    // The first three lines fill the position; the fourth, for the pitch, is no number, so the
    // pitch must keep the 9 set beforehand.
    Write("Startup.dat", Joined({"4", "0", "-2", "x"}));
    StartupData startup;
    startup.PlayerPitch = 9;
    EXPECT_EQ(ReadStartupFile(Data(), startup).status, LevelStatus::BadValue);
    EXPECT_EQ(startup.PlayerPos, (D3DVECTOR{4, 0, -2}));
    EXPECT_EQ(startup.PlayerPitch, 9);

    // Three points are promised, but the values end after the second point's y. Only the whole
    // first point is kept, with no half-filled one behind it.
    Write("Collission.dat", Joined({"3", "1", "0", "2", "5", "0"}));
    std::vector<D3DVECTOR> points;
    EXPECT_EQ(ReadCollissionFile(Data(), points).status, LevelStatus::EndedEarly);
    EXPECT_EQ(points, (std::vector<D3DVECTOR>{{1, 0, 2}}));
}

}  // namespace
}  // namespace shared
