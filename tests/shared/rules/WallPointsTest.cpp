/*
 * Checks how GenerateWallPoints turns polygons into a row of collision points along the foot of
 * each wall. A table settles which polygons count as walls and how many points they give; further
 * tests cover where the points lie, that corner order does not matter, and what happens at the cap
 * on their number. The result carries the points, the number wanted without the cap and a flag for
 * a cut, and the tests hold these three against each other.
 */
#include "shared/rules/WallPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace shared {
namespace {

// An upright rectangle from (x0, z0) to (x1, z1) between the heights y0 and y1.
PolyCorners Upright(float x0, float z0, float x1, float z1, float y0, float y1) {
    // The corners run once around the outline: along the foot, then back along the top.
    return {D3DVECTOR{x0, y0, z0}, D3DVECTOR{x1, y0, z1}, D3DVECTOR{x1, y1, z1},
            D3DVECTOR{x0, y1, z0}};
}

PolyCorners Flat(float x0, float z0, float x1, float z1, float y) {
    return {D3DVECTOR{x0, y, z0}, D3DVECTOR{x1, y, z0}, D3DVECTOR{x1, y, z1}, D3DVECTOR{x0, y, z1}};
}

// Orders by x, then z, and leaves out height, so corners one above the other compare as equal.
// Along a straight foot this puts neighbouring points next to each other.
bool Less(const D3DVECTOR& a, const D3DVECTOR& b) {
    return a.x != b.x ? a.x < b.x : a.z < b.z;
}

// Adds height as the last key, so the four corners of an upright wall all differ. The second test
// of Less keeps height from deciding when b already comes first by x or z.
bool LessWithHeight(const D3DVECTOR& a, const D3DVECTOR& b) {
    return Less(a, b) || (!Less(b, a) && a.y < b.y);
}

// Every point on the foot from a to b, ends included, neighbours at most 0.7 apart.
void ExpectAlong(const std::vector<D3DVECTOR>& points, D3DVECTOR a, D3DVECTOR b) {
    // Guards front() and back() below. It leaves only this helper, and the calling test goes on.
    ASSERT_GE(points.size(), 2u);
    std::vector<D3DVECTOR> sorted = points;
    std::sort(sorted.begin(), sorted.end(), Less);
    // The caller may name the foot's ends either way round, but the sorted points begin at the
    // lesser one.
    if (Less(b, a)) std::swap(a, b);
    EXPECT_NEAR(sorted.front().x, a.x, 1e-4);
    EXPECT_NEAR(sorted.front().z, a.z, 1e-4);
    EXPECT_NEAR(sorted.back().x, b.x, 1e-4);
    EXPECT_NEAR(sorted.back().z, b.z, 1e-4);
    for (std::size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LE(std::hypot(sorted[i].x - sorted[i - 1].x, sorted[i].z - sorted[i - 1].z), 0.7f);
    for (const D3DVECTOR& p : points)
        EXPECT_EQ(p.y, 0);
}

TEST(WallPointsTest, WhichPolygonsGetPoints) {
    struct Case {
        const char* what;
        std::vector<PolyCorners> polys;
        std::size_t count;
    };
    // How far the top of a 3 m wall leans over: about 0.42 m at 8 degrees and 0.64 m at 12. The
    // first still counts as a wall, the second does not.
    const float tilt8 = 3 * std::tan(8 * 3.14159265f / 180),
                tilt12 = 3 * std::tan(12 * 3.14159265f / 180);
    // A foot is split into the fewest equal gaps of at most 0.7 m, with one point more than gaps.
    // A 2.1 m wall has 3 gaps and 4 points; the L has two sides of 16 points sharing one, which
    // makes 31. A wall must rise above 1 m and start below 0.5 m, with the rows that meet on one
    // foot line taken together: 0 to 1 and 1 to 3 pass as one wall, while a gap of 0.1 m leaves
    // two pieces that both fail.
    const Case cases[] = {
        {"a 20 m wall", {Upright(0, 5, 20, 5, 0, 3)}, 30},  // 29 gaps of 20/29 m
        {"an L-shaped corner", {Upright(0, 0, 10, 0, 0, 3), Upright(10, 0, 10, 10, 0, 3)}, 31},
        {"a floor", {Flat(0, 0, 10, 10, 0)}, 0},
        {"a roof", {Flat(0, 0, 10, 10, 3)}, 0},
        {"a sloping roof",
         {{D3DVECTOR{0, 0, 0}, D3DVECTOR{10, 0, 0}, D3DVECTOR{10, 3, 5}, D3DVECTOR{0, 3, 5}}},
         0},
        {"a 0.3 m kerb", {Upright(0, 0, 10, 0, 0, 0.3f)}, 0},
        {"a wall up to exactly 1 m", {Upright(0, 0, 10, 0, 0, 1)}, 0},
        {"a window: sill, lintel and sides",
         {Upright(0, 0, 2, 0, 0, 1), Upright(0, 0, 2, 0, 2.5f, 3), Upright(-1, 0, 0, 0, 0, 3),
          Upright(2, 0, 3, 0, 0, 3)},
         6},  // the sides only, 1 m each: 3 points each
        {"a wall standing on 0.4 m", {Upright(0, 0, 2.1f, 0, 0.4f, 3)}, 4},
        {"a wall starting at 0.5 m", {Upright(0, 0, 2.1f, 0, 0.5f, 3)}, 0},
        {"a wall tilted by 8 degrees",
         {{D3DVECTOR{0, 0, 0}, D3DVECTOR{2.1f, 0, 0}, D3DVECTOR{2.1f, 3, tilt8},
           D3DVECTOR{0, 3, tilt8}}},
         5},  // its foot runs corner to corner, 2.14 m
        {"a wall tilted by 12 degrees",
         {{D3DVECTOR{0, 0, 0}, D3DVECTOR{2.1f, 0, 0}, D3DVECTOR{2.1f, 3, tilt12},
           D3DVECTOR{0, 3, tilt12}}},
         0},
        {"a second wall 0.3 m in front of the first",
         {Upright(0, 0, 2.1f, 0, 0, 3), Upright(0, 0.3f, 2.1f, 0.3f, 0, 3)},
         4},
        {"a collapsed polygon", {Upright(0, 0, 0, 0, 0, 3)}, 0},
        {"two walls 0.3 m apart across a grid cell border",
         {Upright(0, 0.2f, 2.1f, 0.2f, 0, 3), Upright(0, 0.5f, 2.1f, 0.5f, 0, 3)},
         4},
        {"a 4.9 m wall, seven spacings exactly", {Upright(0, 0, 4.9f, 0, 0, 3)}, 8},
        // Walls of rows: one column over one foot line.
        {"two rows meeting at 1 m",
         {Upright(0, 0, 2.1f, 0, 0, 1), Upright(0, 0, 2.1f, 0, 1, 3)},
         4},
        {"two rows half a millimetre apart",
         {Upright(0, 0, 2.1f, 0, 0, 1), Upright(0, 0, 2.1f, 0, 1.0005f, 3)},
         4},
        {"two rows 0.1 m apart above 0.9 m",
         {Upright(0, 0, 2.1f, 0, 0, 0.9f), Upright(0, 0, 2.1f, 0, 1, 3)},
         0},
        {"two rows 5 mm apart in depth",
         {Upright(0, 0, 2.1f, 0, 0, 1), Upright(0, 0.005f, 2.1f, 0.005f, 1, 3)},
         4},
        {"two rows 5 cm apart in depth",
         {Upright(0, 0, 2.1f, 0, 0, 1), Upright(0, 0.05f, 2.1f, 0.05f, 1, 3)},
         0},
        {"two rows at z = 10, feet opposite",
         {Upright(2.1f, 10, 0, 10, 0, 1), Upright(0, 10, 2.1f, 10, 1, 3)},
         4},
        {"two rows at z = 10 turned a little either way from the x axis, feet opposite",
         {Upright(2.1f, 10, 0, 10.0002f, 0, 1), Upright(0, 10, 2.1f, 10.0002f, 1, 3)},
         4},
        {"two rows either side of half a metre from the origin",
         {Upright(0, 0.4995f, 2.1f, 0.4995f, 0, 1), Upright(0, 0.5005f, 2.1f, 0.5005f, 1, 3)},
         4},
        {"rows of two walls on one line, a door between",
         {Upright(0, 0, 2.1f, 0, 0, 1), Upright(0, 0, 2.1f, 0, 1, 3),
          Upright(3.5f, 0, 5.6f, 0, 0, 2), Upright(3.5f, 0, 5.6f, 0, 2, 3)},
         8},
        {"a window with its sill up to 1.2 m",
         {Upright(0, 0, 2, 0, 0, 1.2f), Upright(0, 0, 2, 0, 2.5f, 3), Upright(-1, 0, 0, 0, 0, 3),
          Upright(2, 0, 3, 0, 0, 3)},
         7},  // 4 m along the whole wall
    };
    for (const Case& c : cases) {
        // The cap is far above the count of any row, so points and wanted must agree and nothing
        // may be cut.
        const WallPoints w = GenerateWallPoints(c.polys, 10000);
        EXPECT_EQ(w.points.size(), c.count) << c.what;
        EXPECT_EQ(w.wanted, c.count) << c.what;
        EXPECT_FALSE(w.cut) << c.what;
    }
}

TEST(WallPointsTest, PointsRunAlongTheFootEndsIncluded) {
    ExpectAlong(GenerateWallPoints({{Upright(0, 5, 20, 5, 0, 3)}}, 10000).points, {0, 0, 5},
                {20, 0, 5});
    // A slanted foot of about 9.9 m, where the 0.7 m limit has to hold along the line and not for
    // x or z alone.
    ExpectAlong(GenerateWallPoints({{Upright(3, 1, 10, 8, 0, 3)}}, 10000).points, {3, 0, 1},
                {10, 0, 8});
    const WallPoints l =
        GenerateWallPoints({{Upright(0, 0, 10, 0, 0, 3), Upright(10, 0, 10, 10, 0, 3)}}, 10000);
    // Both walls end at this corner, and it must appear once only.
    EXPECT_EQ(std::count(l.points.begin(), l.points.end(), D3DVECTOR{10, 0, 0}), 1);
}

TEST(WallPointsTest, TheCornersInAnyOrderGiveTheSamePoints) {
    PolyCorners wall = Upright(0, 5, 20, 5, 0, 3);
    std::vector<D3DVECTOR> first = GenerateWallPoints({{wall}}, 10000).points;
    std::sort(first.begin(), first.end(), Less);
    // next_permutation visits all orders only when it starts from the sorted one. Plain Less would
    // see two pairs of equal corners and stop after 6 orders instead of 24.
    std::sort(wall.begin(), wall.end(), LessWithHeight);
    int orders = 0;
    do {
        std::vector<D3DVECTOR> points = GenerateWallPoints({{wall}}, 10000).points;
        std::sort(points.begin(), points.end(), Less);
        ASSERT_EQ(points.size(), first.size()) << orders;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Some of these orders cross the outline over itself, so the foot has to be found from
            // the corners' positions and not from their sequence.
            EXPECT_NEAR(points[i].x, first[i].x, 1e-4) << orders;
            EXPECT_EQ(points[i].z, 5) << orders;
        }
        ++orders;
    } while (std::next_permutation(wall.begin(), wall.end(), LessWithHeight));
    EXPECT_EQ(orders, 24);
}

TEST(WallPointsTest, TheCapCutsAndSaysSo) {
    std::vector<PolyCorners> walls;
    for (int k = 0; k < 400; ++k)  // 400 walls of 30 points, 1 m apart
        walls.push_back(Upright(0, static_cast<float>(k), 20, static_cast<float>(k), 0, 3));
    // Each 20 m wall wants 30 points, 12000 in all, against a cap of 9500. The wanted number must
    // go on counting past the cap.
    const WallPoints w = GenerateWallPoints(walls, 10000 - 500);
    EXPECT_EQ(w.points.size(), 9500u);
    EXPECT_EQ(w.wanted, 12000u);
    EXPECT_TRUE(w.cut);
    // A cap that is met exactly is not a cut.
    const WallPoints all = GenerateWallPoints(walls, 12000);
    EXPECT_EQ(all.points.size(), 12000u);
    EXPECT_FALSE(all.cut);
}

// A slip of the keyboard in the wall dialog: a wall a billion kilometres long.
TEST(WallPointsTest, AWallTooLongToWalkIsCountedAndCut) {
    // At 0.7 m apart this wall wants about 1.4 trillion points, too many to step through and too
    // many for a 32-bit count. The number has to come from the length, and only an upper bound is
    // asked of the points.
    const WallPoints w = GenerateWallPoints({{Upright(0, 0, 1e12f, 0, 0, 3)}}, 10000);
    EXPECT_TRUE(w.cut);
    EXPECT_LE(w.points.size(), 10000u);
    EXPECT_GT(w.wanted, 1'000'000'000'000u);
    const WallPoints far = GenerateWallPoints({{Upright(0, 0, 2e6f, 0, 0, 3)}}, 10000);
    EXPECT_EQ(far.points.size(), 10000u);
    EXPECT_TRUE(far.cut);
    // One more than the number of steps, because both ends of the foot get a point.
    EXPECT_EQ(far.wanted, 2857144u);  // 2 000 km in 2 857 143 steps
}

}  // namespace
}  // namespace shared
