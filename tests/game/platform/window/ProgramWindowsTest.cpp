// The window helper for tests that start a real program: the real bolto's start screen
// found by its process id, and gone after the program was stopped.
#include "support/ProgramWindows.h"
#include "support/RequireAll.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace test {
namespace {

TEST(ProgramWindowsTest, FindsTheProgramsWindowByItsPidAndWaitsUntilItIsGone) {
    if (std::system("command -v xdotool > /dev/null") != 0) QB_SKIP_OR_FAIL("no xdotool");
    for (int run = 0; run < 2; ++run) {  // the second start never sees the first's window
        Program game({std::string(QB_GAME_FOLDER) + "/bolto"});
        ASSERT_TRUE(game.Started());
        const std::optional<unsigned long> window = game.Window();
        ASSERT_TRUE(window);
        const std::vector<unsigned long> visible = WindowsOf(game.Pid(), true);
        EXPECT_EQ(visible, std::vector<unsigned long>{*window});
        const pid_t pid = game.Pid();
        EXPECT_EQ(game.Stop(), 128 + SIGTERM);  // SIGTERM on the start screen is a quit
        EXPECT_TRUE(WindowsOf(pid, false).empty());
        EXPECT_FALSE(game.Window(std::nullopt, 1));  // ended: no window, at once
    }
    Program missing({"/nonexistent/program"});
    EXPECT_FALSE(missing.Window(std::nullopt, 1));
}

}  // namespace
}  // namespace test
