// Whole rounds with a scripted player on a small level.
#include <gtest/gtest.h>

#include "game/play/GameFolder.h"
#include "game/play/Highscore.h"
#include "game/play/ScriptedRound.h"
#include "game/play/Weapon.h"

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

    DiskFileWriter writer;
    std::filesystem::create_directories(folder / "Data");
    const ScoreEntry entry = EnterScoreInFile(folder.Path(), "Tester", *score, writer);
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

}  // namespace
}  // namespace bolto
