// The launcher on a real process, a stand-in game script: lines sent reach its standard
// input, its output lines come back through the event loop, a load it cannot do brings
// its message, and its end reports the status with its message lines only.
#include "editor/export/qt/QtGameLauncher.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <optional>

#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

namespace fs = std::filesystem;

class QtGameLauncherGuiTest : public ::testing::Test {
  protected:
    QtGameLauncherGuiTest() {
        (void)::test::QtApp();
        fs::copy_file(fs::path(QB_FIXTURES_DIR) / "export" / "fake_game.sh", game);
        fs::permissions(game, fs::perms::owner_all);
    }

    bool Start() {
        std::string error;
        return launcher.Start(
            game, {"--follow"}, root.Path(), [this](const GameEnd& e) { end = e; },
            [this](const std::string& line) { lines.push_back(line); }, error);
    }
    // Waits for the game's output line `line` (or its end).
    bool WaitForLine(const std::string& line) {
        return QTest::qWaitFor(
            [&] { return std::find(lines.begin(), lines.end(), line) != lines.end(); }, 20000);
    }

    ::test::TempFolder root;
    const fs::path game = root / "bolto";
    QtGameLauncher launcher;
    std::vector<std::string> lines;
    std::optional<GameEnd> end;
};

TEST_F(QtGameLauncherGuiTest, LinesGoInAnswersComeBackAndTheEndQuotesTheGamesMessages) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(WaitForLine("fake game ready"));
    EXPECT_TRUE(launcher.Send("load level1"));
    EXPECT_TRUE(WaitForLine("loaded level1"));
    EXPECT_TRUE(launcher.TakeMessages().empty());

    EXPECT_TRUE(launcher.Send("load bad"));
    ASSERT_TRUE(WaitForLine("failed bad"));
    EXPECT_EQ(launcher.TakeMessages(),
              std::vector<std::string>{"The level bad could not be read: Data/Startup.dat"});
    EXPECT_TRUE(launcher.TakeMessages().empty());  // taken once

    EXPECT_TRUE(launcher.Send("quit"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return end.has_value(); }, 20000));
    EXPECT_EQ(end->status, 1);
    EXPECT_FALSE(end->crashed);
    EXPECT_EQ(end->lastError, "bolto: The game could not go on.");
    EXPECT_EQ(end->messages,
              (std::vector<std::string>{"The level bad could not be read: Data/Startup.dat",
                                        "The game could not go on."}));
    EXPECT_FALSE(launcher.Running());
    EXPECT_FALSE(launcher.Send("load level2"));
}

TEST_F(QtGameLauncherGuiTest, StopEndsTheGameWithoutItsEndHandler) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForLine("fake game ready"));
    const qint64 pid = launcher.ProcessId();
    ASSERT_GT(pid, 0);
    launcher.Stop();
    EXPECT_FALSE(launcher.Running());
    EXPECT_EQ(launcher.ProcessId(), 0);
    EXPECT_FALSE(end.has_value());
}

}  // namespace
}  // namespace quobix
