/*
 * Checks player movement on the ground plane, from pressed keys to an angle, a blocked-axis mask
 * and the final step, along with mouse look and the random choice of free places. Most cases run
 * on a Round from OpenRound, which the tests alter before calling the code. Blocking rests on one
 * rule throughout: a position strictly within the half side of a blocker on both x and z is inside
 * its square. The expected distances come from a walking speed of 6 units a second multiplied by
 * FrameTime.
 */
#include "game/play/Movement.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>

#include "shared/math/Rotation.h"
#include "support/RecordingObjects.h"

namespace bolto {
namespace {

using test::OpenRound;

KeyState MoveKeys(std::initializer_list<int> down) {
    KeyState keys{};
    for (int code : down)
        keys[static_cast<std::size_t>(code)] = 0x80;
    return keys;
}

// Turns the forward vector +z by the given angles, so zero pitch and yaw look along +z. Negative
// pitch looks down.
D3DVECTOR ViewDir(float pitch, float yaw) {
    return shared::RotateVector({0, 0, 1}, {pitch, yaw, 0});
}

// Measures in the ground plane only; a change in height adds nothing.
float Distance(const D3DVECTOR& a, const D3DVECTOR& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

struct KeyCase {
    std::initializer_list<int> keys;
    float angle;
};

TEST(KeyAngleTest, CombinationsFirstThenTheLastSingleKey) {
    // The angles are multiples of 0.785375, an eighth of a turn, counted from forward towards the
    // left; -1 means no movement key is down. A neighbouring pair wins over single keys, so Left,
    // Up and Right together give 0.785375. The comparison is exact, so the constants must match to
    // the last float bit.
    const KeyCase cases[] = {
        {{}, -1},
        {{KeyUp}, 0},
        {{KeyLeft}, 1.57075f},
        {{KeyDown}, 3.1415f},
        {{KeyRight}, 4.71225f},
        {{KeyLeft, KeyUp}, 0.785375f},
        {{KeyLeft, KeyDown}, 2.356125f},
        {{KeyDown, KeyRight}, 3.926875f},
        {{KeyRight, KeyUp}, 5.497625f},
        {{KeyUp, KeyDown}, 3.1415f},              // backwards
        {{KeyLeft, KeyRight}, 4.71225f},          // right
        {{KeyLeft, KeyUp, KeyRight}, 0.785375f},  // forward-left
        {{KeyEscape, KeyReturn}, -1},
    };
    for (const KeyCase& c : cases) {
        const auto keys = MoveKeys(c.keys);
        EXPECT_EQ(KeyAngle(keys), c.angle) << "keys " << c.keys.size();
    }
}

TEST(InSquareTest, OpenSquareIgnoringHeight) {
    // With half side 2 the square runs from 8 to 12 on both axes. The first position is 1.99 from
    // the centre on each axis and so inside, despite its height of 50.
    const D3DVECTOR c{10, 0, 10};
    EXPECT_TRUE(InSquare({8.01f, 50, 11.99f}, c, 2));
    EXPECT_FALSE(InSquare({12, 0, 10}, c, 2));  // exactly on the side is outside
    EXPECT_FALSE(InSquare({8, 0, 10}, c, 2));
    EXPECT_FALSE(InSquare({10, 0, 12}, c, 2));
    EXPECT_FALSE(InSquare({10, 0, 7.9f}, c, 2));
}

TEST(CheckMoveTest, FieldEdgesBlockTheirAxisOnly) {
    Round r = OpenRound();
    // A true mask member means that axis may move. The player's centre must stay its half side
    // away from the field edge, so 1.9 is refused on x while the unchanged z stays free.
    MoveMask m = CheckMove(r, {30, 0, 30}, {1.9f, 0, 30}, 2, false, false);
    EXPECT_FALSE(m.mx);
    EXPECT_TRUE(m.mz);
    m = CheckMove(r, {30, 0, 30}, {30, 0, 68.1f}, 2, false, false);
    EXPECT_TRUE(m.mx);
    EXPECT_FALSE(m.mz);
    m = CheckMove(r, {30, 0, 30}, {58.5f, 0, 1}, 2, false, false);
    EXPECT_FALSE(m.mx || m.mz);
}

TEST(CheckMoveTest, APointBlocksTheAxisWhoseSingleMoveEntersItsSquare) {
    Round r = OpenRound();
    r.field.CollPnts = {{10, 0, 10}};
    // Straight towards the point along x: x blocked.
    MoveMask m = CheckMove(r, {7.9f, 0, 10}, {8.1f, 0, 10}, 2, false, false);
    EXPECT_FALSE(m.mx);
    EXPECT_TRUE(m.mz);
    // A diagonal step onto the corner would end inside: both axes blocked.
    m = CheckMove(r, {7.9f, 0, 7.9f}, {8.1f, 0, 8.1f}, 2, false, false);
    EXPECT_FALSE(m.mx || m.mz);
    // Standing at x = 12 is outside the square.
    m = CheckMove(r, {12.5f, 0, 10}, {12, 0, 10}, 2, false, false);
    EXPECT_TRUE(m.Free());
}

class MovePlayerTest : public ::testing::Test {
  protected:
    Round r = OpenRound();
    test::RecordingObjects objects;
    bool Move(std::initializer_list<int> keys, const D3DVECTOR& dir) {
        const auto k = MoveKeys(keys);
        return MovePlayer(r, k, dir, objects);
    }
};

TEST_F(MovePlayerTest, DiagonalWalkingAndLookingDownKeepSixUnitsPerSecond) {
    r.FrameTime = 0.5f;
    const D3DVECTOR start = r.PlayerPos;
    EXPECT_FALSE(Move({KeyUp}, ViewDir(0, 0)));
    EXPECT_NEAR(r.PlayerPos.z - start.z, 3, 1e-5);
    EXPECT_NEAR(r.PlayerPos.x, start.x, 1e-5);

    const D3DVECTOR second = r.PlayerPos;
    // Half a second at 6 units a second is 3 units. The downward part of the view must not shorten
    // the step, and two keys must not lengthen it, so the distance is again 3 and y stays 0.
    Move({KeyUp, KeyLeft}, ViewDir(-1, 0));  // fully down, diagonally forward-left
    EXPECT_NEAR(Distance(r.PlayerPos, second), 3, 1e-5);
    EXPECT_LT(r.PlayerPos.x, second.x);  // left is -x
    EXPECT_EQ(r.PlayerPos.y, 0);
    // The eye follows the step.
    EXPECT_NEAR(r.EyePos.x, r.PlayerPos.x, 1e-5);
    EXPECT_NEAR(r.EyePos.z, r.PlayerPos.z, 1e-5);
    EXPECT_EQ(r.EyePos.y, 2.8f);
}

TEST_F(MovePlayerTest, RightAngleIntoTheEdgeStops45DegreesSlidesAtFullSpeed) {
    // The step here is 0.12 long, so walking straight on would reach z = 68.07, past the limit.
    // The eye has to stay put together with the player.
    r.PlayerPos = {30, 0, 67.95f};
    r.EyePos = {30, 2.8f, 67.95f};
    Move({KeyUp}, ViewDir(0, 0));
    EXPECT_EQ(r.PlayerPos, (D3DVECTOR{30, 0, 67.95f}));
    EXPECT_EQ(r.EyePos, (D3DVECTOR{30, 2.8f, 67.95f}));

    // At 45 degrees the x share of the step would be about 0.085. With z blocked, the remaining
    // axis gets the full 0.12 instead.
    Move({KeyUp}, ViewDir(0, 6.283f - 0.785375f));  // half right, into the +z edge
    EXPECT_NEAR(r.PlayerPos.x, 30 + 0.12f, 1e-5);
    EXPECT_EQ(r.PlayerPos.z, 67.95f);
    EXPECT_NEAR(r.EyePos.x, r.PlayerPos.x, 1e-5);
}

TEST_F(MovePlayerTest, ASlidStepIntoASquareIsDropped) {
    // The diagonal step misses the point's square; sliding along x would enter it.
    r.PlayerPos = {30, 0, 67.95f};
    r.EyePos = {30, 2.8f, 67.95f};
    // The square begins at x = 30.1. The diagonal step reaches about 30.085 and misses it, but the
    // lengthened slide would reach 30.12. The slid position therefore needs its own check, and
    // failing that check drops the whole step.
    r.field.CollPnts = {{32.1f, 0, 67.95f}};
    Move({KeyUp}, ViewDir(0, 6.283f - 0.785375f));
    EXPECT_EQ(r.PlayerPos, (D3DVECTOR{30, 0, 67.95f}));
    EXPECT_EQ(r.EyePos, (D3DVECTOR{30, 2.8f, 67.95f}));
    for (const D3DVECTOR& c : r.field.CollPnts)
        EXPECT_FALSE(InSquare(r.PlayerPos, c, PlayerHalfSide));
}

TEST_F(MovePlayerTest, TheLivingBotBlocksTheDeadBotDoesNot) {
    // The step is now 1.2, which would bring the player from 3 to 1.8 units from the bot. A
    // blocked move leaves the player at 30, so each call tries the same step. BotDying still
    // blocks; BotDead lets the player pass.
    r.FrameTime = 0.2f;
    r.bot.BotPos = {30, 0, 33};
    Move({KeyUp}, ViewDir(0, 0));
    EXPECT_EQ(r.PlayerPos.z, 30);
    r.bot.BotState = BotDying;
    Move({KeyUp}, ViewDir(0, 0));
    EXPECT_EQ(r.PlayerPos.z, 30);
    r.bot.BotState = BotDead;
    Move({KeyUp}, ViewDir(0, 0));
    EXPECT_NEAR(r.PlayerPos.z, 31.2f, 1e-5);
}

TEST_F(MovePlayerTest, APlayerInsideTheBotsOrAPointsSquareWalksAwayButNotIn) {
    r.FrameTime = 0.1f;
    struct Case {
        const char* what;
        D3DVECTOR blocker;
        bool isBot;
        std::initializer_list<int> keys;
        D3DVECTOR step;  // expected change of the position
    };
    // Each blocker already overlaps the player. A step is allowed when it leads away and refused
    // when it leads closer; otherwise the player would be stuck. Steps are 0.6 long, or 0.4243 on
    // each axis when diagonal.
    const Case cases[] = {
        // The bot stopped 1.6 ahead, a little to the right (+x is right of +z here).
        {"bot: back", {30.5f, 0, 31.6f}, true, {KeyDown}, {0, 0, -0.6f}},
        {"bot: forward", {30.5f, 0, 31.6f}, true, {KeyUp}, {0, 0, 0}},
        {"bot: away sideways", {30.5f, 0, 31.6f}, true, {KeyLeft}, {-0.6f, 0, 0}},
        {"point: back", {29, 0, 31}, false, {KeyDown}, {0, 0, -0.6f}},
        {"point: away diagonally", {29, 0, 31}, false, {KeyDown, KeyRight}, {0.4243f, 0, -0.4243f}},
        {"point: towards it", {29, 0, 31}, false, {KeyUp, KeyLeft}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        r.PlayerPos = {30, 0, 30};
        r.EyePos = {30, 2.8f, 30};
        r.field.CollPnts.clear();
        r.bot.BotState = BotWalking;
        // Parks the bot far away so that the point cases meet only their point.
        r.bot.BotPos = {50, 0, 60};
        if (c.isBot)
            r.bot.BotPos = c.blocker;
        else
            r.field.CollPnts = {c.blocker};
        Move(c.keys, ViewDir(0, 0));
        EXPECT_NEAR(r.PlayerPos.x - 30, c.step.x, 1e-4) << c.what;
        EXPECT_NEAR(r.PlayerPos.z - 30, c.step.z, 1e-4) << c.what;
    }
}

TEST_F(MovePlayerTest, FromAPointsCentreEdgeOrSideThePlayerWalksOutButNeverIn) {
    // The player held at 50 frames a second for two seconds in each of 16 directions.
    r.FrameTime = 0.02f;
    const D3DVECTOR c{30, 0, 40};
    r.field.CollPnts = {c};
    r.bot.BotPos = {50, 0, 60};
    struct Start {
        const char* what;
        D3DVECTOR at;
        bool inside;
    };
    const Start starts[] = {
        {"on the centre", c, true},
        {"on a centre line", {30, 0, 41.5f}, true},
        {"just inside an edge", {28.1f, 0, 40.5f}, true},
        {"on an edge", {28, 0, 40}, false},
        {"on a corner", {32, 0, 38}, false},
        {"beside it", {27.5f, 0, 39}, false},
        {"beside a corner", {27.7f, 0, 37.7f}, false},
    };
    for (const Start& s : starts)
        for (int k = 0; k < 16; ++k) {
            // Splits the turn of 6.283 into 16 equal yaws. Each walk then lasts 100 frames of 0.02
            // seconds.
            const float yaw = static_cast<float>(k) * 6.283f / 16;
            r.PlayerPos = s.at;
            r.EyePos = {s.at.x, 2.8f, s.at.z};
            bool in = s.inside;
            for (int frame = 0; frame < 100; ++frame) {
                const D3DVECTOR old = r.PlayerPos;
                Move({KeyUp}, ViewDir(0, yaw));
                const bool now = InSquare(r.PlayerPos, c, PlayerHalfSide);
                // Once outside, the player may never get back in, whatever the direction. The flag
                // is updated each frame, so this also covers players who started inside and walked
                // out.
                EXPECT_FALSE(!in && now) << s.what << " yaw " << yaw << " frame " << frame;
                if (in && now) {
                    // While still inside, neither axis may bring the player nearer to the centre.
                    // The 1e-5 allows for float rounding.
                    EXPECT_GE(std::fabs(r.PlayerPos.x - c.x), std::fabs(old.x - c.x) - 1e-5f)
                        << s.what << " yaw " << yaw;
                    EXPECT_GE(std::fabs(r.PlayerPos.z - c.z), std::fabs(old.z - c.z) - 1e-5f)
                        << s.what << " yaw " << yaw;
                }
                in = now;
            }
            // From the centre every way leads out within the two seconds.
            if (s.at == c) EXPECT_FALSE(in) << "from the centre, yaw " << yaw;
        }
}

TEST_F(MovePlayerTest, EscapeReportsWithoutMovingAndTheHeldWeaponFollows) {
    // Escape wins over the held arrow: the call returns true and the position stays as it was.
    EXPECT_TRUE(Move({KeyEscape, KeyUp}, ViewDir(0, 0)));
    EXPECT_EQ(r.PlayerPos, (D3DVECTOR{30, 0, 30}));

    r.weapon.WeaponState = WeaponReady;
    r.weapon.WeaponPos = {31, 1.9f, 31};
    // The held weapon moves by the same 0.12 as the player, and its new position is also passed on
    // to the objects.
    EXPECT_FALSE(Move({KeyRight}, ViewDir(0, 0)));
    EXPECT_NEAR(r.weapon.WeaponPos.x, 31.12f, 1e-5);
    EXPECT_EQ(objects.heldPos, r.weapon.WeaponPos);
}

TEST(MouseLookTest, TurnsRightAndDownWithinTheLimits) {
    Round r;
    // 1024 counts make a full turn, which wraps yaw back to about 0 instead of letting it grow.
    MouseLook(r, 1024, 0);  // once around
    EXPECT_NEAR(r.ViewAngles.y, 0, 1e-4);
    MouseLook(r, 10, 0);  // right turns the view right
    EXPECT_GT(ViewDir(0, r.ViewAngles.y).x, 0);
    EXPECT_LE(r.ViewAngles.y, 6.283f);
    MouseLook(r, 0, 20);  // towards the player looks down
    EXPECT_LT(ViewDir(r.ViewAngles.x, 0).y, 0);
    MouseLook(r, 0, 5000);
    EXPECT_EQ(r.ViewAngles.x, -1);
    MouseLook(r, 0, -50000);
    EXPECT_EQ(r.ViewAngles.x, 1);
}

TEST(MouseLookTest, PitchIsClampedToExactlyMinusOneAndOne) {
    struct Case {
        float pitch, clamped;
    };
    const Case cases[] = {{-1, -1}, {-1.0001f, -1}, {-0.9999f, -0.9999f}, {-3, -1},
                          {1, 1},   {1.0001f, 1},   {0.9999f, 0.9999f},   {0, 0}};
    for (const Case& c : cases) {
        Round r;
        r.ViewAngles.x = c.pitch;
        // Even a call without mouse movement clamps the pitch, so a value already out of range is
        // corrected.
        MouseLook(r, 0, 0);
        EXPECT_EQ(r.ViewAngles.x, c.clamped) << c.pitch;
    }
    // 512 counts towards the player look down by half a turn: clamped at -1.
    Round r;
    MouseLook(r, 0, 512);
    EXPECT_EQ(r.ViewAngles.x, -1);
}

TEST(RandomRangeTest, ScalesTheUniformNumber) {
    // Each call takes one number and scales it as low + u * (high - low): 0 gives 4, 0.5 gives the
    // middle of the symmetric range, and 0.999 gives 59.95, just below the upper end.
    test::ScriptedRandom random{{0, 0.5f, 0.999f}};
    const Uniform source = random.Source();
    EXPECT_EQ(RandomRange(source, 4, 54), 4);
    EXPECT_EQ(RandomRange(source, -1.57075f, 1.57075f), 0);
    EXPECT_LT(RandomRange(source, 10, 60), 60);
}

TEST(FreeSpotTest, RetriesOnBlockedPlacesAndGivesUpKeepingThePrevious) {
    Round r = OpenRound();
    // First try lands on the player, the second is free.
    test::ScriptedRandom random{{0.52f, 0.4f, 0.5f, 0.5f}};
    EXPECT_EQ(FreeSpot(r, random.Source(), {1, 2, 3}), (D3DVECTOR{29, 0, 35}));
    EXPECT_EQ(random.calls, 4);

    // A field whose every place is blocked: 10 000 tries, then the previous place.
    r.field = {0, 8, 0, 8, {{4, 0, 4}}};
    test::ScriptedRandom never;
    EXPECT_EQ(FreeSpot(r, never.Source(), {1, 2, 3}), (D3DVECTOR{1, 2, 3}));
    EXPECT_EQ(never.calls, 2 * 10000);

    // A field too small for the player's square: no tries at all.
    r.field = {0, 3, 0, 30, {}};
    test::ScriptedRandom none;
    EXPECT_EQ(FreeSpot(r, none.Source(), {1, 2, 3}), (D3DVECTOR{1, 2, 3}));
    EXPECT_EQ(none.calls, 0);
}

TEST(FreeSpotTest, SmallAndFarFieldsFindPlacesInsideThemselves) {
    struct Case {
        Field field;
        float minX, maxX, minZ, maxZ;
    };
    // The range is the fixed one, x 4 to 54 and z 10 to 60, cut down to the field less 2 on each
    // side. For the 30 x 30 field that leaves x 4 to 28 and z 10 to 28. The last field does not
    // overlap the fixed range, so its own inner area, 102 to 138, is used.
    const Case cases[] = {
        {{0, 30, 0, 30, {}}, 4, 28, 10, 28},  // a 30 x 30 m field
        {{2, 56, 8, 62, {}}, 4, 54, 10, 60},  // the shipped field: the fixed range
        {{100, 140, 100, 140, {}}, 102, 138, 102, 138},
    };
    for (const Case& c : cases) {
        Round r = OpenRound();
        r.field = c.field;
        // Moves the player out of every field, so that it cannot block the corner being tried.
        r.PlayerPos = {-100, 0, -100};
        test::ScriptedRandom low{{0, 0}}, high{{0.99999f, 0.99999f}};
        const D3DVECTOR a = FreeSpot(r, low.Source(), {});
        const D3DVECTOR b = FreeSpot(r, high.Source(), {});
        EXPECT_EQ(a, (D3DVECTOR{c.minX, 0, c.minZ})) << c.field.minX;
        EXPECT_NEAR(b.x, c.maxX, 1e-3) << c.field.minX;
        EXPECT_NEAR(b.z, c.maxZ, 1e-3) << c.field.minX;
        EXPECT_EQ(low.calls, 2);
    }
}

}  // namespace
}  // namespace bolto
