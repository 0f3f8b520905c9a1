// A yard built with the editor's own generators and played the way F5 plays it: the
// level's points worked out from the scene, then a player walked at every wall by the
// game's movement rules. Every wall holds the player back where it has no opening.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editor/export/PlayInBolto.h"
#include "editor/modelling/PasteModul.h"
#include "game/play/Movement.h"
#include "shared/formats/LevelFiles.h"
#include "shared/rules/GameRules.h"
#include "support/FakeUi.h"
#include "support/RecordingObjects.h"
#include "support/WallGenerators.h"

namespace bolto {
namespace {

// A foot from a to b; sides +1 and -1 lie along (-u.z, u.x) and against it, u = (b - a)
// / |b - a|. Walks start on the sides listed.
struct YardWall {
    std::string what;
    D3DVECTOR a, b;
    std::vector<int> sides;
};

class FixtureYardTest : public ::testing::Test {
  protected:
    FixtureYardTest() {
        // A 60 x 60 m floor as "Add a floor" lays it, and on it the yard's 40 x 40 m of
        // walls 3 m high, made of rows (one wall a single column of rows).
        quobix::AddPlate(*cad, svc, {-10, 0, 50}, {50, 0, 50}, {50, 0, -10}, {-10, 0, -10}, 6, 6,
                         3);
        quobix::test::AddWallAlong(*cad, svc, {0, 0, 0}, {40, 0, 0}, 0, 3, 8, 3);
        quobix::test::AddWallAlong(*cad, svc, {40, 0, 0}, {40, 0, 40}, 0, 3, 4, 10);
        quobix::test::AddWallAlong(*cad, svc, {40, 0, 40}, {0, 0, 40}, 0, 3, 8, 2);
        quobix::test::AddWallAlong(*cad, svc, {0, 0, 40}, {0, 0, 0}, 0, 3, 1, 3);
        // Two boxes, their faces in rows of 0.83 m and 0.75 m.
        quobix::AddCuboid(*cad, svc, {8, 0, 14}, {12, 2.5f, 18}, 3, 3);
        quobix::AddCuboid(*cad, svc, {28, 0, 14}, {32, 3, 18}, 2, 4);
        // A 9 x 3 m wall in rows of 0.5 m with a window from 1.5 m to 2.5 m, x 18.5 to 21.5.
        const int window =
            quobix::test::AddWallAlong(*cad, svc, {15.5f, 0, 28}, {24.5f, 0, 28}, 0, 3, 9, 6);
        quobix::test::CutWindow(*cad, window, 9, 1, 2, 3, 5);

        // The level as F5 works it out, through the texts of Size.dat and Collission.dat
        // as the game reads them.
        level = quobix::PlayLevelOfScene(cad->Scene, cad->View, cad->Doc);
        round = test::OpenRound();
        EXPECT_TRUE(shared::ReadSizeText(shared::SizeText(level.points.MapArea), round.field).Ok());
        EXPECT_TRUE(shared::ReadCollissionText(shared::CollissionText(level.points.ColDetPnts),
                                               round.field.CollPnts)
                        .Ok());
        EXPECT_EQ(round.field.CollPnts.size(), level.points.ColDetPnts.size());
        round.bot.BotState = BotDead;
    }

    // Walks from `start` along `dir` for 300 frames (36 m); calls look after each step.
    template <typename Look>
    void Walk(D3DVECTOR start, D3DVECTOR dir, Look&& look) {
        round.PlayerPos = start;
        round.EyePos = {start.x, shared::EyeHeight, start.z};
        test::RecordingObjects objects;
        KeyState keys{};
        keys[KeyUp] = 0x80;
        for (int frame = 0; frame < 300; ++frame) {
            MovePlayer(round, keys, dir, objects);
            look(frame);
            if (HasFatalFailure()) return;
        }
    }

    quobix::test::FakeUi ui;
    quobix::test::CountingListener app;
    quobix::Services svc{ui, app, "/nonexistent"};
    std::unique_ptr<quobix::CadModul> cad = std::make_unique<quobix::CadModul>();
    quobix::PlayLevel level;
    Round round;
};

TEST_F(FixtureYardTest, TheFieldIsTheFloorAndTheWindowWallStandsBelowItsWindow) {
    EXPECT_EQ(round.field.minX, -10);
    EXPECT_EQ(round.field.maxX, 50);
    EXPECT_EQ(round.field.minZ, -10);
    EXPECT_EQ(round.field.maxZ, 50);
    int below = 0;
    for (const D3DVECTOR& p : round.field.CollPnts)
        if (std::fabs(p.z - 28) < 1e-4 && p.x > 18.5f && p.x < 21.5f) ++below;
    EXPECT_EQ(below, 4);  // its sill reaches 1.5 m: 14 points along all 9 m
}

TEST_F(FixtureYardTest, EveryWallStopsThePlayerWalkingAtItFromSeveralAngles) {
    const std::vector<YardWall> walls = {
        {"the south wall", {0, 0, 0}, {40, 0, 0}, {1, -1}},
        {"the east wall", {40, 0, 0}, {40, 0, 40}, {1, -1}},
        {"the north wall", {40, 0, 40}, {0, 0, 40}, {1, -1}},
        {"the west wall", {0, 0, 40}, {0, 0, 0}, {1, -1}},
        {"the window wall", {15.5f, 0, 28}, {24.5f, 0, 28}, {1, -1}},
        {"box 1, south", {12, 0, 14}, {8, 0, 14}, {1}},
        {"box 1, north", {8, 0, 18}, {12, 0, 18}, {1}},
        {"box 1, west", {8, 0, 14}, {8, 0, 18}, {1}},
        {"box 1, east", {12, 0, 18}, {12, 0, 14}, {1}},
        {"box 2, south", {32, 0, 14}, {28, 0, 14}, {1}},
        {"box 2, north", {28, 0, 18}, {32, 0, 18}, {1}},
        {"box 2, west", {28, 0, 14}, {28, 0, 18}, {1}},
        {"box 2, east", {32, 0, 18}, {32, 0, 14}, {1}},
    };
    const float degrees = 3.1415f / 180;
    int walks = 0;
    for (const YardWall& w : walls) {
        const float length = std::hypot(w.b.x - w.a.x, w.b.z - w.a.z);
        const float ux = (w.b.x - w.a.x) / length, uz = (w.b.z - w.a.z) / length;
        const std::vector<float> places =
            length > 8 ? std::vector<float>{0.25f, 0.5f, 0.75f} : std::vector<float>{0.5f};
        for (const int side : w.sides) {
            // Across: the distance from the foot's line on the start side.
            const float nx = -uz * static_cast<float>(side), nz = ux * static_cast<float>(side);
            const auto along = [&](const D3DVECTOR& p) {
                return (p.x - w.a.x) * ux + (p.z - w.a.z) * uz;
            };
            const auto across = [&](const D3DVECTOR& p) {
                return (p.x - w.a.x) * nx + (p.z - w.a.z) * nz;
            };
            for (const float place : places) {
                const D3DVECTOR start{w.a.x + ux * length * place + nx * 5, 0,
                                      w.a.z + uz * length * place + nz * 5};
                for (const float turn : {-60.0f, -30.0f, 0.0f, 30.0f, 60.0f}) {
                    SCOPED_TRACE(w.what + ", side " + std::to_string(side) + ", at " +
                                 std::to_string(place) + ", turned " + std::to_string(turn));
                    const float c = std::cos(turn * degrees), s = std::sin(turn * degrees);
                    const D3DVECTOR dir{-nx * c + nz * s, 0, -nx * s - nz * c};
                    float nearest = across(start);
                    Walk(start, dir, [&](int frame) {
                        const D3DVECTOR& p = round.PlayerPos;
                        const float a = along(p);
                        if (a < 0 || a > length) return;
                        nearest = std::min(nearest, across(p));
                        ASSERT_GE(across(p), shared::PlayerHalfSide - 0.01f) << "frame " << frame;
                    });
                    if (HasFatalFailure()) return;
                    ++walks;
                    if (turn != 0) continue;
                    // Straight at the wall: it walked up to the wall and stands there.
                    EXPECT_LE(nearest, shared::PlayerHalfSide + 0.13f);
                    EXPECT_LE(across(round.PlayerPos), shared::PlayerHalfSide + 0.13f);
                    EXPECT_NEAR(along(round.PlayerPos), length * place, 0.01f);
                }
            }
        }
    }
    EXPECT_EQ(walks, (4 * 2 * 3 + 2 * 3 + 8) * 5);
}

}  // namespace
}  // namespace bolto
