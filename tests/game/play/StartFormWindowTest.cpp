// The start screen's "Window" box and the options file it keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "game/play/Options.h"
#include "game/play/StartForm.h"
#include "shared/files/FileSteps.h"
#include "support/TempFolder.h"

namespace bolto {
namespace {

// The first line is selected throughout, so the tests differ in the window box and the name.
const std::vector<DisplayMode> WindowModes{{640, 480}, {800, 600}};

// Writes through to the disk and records the names; a name listed in `failing` fails.
class NamedWriter final {
  public:
    // Both strings are declared before the hook, which uses them through this object, so they are
    // built before it and destroyed after it.
    std::vector<std::string> names;
    std::string failing;

  private:
    shared::ScopedFileFault fault_{
        [this](shared::FileStep step, const std::filesystem::path& path) {
            // False lets a step go ahead. A write is recorded before its name is compared, so a
            // failing file is still listed among the names.
            if (step != shared::FileStep::Write) return false;
            names.push_back(path.filename().string());
            return path.filename() == failing;
        }};
};

// Read in binary mode so that CR LF stays two characters and can be compared exactly. A file that
// cannot be opened gives an empty text.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class StartFormWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // An output file stream does not create missing folders, so this comes before the tests
        // write options into it.
        std::filesystem::create_directories(folder / "Data");
        form.Load(WindowModes, DevKindSoftware, Settings{0, "Ann"});
    }
    void Options(const char* text) {
        // A plain stream does not pass through the hook, so this file stays out of the writer's
        // names. The temporary stream is closed at the end of the statement, before the options
        // are read.
        std::ofstream(folder / "Data" / "Options.ini", std::ios::binary) << text;
        form.LoadWindowBox(ReadOptions(folder.Path()).window);
    }
    test::TempFolder folder;
    StartForm form;
    NamedWriter writer;
};

TEST_F(StartFormWindow, AnUnchangedBoxLeavesTheOptionsFileAlone) {
    Options("mouse_sensitivity = 2\r\nwindow = 1\r\n");
    EXPECT_TRUE(form.WindowBox());
    // Two clicks go from on to off and back to on. What counts is the state at Enter against the
    // loaded one, so nothing has changed and the options file is not written.
    form.WindowClick();
    form.WindowClick();
    const EnterOutcome outcome = form.Enter(folder.Path());
    EXPECT_TRUE(outcome.window);
    EXPECT_EQ(writer.names, std::vector<std::string>{"Setting.dat"});
}

TEST_F(StartFormWindow, AChangedBoxRewritesOnlyItsLine) {
    Options("; my mouse\r\nmouse_sensitivity = 2\r\nfov = 90\r\n");
    EXPECT_FALSE(form.WindowBox());
    form.WindowClick();
    const EnterOutcome outcome = form.Enter(folder.Path());
    EXPECT_EQ(outcome.choice, StartChoice::Enter);
    EXPECT_TRUE(outcome.window);
    EXPECT_EQ(outcome.message, "");
    // The settings are written first and the options second. As the file had no window line, one
    // is added at the end, and the comment and other values stay byte for byte.
    EXPECT_EQ(writer.names, (std::vector<std::string>{"Setting.dat", "Options.ini"}));
    EXPECT_EQ(FileText(folder / "Data" / "Options.ini"),
              "; my mouse\r\nmouse_sensitivity = 2\r\nfov = 90\r\nwindow = 1\r\n");
    EXPECT_EQ(ReadOptions(folder.Path()).mouseSensitivity, 2);
}

TEST_F(StartFormWindow, ABlankNameWritesNeither) {
    form.Load(WindowModes, DevKindSoftware, Settings{0, "  "});
    form.LoadWindowBox(false);
    // The box now differs from its loaded state, so an options write is due, but the blank name
    // stops Enter before either file.
    form.WindowClick();
    EXPECT_EQ(form.Enter(folder.Path()).choice, StartChoice::Stay);
    EXPECT_TRUE(writer.names.empty());
}

TEST_F(StartFormWindow, AFailedOptionsWriteKeepsTheOldFileWarnsAndStartsAnyway) {
    Options("window = 1\r\n");
    form.WindowClick();
    // Only the second write fails here: the settings still reach the disk.
    writer.failing = "Options.ini";
    const EnterOutcome outcome = form.Enter(folder.Path());
    EXPECT_EQ(outcome.choice, StartChoice::Enter);
    // The round follows the box, now off, although the file still says 1.
    EXPECT_FALSE(outcome.window);
    EXPECT_EQ(outcome.message,
              "The settings couldn't be saved because the files are write-protected. Disable "
              "the write-protection in the Data-folder.");
    EXPECT_EQ(FileText(folder / "Data" / "Options.ini"), "window = 1\r\n");
}

}  // namespace
}  // namespace bolto
