/*
 * Checks two switches for trying the game out: a stopped round clock and a bot held still. The
 * clock tests run single frames of a loaded level at times they set themselves, and the bot tests
 * call the bot's update directly on a bare round. In both, the same steps are also run with the
 * switch off to show what it changes.
 */
#include <gtest/gtest.h>

#include "game/play/Bot.h"
#include "game/play/Game.h"
#include "game/play/Level.h"
#include "support/GameFolder.h"
#include "support/RecordingObjects.h"

namespace bolto {
namespace {

class ClockStoppedTest : public test::GameFolderTest {
  protected:
    // The objects are loaded before the level starts, because starting it uses them. A clock step
    // of 0 leaves the time to the tests.
    void SetUp() override {
        LoadFailure failure;
        ASSERT_TRUE(LoadObjects(game.objects, folder.Path(), game.FirstGame, failure));
        StartLevel(game.round, game.objects, folder.Path());
        fake.clock.step = 0;
    }
    // Frames at the game times given; whether each went on.
    std::vector<bool> FramesAt(std::initializer_list<double> times) {
        std::vector<bool> on;
        for (const double t : times) {
            // 1000 is the round's start time, also passed to RunFrame, so the values given are
            // seconds of play: 90.5 becomes 1090.5.
            fake.clock.now = 1000 + t;
            on.push_back(RunFrame(game, services, 1000));
        }
        return on;
    }
};

TEST_F(ClockStoppedTest, WithTheClockStoppedTheRoundOutlastsNinetySecondsAndTheTimeStands) {
    game.ClockStopped = true;
    EXPECT_EQ(FramesAt({0.5, 60, 90.5, 300}), (std::vector<bool>{true, true, true, true}));
    // The time shown fits 91 seconds less the round's time: stopped at 0 it stays 1:31, and after
    // 60 running seconds it is 0:31.
    for (std::size_t f = 0; f < 4; ++f)
        EXPECT_EQ(test::FrameText(fake.screen, f, "Time: "), "Time: 1:31") << f;
    // The motion's time step still runs.
    EXPECT_GT(game.round.FrameTime, 0);
}

TEST_F(ClockStoppedTest, WithTheClockRunningTheRoundEndsAtNinetySeconds) {
    EXPECT_EQ(FramesAt({0.5, 60, 90.5}), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(test::FrameText(fake.screen, 1, "Time: "), "Time: 0:31");
}

TEST_F(ClockStoppedTest, WithTheClockStoppedEscapeStillEndsTheRound) {
    game.ClockStopped = true;
    fake.input.script = {test::KeysDown({KeyEscape}), test::KeysDown({})};
    // 100 seconds is past the usual end, which the stopped clock holds off, so the key is what
    // ends the round.
    EXPECT_EQ(FramesAt({100}), std::vector<bool>{false});
}

TEST(BotStill, AHeldBotNeitherTurnsNorWalksAndComesBackWhereItDied) {
    for (const bool still : {false, true}) {
        SCOPED_TRACE(still ? "held still" : "free");
        Round r;
        r.field = {0, 60, 0, 70, {}};
        r.FrameTime = 0.5f;
        r.bot.BotPos = {30, 0, 50};
        test::RecordingObjects objects;
        const Uniform random = [] { return 0.5f; };
        // 40 steps of 0.5 seconds make 20 seconds, long enough for the free bot to leave its
        // place.
        for (int i = 0; i < 40; ++i)
            UpdateBot(r, objects, random, still);
        if (still) {
            EXPECT_EQ(r.bot.BotState, BotStanding);
            EXPECT_EQ(r.bot.BotPos, (D3DVECTOR{30, 0, 50}));
            EXPECT_TRUE(objects.botTurns.empty());
        } else {
            EXPECT_NE(r.bot.BotPos, (D3DVECTOR{30, 0, 50}));
        }
        // Dead for more than two seconds: standing again.
        r.bot.BotState = BotDead;
        r.bot.BotStateTimer = 3;
        // A place away from the first one, so that coming back where it died can be told from
        // coming back at the start.
        r.bot.BotPos = {12, 0, 14};
        UpdateBot(r, objects, random, still);
        EXPECT_EQ(r.bot.BotState, BotStanding);
        if (still) EXPECT_EQ(r.bot.BotPos, (D3DVECTOR{12, 0, 14}));
    }
}

}  // namespace
}  // namespace bolto
