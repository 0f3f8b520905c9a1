#include "shared/rules/StartPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shared/math/Rotation.h"
#include "shared/rules/MapChecks.h"

namespace shared {
namespace {

const std::array<D3DVECTOR, 2> Yard{D3DVECTOR{-20, 0, -20}, D3DVECTOR{20, 0, 20}};

float Distance(const D3DVECTOR& a, const D3DVECTOR& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// What the game and the export ask of placed starts.
void ExpectPlayable(const StartPlaces& s, const std::array<D3DVECTOR, 2>& corners,
                    const std::vector<D3DVECTOR>& points) {
    EXPECT_TRUE(s.free);
    const XzRect field = FieldOfCorners(corners[0], corners[1]);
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
    for (const MapProblem& p : CheckGameMap(map))
        EXPECT_EQ(p.kind, MapProblemKind::Bonus) << p.text;
}

TEST(StartPlacementTest, AnEyeOutsideTheFieldStartsAtTheNearestPlaceInside) {
    const StartPlaces s = PlaceStarts(Yard, {}, {-35, 4, 3}, 1.57075f);
    EXPECT_EQ(s.starts.player, (D3DVECTOR{-18, 0, 3}));
    EXPECT_EQ(s.headings[0], 1.57075f);
    ExpectPlayable(s, Yard, {});
}

TEST(StartPlacementTest, AnEyeInsideACollisionSquareMovesToTheNearestFreePlace) {
    const std::vector<D3DVECTOR> points{{0, 0, 0}};
    const StartPlaces s = PlaceStarts(Yard, points, {0.5f, 3, 0.25f}, 0.3f);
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
        EXPECT_GT(toWeapon.x * ahead.x + toWeapon.z * ahead.z, 3) << heading;
        EXPECT_GE(Distance(s.starts.player, s.starts.bot), 15) << heading;
        // The bot looks at the player: its walking direction (sin h, 0, -cos h).
        const float h = s.headings[1];
        const float toPlayerX = s.starts.player.x - s.starts.bot.x,
                    toPlayerZ = s.starts.player.z - s.starts.bot.z;
        EXPECT_GT(std::sin(h) * toPlayerX - std::cos(h) * toPlayerZ,
                  0.99f * Distance(s.starts.player, s.starts.bot));
        ExpectPlayable(s, Yard, wall);
    }
}

TEST(StartPlacementTest, ASmallFieldPutsTheBotAsFarAsItAllows) {
    const std::array<D3DVECTOR, 2> small{D3DVECTOR{0, 0, 0}, D3DVECTOR{12, 0, 12}};
    const StartPlaces s = PlaceStarts(small, {}, {6, 3, 6}, 0);
    EXPECT_LT(Distance(s.starts.player, s.starts.bot), 15);
    EXPECT_NEAR(Distance(s.starts.player, s.starts.bot), std::hypot(4.f, 4.f), 0.3f);  // a corner
    ExpectPlayable(s, small, {});

    const std::array<D3DVECTOR, 2> tiny{D3DVECTOR{0, 0, 0}, D3DVECTOR{3, 0, 3}};
    EXPECT_FALSE(PlaceStarts(tiny, {}, {1, 3, 1}, 0).free);
}

}  // namespace
}  // namespace shared
