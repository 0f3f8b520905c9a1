// Whole rounds with a scripted player on a small level.
#include <gtest/gtest.h>

#include "game/play/Highscore.h"
#include "game/play/Weapon.h"
#include "support/GameFolder.h"
#include "support/ScriptedRound.h"

namespace bolto {
namespace {

class PlayTest : public test::GameFolderTest {};

TEST_F(PlayTest, WalkToTheWeaponAndFragTheStandingBotThenTheHighscoreHoldsIt) {
    // The weapon lies 6 m ahead, the bot 20 m ahead.
    test::ScriptInput(fake, {/*walk*/ 43, /*wait*/ 21, /*fire*/ 40});
    const auto score = StartGame(game, services);
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(game.round.Frames, 4500);
    const auto messages = test::Messages(fake.screen);
    EXPECT_TRUE(messages.count("WELCOME TO BOLTO"));
    EXPECT_TRUE(messages.count("BOT FAST FRAG: + 150"));
    EXPECT_FALSE(messages.count("BOT FRAG: + 100"));
    EXPECT_GE(*score, 145);  // the shots after the frag cost a little
    EXPECT_LT(*score, 150);
    // The bot died, left a stain and stands again.
    EXPECT_EQ(game.objects.Blood.EffectVcnt, game.objects.Blood.FileVcnt);
    EXPECT_EQ(game.round.bot.BotHitTime, 0);
    std::filesystem::create_directories(folder / "Data");
    const ScoreEntry entry = EnterScoreInFile(folder.Path(), "Tester", *score);
    EXPECT_EQ(entry.rank, 0);
    EXPECT_EQ(ReadHighscore(folder.Path())[0], (HighscoreEntry{"Tester", *score}));
}

TEST_F(PlayTest, WithoutTheWeaponNothingScoresAndTheWeaponStaysOnTheGround) {
    test::ScriptInput(fake, {0, 0, 200});
    const auto score = StartGame(game, services);
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(*score, 0);
    EXPECT_EQ(game.round.weapon.WeaponState, WeaponNone);
    EXPECT_EQ(game.objects.PickupWeapon.GetPosition(), (D3DVECTOR{30, 0, 36}));
}

// A 40 x 40 m yard far from the fixed free-spot range: the weapon and the bot still
// find new places inside it.
TEST_F(PlayTest, OnASmallLevelTheWeaponAndTheBotComeBackInsideIt) {
    WriteLevel(
        "0\r\n0\r\n-45\r\n0\r\n0\r\n0\r\n0\r\n-39\r\n0\r\n0\r\n"
        "0\r\n0\r\n-25\r\n0\r\n0\r\n",
        "-20\r\n20\r\n-50\r\n-10\r\n", "0\r\n");
    test::ScriptInput(fake, {/*walk*/ 43, /*wait*/ 21, /*fire*/ 40});
    const auto score = StartGame(game, services);
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(game.round.Frames, 4500);
    EXPECT_TRUE(test::Messages(fake.screen).count("BOT FAST FRAG: + 150"));
    // The bot showed up again at a new place in the yard and walks in it.
    EXPECT_EQ(game.round.bot.BotHitTime, 0);
    EXPECT_NE(game.round.bot.BotState, BotDead);
    const D3DVECTOR bot = game.round.bot.BotPos;
    EXPECT_TRUE(bot.x >= -18.5f && bot.x <= 18.5f && bot.z >= -48.5f && bot.z <= -11.5f)
        << bot.x << " " << bot.z;
    EXPECT_NE(bot, (D3DVECTOR{0, 0, -25}));
    // The weapon went to a new place in the yard when it was taken.
    const D3DVECTOR pickup = game.round.PickupPos;
    EXPECT_NE(pickup, (D3DVECTOR{0, 0, -39}));
    EXPECT_TRUE(pickup.x >= -18 && pickup.x <= 18 && pickup.z >= -48 && pickup.z <= -12)
        << pickup.x << " " << pickup.z;
}

}  // namespace
}  // namespace bolto
