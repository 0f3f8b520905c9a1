// The drawing tools' geometry: floors on the grid seen from above, closed boxes and wall
// chains with their faces outward, corners mitred without gaps or overlaps, one quad per
// metre, and the doorway cut that keeps the wall closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/modelling/DoorwayCut.h"
#include "editor/modelling/DrawTools.h"
#include "shared/formats/ListFiles.h"
#include "shared/math/Vectors.h"
#include "support/ClosedSurface.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

using test::Face;
using test::OpenEdges;
using test::Volume;

// The corners keep their order, since the winding is what FrontOf and the checks for outward faces
// go by.
std::vector<Face> FacesOf(const std::vector<DrawQuad>& quads) {
    std::vector<Face> faces;
    for (const DrawQuad& q : quads)
        faces.push_back({q.c[0], q.c[1], q.c[2], q.c[3]});
    return faces;
}

// The cross product of the two edges that leave corner 0. Its direction is the face's front and
// its length, for a rectangle, the area. The corners (0,0,0), (0,0,1), (1,0,1) give (0,0,1) x
// (1,0,0) = (0,1,0): front upward, 1 m².
D3DVECTOR FrontOf(const Face& f) {
    return shared::Cross(shared::Sub(f[1], f[0]), shared::Sub(f[2], f[0]));
}

// The largest extent of a face along x-z and along y.
std::pair<float, float> Extent(const Face& f) {
    // The bounds start inside out, so the first corner replaces them all.
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (const D3DVECTOR& p : f) {
        const float v[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    }
    // Across is the diagonal of the bounding box in x-z. For an upright face that is its length,
    // whichever way the wall runs, but a lying 1 x 1 tile measures sqrt(2), which the limits in
    // the tests have to allow for.
    return {std::hypot(hi[0] - lo[0], hi[2] - lo[2]), hi[1] - lo[1]};
}

TEST(DrawToolsTest, AFloorHasOnePolygonPerGridStepOnTheGridSeenFromAbove) {
    struct Case {
        D3DVECTOR a, b;
        float step;
        std::size_t count;
    };
    // The count is the number of steps along x times those along z: from (-1, 4) to (1, 3) at 0.5
    // m that is 4 x 2 = 8. The case without area has to give an empty list, and its area sum of 0
    // then matches as well.
    const Case cases[] = {
        {{0, 0, 0}, {3, 0, 2}, 1, 6},     {{3, 0, 2}, {0, 0, 0}, 1, 6},  // corners either way
        {{-1, 0, 4}, {1, 0, 3}, 0.5f, 8}, {{0, 0, 0}, {40, 0, 40}, 1, 1600},
        {{0, 0, 0}, {10, 0, 5}, 5, 2},    {{0, 0, 0}, {3, 0, 0}, 1, 0},  // no area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count));
        const std::vector<DrawQuad> quads = FloorQuads(c.a, c.b, c.step);
        ASSERT_EQ(quads.size(), c.count);
        double area = 0;
        for (const Face& f : FacesOf(quads)) {
            // Strictly greater, so that a face collapsed to a line fails just as one turned
            // downward does.
            EXPECT_GT(FrontOf(f).y, 0);
            for (const D3DVECTOR& p : f) {
                EXPECT_EQ(p.y, 0);
                // Dividing by the step, rounding and multiplying back returns the same number only
                // for a multiple of the step. This ties the corners to the grid of the whole
                // scene, not just to the first clicked corner.
                EXPECT_FLOAT_EQ(std::round(p.x / c.step) * c.step, p.x);
                EXPECT_FLOAT_EQ(std::round(p.z / c.step) * c.step, p.z);
                EXPECT_GE(p.x, std::min(c.a.x, c.b.x));
                EXPECT_LE(p.x, std::max(c.a.x, c.b.x));
            }
            area += FrontOf(f).y;  // |(q - p) x (r - p)| of a rectangle is its area
        }
        // The count alone would miss tiles of the wrong size, so their areas must also add up to
        // the rectangle. The absolute value is needed because the clicked corners may run
        // backwards along x or z.
        EXPECT_NEAR(area, std::fabs((c.b.x - c.a.x) * (c.b.z - c.a.z)), 1e-3);
    }
}

TEST(DrawToolsTest, ABoxIsClosedWithItsFacesOutwardOnePolygonPerMetre) {
    // The first corner has the larger x and the smaller z, so the outward faces must not depend on
    // which corners of the base were clicked.
    const std::vector<Face> faces = FacesOf(BoxQuads({2, 0, 1}, {0, 0, 4}, 1.5f));
    // Bottom and top 2 x 3, the sides 2 x 2 (two rows of 1 and 0.5 m) and 3 x 2.
    EXPECT_EQ(faces.size(), 2u * 6 + 2 * 4 + 2 * 6);
    EXPECT_EQ(OpenEdges(faces), 0);
    EXPECT_NEAR(Volume(faces), 2 * 3 * 1.5, 1e-4);
    for (const Face& f : faces) {
        const auto [across, up] = Extent(f);
        // The bottom and top tiles set this limit, as Extent measures them from corner to corner;
        // the small addition absorbs float rounding.
        EXPECT_LE(across, std::sqrt(2.0f) + 1e-5f);
        EXPECT_LE(up, 1 + 1e-5f);
    }
    // A base without width encloses nothing, so no faces are made, not even a flat pair lying on
    // each other.
    EXPECT_TRUE(BoxQuads({0, 0, 0}, {0, 0, 4}, 1).empty());
}

// One clicked chain with the results worked out by hand. The footprint and the two probe points
// hold for the wall thickness set in the test below and must be worked out again if that changes.
struct ChainCase {
    // Also the source of the test's name, from which all but letters and digits are dropped, so
    // two cases must differ in more than spaces or punctuation.
    std::string what;
    std::vector<D3DVECTOR> points;
    bool closed;
    double footprint;  // m²
    // A point that lies inside the wall's footprint, one that lies outside it.
    D3DVECTOR inside, outside;
};

// The cases fix the side on which the thickness lies. A closed chain has it inward whichever way
// round it was clicked. An open one has it to the left of the clicking direction, so drawing the
// same L backwards moves it across the line, and the corner's 0.2 x 0.2 = 0.04 m² is added instead
// of taken off.
class WallChainTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(WallChainTest, TheWallsCloseASolidOfTheirFootprintWithTheThicknessOnTheRightSide) {
    const ChainCase& c = GetParam();
    // The probe points of the cases lie 0.1 m, half this thickness, to either side of a clicked
    // line. The counter-clockwise square has 16 - 12.96 = 3.04 m² of footprint and so 9.12 m³ of
    // wall at this height.
    const float height = 3, thickness = 0.2f;
    const std::vector<Face> faces = FacesOf(WallChainQuads(c.points, c.closed, height, thickness));
    // Stops here because an empty list would pass the loops over the faces without a single check.
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(OpenEdges(faces), 0) << "gaps, overlaps or corners inside an edge";
    EXPECT_NEAR(Volume(faces), c.footprint * height, 1e-3) << "faces outward";
    // Every clicked point stays a corner at the floor and at the top.
    for (const D3DVECTOR& p : c.points) {
        // std::count compares with ==, not within a tolerance, so the clicked coordinates have to
        // come back in the faces just as they were given.
        int seen = 0;
        for (const Face& f : faces)
            seen += static_cast<int>(std::count(f.begin(), f.end(), p));
        EXPECT_GT(seen, 0);
    }
    // The top faces cover the inside point and not the outside one.
    const auto covered = [&](const D3DVECTOR& q) {
        for (const Face& f : faces) {
            // Only quads with these corners at the full height belong to the top; the upright
            // faces and the bottom are skipped.
            if (f[0].y != height || f[1].y != height || f[2].y != height) continue;
            // The x-z cross product tells on which side of the line from a to b the point q lies.
            // For an edge from (0, 0) to (1, 0), q at (0.5, 0.1) gives 0.1 and q at (0.5, -0.1)
            // gives -0.1.
            const auto side = [&](const D3DVECTOR& a, const D3DVECTOR& b) {
                return (b.x - a.x) * (q.z - a.z) - (b.z - a.z) * (q.x - a.x);
            };
            const float s0 = side(f[0], f[1]), s1 = side(f[1], f[2]), s2 = side(f[2], f[3]),
                        s3 = side(f[3], f[0]);
            // A convex quad contains q when q is on the same side of all four edges. Both signs
            // are accepted, so the winding does not matter, and 0 counts for either, so a point on
            // the seam between two tiles is covered.
            if ((s0 >= 0 && s1 >= 0 && s2 >= 0 && s3 >= 0) ||
                (s0 <= 0 && s1 <= 0 && s2 <= 0 && s3 <= 0))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(covered(c.inside));
    EXPECT_FALSE(covered(c.outside));
    // One polygon per metre along and up.
    for (const Face& f : faces) {
        // A top piece is again measured along its diagonal: 1 m by 0.2 m gives about 1.02 m, which
        // is why the limit across is more than a metre.
        const auto [across, up] = Extent(f);
        EXPECT_LE(up, 1 + 1e-5f);
        EXPECT_LE(across, 1 + 0.2f * 1.1f);  // a mitred end piece: up to a metre and the thickness
    }
}

// The 4 x 4 m square: a ring of 16 - 3.6² m²; the L of 4 and 3 m: 0.8 + 0.6 - 0.04 m².
INSTANTIATE_TEST_SUITE_P(
    Chains, WallChainTest,
    ::testing::Values(ChainCase{"square counter-clockwise",
                                {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}},
                                true,
                                16 - 3.6 * 3.6,
                                {2, 0, 0.1f},
                                {2, 0, -0.1f}},
                      ChainCase{"square clockwise",
                                {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}},
                                true,
                                16 - 3.6 * 3.6,
                                {3.9f, 0, 2},
                                {4.1f, 0, 2}},
                      ChainCase{"open L, thickness to the left",
                                {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}},
                                false,
                                0.8 + 0.6 - 0.04,
                                {2, 0, 0.1f},
                                {2, 0, -0.1f}},
                      ChainCase{"open L drawn back, thickness to the left",
                                {{4, 0, 3}, {4, 0, 0}, {0, 0, 0}},
                                false,
                                0.8 + 0.6 + 0.04,  // the thickness outside the corner here
                                {4.1f, 0, 1},
                                {3.9f, 0, 1}},
                      ChainCase{"one straight wall of 2.5 m",
                                {{0, 0, 0}, {2.5f, 0, 0}},
                                false,
                                0.5,
                                {1, 0, 0.1f},
                                {1, 0, -0.1f}},
                      ChainCase{"a slanted closed triangle",
                                {{0, 0, 0}, {6, 0, 0}, {3, 0, 5}},
                                true,
                                // The inner triangle: the outer one shrunk about its incentre by
                                // 0.2 m of its inradius 30 / (6 + 2 sqrt 34).
                                15 - 15 * std::pow(1 - 0.2 * (6 + 2 * std::sqrt(34.0)) / 30, 2),
                                {3, 0, 0.1f},
                                {3, 0, -0.1f}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter's name: "open L,
        // thickness to the left" becomes openLthicknesstotheleft. The cast is there because
        // std::isalnum is undefined for a negative char.
        std::string name;
        for (char ch : info.param.what)
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST(DrawToolsTest, ARepeatedPointAndTheFirstPointAgainAreTakenOnce) {
    // The second point given twice makes a piece of length 0, which has no direction to mitre a
    // corner with. The comparison is by the number of quads.
    const auto plain = WallChainQuads({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, false, 3, 0.2f);
    const auto repeated =
        WallChainQuads({{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 0, 4}}, false, 3, 0.2f);
    EXPECT_EQ(plain.size(), repeated.size());
    // The closing piece already leads back to the start, so clicking the first point once more
    // must not add another wall there.
    const auto closed = WallChainQuads({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, true, 3, 0.2f);
    const auto closedAgain =
        WallChainQuads({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 0}}, true, 3, 0.2f);
    EXPECT_EQ(closed.size(), closedAgain.size());
    // One point has no direction to build along, and two points joined into a ring enclose no
    // area; both give an empty list, not a broken wall.
    EXPECT_TRUE(WallChainQuads({{1, 0, 1}}, false, 3, 0.2f).empty());
    EXPECT_TRUE(WallChainQuads({{0, 0, 0}, {4, 0, 0}}, true, 3, 0.2f).empty());
}

TEST(DrawToolsTest, AWallOf40MetresHas40ColumnsOf3RowsOnEachFace) {
    // The total is 240 + 80 + 6 = 326. The top, the bottom and the caps are not divided across the
    // thickness, as 0.2 m is less than a metre.
    const auto quads = WallChainQuads({{0, 0, 0}, {40, 0, 0}}, false, 3, 0.2f);
    // Outer and inner face 40 x 3, top and bottom 40, two caps of 3.
    EXPECT_EQ(quads.size(), 2u * 120 + 2 * 40 + 2 * 3);
}

// A room of 10 x 10 m with walls 3 m high, on a floor of 14 x 14 m that reaches 2 m beyond it on
// each side. The floor is drawn first, so floorCount is both its number of polygons and the index
// of the first wall polygon, for as long as a cut leaves the floor in front.
class DoorwayTest : public ::testing::Test {
  protected:
    // Draws into whatever scene cad holds, without emptying it. A test that calls this again has
    // to put a new CadModul in place first, or the second room would be added to the first.
    void SetUp() override {
        ASSERT_TRUE(AddDrawnQuads(*cad, svc, FloorQuads({-2, 0, -2}, {12, 0, 12}, 1)));
        floorCount = cad->Scene.PolyCnt;
        ASSERT_TRUE(AddDrawnQuads(
            *cad, svc,
            WallChainQuads({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true, 3, 0.2f)));
        // Measured before any cut, as the reference for the tests: (100 - 9.6²) x 3 = 23.52 m³.
        wallVolume = Volume(test::FacesOf(cad->Scene, floorCount));
    }
    // The walls' faces (all after the floor, which stays first).
    std::vector<Face> Walls() const { return test::FacesOf(cad->Scene, floorCount); }

    // The order of the members matters: svc is built from ui and app, and members are initialised
    // in the order of their declaration.
    test::FakeUi ui;
    test::CountingListener app;
    // No program folder exists under this path, so there are no shipped texture and material lists
    // to be found and the tests deal with geometry alone.
    Services svc{ui, app, "/nonexistent"};
    // Held by pointer so that a test can swap in a fresh scene between its cases.
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    Integer floorCount = 0;
    double wallVolume = 0;
};

TEST_F(DoorwayTest, TheOpeningIsCutOutOfTheWallWhichStaysClosed) {
    struct Case {
        D3DVECTOR a, b;
        float door;
        double cut;  // the opening's length
    };
    // The cases vary where the opening meets the one-metre columns, the clicking direction, the
    // wall's direction and the height. Cut through at full height, the wall has no lintel left and
    // must be closed by the jambs alone.
    const Case cases[] = {
        {{4, 0, 0}, {6, 0, 0}, 2.5f, 2},             // on whole metres
        {{5.75f, 0, 0}, {4.25f, 0, 0}, 2.5f, 1.5f},  // between them, clicked backwards
        {{10, 0, 3}, {10, 0, 4}, 2, 1},              // the east wall
        {{3, 0, 10}, {5.5f, 0, 10}, 3, 2.5},         // as high as the wall: cut through
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a.x) + ", " + std::to_string(c.a.z));
        // Each case needs an uncut room, since the volume is compared with that of the whole
        // walls.
        cad = std::make_unique<CadModul>();
        SetUp();
        ASSERT_TRUE(CutDoorway(*cad, svc, c.a, c.b, c.door));
        const std::vector<Face> walls = Walls();
        EXPECT_EQ(OpenEdges(walls), 0);
        // The first case takes out 2 x 0.2 x 2.5 = 1 m³, the last 2.5 x 0.2 x 3 = 1.5 m³. The door
        // counts only up to the wall's height of 3 m.
        EXPECT_NEAR(Volume(walls), wallVolume - c.cut * 0.2 * std::min(c.door, 3.0f), 1e-3);
        // Nothing of the wall is left in the opening below the door.
        const float length = std::hypot(c.b.x - c.a.x, c.b.z - c.a.z);
        // The unit vector from the first clicked point to the second. With it each face's centre
        // is split into a distance along the wall and one across it, so one check serves every
        // wall and direction.
        const float ux = (c.b.x - c.a.x) / length, uz = (c.b.z - c.a.z) / length;
        for (const Face& f : walls) {
            D3DVECTOR centre{0, 0, 0};
            for (const D3DVECTOR& p : f)
                centre = shared::Add(centre, shared::Scale(p, 0.25f));
            const float along = (centre.x - c.a.x) * ux + (centre.z - c.a.z) * uz;
            // Clicked backwards, the thickness lies on the other side of the line, hence the
            // absolute value.
            const float across = std::fabs(-(centre.x - c.a.x) * uz + (centre.z - c.a.z) * ux);
            // The limits leave out the faces that border the opening: the jambs have their centres
            // at 0 and at length along the wall, and the lintel's underside is at the door's
            // height. Across, 0.21 takes in the inner face, which lies 0.2 m from the clicked
            // line.
            EXPECT_FALSE(along > 1e-3f && along < length - 1e-3f && across < 0.21f &&
                         centre.y < c.door - 1e-3f)
                << centre.x << " " << centre.y << " " << centre.z;
        }
        EXPECT_EQ(ui.messages.size(), 0u);
    }
}

TEST_F(DoorwayTest, TheFloorUnderTheOpeningStaysAndTheNewPolygonsAreSelected) {
    // Only a rough limit, because a cut both removes and adds polygons and the exact number
    // depends on how the wall is split up.
    const Integer before = cad->Scene.PolyCnt;
    ASSERT_TRUE(CutDoorway(*cad, svc, {4, 0, 0}, {6, 0, 0}, 2.5f));
    EXPECT_GT(cad->Scene.PolyCnt, before - 100);
    // Relies on the floor keeping its indices. A cut that moved wall polygons in front of it would
    // also break Walls, which starts reading at floorCount.
    for (Integer i = 0; i < floorCount; ++i)
        EXPECT_EQ(cad->Sel.Selected[i], 0);
    EXPECT_GT(cad->Sel.SelPolyCnt, 0);
    // The floor is included here and is no closed solid, so the tolerance is wide.
    EXPECT_NEAR(Volume(test::FacesOf(cad->Scene, 0)), wallVolume, 10);
    // The floor is still whole: 196 squares of 1 m² at height 0.
    int floor = 0;
    for (Integer i = 0; i < cad->Scene.PolyCnt; ++i) {
        const Face f{CornerPos(cad->Scene, i, 0), CornerPos(cad->Scene, i, 1),
                     CornerPos(cad->Scene, i, 2), CornerPos(cad->Scene, i, 3)};
        // Counted by position and not by index. The undersides of the walls also lie at height 0,
        // but they face downward, so the sign of the front keeps them out of the 14 x 14 squares.
        if (f[0].y == 0 && f[1].y == 0 && f[2].y == 0 && FrontOf(f).y > 0) ++floor;
    }
    EXPECT_EQ(floor, 196);
}

TEST_F(DoorwayTest, PointsNotOnOneWallAreRefusedWithAMessageAndNothingChanges) {
    struct Case {
        D3DVECTOR a, b;
        const char* message;
    };
    // The same point twice has no length and gets a message of its own. In the last case 0.1 m is
    // still within the 0.2 m of the corner's mitre, where a straight cut would run into the
    // neighbouring wall.
    const Case cases[] = {
        {{4, 0, 0}, {4, 0, 0}, DoorwayPointsMessage},
        {{4, 0, 5}, {6, 0, 5}, DoorwayNotOnWallMessage},     // in the yard
        {{8, 0, 0}, {10, 0, 2}, DoorwayNotOnWallMessage},    // round the corner
        {{8, 0, 0}, {12, 0, 0}, DoorwayNotOnWallMessage},    // past the wall's end
        {{0.1f, 0, 0}, {2, 0, 0}, DoorwayNotOnWallMessage},  // into the corner's joint
    };
    const Integer count = cad->Scene.PolyCnt;
    // A copy, not a reference, so that it still holds the old corner after the call. Together with
    // the count it shows whether polygons were exchanged while their number stayed the same.
    const Poly last = cad->Scene.Polys[count - 1];
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a.x) + " " + std::to_string(c.b.x));
        // Emptied for each case, so that exactly one message per refusal can be asked for.
        ui.messages.clear();
        EXPECT_FALSE(CutDoorway(*cad, svc, c.a, c.b, 2.5f));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(cad->Scene.PolyCnt, count);
        EXPECT_EQ(cad->Scene.Polys[count - 1].Vertex[0], last.Vertex[0]);
    }
}

TEST_F(DoorwayTest, TwoDoorwaysInOneWallBothCut) {
    // The second cut has to work on a wall that the first has already split up. The heights
    // differ, and the volume falls by 0.5 + 0.8 = 1.3 m³.
    ASSERT_TRUE(CutDoorway(*cad, svc, {2, 0, 0}, {3, 0, 0}, 2.5f));
    ASSERT_TRUE(CutDoorway(*cad, svc, {6, 0, 0}, {8, 0, 0}, 2));
    EXPECT_EQ(OpenEdges(Walls()), 0);
    EXPECT_NEAR(Volume(Walls()), wallVolume - 1 * 0.2 * 2.5 - 2 * 0.2 * 2, 1e-3);
}

TEST(DrawToolsTest, APlateThatDoesNotFitAddsNothingAndSaysSo) {
    test::FakeUi ui;
    test::CountingListener app;
    Services svc{ui, app, "/nonexistent"};
    auto cad = std::make_unique<CadModul>();
    // Only the counter is raised, without filling in polygons, which leaves room for exactly ten.
    cad->Scene.PolyCnt = MaxPolys - 10;
    // The floor needs 4 x 3 = 12 places and only 10 are free. It is refused as a whole: the count
    // must not move, instead of ten squares being added and two left out.
    EXPECT_FALSE(AddDrawnQuads(*cad, svc, FloorQuads({0, 0, 0}, {4, 0, 3}, 1)));
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys - 10);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, MaxPolysMessage);
    // 5 x 2 = 10 fills the scene to the last place, so the limit itself is still allowed.
    EXPECT_TRUE(AddDrawnQuads(*cad, svc, FloorQuads({0, 0, 0}, {5, 0, 2}, 1)));
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys);
}

TEST(DrawToolsTest, DrawnPolygonsTakeTheLastTextureAndMaterialWhenTheSceneHasLists) {
    test::FakeUi ui;
    test::CountingListener app;
    Services svc{ui, app, "/nonexistent"};
    auto cad = std::make_unique<CadModul>();
    // None chosen: nothing given.
    ASSERT_TRUE(AddDrawnQuads(*cad, svc, FloorQuads({0, 0, 0}, {1, 0, 1}, 1)));
    EXPECT_EQ(cad->Scene.Polys[0].TexIndex, -1);
    EXPECT_EQ(cad->Scene.Polys[0].MatIndex, -1);
    // Chosen but no lists: nothing either.
    cad->Results.DrawTexIndex = 2;
    cad->Results.DrawMatIndex = 1;
    ASSERT_TRUE(AddDrawnQuads(*cad, svc, FloorQuads({0, 0, 0}, {1, 0, 1}, 1)));
    EXPECT_EQ(cad->Scene.Polys[1].TexIndex, -1);
    // No files are written for these names. That the scene names its lists is enough for the
    // chosen indices to be given to the polygons.
    cad->Scene.TexFile = "/x/Landscape.tex";
    cad->Scene.MatFile = "/x/Global.mat";
    const Integer first = cad->Scene.PolyCnt;
    ASSERT_TRUE(AddDrawnQuads(*cad, svc, WallChainQuads({{0, 0, 0}, {2, 0, 0}}, false, 3, 0.2f)));
    int standing = 0;
    for (Integer i = first; i < cad->Scene.PolyCnt; ++i) {
        const Poly& p = cad->Scene.Polys[i];
        EXPECT_EQ(p.TexIndex, 2);
        EXPECT_EQ(p.MatIndex, 1);
        const Face f{CornerPos(cad->Scene, i, 0), CornerPos(cad->Scene, i, 1),
                     CornerPos(cad->Scene, i, 2), CornerPos(cad->Scene, i, 3)};
        // A front with a part along y belongs to the top or the bottom of the wall; the upright
        // faces have none apart from rounding.
        if (std::fabs(FrontOf(f).y) > 1e-6f) {
            EXPECT_EQ(p.TexAlign, 0) << "lying faces: Normal";
            continue;
        }
        ++standing;
        // Upright: the texture's v runs down the polygon, its top (v 0) at the top.
        float topV = 0, bottomV = 0;
        for (Integer k = 0; k < 4; ++k) {
            // The corners at the polygon's greatest height add their v to topV, the others to
            // bottomV. With v running from 0 at the top to 1 at the bottom the sums would be 0 and
            // 2.
            const D3DVECTOR c = CornerPos(cad->Scene, i, k);
            const TexCoord t = CornerTex(cad->Scene, i, k);
            (c.y == std::max({f[0].y, f[1].y, f[2].y, f[3].y}) ? topV : bottomV) += t.tv;
        }
        EXPECT_LT(topV, bottomV) << i;
    }
    // Two long faces of 2 x 3 and two caps of 3 make 18, so the texture check did run on all the
    // upright quads.
    EXPECT_EQ(standing, 2 * 6 + 2 * 3);
}

}  // namespace
}  // namespace quobix

namespace quobix {
namespace {

// A program folder with the shipped lists: Landscape.tex (Grass, Stone, Wood, Brick) and
// Global.mat (Ground, Stone, Wood, Brick).
class DrawTexturesTest : public ::testing::Test {
  protected:
    // Writes both lists anew into the temporary folder. Their order sets the indices the tests
    // expect: 0 for Grass and Ground, 1 for Stone, 2 for Wood, 3 for Brick.
    void SetUp() override {
        std::vector<shared::EditorTexture> textures;
        for (const char* b : {"Grass.bmp", "Stone.bmp", "Wood.bmp", "Brick.bmp"})
            textures.push_back({b, 0});
        std::filesystem::create_directories(folder.Path() / "Textures");
        std::filesystem::create_directories(folder.Path() / "Materials");
        ASSERT_TRUE(
            shared::WriteEditorTextureList(folder.Path() / "Textures" / "Landscape.tex", textures));
        std::vector<shared::EditorMaterial> materials;
        for (const char* m : {"Ground", "Stone", "Wood", "Brick"})
            materials.push_back({m, {}});
        ASSERT_TRUE(
            shared::WriteEditorMaterialList(folder.Path() / "Materials" / "Global.mat", materials));
    }
    // The texture and material of the polygons added by quads.
    std::pair<Integer, Integer> Drawn(const std::vector<DrawQuad>& quads, DrawnKind kind) {
        // The polygons are appended, so the old count is the index of the first new one. The list
        // of quads must not be empty, or that place would hold nothing drawn here.
        const Integer first = cad->Scene.PolyCnt;
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value, which a function
        // with a result cannot do.
        EXPECT_TRUE(AddDrawnQuads(*cad, svc, quads, kind));
        const Poly& p = cad->Scene.Polys[first];
        for (Integer i = first; i < cad->Scene.PolyCnt; ++i) {
            EXPECT_EQ(cad->Scene.Polys[i].TexIndex, p.TexIndex);
            EXPECT_EQ(cad->Scene.Polys[i].MatIndex, p.MatIndex);
        }
        return {p.TexIndex, p.MatIndex};
    }

    ::test::TempFolder folder;
    test::FakeUi ui;
    test::CountingListener app;
    Services svc{ui, app, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
};

TEST_F(DrawTexturesTest, ASceneWithoutListsGetsTheShippedOnesAndEachKindItsOwnTexture) {
    using P = std::pair<Integer, Integer>;
    // This first drawing also enters the shipped lists in the scene, which the two checks below
    // read back; the later drawings then use them.
    EXPECT_EQ(Drawn(FloorQuads({0, 0, 0}, {2, 0, 2}, 1), DrawnKind::Floor), (P{0, 0}));
    EXPECT_EQ(cad->Scene.TexFile, (folder.Path() / "Textures" / "Landscape.tex").string());
    EXPECT_EQ(cad->Scene.MatFile, (folder.Path() / "Materials" / "Global.mat").string());
    EXPECT_EQ(Drawn(WallChainQuads({{0, 0, 0}, {2, 0, 0}}, false, 3, 0.2f), DrawnKind::Wall),
              (P{3, 3}));
    EXPECT_EQ(Drawn(BoxQuads({0, 0, 0}, {1, 0, 1}, 1), DrawnKind::Box), (P{1, 1}));
    // What the assignment dialog chose last wins.
    cad->Results.DrawTexIndex = 2;
    cad->Results.DrawMatIndex = 2;
    EXPECT_EQ(Drawn(BoxQuads({0, 0, 0}, {1, 0, 1}, 1), DrawnKind::Box), (P{2, 2}));
}

TEST_F(DrawTexturesTest, ASceneWithItsOwnListsKeepsThemAndUnnamedKindsTakeTheFirst) {
    std::filesystem::create_directories(folder.Path() / "Own");
    ASSERT_TRUE(shared::WriteEditorTextureList(folder.Path() / "Own" / "Castle.tex",
                                               {{"Blood.bmp", 0}, {"Brick.bmp", 0}}));
    cad->Scene.TexFile = (folder.Path() / "Own" / "Castle.tex").string();
    using P = std::pair<Integer, Integer>;
    // A wall finds Brick at 1; a floor has no Grass: the first. No material list: none.
    EXPECT_EQ(Drawn(WallChainQuads({{0, 0, 0}, {2, 0, 0}}, false, 3, 0.2f), DrawnKind::Wall),
              (P{1, -1}));
    EXPECT_EQ(Drawn(FloorQuads({0, 0, 0}, {2, 0, 2}, 1), DrawnKind::Floor), (P{0, -1}));
    // Having a texture list of its own is enough for the scene to be left alone: the shipped
    // material list is not added beside it, though it is there in the folder.
    EXPECT_TRUE(cad->Scene.MatFile.empty());
}

TEST_F(DrawTexturesTest, OnlyTheFirstPolygonsOfAnEmptySceneBringALight) {
    ASSERT_TRUE(AddDrawnQuads(*cad, svc, FloorQuads({0, 0, 0}, {2, 0, 2}, 1), DrawnKind::Floor));
    ASSERT_EQ(cad->Scene.LightCnt, 1);
    EXPECT_EQ(cad->Scene.Lights[0], DrawLight());
    EXPECT_TRUE(cad->Scene.LightOn[0]);
    EXPECT_EQ(cad->Scene.Lights[0].dltType, shared::D3DLIGHT_DIRECTIONAL);
    EXPECT_LT(cad->Scene.Lights[0].dvDirection.y, 0) << "from above";
    // The author took it away: the next drawing leaves the scene dark as asked.
    cad->Scene.LightCnt = 0;
    // The scene has no light again but does have polygons, and it is the polygons that decide, so
    // the box brings none.
    ASSERT_TRUE(AddDrawnQuads(*cad, svc, BoxQuads({0, 0, 0}, {1, 0, 1}, 1), DrawnKind::Box));
    EXPECT_EQ(cad->Scene.LightCnt, 0);
}

TEST_F(DrawTexturesTest, WithoutTheShippedListsNothingIsGiven) {
    // Only the material list is removed. The texture list is still in place, yet it is not entered
    // either: the shipped lists are given as a pair or not at all.
    std::filesystem::remove(folder.Path() / "Materials" / "Global.mat");
    const auto [tex, mat] = Drawn(FloorQuads({0, 0, 0}, {2, 0, 2}, 1), DrawnKind::Floor);
    EXPECT_EQ(tex, -1);
    EXPECT_EQ(mat, -1);
    EXPECT_TRUE(cad->Scene.TexFile.empty());
}

}  // namespace
}  // namespace quobix
