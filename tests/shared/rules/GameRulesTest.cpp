#include "shared/rules/GameRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace shared {
namespace {

// A 60 x 70 field with one collision point at (10, 0, 10).
const XzRect Open{0, 60, 0, 70};
const std::vector<D3DVECTOR> OnePoint{{10, 0, 10}};

struct LeaveCase {
    float ox, oz;  // old position's offset from the square's centre
    float sx, sz;  // the step
    bool mx, mz;
};

// Every direction out of (and into) a square that already holds the mover.
const LeaveCase LeaveCases[] = {
    {1, 0.5f, 0.1f, 0.1f, true, true},      // away on both axes
    {1, 0.5f, 0.1f, 0, true, false},        // away along x; no z step
    {1, 0.5f, 0, 0.1f, false, true},        // away along z; no x step
    {1, 0.5f, -0.1f, 0.1f, false, true},    // towards the centre in x
    {1, 0.5f, 0.1f, -0.1f, true, false},    // towards the centre in z
    {1, 0.5f, -0.1f, -0.1f, false, false},  // towards the centre on both
    {-1, -0.5f, -0.1f, -0.1f, true, true},  // the other quarter, away
    {-1, 0.5f, -0.1f, 0.1f, true, true},
    {1, -0.5f, 0.1f, -0.1f, true, true},
    {-1, -0.5f, 0.1f, 0.1f, false, false},
    {0, 1, 0.1f, 0.1f, false, true},       // on the centre line in x: x never leaves
    {1, 0.5f, 0, 0, false, false},         // the zero step stays blocked
    {1.9f, 1.9f, 0.2f, 0.2f, true, true},  // a step that ends outside
    {1.9f, 0, 0.2f, 0, true, false},
};

TEST(CheckMoveTest, APointsSquareIsLeftOnlyMovingAwayOnEachAxis) {
    const D3DVECTOR c = OnePoint[0];
    for (const LeaveCase& k : LeaveCases) {
        const D3DVECTOR old{c.x + k.ox, 0, c.z + k.oz};
        const D3DVECTOR now{old.x + k.sx, 0, old.z + k.sz};
        const MoveMask m = CheckMove(Open, OnePoint, old, now, 2.0f);
        EXPECT_EQ(m.mx, k.mx) << k.ox << " " << k.oz << " step " << k.sx << " " << k.sz;
        EXPECT_EQ(m.mz, k.mz) << k.ox << " " << k.oz << " step " << k.sx << " " << k.sz;
    }
}

TEST(CheckMoveTest, AMoversSquareIsLeftOnlyMovingAwayOnEachAxis) {
    // A player standing 1.6 from the bot: inside the player's 2.0 square around it.
    const D3DVECTOR bot{30, 0, 30};
    for (const LeaveCase& k : LeaveCases) {
        const D3DVECTOR old{bot.x + k.ox, 0, bot.z + k.oz};
        const D3DVECTOR now{old.x + k.sx, 0, old.z + k.sz};
        MoveMask m;
        CheckMover(m, bot, old, now, 2.0f);
        EXPECT_EQ(m.mx, k.mx) << k.ox << " " << k.oz << " step " << k.sx << " " << k.sz;
        EXPECT_EQ(m.mz, k.mz) << k.ox << " " << k.oz << " step " << k.sx << " " << k.sz;
    }
}

struct EnterCase {
    D3DVECTOR old, now;
    bool mx, mz;
};

TEST(CheckMoveTest, MovesFromOutsideAreBlockedAsBefore) {
    const EnterCase pointCases[] = {
        {{7.9f, 0, 10}, {8.1f, 0, 10}, false, true},     // straight in along x
        {{10, 0, 12.1f}, {10, 0, 11.9f}, true, false},   // straight in along z
        {{7.9f, 0, 7.9f}, {8.1f, 0, 8.1f}, true, true},  // diagonally onto the corner
        {{7.9f, 0, 9}, {8.1f, 0, 9.5f}, false, true},
        {{12.5f, 0, 10}, {12, 0, 10}, true, true},  // x = 12 is outside
        {{5, 0, 5}, {5, 0, 5}, true, true},         // a zero step outside
    };
    for (const EnterCase& k : pointCases) {
        const MoveMask m = CheckMove(Open, OnePoint, k.old, k.now, 2.0f);
        EXPECT_EQ(m.mx, k.mx) << k.old.x << " " << k.old.z;
        EXPECT_EQ(m.mz, k.mz) << k.old.x << " " << k.old.z;
    }
    // A mover's square blocks each single-axis move into it, even where the step
    // itself ends outside: the bot still blocks a player walking into it.
    const D3DVECTOR bot{30, 0, 30};
    const EnterCase moverCases[] = {
        {{30, 0, 27.9f}, {30, 0, 28.1f}, true, false},
        {{29, 0, 27.9f}, {29.1f, 0, 28.1f}, true, false},
        {{27.9f, 0, 27.9f}, {28.1f, 0, 28.1f}, true, true},  // onto the corner
        {{27.9f, 0, 31}, {28.1f, 0, 32.1f}, false, true},
        {{27.9f, 0, 31}, {27.8f, 0, 31}, true, true},
    };
    for (const EnterCase& k : moverCases) {
        MoveMask m;
        CheckMover(m, bot, k.old, k.now, 2.0f);
        EXPECT_EQ(m.mx, k.mx) << k.old.x << " " << k.old.z;
        EXPECT_EQ(m.mz, k.mz) << k.old.x << " " << k.old.z;
    }
}

TEST(CheckMoveTest, TheFieldsEdgesBlockGoingOutAndLetAStrayMoverBackIn) {
    const EnterCase cases[] = {
        {{30, 0, 30}, {1.9f, 0, 30}, false, true},
        {{30, 0, 30}, {30, 0, 68.1f}, true, false},
        {{30, 0, 30}, {58.5f, 0, 1}, false, false},
        {{2, 0, 30}, {2, 0, 31}, true, true},         // exactly at the half side: inside
        {{1, 0, 30}, {1.1f, 0, 30.1f}, true, true},   // placed too near the edge: back in
        {{1, 0, 30}, {0.9f, 0, 30.1f}, false, true},  // further out stays blocked
        {{1, 0, 30}, {1, 0, 30}, false, true},        // and so does standing there
        {{59, 0, 69}, {58.9f, 0, 68.9f}, true, true},
    };
    for (const EnterCase& k : cases) {
        const MoveMask m = CheckMove(Open, {}, k.old, k.now, 2.0f);
        EXPECT_EQ(m.mx, k.mx) << k.old.x << " " << k.old.z << " -> " << k.now.x << " " << k.now.z;
        EXPECT_EQ(m.mz, k.mz) << k.old.x << " " << k.old.z << " -> " << k.now.x << " " << k.now.z;
    }
}

TEST(IsFreeSpotTest, ASpotInsideASquareOrTooNearTheEdgeIsNeverFree) {
    EXPECT_TRUE(IsFreeSpot(Open, OnePoint, {12, 0, 10}));
    EXPECT_FALSE(IsFreeSpot(Open, OnePoint, {11.99f, 0, 10}));
    EXPECT_FALSE(IsFreeSpot(Open, OnePoint, {10, 0, 10}));  // on the centre
    EXPECT_TRUE(IsFreeSpot(Open, OnePoint, {2, 0, 68}));
    EXPECT_FALSE(IsFreeSpot(Open, OnePoint, {1.99f, 0, 30}));
    const std::vector<D3DVECTOR> player{{40, 0, 40}};
    EXPECT_FALSE(IsFreeSpot(Open, OnePoint, {41.9f, 0, 38.1f}, player));
    EXPECT_TRUE(IsFreeSpot(Open, OnePoint, {42, 0, 40}, player));
}

TEST(FreeSpotAreaTest, TheFixedRangeWithinTheShrunkFieldElseTheShrunkField) {
    struct Case {
        XzRect field;
        std::optional<XzRect> area;
    };
    const Case cases[] = {
        {{2, 56, 8, 62}, XzRect{4, 54, 10, 60}},  // the shipped level: the fixed range
        {{0, 60, 0, 70}, XzRect{4, 54, 10, 60}},
        {{4, 54, 10, 60}, XzRect{6, 52, 12, 58}},         // field edges on the range's
        {{0, 30, 0, 30}, XzRect{4, 28, 10, 28}},          // a 30 x 30 m field
        {{100, 200, -50, 0}, XzRect{102, 198, -48, -2}},  // far from the range
        {{56, 80, 0, 70}, XzRect{58, 78, 2, 68}},         // meets it in z only
        {{0, 4, 0, 4}, XzRect{2, 2, 2, 2}},               // room for one place
        {{0, 3.9f, 0, 30}, std::nullopt},                 // too narrow for the player
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreeSpotArea(c.field), c.area) << c.field.minX << " " << c.field.maxX;
}

TEST(FieldOfCornersTest, SmallerAndLargerOfEachAxis) {
    const XzRect f = FieldOfCorners({40, 0, 2}, {-5, 0, 60});
    EXPECT_EQ(f.minX, -5);
    EXPECT_EQ(f.maxX, 40);
    EXPECT_EQ(f.minZ, 2);
    EXPECT_EQ(f.maxZ, 60);
}

}  // namespace
}  // namespace shared
