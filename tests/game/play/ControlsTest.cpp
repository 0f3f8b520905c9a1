// W, A, S, D beside the arrow keys, and the player's mouse feel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "game/play/Movement.h"

namespace bolto {
namespace {

// The value initialiser clears the whole state, so just the listed codes read as held; 0x80 is the
// bit that marks a key as down.
KeyState Keys(std::initializer_list<int> down) {
    KeyState keys{};
    for (int code : down)
        keys[static_cast<std::size_t>(code)] = 0x80;
    return keys;
}

struct Case {
    // The list does not own its codes: they live as long as the cases array it is written in, so a
    // Case must not be kept beyond that.
    std::initializer_list<int> keys;
    float angle;
};

// The angles are fractions of 3.1415, compared exactly: 0.785375 is a quarter of it. Of two
// opposite keys one wins, S over W and D over A, yet A, W and D together give the A and W
// diagonal.
TEST(ControlsTest, WasdWalkAsTheArrowKeysAndCombineWithThem) {
    const Case cases[] = {
        {{KeyW}, 0},
        {{KeyA}, 1.57075f},
        {{KeyS}, 3.1415f},
        {{KeyD}, 4.71225f},
        {{KeyA, KeyW}, 0.785375f},
        {{KeyA, KeyS}, 2.356125f},
        {{KeyS, KeyD}, 3.926875f},
        {{KeyD, KeyW}, 5.497625f},
        {{KeyW, KeyS}, 3.1415f},
        {{KeyA, KeyD}, 4.71225f},
        {{KeyA, KeyW, KeyD}, 0.785375f},
        {{KeyLeft, KeyW}, 0.785375f},  // an arrow and a letter together
        {{KeyDown, KeyD}, 3.926875f},
        {{KeyW, KeyUp}, 0},
        {{16, 18}, -1},  // Q and E walk nowhere
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyAngle(Keys(c.keys)), c.angle) << "keys " << *c.keys.begin();
}

TEST(ControlsTest, TheDefaultFeelTurnsBy6283Over1024PerCount) {
    // Counts to the right turn the yaw down (wrapping at 0 and 6.283), counts towards the
    // player turn the pitch down (held within -1 .. 1): each by 6.283 / 1024 a count.
    const float perCount = 6.283f / 1024;
    Round r;
    float pitch = 0, yaw = 0;
    for (const auto [dx, dy] : {std::pair{37, -5}, std::pair{-1000, 300}, std::pair{3, 1},
                                std::pair{0, -90}, std::pair{500, 0}}) {
        MouseLook(r, dx, dy);
        pitch = std::clamp(pitch - static_cast<float>(dy) * perCount, -1.0f, 1.0f);
        yaw -= static_cast<float>(dx) * perCount;
        if (yaw > 6.283f) yaw -= 6.283f;
        if (yaw < 0) yaw += 6.283f;
        EXPECT_EQ(r.ViewAngles.x, pitch) << dx << " " << dy;
        EXPECT_EQ(r.ViewAngles.y, yaw) << dx << " " << dy;
    }
    EXPECT_NE(pitch, 0);  // the table moved both
    EXPECT_NE(yaw, 0);
    Round once;
    MouseLook(once, 10, 0);
    EXPECT_EQ(once.ViewAngles.y, 6.283f - 10 * (6.283f / 1024));
}

TEST(ControlsTest, SensitivityScalesTheTurnPerCountAndInversionFlipsTheVerticalLook) {
    const float perCount = 6.283f / 1024;
    for (const float sensitivity : {0.25f, 2.0f, 4.0f}) {
        Round r;
        MouseLook(r, 0, 20, MouseFeel{sensitivity, false});
        EXPECT_FLOAT_EQ(r.ViewAngles.x, -20 * perCount * sensitivity);
        // Starting at 3 keeps the largest turn, about 0.98 at sensitivity 4, clear of the wrap at
        // 6.283.
        Round turned;
        turned.ViewAngles.y = 3;
        MouseLook(turned, -40, 0, MouseFeel{sensitivity, false});
        EXPECT_FLOAT_EQ(turned.ViewAngles.y, 3 + 40 * perCount * sensitivity);
    }
    Round inverted;
    MouseLook(inverted, 0, 20, MouseFeel{1, true});  // towards the player looks up
    EXPECT_FLOAT_EQ(inverted.ViewAngles.x, 20 * perCount);
    // Unlimited, 5000 counts would turn the pitch by about 30.7, far past the limit.
    MouseLook(inverted, 0, -5000, MouseFeel{1, true});
    EXPECT_EQ(inverted.ViewAngles.x, -1);  // the pitch limits stay
}

}  // namespace
}  // namespace bolto
