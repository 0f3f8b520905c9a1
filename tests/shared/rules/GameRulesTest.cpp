#include "shared/rules/GameRules.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Every direction out of (and into) a square that already holds the mover: an axis is
// blocked only by a step that brings the mover nearer the centre on it.
const LeaveCase LeaveCases[] = {
    {1, 0.5f, 0.1f, 0.1f, true, true},      // away on both axes
    {1, 0.5f, 0.1f, 0, true, true},         // away along x; no z step
    {1, 0.5f, 0, 0.1f, true, true},         // away along z; no x step
    {1, 0.5f, -0.1f, 0.1f, false, true},    // towards the centre in x
    {1, 0.5f, 0.1f, -0.1f, true, false},    // towards the centre in z
    {1, 0.5f, -0.1f, -0.1f, false, false},  // towards the centre on both
    {-1, -0.5f, -0.1f, -0.1f, true, true},  // the other quarter, away
    {-1, 0.5f, -0.1f, 0.1f, true, true},
    {1, -0.5f, 0.1f, -0.1f, true, true},
    {-1, -0.5f, 0.1f, 0.1f, false, false},
    {0, 1, 0.1f, 0.1f, true, true},  // on the centre line in x: x either way
    {0, 1, -0.1f, 0.1f, true, true},
    {0, 1, 0, 0.1f, true, true},      // along the centre line, out of the square
    {0, 1, 0, -0.1f, true, false},    // along the centre line, towards the centre
    {1, 0, 0.1f, 0, true, true},      // along the other centre line
    {0, 0, 0.1f, -0.1f, true, true},  // on the centre: every way out
    {0, 0, -0.1f, 0, true, true},
    {1, 0.5f, 0, 0, true, true},           // the zero step brings it no nearer
    {0.05f, 0, -0.2f, 0, true, true},      // across the centre line, ending further out
    {0.15f, 0, -0.2f, 0, false, true},     // across it, ending nearer
    {1.9f, 1.9f, 0.2f, 0.2f, true, true},  // a step that ends outside
    {1.9f, 0, 0.2f, 0, true, true},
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

TEST(CheckMoveTest, MovesFromOutsideNeverEndInsideASquare) {
    const EnterCase pointCases[] = {
        {{7.9f, 0, 10}, {8.1f, 0, 10}, false, true},       // straight in along x
        {{10, 0, 12.1f}, {10, 0, 11.9f}, true, false},     // straight in along z
        {{7.9f, 0, 7.9f}, {8.1f, 0, 8.1f}, false, false},  // diagonally onto the corner
        {{7.9f, 0, 9}, {8.1f, 0, 9.5f}, false, true},
        // Only the step's end lands inside: the side it reaches last is the one met.
        {{7.9f, 0, 7.5f}, {8.1f, 0, 8.1f}, true, false},   // meets the side z = 8
        {{7.5f, 0, 7.9f}, {8.1f, 0, 8.1f}, false, true},   // meets the side x = 8
        {{7.9f, 0, 11.9f}, {8.1f, 0, 12.1f}, true, true},  // past the corner, ending outside
        {{12.1f, 0, 8.2f}, {11.9f, 0, 7.9f}, true, true},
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
        {{27.9f, 0, 27.9f}, {28.1f, 0, 28.1f}, false, false},  // onto the corner
        {{27.9f, 0, 27.5f}, {28.1f, 0, 28.1f}, true, false},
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

TEST(CheckMoveTest, ASquareBlockingLaterNeverLetsTheStepEndInAnEarlierOne) {
    // The first square lets the full step pass (its end lies outside it); the second
    // blocks x, and the z move left over would end inside the first.
    const std::vector<D3DVECTOR> points{{10, 0, 10}, {5.95f, 0, 8}};
    const MoveMask m = CheckMove(Open, points, {8.1f, 0, 7.9f}, {7.9f, 0, 8.1f}, 2.0f);
    EXPECT_FALSE(m.mx);
    EXPECT_FALSE(m.mz);
    // The same with the second square a mover's.
    const MoveMask n = CheckMove(Open, OnePoint, {8.1f, 0, 7.9f}, {7.9f, 0, 8.1f}, 2.0f,
                                 std::vector<D3DVECTOR>{{5.95f, 0, 8}});
    EXPECT_FALSE(n.mx);
    EXPECT_FALSE(n.mz);
}

// Walks a mover in a straight line by masked steps (a blocked axis does not move).
struct Walk {
    D3DVECTOR end;
    bool entered = false;  // a step ended inside the square it started outside
    bool nearer = false;   // a step inside the square came nearer its centre on an axis
};
Walk WalkStraight(const D3DVECTOR& start, float angle, const D3DVECTOR& c) {
    Walk w{start};
    const float step = 0.12f;  // 6 m/s at 50 frames a second
    for (int i = 0; i < 40; ++i) {
        const D3DVECTOR old = w.end;
        const D3DVECTOR now{old.x + step * std::cos(angle), 0, old.z + step * std::sin(angle)};
        const MoveMask m = CheckMove(Open, OnePoint, old, now, 2.0f);
        w.end = {m.mx ? now.x : old.x, 0, m.mz ? now.z : old.z};
        const bool wasIn = InSquare(old, c, 2.0f);
        if (!wasIn && InSquare(w.end, c, 2.0f)) w.entered = true;
        if (wasIn && (std::fabs(w.end.x - c.x) < std::fabs(old.x - c.x) ||
                      std::fabs(w.end.z - c.z) < std::fabs(old.z - c.z)))
            w.nearer = true;
    }
    return w;
}

TEST(CheckMoveTest, MoversOnAPointsCentreOnItsEdgeOrBesideItLeaveButNeverEnter) {
    const D3DVECTOR c = OnePoint[0];
    struct Start {
        const char* what;
        D3DVECTOR at;
        bool inside;
    };
    const Start starts[] = {
        {"on the centre", c, true},
        {"on a centre line", {11, 0, 10}, true},
        {"just inside an edge", {8.05f, 0, 10}, true},
        {"just inside a corner", {8.05f, 0, 11.95f}, true},
        {"on an edge", {8, 0, 10}, false},
        {"on a corner", {12, 0, 12}, false},
        {"beside an edge", {7.5f, 0, 10.5f}, false},
        {"beside a corner", {7.6f, 0, 7.6f}, false},
    };
    for (const Start& s : starts) {
        ASSERT_EQ(InSquare(s.at, c, 2.0f), s.inside) << s.what;
        for (int k = 0; k < 16; ++k) {
            const float angle = static_cast<float>(k) * 6.283f / 16;
            const Walk w = WalkStraight(s.at, angle, c);
            EXPECT_FALSE(w.entered) << s.what << " angle " << angle;
            EXPECT_FALSE(w.nearer) << s.what << " angle " << angle;
            // A mover inside walks straight out whichever way does not lead nearer the
            // centre on either axis (on the centre: every way).
            const float dx = std::cos(angle), dz = std::sin(angle);
            const float ox = s.at.x - c.x, oz = s.at.z - c.z;
            const bool straightOut = s.inside && dx * ox >= -1e-3f && dz * oz >= -1e-3f;
            if (straightOut) EXPECT_FALSE(InSquare(w.end, c, 2.0f)) << s.what << " angle " << angle;
        }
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
