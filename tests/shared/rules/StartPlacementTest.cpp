/*
 * Checks that PlaceStarts turns an eye position and a heading into starts for the player, the MG
 * and the bot that the map rules accept. The tests look at one property of the placement at a
 * time, such as the kept heading or the bot's distance, and mostly pass the result on to
 * ExpectPlayable, which holds it against IsFreeSpot and CheckGameMap. The fields range from open
 * ones to a walled room and one too small for any start.
 */
#include "shared/rules/StartPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "shared/math/Rotation.h"
#include "shared/rules/MapChecks.h"

namespace shared {
namespace {

const std::array<D3DVECTOR, 2> Yard{D3DVECTOR{-20, 0, -20}, D3DVECTOR{20, 0, 20}};

// Measured on the ground only. The MG lies at y 1 and the others at 0, so counting height would
// distort the distances.
float Distance(const D3DVECTOR& a, const D3DVECTOR& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// What the game and the export ask of placed starts.
void ExpectPlayable(const StartPlaces& s, const std::array<D3DVECTOR, 2>& corners,
                    const std::vector<D3DVECTOR>& points) {
    EXPECT_TRUE(s.free);
    const XzRect field = FieldOfCorners(corners[0], corners[1]);
    // IsFreeSpot takes places to keep clear of as a list, hence an array of one. The MG and the
    // bot are tested against the player's place, the player only against the field and the points.
    const D3DVECTOR player[1] = {s.starts.player};
    EXPECT_TRUE(IsFreeSpot(field, points, s.starts.player));
    EXPECT_TRUE(IsFreeSpot(field, points, s.starts.weapon, player));
    EXPECT_TRUE(IsFreeSpot(field, points, s.starts.bot, player));
    EXPECT_EQ(s.starts.player.y, 0);
    EXPECT_EQ(s.starts.weapon.y, 1);
    EXPECT_EQ(s.starts.bot.y, 0);
    MapLayout map;
    map.points = points;
    map.starts = s.starts;
    map.corners = corners;
    // The bonus places are fixed, one of them at z 57.5, far outside fields like Yard that end at
    // z 20. Bonus problems are therefore let through, and a problem of another kind fails the
    // test.
    for (const MapProblem& p : CheckGameMap(map))
        EXPECT_EQ(p.kind, MapProblemKind::Bonus) << p.text;
}

TEST(StartPlacementTest, AnEyeOutsideTheFieldStartsAtTheNearestPlaceInside) {
    const StartPlaces s = PlaceStarts(Yard, {}, {-35, 4, 3}, 1.57075f);
    // The field begins at x -20 and the player needs 2 from the edge, so x goes from -35 to -18.
    // The z of 3 is already fine and stays, and the eye's height is dropped.
    EXPECT_EQ(s.starts.player, (D3DVECTOR{-18, 0, 3}));
    EXPECT_EQ(s.headings[0], 1.57075f);
    ExpectPlayable(s, Yard, {});
}

TEST(StartPlacementTest, AnEyeInsideACollisionSquareMovesToTheNearestFreePlace) {
    const std::vector<D3DVECTOR> points{{0, 0, 0}};
    const StartPlaces s = PlaceStarts(Yard, points, {0.5f, 3, 0.25f}, 0.3f);
    // The square to leave reaches 2 from the point. Going from x 0.5 to 2 takes 1.5, going from z
    // 0.25 to 2 takes 1.75, so the shorter way sets the bound.
    EXPECT_LE(Distance(s.starts.player, {0.5f, 0, 0.25f}), 1.5f + 0.01f);
    EXPECT_EQ(s.headings[0], 0.3f);
    ExpectPlayable(s, Yard, points);
}

TEST(StartPlacementTest, TheHeadingIsKeptTheMgLiesAheadAndTheBotFarAway) {
    const std::vector<D3DVECTOR> wall{{-5, 0, 8}, {-4.3f, 0, 8}, {-3.6f, 0, 8}};
    for (const float heading : {0.0f, 1.0f, 3.1415f, 4.71225f, 5.5f}) {
        const StartPlaces s = PlaceStarts(Yard, wall, {0, 3, 0}, heading);
        EXPECT_EQ(s.headings[0], heading);
        const D3DVECTOR ahead = RotateVector({0, 0, 1}, {0, heading, 0});
        const D3DVECTOR toWeapon{s.starts.weapon.x - s.starts.player.x, 0,
                                 s.starts.weapon.z - s.starts.player.z};
        EXPECT_NEAR(Distance(s.starts.player, s.starts.weapon), 4, 0.5f) << heading;
        // The dot product with the unit heading tells how far ahead the MG lies. More than 3 of
        // about 4 allows it to be roughly 40 degrees off to the side, but not beside or behind the
        // player.
        EXPECT_GT(toWeapon.x * ahead.x + toWeapon.z * ahead.z, 3) << heading;
        EXPECT_GE(Distance(s.starts.player, s.starts.bot), 15) << heading;
        // The bot looks at the player: its walking direction (sin h, 0, -cos h).
        const float h = s.headings[1];
        const float toPlayerX = s.starts.player.x - s.starts.bot.x,
                    toPlayerZ = s.starts.player.z - s.starts.bot.z;
        // For a unit direction the dot product is the distance times the cosine of the angle
        // between them, so 0.99 lets the bot look past the player by about 8 degrees at most.
        EXPECT_GT(std::sin(h) * toPlayerX - std::cos(h) * toPlayerZ,
                  0.99f * Distance(s.starts.player, s.starts.bot));
        ExpectPlayable(s, Yard, wall);
    }
}

TEST(StartPlacementTest, TheBotStartsAtLeast15mAwayWhereverTheEyeIsAndLooks) {
    // A 40 x 34 m field: from every place some free place lies 15 m away, also for an
    // eye in a corner or at an edge looking into the field's side.
    const std::array<D3DVECTOR, 2> field{D3DVECTOR{-20, 0, -17}, D3DVECTOR{20, 0, 17}};
    const D3DVECTOR eyes[] = {{0, 3, 0},  {-18, 3, -15}, {18, 3, 15}, {-18, 3, 15},  {18, 3, -15},
                              {0, 3, 15}, {0, 3, -15},   {18, 3, 0},  {-30, 5, -30}, {5, 3, 3}};
    for (const D3DVECTOR& eye : eyes)
        for (int k = 0; k < 8; ++k) {
            // Steps of about 45 degrees, so eight of them cover the full turn for each eye.
            const float heading = static_cast<float>(k) * 0.785375f;
            const StartPlaces s = PlaceStarts(field, {}, eye, heading);
            EXPECT_GE(Distance(s.starts.player, s.starts.bot), 15)
                << eye.x << " " << eye.z << " heading " << heading;
            ExpectPlayable(s, field, {});
        }
}

TEST(StartPlacementTest, InASmallWalledRoomTheBotStartsAtTheFarthestFreePlace) {
    // A 10 x 10 m room with collision points every 0.7 m along its four walls.
    const std::array<D3DVECTOR, 2> room{D3DVECTOR{0, 0, 0}, D3DVECTOR{10, 0, 10}};
    std::vector<D3DVECTOR> walls;
    for (int i = 0; i <= 14; ++i) {
        const float t = static_cast<float>(i) * 0.7f;
        for (const D3DVECTOR& p : {D3DVECTOR{t, 0, 0.2f}, D3DVECTOR{t, 0, 9.8f},
                                   D3DVECTOR{0.2f, 0, t}, D3DVECTOR{9.8f, 0, t}})
            walls.push_back(p);
    }
    const XzRect field = FieldOfCorners(room[0], room[1]);
    for (const D3DVECTOR& eye : {D3DVECTOR{5, 3, 5}, D3DVECTOR{3, 3, 6}, D3DVECTOR{5, 8, -10}}) {
        const StartPlaces s = PlaceStarts(room, walls, eye, 0);
        ASSERT_TRUE(s.free) << eye.x << " " << eye.z;
        const D3DVECTOR player[1] = {s.starts.player};
        // The expected distance is found by brute force: a 0.05 m scan of the whole room, keeping
        // the free place farthest from the player. The 0.3 tolerance below leaves room for a
        // coarser search in PlaceStarts.
        float farthest = 0;
        for (float x = 0; x <= 10; x += 0.05f)
            for (float z = 0; z <= 10; z += 0.05f)
                if (IsFreeSpot(field, walls, {x, 0, z}, player))
                    farthest = std::max(farthest, Distance({x, 0, z}, s.starts.player));
        EXPECT_NEAR(Distance(s.starts.player, s.starts.bot), farthest, 0.3f)
            << eye.x << " " << eye.z;
        EXPECT_TRUE(IsFreeSpot(field, walls, s.starts.bot, player));
    }
}

TEST(StartPlacementTest, ASmallFieldPutsTheBotAsFarAsItAllows) {
    const std::array<D3DVECTOR, 2> small{D3DVECTOR{0, 0, 0}, D3DVECTOR{12, 0, 12}};
    const StartPlaces s = PlaceStarts(small, {}, {6, 3, 6}, 0);
    EXPECT_LT(Distance(s.starts.player, s.starts.bot), 15);
    // Keeping 2 from the edges leaves 2 to 10 on both axes. From the player at (6, 6) each corner
    // of that square is 4 away in x and z, about 5.66 in all.
    EXPECT_NEAR(Distance(s.starts.player, s.starts.bot), std::hypot(4.f, 4.f), 0.3f);  // a corner
    ExpectPlayable(s, small, {});

    const std::array<D3DVECTOR, 2> tiny{D3DVECTOR{0, 0, 0}, D3DVECTOR{3, 0, 3}};
    // A side of 3 cannot give 2 on both sides, so there is no place to find and the result must
    // say so.
    EXPECT_FALSE(PlaceStarts(tiny, {}, {1, 3, 1}, 0).free);
}

}  // namespace
}  // namespace shared
