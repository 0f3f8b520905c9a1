/*
 * Feeds a MainMenu one made-up keyboard state per Step call and checks the selection, the returned
 * choice and the drawn rows. The menu remembers a held arrow between calls, so the order of steps
 * matters: an empty state has to come between two presses for the second to count.
 */
#include "game/play/Menu.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace bolto {
namespace {

KeyState MenuKeys(std::initializer_list<int> down) {
    KeyState keys{};
    for (int code : down)
        keys[static_cast<std::size_t>(code)] = 0x80;
    return keys;
}

int Step(MainMenu& menu, std::initializer_list<int> down) {
    const auto keys = MenuKeys(down);
    return menu.Step(keys);
}

TEST(MainMenuTest, AHeldArrowMovesOneLineUntilBothArrowsAreUp) {
    MainMenu menu;
    menu.redraw = false;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Step(menu, {KeyDown}), -1);
    EXPECT_EQ(menu.selected, MenuHighscore);
    EXPECT_TRUE(menu.redraw);
    Step(menu, {KeyDown, KeyUp});  // still latched
    EXPECT_EQ(menu.selected, MenuHighscore);
    // The empty state releases the latch. The three presses that follow go from Highscore to
    // Credits, to Exit, and then have nowhere further to go.
    Step(menu, {});
    Step(menu, {KeyDown});
    Step(menu, {});
    Step(menu, {KeyDown});
    Step(menu, {});
    Step(menu, {KeyDown});  // stays on the last line
    EXPECT_EQ(menu.selected, MenuExit);
    Step(menu, {});
    Step(menu, {KeyUp});
    EXPECT_EQ(menu.selected, MenuCredits);
}

TEST(MainMenuTest, ReturnOrThePadsEnterChooseTheSelectedLine) {
    MainMenu menu;
    EXPECT_EQ(Step(menu, {KeyReturn}), MenuStartGame);
    Step(menu, {});
    Step(menu, {KeyDown});
    EXPECT_EQ(Step(menu, {KeyPadEnter}), MenuHighscore);
    EXPECT_EQ(Step(menu, {KeyEscape}), -1);
}

TEST(MainMenuTest, DrawsFourCentredRowsTheSelectedOneRed) {
    MainMenu menu;
    menu.selected = 2;
    const auto lines = menu.Draw({640, 480});
    // Drawing clears the redraw flag, which a changed selection sets again.
    EXPECT_FALSE(menu.redraw);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (ScreenText{160, 160, "Start a new game", Black}));
    EXPECT_EQ(lines[1], (ScreenText{230, 200, "Highscore", Black}));
    EXPECT_EQ(lines[2], (ScreenText{250, 240, "Credits", Red}));
    EXPECT_EQ(lines[3], (ScreenText{230, 280, "Exit game", Black}));
}

}  // namespace
}  // namespace bolto
