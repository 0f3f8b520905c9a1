// The game's two saves (Setting.dat, Highscore.dat) through the safe replace with
// each file step failing in turn: the previous file stays byte for byte, no helper file
// is left behind, and the player gets the message.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/play/Highscore.h"
#include "game/play/Settings.h"
#include "shared/files/FileSteps.h"
#include "shared/text/TextValues.h"
#include "support/TempFolder.h"

namespace bolto {
namespace {

namespace fs = std::filesystem;
using shared::FileStep;

// One way a save can fail: a step the seam refuses, or a folder standing where a file
// must go (set up by `prepare` for the target path).
struct Fault {
    const char* name;
    std::function<bool(FileStep step)> refuses;
    std::function<void(const fs::path& target)> prepare;
};

const std::vector<Fault>& Faults() {
    static const std::vector<Fault> faults{
        {"write", [](FileStep s) { return s == FileStep::Write; }, {}},
        {"replace", [](FileStep s) { return s == FileStep::Replace; }, {}},
        {"every step", [](FileStep) { return true; }, {}},
        {"helper is a folder",
         {},
         [](const fs::path& t) { fs::create_directories(fs::path(t) += ".~saving"); }},
        {"aside is a folder",
         {},
         [](const fs::path& t) { fs::create_directories(fs::path(t) += ".~old"); }},
    };
    return faults;
}

// The files in `folder` other than the folders a fault made.
std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class GameSaveFaultTest : public ::testing::Test {
  protected:
    fs::path Data() const { return dir / "Data"; }
    test::TempFolder dir;
};

TEST_F(GameSaveFaultTest, AFailedSettingsSaveKeepsTheOldFileAndWarns) {
    const std::string old = "1\r\n\"Old Name\"\r\n";
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        fs::remove_all(Data());
        test::WriteText(Data() / "Setting.dat", old);
        if (fault.prepare) fault.prepare(Data() / "Setting.dat");
        EnterResult r;
        {
            shared::ScopedFileFault seam([&](FileStep step, const fs::path&) {
                return fault.refuses && fault.refuses(step);
            });
            r = EnterClick(dir.Path(), 3, "New Name");
        }
        EXPECT_TRUE(r.start);
        EXPECT_EQ(r.message, WriteProtectedText);
        EXPECT_EQ(test::ReadText(Data() / "Setting.dat"), old);
        EXPECT_EQ(Files(Data()), std::vector<std::string>{"Setting.dat"});
        EXPECT_EQ(ReadSettings(dir.Path()).name, "Old Name");
    }
    // Without a fault the same save goes through.
    fs::remove_all(Data());
    test::WriteText(Data() / "Setting.dat", old);
    EXPECT_EQ(EnterClick(dir.Path(), 3, "New Name").message, "");
    EXPECT_EQ(test::ReadText(Data() / "Setting.dat"), "3\r\n\"New Name\"\r\n");
}

TEST_F(GameSaveFaultTest, AFailedHighscoreSaveKeepsTheOldFileAndTheScreenSaysSo) {
    HighscoreTable table{};
    table[0] = {"Anna", 500};
    table[1] = {"Ben", 100};
    const std::string old = HighscoreBytes(table);
    const ScreenSize screen{640, 480};
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        fs::remove_all(Data());
        test::WriteText(Data() / "Highscore.dat", old);
        if (fault.prepare) fault.prepare(Data() / "Highscore.dat");
        ScoreEntry e;
        {
            shared::ScopedFileFault seam([&](FileStep step, const fs::path&) {
                return fault.refuses && fault.refuses(step);
            });
            e = EnterScoreInFile(dir.Path(), "Cleo", 300);
        }
        EXPECT_FALSE(e.written);
        EXPECT_EQ(test::ReadText(Data() / "Highscore.dat"), old);
        EXPECT_EQ(Files(Data()), std::vector<std::string>{"Highscore.dat"});
        // The table in memory holds the new entry; the screen says it was not saved.
        EXPECT_EQ(e.rank, 1);
        EXPECT_EQ(e.table[1], (HighscoreEntry{"Cleo", 300}));
        int notSaved = 0;
        for (const ScreenText& line :
             HighscoreScreen(e.table, 300, true, e.rank, !e.written, screen))
            notSaved += line.text == HighscoreNotSavedText;
        EXPECT_EQ(notSaved, 1);
    }
    fs::remove_all(Data());
    test::WriteText(Data() / "Highscore.dat", old);
    EXPECT_TRUE(EnterScoreInFile(dir.Path(), "Cleo", 300).written);
    EXPECT_EQ(ReadHighscore(dir.Path())[1], (HighscoreEntry{"Cleo", 300}));
}

// Where no file can go at all (the Data folder missing, a folder in the file's place),
// both saves report the failure and leave nothing behind; a folder reads as no file.
TEST_F(GameSaveFaultTest, NoPlaceForTheFileFailsBothSaves) {
    const std::vector<std::pair<const char*, std::function<void()>>> places{
        {"no Data folder", [] {}},
        {"folders in the files' place",
         [&] {
             fs::create_directories(Data() / "Setting.dat");
             fs::create_directories(Data() / "Highscore.dat");
         }},
    };
    for (const auto& [name, prepare] : places) {
        SCOPED_TRACE(name);
        fs::remove_all(Data());
        prepare();
        EXPECT_EQ(EnterClick(dir.Path(), 0, "Anna").message, WriteProtectedText);
        EXPECT_FALSE(EnterScoreInFile(dir.Path(), "Anna", 10).written);
        if (!fs::exists(Data())) continue;
        EXPECT_TRUE(Files(Data()).empty());
        EXPECT_TRUE(fs::is_directory(Data() / "Setting.dat"));
        EXPECT_TRUE(fs::is_directory(Data() / "Highscore.dat"));
    }
}

}  // namespace
}  // namespace bolto
