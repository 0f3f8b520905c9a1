/*
 * Steps the bot one frame at a time through standing, turning, walking, dying and dead, and pins
 * the times, angles and poses at each change. A test sets the state, the frame time and often the
 * next random numbers by hand, then runs UpdateBot on the round. Results are read from two places,
 * the bot's own fields and what the recording objects were told, so a change of state without a
 * mesh move shows up as such.
 */
#include "game/play/Bot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/play/Movement.h"
#include "support/RecordingObjects.h"

namespace bolto {
namespace {

// Results beyond half a turn are shifted by 6.283 a single time: 6.2 - 0.1 = 6.1 becomes -0.183,
// while 0 - 10 becomes -3.717 and stays outside the half turn.
TEST(AngleDiffTest, BringsTheDifferenceRoundOnceEachWay) {
    struct Case {
        float heading, target, diff;
    };
    const Case cases[] = {
        {0.1f, 6.2f, -0.183f},  // the short way, towards smaller headings
        {6.2f, 0.1f, 0.183f},
        {0, 1, 1},
        {0, -4, 2.283f},
        {10, 0, -3.717f},  // only once
        {3, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AngleDiff(c.heading, c.target), c.diff, 1e-5) << c.heading << " " << c.target;
}

TEST(TurnStepTest, NeverMoreThanTheRemainingAngle) {
    EXPECT_EQ(TurnStep(0.5f, 0.1f), 0.1f);
    EXPECT_EQ(TurnStep(-0.5f, 0.1f), -0.1f);
    EXPECT_EQ(TurnStep(0.5f, 3.1415f), 0.5f);
    EXPECT_EQ(TurnStep(-2, 3.1415f), -2);
}

// b refers into r, so r must be declared first, and assigning to b changes the round that
// UpdateBot sees.
class BotTest : public ::testing::Test {
  protected:
    BotTest() {
        b.BotPos = {30, 0, 40};
        objects.botPos = b.BotPos;
    }
    void Update() { UpdateBot(r, objects, random.Source()); }

    Round r = test::OpenRound();
    Bot& b = r.bot;
    test::RecordingObjects objects;
    test::ScriptedRandom random;
};

// Four frames of 0.5 s make exactly 2 s and the bot still stands; the fifth moves it on. The first
// random number sets the heading, the second the length of the line.
TEST_F(BotTest, StandsTwoSecondsThenPicksAHeadingAndALine) {
    r.FrameTime = 0.5f;
    for (int i = 0; i < 4; ++i)
        Update();
    EXPECT_EQ(b.BotState, BotStanding);
    random.next = {0.25f, 0.5f};
    Update();
    EXPECT_EQ(b.BotState, BotTurning);
    EXPECT_EQ(b.BotTarget, 0.25f * 6.283f);
    EXPECT_EQ(b.BotWalkLen, 20);
    EXPECT_EQ(b.BotWalked, 0);
}

TEST_F(BotTest, TurnsTheShortWayThenWalksAlongItsHeading) {
    b.BotState = BotTurning;
    b.BotRot.y = 0.1f;
    // The short way is -0.183, just over the 0.1745 at which walking starts, so the first update
    // still has to turn, by 3.1415 * 0.01.
    b.BotTarget = 6.2f;
    r.FrameTime = 0.01f;
    Update();
    ASSERT_EQ(objects.botTurns.size(), 1u);
    EXPECT_NEAR(objects.botTurns[0].y, -0.031415f, 1e-6);
    EXPECT_NEAR(b.BotRot.y, 0.1f - 0.031415f, 1e-6);
    Update();  // within 0.1745 of the target now
    EXPECT_EQ(b.BotState, BotWalking);
    EXPECT_EQ(b.BotAnimTimer, 0);
    // The walk follows the heading reached, about 0.069, and not the target 6.2, whose sine has
    // the other sign. Heading 0 points to -z.
    const float h = b.BotRot.y;
    EXPECT_NEAR(b.BotWalkDir.x, std::sin(h), 1e-5);
    EXPECT_NEAR(b.BotWalkDir.z, -std::cos(h), 1e-5);
}

TEST_F(BotTest, AtALowFrameRateOneStepTurnsOnlyTheRemainingAngle) {
    b.BotState = BotTurning;
    b.BotRot.y = 1;
    b.BotTarget = 3;
    r.FrameTime = 1;  // a turning step of 3.1415
    Update();
    EXPECT_EQ(b.BotRot.y, 3);
    Update();
    EXPECT_EQ(b.BotState, BotWalking);
}

TEST_F(BotTest, WalkingBlendsTheStepCycle) {
    b.BotState = BotWalking;
    b.BotWalkDir = {0, 0, 1};
    b.BotWalkLen = 30;
    r.FrameTime = 0.02f;
    struct Case {
        float timer;  // before the frame
        std::int16_t from, to;
        float percent;
    };
    // The frame's 0.02 is added before the pose is chosen, and each blend lasts 0.125 s: 0.08
    // becomes 0.10, which is 80 percent of the first; 0.18 becomes 0.20, which is 60 percent of
    // the second.
    const Case cases[] = {
        {0.08f, 0, 1, 80}, {0.18f, 1, 0, 60}, {0.28f, 0, 2, 40}, {0.43f, 2, 0, 60}};
    for (const Case& c : cases) {
        b.BotAnimTimer = c.timer;
        Update();
        EXPECT_EQ(objects.botMesh.from, c.from) << c.timer;
        EXPECT_EQ(objects.botMesh.to, c.to) << c.timer;
        EXPECT_NEAR(objects.botMesh.percent, c.percent, 1e-3) << c.timer;
    }
    EXPECT_NEAR(b.BotPos.z, 40 + 4 * 0.12f, 1e-4);
    EXPECT_EQ(objects.botPos, b.BotPos);
    // 0.49 + 0.02 passes the 0.5 s of a full cycle, so the timer restarts at 0 and drops the
    // excess.
    b.BotAnimTimer = 0.49f;
    Update();
    EXPECT_EQ(b.BotAnimTimer, 0);
}

TEST_F(BotTest, TheEndOfALineTurnsAgainWithoutMovingTheMeshes) {
    b.BotState = BotWalking;
    b.BotWalkDir = {0, 0, 1};
    b.BotWalkLen = 5;
    // One frame walks 0.12, and 4.95 + 0.12 passes the line's 5. The length stays 5 here, whereas
    // a blocked step sets a new one.
    b.BotWalked = 4.95f;
    r.FrameTime = 0.02f;
    random.next = {0.5f, 0};
    Update();
    EXPECT_EQ(b.BotState, BotTurning);
    EXPECT_EQ(b.BotTarget, 3.1415f);
    EXPECT_EQ(b.BotWalkLen, 5);
    EXPECT_EQ(b.BotWalked, 0);
    EXPECT_EQ(objects.botMesh.from, 0);
    EXPECT_EQ(objects.botMesh.percent, 0);
    EXPECT_EQ(objects.botPos, (D3DVECTOR{30, 0, 40}));
}

TEST_F(BotTest, ABlockedStepGoesBackAndTurnsAwayFromTheBlockingSide) {
    struct Case {
        D3DVECTOR pos, dir;
        float target;  // with the random number 0.5
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {{58.45f, 0, 40}, {1, 0, 0}, 4.71225f},         // +x edge: towards -x
        {{1.55f, 0, 40}, {-1, 0, 0}, 1.57075f},         // -x edge
        {{30, 0, 68.45f}, {0, 0, 1}, 0},                // +z edge: towards -z
        {{30, 0, 1.55f}, {0, 0, -1}, 3.1415f},          // -z edge
        {{58.45f, 0, 68.45f}, {s, 0, s}, 2 + 3.1415f},  // both: straight back
    };
    for (const Case& c : cases) {
        b = {};
        b.BotState = BotWalking;
        b.BotPos = c.pos;
        // Only the corner case's target depends on this heading: 2 plus half a turn.
        b.BotRot.y = 2;
        b.BotWalkDir = c.dir;
        b.BotWalkLen = 30;
        b.BotWalked = 3;
        // A pose in mid-stride, so that the return to mesh 0 can be seen.
        objects.botMesh = {1, 2, 50};
        Update();
        EXPECT_EQ(b.BotState, BotTurning) << c.pos.x << " " << c.pos.z;
        EXPECT_EQ(b.BotPos, c.pos);
        EXPECT_NEAR(b.BotTarget, c.target, 1e-5) << c.pos.x << " " << c.pos.z;
        EXPECT_EQ(b.BotWalked, 0);
        EXPECT_EQ(b.BotWalkLen, 20);
        EXPECT_EQ(objects.botMesh.from, 0);
        EXPECT_EQ(objects.botMesh.to, 0);
    }
}

TEST_F(BotTest, ThePlayerBlocksTheBotAlongTheStepsAxis) {
    b.BotState = BotWalking;
    b.BotWalkDir = {1, 0, 0};
    b.BotWalkLen = 30;
    // The player is 1.55 away along x, and a step of 0.12 would leave only 1.43.
    r.PlayerPos = {31.55f, 0, 40};
    r.FrameTime = 0.02f;
    Update();
    EXPECT_EQ(b.BotState, BotTurning);
    EXPECT_EQ(b.BotPos, (D3DVECTOR{30, 0, 40}));
    // Headings from 3.1415 to 6.283 have a negative sine, which leads towards -x.
    EXPECT_GE(b.BotTarget, 3.1415f);  // away from the player at +x
}

TEST_F(BotTest, DyingLeavesAStainWhileItFitsThenShowsUpAgainAtAFreeSpot) {
    b.BotState = BotDying;
    r.FrameTime = 0.5f;
    Update();
    EXPECT_EQ(objects.botMesh.from, 0);
    EXPECT_EQ(objects.botMesh.to, 3);
    EXPECT_EQ(objects.botMesh.percent, 50);
    Update();
    EXPECT_EQ(b.BotState, BotDying);
    Update();
    EXPECT_EQ(b.BotState, BotDead);
    EXPECT_EQ(b.BotStateTimer, 0);
    EXPECT_EQ(objects.botMesh.from, 3);
    ASSERT_EQ(objects.stains.size(), 1u);
    EXPECT_EQ(objects.stains[0], (D3DVECTOR{30, 0.1f, 40}));

    // Not zero, so that the reset on showing up again can be seen. Being dead also outlasts four
    // frames of 0.5 s and ends on the fifth.
    b.BotHitTime = 0.6f;
    for (int i = 0; i < 4; ++i)
        Update();
    EXPECT_EQ(b.BotState, BotDead);
    random.next = {0.1f, 0.9f};
    Update();
    EXPECT_EQ(b.BotState, BotStanding);
    EXPECT_EQ(b.BotHitTime, 0);
    EXPECT_EQ(b.BotPos, (D3DVECTOR{9, 0, 55}));
    EXPECT_EQ(objects.botPos, b.BotPos);
    EXPECT_EQ(objects.botMesh.from, 0);
    EXPECT_EQ(objects.botMesh.percent, 0);
}

TEST_F(BotTest, NineHundredStainsFitTheEffectListAndTheNextDoesNot) {
    r.FrameTime = 0.1f;
    for (int i = 0; i < 901; ++i) {
        b.BotState = BotDying;
        // With the frame's 0.1 the timer is past the 1 s of dying, so one update finishes each
        // death.
        b.BotStateTimer = 1;
        Update();
        ASSERT_EQ(b.BotState, BotDead);
    }
    // Each stain takes 6 vertices, 900 * 6 = 5400. The 901st death adds none, yet the bot still
    // becomes dead.
    EXPECT_EQ(objects.stains.size(), 900u);
    EXPECT_EQ(objects.room.EffectVcnt, 5400);
}

}  // namespace
}  // namespace bolto
