/*
 * Checks how bitmaps refused by the texture budget are reported: their names go to an error stream
 * and their number into the round's message. Names already told are left out of later reports, so
 * the tests call the reporting function repeatedly on the same objects.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/play/Game.h"
#include "game/play/GameObjects.h"
#include "support/GameFolder.h"

namespace bolto {
namespace {

class UnfittedTexturesTest : public test::GameFolderTest {};

TEST_F(UnfittedTexturesTest, TheBitmapsBeyondTheBudgetAreNamedOnceAndCountedInTheRound) {
    rv3d.Budget().Refuse("Bomb1.bmp");
    rv3d.Budget().Refuse("Bomb2.bmp");
    std::ostringstream err;
    TellUnfittedTextures(game.objects, game.round, err);
    EXPECT_EQ(err.str(),
              shared::UnfittedTexturesText({"Bomb1.bmp", "Bomb2.bmp"}, shared::LevelTextureBudget) +
                  "\n");
    EXPECT_TRUE(game.round.MsgShow);
    EXPECT_EQ(game.round.MsgText, "2 textures did not fit and are drawn plain");

    // The next round refuses them again: nothing new is told.
    game.round.MsgShow = false;
    rv3d.Budget().Refuse("Bomb1.bmp");
    std::ostringstream again;
    TellUnfittedTextures(game.objects, game.round, again);
    EXPECT_EQ(again.str(), "");
    EXPECT_FALSE(game.round.MsgShow);

    // A new one beside them is told alone.
    rv3d.Budget().Refuse("Bomb2.bmp");
    // Bomb2 was told in the first report, so Bomb3 alone is counted and the message takes its
    // singular form.
    rv3d.Budget().Refuse("Bomb3.bmp");
    std::ostringstream third;
    TellUnfittedTextures(game.objects, game.round, third);
    EXPECT_EQ(third.str(),
              shared::UnfittedTexturesText({"Bomb3.bmp"}, shared::LevelTextureBudget) + "\n");
    EXPECT_EQ(game.round.MsgText, "1 texture did not fit and is drawn plain");
}

// The stream lists all 100 names, from B0 to B99, without shortening the list to a remark about
// more, while the message on the screen carries just the count.
TEST_F(UnfittedTexturesTest, EveryNameIsWrittenHoweverManyThereAre) {
    for (int i = 0; i < 100; ++i)
        rv3d.Budget().Refuse("B" + std::to_string(i) + ".bmp");
    std::ostringstream err;
    TellUnfittedTextures(game.objects, game.round, err);
    EXPECT_NE(err.str().find("B0.bmp, B1.bmp"), std::string::npos);
    EXPECT_NE(err.str().find("B99.bmp."), std::string::npos);
    EXPECT_EQ(err.str().find("more"), std::string::npos);
    EXPECT_EQ(game.round.MsgText, "100 textures did not fit and are drawn plain");
}

}  // namespace
}  // namespace bolto
