/*
 * Checks the default level's table of starts, map corners and collision points against the
 * landscape it belongs to. The fixture builds the landscape and keeps the table beside it, and the
 * tests compare the two: points must sit on polygon corners, starts must be free, and obstacles
 * must be covered. The last test passes the table's points and bounds to the shot trace. Moving an
 * obstacle in the landscape therefore usually means moving its collision points in the table too.
 */
#include "tools/content/Level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "editor/scene/Geometry.h"
#include "shared/rules/ShotTrace.h"
#include "support/FakeUi.h"
#include "tools/content/Landscape.h"

namespace content {
namespace {

using quobix::test::CountingListener;
using quobix::test::FakeUi;

using shared::InSquare;

class LevelTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener listener;
    quobix::Services svc{ui, listener, "/nowhere"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    std::vector<Part> parts = BuildLandscape(*cad, svc);
    const LevelTable& level = DefaultLevel();

    bool IsCorner(D3DVECTOR p) const {
        // Exact equality is meant: a point that is merely near a corner does not count.
        for (int i = 0; i < cad->Scene.PolyCnt; ++i)
            for (Integer k = 0; k < 4; ++k)
                if (quobix::CornerPos(cad->Scene, static_cast<Integer>(i), k) == p) return true;
        return false;
    }
    bool Collides(D3DVECTOR p, float r) const {
        // One point whose square of half side r holds p is enough; with no points nothing
        // collides.
        return std::any_of(level.collision.begin(), level.collision.end(),
                           [&](D3DVECTOR c) { return InSquare(p, c, r); });
    }
    // Inside the field shrunk by r, as the game keeps a mover of half side r.
    bool InField(D3DVECTOR p, float r) const {
        // Taking the minimum and maximum lets the two map corners come in either order.
        const float minX = std::min(level.mapArea[0].x, level.mapArea[1].x);
        const float maxX = std::max(level.mapArea[0].x, level.mapArea[1].x);
        const float minZ = std::min(level.mapArea[0].z, level.mapArea[1].z);
        const float maxZ = std::max(level.mapArea[0].z, level.mapArea[1].z);
        // The limits are inclusive, so with r = 0 a place right on the edge of the field still
        // passes.
        return p.x >= minX + r && p.x <= maxX - r && p.z >= minZ + r && p.z <= maxZ - r;
    }
};

TEST_F(LevelTest, EveryPointIsACornerOfTheSceneAUserCanClick) {
    const shared::Starts& s = level.startUpPos;
    for (const D3DVECTOR& p : {s.player, s.weapon, s.bot})
        EXPECT_TRUE(IsCorner(p)) << p.x << ", " << p.z;
    for (const D3DVECTOR& p : level.mapArea)
        EXPECT_TRUE(IsCorner(p)) << p.x << ", " << p.z;
    for (const D3DVECTOR& p : level.collision)
        EXPECT_TRUE(IsCorner(p)) << p.x << ", " << p.y << ", " << p.z;
}

TEST_F(LevelTest, MapCornersAreOppositeCornersOfTheFloor) {
    EXPECT_EQ(level.mapArea[0], (D3DVECTOR{FloorMinX, 0, FloorMinZ}));
    EXPECT_EQ(level.mapArea[1], (D3DVECTOR{FloorMaxX, 0, FloorMaxZ}));
}

TEST_F(LevelTest, StartsAndBonusPlacesLieInTheFieldAndClearOfEveryCollisionSquare) {
    struct Place {
        const char* what;
        D3DVECTOR at;
        float size;
    };
    // The size is the half side of whoever must fit there. The bonus places have 0, since they
    // only need to lie within the field's bounds.
    const Place places[] = {
        {"player", level.startUpPos.player, PlayerHalfSide},
        {"weapon", level.startUpPos.weapon, PlayerHalfSide},  // the player must reach it
        {"bot", level.startUpPos.bot, BotHalfSide},
        {"first bonus place", BonusPlaces[0], 0},
        {"second bonus place", BonusPlaces[1], 0},
    };
    for (const Place& place : places) {
        EXPECT_TRUE(InField(place.at, place.size)) << place.what;
        // The size is raised to at least the player's half side, so the bonus places too must be a
        // player's width clear of the points.
        EXPECT_FALSE(Collides(place.at, std::max(place.size, PlayerHalfSide))) << place.what;
    }
}

// Every part of an obstacle below the height of a player (3) lies inside the bot's
// square of a collision point, so neither the bot nor the player walks into it; the
// field's own walls are its edges.
TEST_F(LevelTest, CollisionSquaresCoverEveryObstacleAMoverCouldWalkInto) {
    auto onEdge = [](D3DVECTOR p) {
        return p.x == FloorMinX || p.x == FloorMaxX || p.z == FloorMinZ || p.z == FloorMaxZ;
    };
    int tested = 0;
    for (const Part& part : parts) {
        if (part.kind == Part::Kind::Floor || part.kind == Part::Kind::Wall) continue;
        for (int i = part.first; i < part.first + part.count; ++i) {
            D3DVECTOR c[4];
            for (Integer k = 0; k < 4; ++k)
                c[k] = quobix::CornerPos(cad->Scene, static_cast<Integer>(i), k);
            // Skips a polygon only when all four corners lie on the field's edges; one that
            // touches an edge with some of its corners is still tested.
            if (std::all_of(c, c + 4, onEdge)) continue;
            for (int k = 0; k < 4; ++k) {
                // The remainder closes the outline, pairing corner 3 with corner 0. Each edge
                // gives its first corner and its midpoint, so a polygon yields up to eight
                // samples.
                const D3DVECTOR a = c[k], b = c[(k + 1) % 4];
                for (const D3DVECTOR p :
                     {a, D3DVECTOR{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}}) {
                    // The height is judged per sample, not per polygon: on an edge rising from 0
                    // to 4 the midpoint at 2 is tested, while the corner at 4 is not.
                    if (p.y >= 3) continue;
                    EXPECT_TRUE(Collides(p, BotHalfSide))
                        << "polygon " << i << " at " << p.x << ", " << p.y << ", " << p.z;
                    ++tested;
                }
            }
        }
    }
    // Guards against a pass without work, should the skips above leave next to nothing to test.
    EXPECT_GT(tested, 100);
}

// Shots from the player's start aimed at the middle of each window pass its bonus
// place before the game's trace ends at the field, the height band or a collision point.
TEST_F(LevelTest, BothBonusPlacesCanBeShotFromThePlayersStart) {
    const D3DVECTOR eye{level.startUpPos.player.x, 2.8f, level.startUpPos.player.z};
    shared::GameField field;
    static_cast<shared::XzRect&>(field) =
        shared::FieldOfCorners(level.mapArea[0], level.mapArea[1]);
    field.CollPnts = level.collision;
    for (std::size_t i = 0; i < BonusPlaces.size(); ++i) {
        const D3DVECTOR& place = BonusPlaces[i];
        const D3DVECTOR aim{place.x - eye.x, (WindowBottom + WindowTop) / 2 - eye.y,
                            place.z - eye.z};
        const float length = std::sqrt(aim.x * aim.x + aim.y * aim.y + aim.z * aim.z);
        const D3DVECTOR dir{aim.x / length, aim.y / length, aim.z / length};
        const shared::ShotResult shot = shared::TraceShot(field, std::nullopt, eye, dir);
        // The flags follow the order of BonusPlaces, so shot i must reach place i.
        EXPECT_TRUE(shot.bonus[i]) << place.z;
    }
}

}  // namespace
}  // namespace content
