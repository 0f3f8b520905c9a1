/*
 * Runs the weapon's rules on an open round with recorded objects and scripted random numbers:
 * picking it up, raising, firing, shells, hits on the bot, and the bonus for two windows. Most
 * tests go through the fixture's Frame, which calls the update steps in the round's order, and
 * others call a single step or trace a shot directly. State carries over between frames in the
 * round, so tests set timers, positions and states just before the frame they want to examine.
 */
#include "game/play/Weapon.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "shared/math/Rotation.h"
#include "support/RecordingObjects.h"

namespace bolto {
namespace {

class WeaponTest : public ::testing::Test {
  protected:
    WeaponTest() {
        r.PickupPos = {30, 0.5f, 30};  // under the player
        r.bot.BotState = BotDead;      // out of the way unless a test wants it
    }
    // With both view angles at 0 this points along +z, which is why the bots to be hit stand at a
    // greater z.
    D3DVECTOR Dir() const { return shared::RotateVector({0, 0, 1}, r.ViewAngles); }
    // The weapon's part of one frame of the round, in the round's order.
    void Frame(bool button, bool withShells = true) {
        // Counted up before use, so the first frame is 1. The order matters: the pickup check runs
        // before SpinPickup adds the frame's time, and FireButton sets the state that the next
        // frame's UpdateWeapon acts on. The bot's own update is not run, so a bot stays put and
        // changes state through hits alone.
        ++frame;
        UpdateWeapon(r, WeaponOffset, Dir(), frame, objects, random.Source());
        if (withShells) UpdateShells(r);
        FireButton(r, button, objects);
        SpinPickup(r, objects);
    }
    // Skips pickup and raising and gives a full weapon whose fire timer starts afresh.
    void Ready() {
        r.weapon.WeaponState = WeaponReady;
        r.weapon.Ammo = 100;
        r.weapon.FireTimer = 0;
    }

    Round r = test::OpenRound();
    test::RecordingObjects objects;
    test::ScriptedRandom random;
    int frame = 0;
};

TEST_F(WeaponTest, PickupFromTheSecondFrameThenOnlyAfter20SecondsAtTheNewPlace) {
    // The pickup timer starts at 20 and has to be above that. The first frame finds exactly 20,
    // then the spin adds 0.02, so the second frame may take the weapon.
    Frame(false);
    EXPECT_EQ(r.weapon.WeaponState, WeaponNone);
    random.next = {0.1f, 0.9f};  // the new place: x 9, z 55
    Frame(false);
    EXPECT_EQ(r.weapon.WeaponState, WeaponRaising);
    EXPECT_EQ(r.weapon.Ammo, 100);
    EXPECT_EQ(r.PickupPos, (D3DVECTOR{9, 0.5f, 55}));
    EXPECT_EQ(objects.pickupPos, r.PickupPos);
    EXPECT_NEAR(r.PickupTimer, 0.02f, 1e-6);  // the spin ran after the pickup

    // Empty the weapon, walk to the new place: not before 20 seconds.
    r.weapon = {};
    r.PlayerPos = {9, 0, 55};
    // The timer stands at 0.02 and grows by 1 at the end of a frame. The 20th frame from here
    // therefore checks 19.02 and the 21st checks 20.02, which is enough.
    r.FrameTime = 1;
    for (int i = 0; i < 19; ++i)
        Frame(false);
    EXPECT_EQ(r.weapon.WeaponState, WeaponNone);
    Frame(false);  // the timer is 20 now, not above
    EXPECT_EQ(r.weapon.WeaponState, WeaponNone);
    Frame(false);
    EXPECT_EQ(r.weapon.WeaponState, WeaponRaising);
}

TEST_F(WeaponTest, ThePickupReachesOneMetreOpenOnEachSide) {
    struct Case {
        D3DVECTOR player;
        bool taken;
    };
    // x and z are compared separately, so the reach is a square: 0.99 m off on both axes is about
    // 1.4 m away and still counts, while exactly 1 m on one axis does not.
    const Case cases[] = {
        {{30.99f, 0, 30}, true},     {{31, 0, 30}, false},    {{29.01f, 0, 30}, true},
        {{29, 0, 30}, false},        {{30, 0, 30.99f}, true}, {{30, 0, 31.01f}, false},
        {{30.99f, 0, 29.01f}, true},
    };
    for (const Case& c : cases) {
        r.weapon = {};
        // Above 20, so the distance alone decides.
        r.PickupTimer = 21;
        r.PlayerPos = c.player;
        UpdateWeapon(r, WeaponOffset, Dir(), 1, objects, random.Source());
        EXPECT_EQ(r.weapon.WeaponState == WeaponRaising, c.taken)
            << c.player.x << " " << c.player.z;
        // Taking the weapon moves it to a new place, so it is put back for the next case.
        r.PickupPos = {30, 0.5f, 30};
    }
}

TEST_F(WeaponTest, RaisingDipsTheWeaponAndTurnsItWithTheView) {
    r.weapon.WeaponState = WeaponRaising;
    // This frame's 0.02 brings the timer to 0.2, where the weapon is expected at a height of 1.3.
    r.weapon.WeaponTimer = 0.18f;
    Frame(false);
    EXPECT_NEAR(r.weapon.WeaponPos.y, 2.8f - 0.9f - 0.6f, 1e-5);
    EXPECT_EQ(objects.heldPos, r.weapon.WeaponPos);
    r.ViewAngles = {0.5f, 2, 0};
    Frame(false);
    // Each frame turns the held weapon three times: back by the old yaw, back by the old pitch,
    // then to the new angles. In the third frame that undoes 2 and then 0.5, so the old angles
    // have to be kept from one frame to the next.
    ASSERT_EQ(objects.heldTurns.size(), 6u);
    EXPECT_EQ(objects.heldTurns[3], (D3DVECTOR{0, -0, 0}));
    EXPECT_EQ(objects.heldTurns[5], (D3DVECTOR{0.5f, 2, 0}));
    Frame(false);
    EXPECT_EQ(objects.heldTurns[6], (D3DVECTOR{0, -2, 0}));
    EXPECT_EQ(objects.heldTurns[7], (D3DVECTOR{-0.5f, 0, 0}));
    EXPECT_EQ(r.weapon.OldViewAngles, r.ViewAngles);

    // With the frame's 0.02 the timer comes to 0.41 and raising is over.
    r.weapon.WeaponTimer = 0.39f;
    Frame(false);
    EXPECT_EQ(r.weapon.WeaponState, WeaponReady);
}

TEST_F(WeaponTest, HoldingTheButtonEmptiesItInAbout10SecondsForAbout100Points) {
    Ready();
    r.Score = 150;
    int frames = 0;
    // The weapon is only ready before the first frame, so the state is tested after it. The limit
    // of 2000 frames, 40 seconds, ends the loop if firing never stops.
    do {
        Frame(true);
        ++frames;
    } while (r.weapon.WeaponState == WeaponFiring && frames < 2000);
    EXPECT_EQ(r.weapon.WeaponState, WeaponLowering);
    EXPECT_NEAR(frames * r.FrameTime, 10, 0.2);
    // Firing costs 10 points a second: 10 seconds take about 100 from the 150.
    EXPECT_NEAR(r.Score, 50, 2);
    EXPECT_EQ(r.weapon.Ammo, 0);
    // 20 frames are 0.4 seconds, enough to lower the empty weapon. The held button does not start
    // it again.
    for (int i = 0; i < 20; ++i)
        Frame(true);
    EXPECT_EQ(r.weapon.WeaponState, WeaponNone);

    // Firing never takes the score below 0.
    Ready();
    // 100 frames are 2 seconds and would cost 20 points, more than the 3 there are.
    r.Score = 3;
    for (int i = 0; i < 100; ++i)
        Frame(true);
    EXPECT_EQ(r.Score, 0);
}

TEST_F(WeaponTest, AShellEveryFourthFrameAtTwoHundredthsAndNeverMoreThan15) {
    Ready();
    std::vector<int> shellFrames;
    for (int i = 0; i < 100; ++i) {
        const int before = r.shells.ShellCnt;
        // Shells that never fall keep their slots, so the limit is reached. One in four of 100
        // frames would make 25, but the count stops at 15.
        Frame(true, false);  // shells stay where they start
        if (r.shells.ShellCnt > before) shellFrames.push_back(frame);
    }
    ASSERT_GE(shellFrames.size(), 3u);
    EXPECT_EQ(shellFrames[0], 4);  // the fire timer ran from the ready frame on
    EXPECT_EQ(shellFrames[1], 8);
    EXPECT_EQ(shellFrames[2], 12);
    EXPECT_EQ(r.shells.ShellCnt, 15);
    EXPECT_EQ(shellFrames.size(), 15u);
}

TEST_F(WeaponTest, ShellsFallByFixedStepsAndLeaveInOrderBelowTheFloor) {
    // Half a second is added to a shell's fall value, which is then taken off its height: the
    // first goes from 2 to 1.5, the second from 0.4 to -0.1 and is removed. The sideways step is
    // added whole, whatever the frame time.
    r.FrameTime = 0.5f;
    r.shells.ShellCnt = 3;
    r.shells.ShellPos = {D3DVECTOR{1, 2, 1}, D3DVECTOR{2, 0.4f, 2}, D3DVECTOR{3, 2, 3}};
    r.shells.ShellMoves[0] = {{0.01f, 0, -0.02f}, 0};
    r.shells.ShellMoves[1] = {{0, 0, 0}, 0};
    r.shells.ShellMoves[2] = {{0.02f, 0, 0}, 1};
    UpdateShells(r);
    ASSERT_EQ(r.shells.ShellCnt, 2);
    EXPECT_EQ(r.shells.ShellPos[0], (D3DVECTOR{1.01f, 1.5f, 0.98f}));
    // The third shell moves down into the free slot together with its own movement: its fall goes
    // from 1 to 1.5, so its height goes from 2 to 0.5.
    EXPECT_EQ(r.shells.ShellPos[1], (D3DVECTOR{3.02f, 0.5f, 3}));
    EXPECT_EQ(r.shells.ShellMoves[1].Fall, 1.5f);
}

TEST_F(WeaponTest, TheCameraBobsAndTheMuzzleFlashesOnEvenFramesOnly) {
    Ready();
    r.weapon.WeaponState = WeaponFiring;
    std::vector<float> heights;
    std::vector<bool> flashes;
    for (int i = 0; i < 4; ++i) {
        Frame(true);
        heights.push_back(r.EyePos.y);
        flashes.push_back(objects.muzzleOn);
    }
    // Frames 1 and 3 leave the eye at 2.8 with the flash off, and frames 2 and 4 raise it by 0.05
    // with the flash on.
    EXPECT_EQ(heights, (std::vector<float>{2.8f, 2.85f, 2.8f, 2.85f}));
    EXPECT_EQ(flashes, (std::vector<bool>{false, true, false, true}));
    Frame(false);
    EXPECT_EQ(r.weapon.WeaponState, WeaponReady);
    EXPECT_FALSE(objects.muzzleOn);
    EXPECT_EQ(r.EyePos.y, 2.8f);
}

TEST_F(WeaponTest, AFragTakesMoreThanHalfASecondOnTheBot) {
    Ready();
    r.weapon.WeaponState = WeaponFiring;
    // 0.125 is exact in binary, so four frames add up to exactly 0.5, which is not yet more than
    // half a second. The fifth makes 0.625 and frags the bot.
    r.FrameTime = 0.125f;
    r.bot.BotState = BotTurning;
    r.bot.BotPos = {30, 0, 40};
    for (int i = 0; i < 4; ++i)
        Frame(true);
    EXPECT_EQ(r.bot.BotHitTime, 0.5f);
    EXPECT_EQ(r.bot.BotState, BotTurning);
    EXPECT_EQ(r.Score, 0);
    Frame(true);
    EXPECT_EQ(r.bot.BotState, BotDying);
    EXPECT_EQ(r.Score, 100);
    EXPECT_EQ(r.MsgText, "BOT FRAG: + 100");
    EXPECT_TRUE(r.MsgShow);
    // A dying bot is not traced.
    Frame(true);
    // The shot finds no bot and costs 10 points a second for 0.125 seconds, 1.25.
    EXPECT_EQ(r.Score, 100 - 1.25f);
}

TEST_F(WeaponTest, AFragOfTheStandingBotIsFast) {
    Ready();
    r.weapon.WeaponState = WeaponFiring;
    r.FrameTime = 0.3f;
    r.bot.BotState = BotStanding;
    r.bot.BotPos = {30, 0, 40};
    // Not 0, so that the reset at the start of dying can be seen. Two frames of 0.3 seconds make
    // 0.6 on the bot, and its standing state adds 50 to the usual 100.
    r.bot.BotStateTimer = 1.7f;
    Frame(true);
    Frame(true);
    EXPECT_EQ(r.Score, 150);
    EXPECT_EQ(r.MsgText, "BOT FAST FRAG: + 150");
    EXPECT_EQ(r.bot.BotState, BotDying);
    EXPECT_EQ(r.bot.BotStateTimer, 0);
}

TEST_F(WeaponTest, WindowSpecialOnlyWhenTheSecondPlaceFallsBefore10Seconds) {
    const D3DVECTOR west{-1, 0, 0};
    r.GameTime = 2;
    EXPECT_EQ(TraceShot(r, {10, 2.8f, 12.5f}, west), Trace::Ends);
    // The shot at z 12.5 marks the first place and the one at 57.5 the second. The bonus is paid
    // when the pair is completed, here at 9.9 seconds.
    EXPECT_EQ(r.WindowHit, (std::array<bool, 2>{true, false}));
    r.GameTime = 9.9f;
    TraceShot(r, {10, 2.8f, 57.5f}, west);
    EXPECT_EQ(r.Score, 100);
    EXPECT_EQ(r.MsgText, "WINDOW SPECIAL: + 100");
    TraceShot(r, {10, 2.8f, 57.5f}, west);
    EXPECT_EQ(r.Score, 100);  // once per game

    // One shot along x = 3.5 through both places within 10 seconds pays as well.
    Round both = test::OpenRound();
    both.GameTime = 3;
    TraceShot(both, {3.5f, 2.8f, 5}, {0, 0, 1});
    EXPECT_EQ(both.Score, 100);

    Round late = test::OpenRound();
    late.GameTime = 1;
    TraceShot(late, {10, 2.8f, 13}, west);
    // Exactly 10 seconds is already too late. Setting the time back to 5 and hitting both places
    // again pays nothing, since the round remembers that they were hit.
    late.GameTime = 10;
    TraceShot(late, {10, 2.8f, 57}, west);
    EXPECT_EQ(late.Score, 0);
    late.GameTime = 5;  // never again in that game
    TraceShot(late, {10, 2.8f, 12.5f}, west);
    TraceShot(late, {10, 2.8f, 57.5f}, west);
    EXPECT_EQ(late.Score, 0);
    EXPECT_FALSE(late.MsgShow);
}

TEST_F(WeaponTest, OnlyAStandingTurningOrWalkingBotTakesTheShot) {
    r.bot.BotPos = {30, 0, 40};
    const D3DVECTOR eye{30, 2.8f, 30};
    struct Case {
        std::int32_t state;
        Trace result;
    };
    // The ray is the same in all cases and meets the bot 10 m ahead, so the state alone decides
    // the result.
    const Case cases[] = {{BotStanding, Trace::BotHit},
                          {BotTurning, Trace::BotHit},
                          {BotWalking, Trace::BotHit},
                          {BotDying, Trace::Ends},
                          {BotDead, Trace::Ends}};
    for (const Case& c : cases) {
        r.bot.BotState = c.state;
        EXPECT_EQ(TraceShot(r, eye, {0, 0, 1}), c.result) << c.state;
    }
    // Looking over it or down in front of it misses.
    r.bot.BotState = BotWalking;
    // 0.2 radians lift the ray by about 2 m over the 10 m, to some 4.8 m at the bot. At -0.5
    // radians it comes down from 2.8 m to the floor after about 5 m, half way there.
    EXPECT_EQ(TraceShot(r, eye, shared::RotateVector({0, 0, 1}, {0.2f, 0, 0})), Trace::Ends);
    EXPECT_EQ(TraceShot(r, eye, shared::RotateVector({0, 0, 1}, {-0.5f, 0, 0})), Trace::Ends);
}

TEST_F(WeaponTest, TheWeaponOnTheGroundSpins) {
    r.FrameTime = 0.3f;
    r.PickupRot = {0.2f, 1, 0};
    SpinPickup(r, objects);
    // A full turn takes 3 seconds, so 0.3 seconds give a tenth of it, about 0.628 radians. The
    // object receives this step alone, while the round adds it to the stored yaw and leaves the
    // tilt of 0.2 as it is.
    const float a = 0.3f * 6.283f / 3;
    EXPECT_EQ(r.PickupRot, (D3DVECTOR{0.2f, 1 + a, 0}));
    ASSERT_EQ(objects.pickupTurns.size(), 1u);
    EXPECT_EQ(objects.pickupTurns[0], (D3DVECTOR{0, a, 0}));
    EXPECT_EQ(r.PickupTimer, 20.3f);
}

}  // namespace
}  // namespace bolto
