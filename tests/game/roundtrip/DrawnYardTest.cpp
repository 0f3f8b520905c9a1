// A yard drawn with the plan view's tools (a floor, a closed chain of walls with a doorway,
// two boxes) played the way F5 plays it: the walls stop the player, the doorway lets the
// player through, the boxes stop the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "editor/export/PlayChecks.h"
#include "editor/export/PlayInBolto.h"
#include "editor/export/SceneWalls.h"
#include "editor/modelling/DoorwayCut.h"
#include "editor/modelling/DrawTools.h"
#include "game/play/Movement.h"
#include "shared/formats/LevelFiles.h"
#include "shared/rules/GameRules.h"
#include "support/FakeUi.h"
#include "support/RecordingObjects.h"

namespace bolto {
namespace {

class DrawnYardTest : public ::testing::Test {
  protected:
    DrawnYardTest() {
        // The 40 x 40 m yard on a floor reaching 10 m beyond it, a doorway of 6 m (the
        // game keeps a player 2 m from every point) in the south wall, two boxes.
        EXPECT_TRUE(
            quobix::AddDrawnQuads(*cad, svc, quobix::FloorQuads({-10, 0, -10}, {50, 0, 50}, 1)));
        EXPECT_TRUE(quobix::AddDrawnQuads(
            *cad, svc,
            quobix::WallChainQuads({{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}}, true, 3,
                                   0.2f)));
        EXPECT_TRUE(quobix::CutDoorway(*cad, svc, {17, 0, 0}, {23, 0, 0}, 2.5f));
        EXPECT_TRUE(quobix::AddDrawnQuads(*cad, svc, quobix::BoxQuads({8, 0, 14}, {12, 0, 18}, 2)));
        EXPECT_TRUE(
            quobix::AddDrawnQuads(*cad, svc, quobix::BoxQuads({28, 0, 14}, {32, 0, 18}, 2)));
        EXPECT_TRUE(ui.messages.empty());

        level = quobix::PlayLevelOfScene(cad->Scene, cad->View, cad->Doc);
        round = test::OpenRound();
        EXPECT_TRUE(shared::ReadSizeText(shared::SizeText(level.points.MapArea), round.field).Ok());
        EXPECT_TRUE(shared::ReadCollissionText(shared::CollissionText(level.points.ColDetPnts),
                                               round.field.CollPnts)
                        .Ok());
        round.bot.BotState = BotDead;
    }

    // Walks from start along dir for 300 frames (36 m); the z reached nearest to stop.
    D3DVECTOR Walk(D3DVECTOR start, D3DVECTOR dir) {
        round.PlayerPos = start;
        round.EyePos = {start.x, shared::EyeHeight, start.z};
        test::RecordingObjects objects;
        KeyState keys{};
        keys[KeyUp] = 0x80;
        for (int frame = 0; frame < 300; ++frame)
            MovePlayer(round, keys, dir, objects);
        return round.PlayerPos;
    }

    quobix::test::FakeUi ui;
    quobix::test::CountingListener app;
    quobix::Services svc{ui, app, "/nonexistent"};
    std::unique_ptr<quobix::CadModul> cad = std::make_unique<quobix::CadModul>();
    quobix::PlayLevel level;
    Round round;
};

TEST_F(DrawnYardTest, TheWallsHavePointsAllAlongExceptInTheDoorway) {
    const auto& points = round.field.CollPnts;
    ASSERT_FALSE(points.empty());
    int inDoorway = 0, south = 0, north = 0;
    for (const D3DVECTOR& p : points) {
        if (p.z >= -0.01f && p.z <= 0.21f) {
            ++south;
            if (p.x > 17.01f && p.x < 22.99f) ++inDoorway;
        }
        if (p.z >= 39.79f && p.z <= 40.01f) ++north;
    }
    EXPECT_EQ(inDoorway, 0);
    EXPECT_GT(south, 40);
    EXPECT_GT(north, 40 / shared::WallPointSpacing);
    // The field is the floor's extent.
    EXPECT_EQ(round.field.minX, -10);
    EXPECT_EQ(round.field.maxZ, 50);
}

TEST_F(DrawnYardTest, TheWallsStopThePlayerFromBothSides) {
    struct Case {
        const char* what;
        D3DVECTOR start, dir;
        // The z (or x) the player may not pass: 2 m from the outer line (the inner line's
        // points lie within 0.35 m of the outer ones and are left out).
        float limit;
        bool alongX;
        float sign;  // +1: the player stays above the limit
    };
    const Case cases[] = {
        {"south wall from inside", {10, 0, 10}, {0, 0, -1}, 2, false, 1},
        {"south wall from outside", {30, 0, -7}, {0, 0, 1}, -2, false, -1},
        {"north wall from inside", {25, 0, 30}, {0, 0, 1}, 38, false, -1},
        {"east wall from inside", {30, 0, 25}, {1, 0, 0}, 38, true, -1},
        {"west wall from outside", {-7, 0, 25}, {1, 0, 0}, -2, true, -1},
        {"box 1 from the north", {10, 0, 25}, {0, 0, -1}, 18 + 2, false, 1},
        {"box 2 from the west", {22, 0, 16}, {1, 0, 0}, 28 - 2, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const D3DVECTOR end = Walk(c.start, c.dir);
        const float reached = c.alongX ? end.x : end.z;
        EXPECT_GE(reached * c.sign, c.limit * c.sign - 0.01f);
        EXPECT_LE(std::fabs(reached - c.limit), 0.35f) << "walked up to it";
    }
}

TEST_F(DrawnYardTest, FromInsideEveryWallShowsItsFrontAndTheFloorCoversTheField) {
    EXPECT_TRUE(quobix::BacksSeenFrom(cad->Scene, {20, shared::EyeHeight, 20}).empty());
    EXPECT_TRUE(quobix::BacksSeenFrom(cad->Scene, {5, shared::EyeHeight, 35}).empty());
    EXPECT_EQ(quobix::FloorCover(cad->Scene, quobix::SceneFieldCorners(cad->Scene)), 1);
}

TEST_F(DrawnYardTest, ThePlayerWalksThroughTheDoorwayOutOfTheYardAndBack) {
    const D3DVECTOR out = Walk({20, 0, 10}, {0, 0, -1});
    EXPECT_LT(out.z, -5);
    const D3DVECTOR in = Walk({20, 0, -6}, {0, 0, 1});
    EXPECT_GT(in.z, 10);
}

}  // namespace
}  // namespace bolto
