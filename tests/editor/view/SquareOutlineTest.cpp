// The outline around squares of one half side: as long as the union's border, every
// piece on that border, none inside a square.
#include "editor/view/SquareOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quobix {
namespace {

using shared::D3DVECTOR;

// Adds up the pieces' lengths. A piece returned twice, or a border drawn between two overlapping
// squares, makes the sum too long and a gap makes it too short, so comparing it with the perimeter
// finds what a look at single points can miss.
double Length(const std::vector<XzSegment>& outline) {
    double sum = 0;
    for (const XzSegment& s : outline)
        sum += std::hypot(s.x2 - s.x1, s.z2 - s.z1);
    return sum;
}

bool StrictlyInside(double x, double z, const D3DVECTOR& c, double r) {
    return std::fabs(x - c.x) < r - 1e-4 && std::fabs(z - c.z) < r - 1e-4;
}

// One axis distance must equal the half side and the other must not exceed it, both within 1e-4.
// The second condition rejects points on a side's extension; the corners themselves count as on
// the side.
bool OnASide(double x, double z, const D3DVECTOR& c, double r) {
    const double dx = std::fabs(x - c.x), dz = std::fabs(z - c.z);
    return (std::fabs(dx - r) < 1e-4 && dz <= r + 1e-4) ||
           (std::fabs(dz - r) < 1e-4 && dx <= r + 1e-4);
}

struct OutlineCase {
    const char* name;
    std::vector<D3DVECTOR> centres;
    // Squares that overlap lose the border of the common part: two 4 x 4 m squares shifted by (2,
    // 2) share 2 x 2 m, so 16 + 16 - 8 = 24.
    double length;  // the union's perimeter, half side 2
};

class SquareOutlineTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(SquareOutlineTest, RunsOnceAroundTheCoveredArea) {
    const OutlineCase& c = GetParam();
    const float r = 2;
    const std::vector<XzSegment> outline = SquaresOutline(c.centres, r);
    // The length alone would accept misplaced pieces, and the checks in the loop alone would
    // accept missing ones, so both are needed. Without centres the loop has nothing to visit and
    // this is the whole test.
    EXPECT_NEAR(Length(outline), c.length, 1e-3);
    for (const XzSegment& s : outline) {
        // Quarter points stand for the whole piece: every piece is axis-parallel.
        for (double t : {0.25, 0.5, 0.75}) {
            const double x = s.x1 + t * (s.x2 - s.x1), z = s.z1 + t * (s.z2 - s.z1);
            bool side = false;
            // Every centre is looked at: the point must lie inside none of the squares but on the
            // side of at least one.
            for (const D3DVECTOR& p : c.centres) {
                EXPECT_FALSE(StrictlyInside(x, z, p, r)) << x << " " << z;
                side = side || OnASide(x, z, p, r);
            }
            EXPECT_TRUE(side) << x << " " << z;
        }
    }
}

// With half side 2 each square is 4 x 4 m. Two that touch along a side lose it from both, 32 - 2 *
// 4 = 24, while two that meet only in a corner keep the full 32.
INSTANTIATE_TEST_SUITE_P(
    Cases, SquareOutlineTest,
    ::testing::Values(OutlineCase{"None", {}, 0}, OutlineCase{"One", {{5, 0, 5}}, 16},
                      OutlineCase{"TwoApart", {{0, 0, 0}, {10, 0, 0}}, 32},
                      OutlineCase{"TwoOverlappingAlongX", {{0, 0, 0}, {1, 0, 0}}, 18},
                      OutlineCase{"TwoTouching", {{0, 0, 0}, {4, 0, 0}}, 24},
                      OutlineCase{"TwoTouchingAlongZ", {{0, 0, 0}, {0, 0, 4}}, 24},
                      OutlineCase{"TwoOverlappingDiagonally", {{0, 0, 0}, {2, 0, 2}}, 24},
                      OutlineCase{"CornersTouching", {{0, 0, 0}, {4, 0, 4}}, 32},
                      OutlineCase{"TheSamePointTwice", {{3, 0, 3}, {3, 0, 3}}, 16},
                      OutlineCase{
                          "FourInASquare", {{0, 0, 0}, {3, 0, 0}, {0, 0, 3}, {3, 0, 3}}, 28},
                      // A wall's points 0.7 m apart along 7 m: one 11 x 4 m box.
                      OutlineCase{"WallPoints",
                                  {{0, 0, 0},
                                   {0.7f, 0, 0},
                                   {1.4f, 0, 0},
                                   {2.1f, 0, 0},
                                   {2.8f, 0, 0},
                                   {3.5f, 0, 0},
                                   {4.2f, 0, 0},
                                   {4.9f, 0, 0},
                                   {5.6f, 0, 0},
                                   {6.3f, 0, 0},
                                   {7, 0, 0}},
                                  30},
                      // Eight touching squares round a ninth place: the hole's border is drawn too
                      // (outer 12 x 12 m, inner 4 x 4 m).
                      OutlineCase{"Ring",
                                  {{0, 0, 0},
                                   {4, 0, 0},
                                   {8, 0, 0},
                                   {0, 0, 4},
                                   {8, 0, 4},
                                   {0, 0, 8},
                                   {4, 0, 8},
                                   {8, 0, 8}},
                                  48 + 16}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SquareOutlineOfNoSize, IsEmpty) {
    const std::vector<D3DVECTOR> centres{{0, 0, 0}};
    // A centre is given, so the empty result comes from the half side of 0 and not from an empty
    // list.
    EXPECT_TRUE(SquaresOutline(centres, 0).empty());
}

}  // namespace
}  // namespace quobix
