#include "game/menu/PlayRound.h"

#include <gtest/gtest.h>

#include "game/play/Movement.h"
#include "support/GameFolder.h"

namespace bolto {
namespace {

class PlayRoundTest : public test::GameFolderTest {};

// The mouse feel of Data/Options.ini reaches the round the menu starts: one frame of
// mouse movement, then Escape.
TEST_F(PlayRoundTest, TheOptionsMouseFeelTurnsTheViewOfTheRound) {
    struct Case {
        const char* options;  // nullptr: no file
        float pitchPerCount;  // the turn of one count towards the player
    };
    const Case cases[] = {
        {nullptr, -MouseTurn},
        {"mouse_sensitivity = 2\n", -2 * MouseTurn},
        {"invert_mouse = 1\n", MouseTurn},
        {"mouse_sensitivity = 0.5\ninvert_mouse = 1\n", 0.5f * MouseTurn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options ? c.options : "no file");
        std::filesystem::remove(folder / "Data/Options.ini");
        if (c.options) test::WriteText(folder / "Data/Options.ini", c.options);
        PlayRound round(services, rv3d, folder.Path());
        fake.input.script = {test::KeysDown({}), test::KeysDown({KeyEscape}), test::KeysDown({})};
        fake.input.mouseScript = {MouseState{0, 10, 0}};
        ASSERT_TRUE(round.Play());
        EXPECT_FLOAT_EQ(round.TheGame().round.ViewAngles.x, 10 * c.pitchPerCount);
    }
}

}  // namespace
}  // namespace bolto
