/*
 * Checks the generators that build plates, arches, cuboids, pyramids, cylinders and balls out of
 * four-cornered polygons. A test passes corner points and subdivision counts, then compares the
 * corners in the order they were generated, so polygon indices are part of what is fixed here. New
 * polygons are appended and come out selected. Failures such as a zero count, a full table or a
 * value beyond a float are checked through the polygon count and the messages, or through the
 * return value for the ball.
 */
#include "editor/modelling/PasteModul.h"

#include <cmath>

#include "support/AddObjectFixture.h"

namespace quobix::test {
namespace {

class PasteModulTest : public AddObjectFixture {
  protected:
    // Compares the four corners in order, not as a set, since a different starting corner or
    // direction would change the polygon. It also requires the polygon to be selected, as new ones
    // are.
    void ExpectPoly(int poly, const D3DVECTOR (&corners)[4], Long visibility) {
        SCOPED_TRACE(::testing::Message() << "polygon " << poly);
        for (int k = 0; k < 4; ++k)
            ExpectNear(Corner(poly, k), corners[k]);
        EXPECT_EQ(cad->Scene.Polys[poly].Visibility, visibility);
        EXPECT_EQ(cad->Sel.Selected[poly], 1);
    }
};

TEST_F(PasteModulTest, FloorOfTwoByOneSplitsTheWidth) {
    AddPlate(*cad, svc, {0, 0, 2}, {4, 0, 2}, {4, 0, 0}, {0, 0, 0}, 2, 1, 3);
    ASSERT_EQ(cad->Scene.PolyCnt, 2);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 2);
    ExpectPoly(0, {{0, 0, 2}, {2, 0, 2}, {2, 0, 0}, {0, 0, 0}}, 3);
    ExpectPoly(1, {{2, 0, 2}, {4, 0, 2}, {4, 0, 0}, {2, 0, 0}}, 3);
    EXPECT_EQ(cad->Scene.Polys[0].TexIndex, -1);
    EXPECT_EQ(cad->Scene.Polys[0].MatIndex, -1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PasteModulTest, PlateOfOneByOneIsItsFourCorners) {
    const D3DVECTOR p0{0.5f, 1, -2}, p1{3, 1.25f, -1}, p2{2.5f, 4, 3}, p3{-1, 3, 2};
    AddPlate(*cad, svc, p0, p1, p2, p3, 1, 1, 2);
    ASSERT_EQ(cad->Scene.PolyCnt, 1);
    // Compared exactly, not within a tolerance: with no subdivision the given corners must come
    // through without rounding.
    EXPECT_EQ(Corner(0, 0), p0);
    EXPECT_EQ(Corner(0, 1), p1);
    EXPECT_EQ(Corner(0, 2), p2);
    EXPECT_EQ(Corner(0, 3), p3);
    EXPECT_EQ(cad->Scene.Polys[0].Visibility, 2);
}

// Rows are filled from the edge P0-P1 towards P3-P2, with points interpolated between the two side
// edges. Halfway up, the sides are at x = 0.5 and 1.5, so the middle point is x = 1. Polygon 1 is
// the second column of the first row and polygon 2 starts the second row, where two corners fall
// together at the top.
TEST_F(PasteModulTest, PlateGoesRowByRowAndNarrowsToACoincidingTop) {
    // P2 = P3: a triangle whose top row meets in that point.
    AddPlate(*cad, svc, {0, 0, 0}, {2, 0, 0}, {1, 2, 0}, {1, 2, 0}, 2, 2, 3);
    ASSERT_EQ(cad->Scene.PolyCnt, 4);
    ExpectPoly(1, {{1, 0, 0}, {2, 0, 0}, {1.5f, 1, 0}, {1, 1, 0}}, 3);
    ExpectPoly(2, {{0.5f, 1, 0}, {1, 1, 0}, {1, 2, 0}, {1, 2, 0}}, 3);
}

// One zero count is enough to fail, whichever of the two it is.
TEST_F(PasteModulTest, PlateWithAZeroCountFailsWithItsMessage) {
    const struct { Integer a, b; } cases[] = {{0, 1}, {1, 0}, {0, 0}};
    for (const auto& c : cases) {
        ui.messages.clear();
        AddPlate(*cad, svc, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}, c.a, c.b, 3);
        EXPECT_EQ(cad->Scene.PolyCnt, 0) << c.a << "x" << c.b;
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Failed to add the plate!");
        EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
        EXPECT_EQ(ui.messages[0].buttons, Buttons::Ok);
    }
}

// The middle row line runs from -1.5e38 to 1.5e38, a width of 3e38 that a float still holds, so
// the first row is built. The failure in the second row does not take that polygon back.
TEST_F(PasteModulTest, PlateOverflowKeepsThePolygonsBeforeIt) {
    // The second row spans 6e38 m, beyond a Single.
    AddPlate(*cad, svc, {0, 0, 0}, {1, 0, 0}, {3e38f, 0, 1}, {-3e38f, 0, 1}, 1, 2, 3);
    EXPECT_EQ(cad->Scene.PolyCnt, 1);
    EXPECT_EQ(ui.Count("Failed to add the plate!"), 1);
}

TEST_F(PasteModulTest, PlateAtTheTableLimitShowsTheMaximumOnce) {
    // Leaves one free place by setting the count directly. Of the 100 polygons asked for, the
    // first fills the table and the next is refused; generation must stop there, or the message
    // would be repeated for the rest.
    cad->Scene.PolyCnt = MaxPolys - 1;
    AddPlate(*cad, svc, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}, 10, 10, 3);
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys);
    EXPECT_EQ(
        ui.Count("The maximum number of polygons is reached. You are not able to add any more."),
        1);
    EXPECT_EQ(ui.messages.size(), 1u);
}

// The floor corners of the size dialog, a = 4, b = 2: polygon i * b + j joins
// columns i, i+1 of rows j, j+1.
class CurvatureTest : public PasteModulTest {
  protected:
    void AddArch(Answer answer, float height) {
        // The direction is asked while the arch is being generated, so the answer has to be queued
        // before the call.
        ui.answers.push_back(answer);
        AddCurvature(*cad, svc, {0, 0, 2}, {4, 0, 2}, {4, 0, 0}, {0, 0, 0}, 4, 2, height);
    }
};

TEST_F(CurvatureTest, UpperArchRisesToTheHeightInTheMiddleColumn) {
    AddArch(Answer::Yes, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Would you like to generate the curvature to the upper? If not, it is generated "
              "to the lower.");
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(ui.messages[0].icon, Icon::None);
    ASSERT_EQ(cad->Scene.PolyCnt, 8);
    // First column on the edge x = 0, middle column at the apex, last column near x = 4.
    ExpectPoly(0, {{0, 0, 2}, {0.5858f, 0.7071f, 2}, {0.5858f, 0.7071f, 1}, {0, 0, 1}}, 3);
    ExpectPoly(1, {{0, 0, 1}, {0.5858f, 0.7071f, 1}, {0.5858f, 0.7071f, 0}, {0, 0, 0}}, 3);
    for (int j = 0; j < 2; ++j) {
        // Polygons 2 and 3 end at the middle column and 4 and 5 begin there, so both pairs must
        // meet at the apex (2, 1).
        ExpectNear(Corner(2 + j, 1), {2, 1, 2.0f - j});
        ExpectNear(Corner(4 + j, 0), {2, 1, 2.0f - j});
        ExpectNear(Corner(6 + j, 1), {4, 0, 2.0f - j}, 1e-3f);
    }
}

// The same arch with y negated; its polygons also carry visibility 2 where the upper one has 3.
TEST_F(CurvatureTest, LowerArchHangsDownAndShowsItsBackSide) {
    AddArch(Answer::No, 1);
    ASSERT_EQ(cad->Scene.PolyCnt, 8);
    ExpectNear(Corner(2, 1), {2, -1, 2});
    ExpectNear(Corner(5, 3), {2, -1, 0});
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(cad->Scene.Polys[i].Visibility, 2);
}

TEST_F(CurvatureTest, DegenerateGeometryAddsNothing) {
    const struct {
        const char* name;
        D3DVECTOR p0, p1, p2, p3;
        float height;
    } cases[] = {
        {"coinciding corners", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 1},
        {"zero arch height", {0, 0, 2}, {4, 0, 2}, {4, 0, 0}, {0, 0, 0}, 0},
        {"width beyond a Single", {-3e38f, 0, 1}, {3e38f, 0, 1}, {3e38f, 0, 0}, {-3e38f, 0, 0}, 1},
    };
    for (const auto& c : cases) {
        ui.messages.clear();
        ui.answers = {Answer::Yes};
        AddCurvature(*cad, svc, c.p0, c.p1, c.p2, c.p3, 4, 2, c.height);
        EXPECT_EQ(cad->Scene.PolyCnt, 0) << c.name;
        // The question about the direction still comes first, so the failure is the second
        // message.
        ASSERT_EQ(ui.messages.size(), 2u) << c.name;
        EXPECT_EQ(ui.messages[1].text, "Failed to add the curvature!");
        EXPECT_EQ(ui.messages[1].icon, Icon::Critical);
    }
}

// Opposite faces list their corners in the same order and so wind the same way although they face
// apart. That is why they need different visibilities: 3 and 2 for bottom and top, for example.
TEST_F(PasteModulTest, CuboidFacesFollowTheTable) {
    AddCuboid(*cad, svc, {0, 0, 0}, {1, 2, 3}, 1, 1);
    ASSERT_EQ(cad->Scene.PolyCnt, 6);
    ExpectPoly(0, {{0, 0, 0}, {1, 0, 0}, {1, 0, 3}, {0, 0, 3}}, 3);  // bottom
    ExpectPoly(1, {{0, 2, 0}, {1, 2, 0}, {1, 2, 3}, {0, 2, 3}}, 2);  // top
    ExpectPoly(2, {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}}, 2);  // front
    ExpectPoly(3, {{0, 0, 3}, {1, 0, 3}, {1, 2, 3}, {0, 2, 3}}, 3);  // back
    ExpectPoly(4, {{0, 0, 0}, {0, 2, 0}, {0, 2, 3}, {0, 0, 3}}, 2);  // left
    ExpectPoly(5, {{1, 0, 0}, {1, 2, 0}, {1, 2, 3}, {1, 0, 3}}, 3);  // right
}

TEST_F(PasteModulTest, CuboidSubdividesEveryFace) {
    AddCuboid(*cad, svc, {0, 0, 0}, {1, 2, 3}, 2, 3);
    ASSERT_EQ(cad->Scene.PolyCnt, 36);
    // Six polygons per face, in face order: the left face (24-29) lies on x = 0.
    for (int i = 24; i < 30; ++i)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Corner(i, k).x, 0.0f);
    // On this face the first count divides y and the second z: 2 / 2 and 3 / 3 both give steps of
    // 1.
    ExpectPoly(24, {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}}, 2);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 36);
}

// Each side has the apex as both its third and fourth corner, which makes it a triangle. The sides
// do not go round in order: p0-p1 is followed by the opposite p2-p3.
TEST_F(PasteModulTest, PyramidSidesMeetInTheApex) {
    const D3DVECTOR p0{0, 0, 0}, p1{2, 0, 0}, p2{2, 0, 2}, p3{0, 0, 2}, apex{1, 3, 1};
    AddPyramid(*cad, svc, p0, p1, p2, p3, apex, 1, 1);
    ASSERT_EQ(cad->Scene.PolyCnt, 5);
    ExpectPoly(0, {p0, p1, p2, p3}, 3);
    ExpectPoly(1, {p0, p1, apex, apex}, 2);
    ExpectPoly(2, {p2, p3, apex, apex}, 2);
    ExpectPoly(3, {p3, p0, apex, apex}, 2);
    ExpectPoly(4, {p1, p2, apex, apex}, 2);
}

// The box is 2 wide in x and 10 deep in z. The radius is half of the x extent, 1, while z only
// sets the centre at 5.
TEST_F(PasteModulTest, CylinderRadiusFollowsOnlyTheXExtent) {
    AddCylinder(*cad, svc, {0, 0, 0}, {2, 3, 10}, 6, 2);
    ASSERT_EQ(cad->Scene.PolyCnt, 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(cad->Scene.Polys[i].Visibility, 2);
        for (int k = 0; k < 4; ++k) {
            const D3DVECTOR c = Corner(i, k);
            EXPECT_NEAR(std::hypot(c.x - 1, c.z - 5), 1, 1e-5);
        }
    }
    // Strip 0 from angle 0, divided from y = 0 to 3.
    ExpectPoly(0, {{2, 0, 5}, {1.5f, 0, 5.8660f}, {1.5f, 1.5f, 5.8660f}, {2, 1.5f, 5}}, 2);
    ExpectNear(Corner(1, 2), {1.5f, 3, 5.8660f});
    // The seam closes only up to 6.283: the last strip ends 0.000185 m short.
    EXPECT_NEAR(Corner(10, 1).z - 5, std::sin(6.283f), 1e-5);
    ExpectNear(Corner(10, 1), Corner(0, 0), 1e-3f);
}

TEST_F(PasteModulTest, BallRingsStartAtTheBottomPole) {
    const D3DVECTOR c{1, 2, 3};
    // Polygons run ring by ring, six to a ring, so 0-5 touch the bottom pole and 30-35 the top
    // one. There two corners coincide.
    ASSERT_TRUE(AddBall(*cad, svc, c, 2, 6, 6));
    ASSERT_EQ(cad->Scene.PolyCnt, 36);
    for (int m = 0; m < 6; ++m) {
        ExpectNear(Corner(m, 0), {1, 0, 3});
        ExpectNear(Corner(m, 1), {1, 0, 3});
        ExpectNear(Corner(30 + m, 2), {1, 4, 3}, 1e-3f);
        ExpectNear(Corner(30 + m, 3), {1, 4, 3}, 1e-3f);
    }
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(cad->Scene.Polys[i].Visibility, 2);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(std::sqrt(DistSq(Corner(i, k), c)), 2, 1e-4);
    }
    // Rings of equal height: ring 1 runs from y = -r + g to -r + 2g.
    EXPECT_NEAR(Corner(6, 0).y, 2 - 2 + 4.0f / 6, 1e-5);
    EXPECT_NEAR(Corner(6, 3).y, 2 - 2 + 8.0f / 6, 1e-5);
}

TEST_F(PasteModulTest, BallTopRingWithANegativeRadicandClosesAtThePole) {
    // With r = 0.5 and b = 6 the top ring's y + g lands just above r in Singles.
    const float r = 0.5f, g = 2 * r / 6, top = 5 * g - r + g;
    // Makes sure these numbers really give a negative radicand; otherwise the test would pass
    // without reaching the case. A plain square root would yield NaN, whereas the ring radius has
    // to be exactly 0.
    ASSERT_LT(r * r - top * top, 0.0f);
    ASSERT_TRUE(AddBall(*cad, svc, {0, 0, 0}, r, 6, 6));
    ASSERT_EQ(cad->Scene.PolyCnt, 36);
    for (int m = 0; m < 6; ++m) {
        EXPECT_EQ(Corner(30 + m, 2).x, 0.0f);
        EXPECT_EQ(Corner(30 + m, 3).z, 0.0f);
    }
}

// The square of 1e38 does not fit a float. Unlike the plate, the ball shows no message and reports
// the failure through its return value.
TEST_F(PasteModulTest, BallOverflowReportsFailure) {
    EXPECT_FALSE(AddBall(*cad, svc, {0, 0, 0}, 1e38f, 6, 6));
    EXPECT_EQ(cad->Scene.PolyCnt, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PasteModulTest, GeneratorsKeepExistingPolygons) {
    AddPoly(*cad, svc, {9, 9, 9}, {9, 9, 8}, {8, 9, 8}, {8, 9, 9}, true, 1);
    // Six strips of one section each are appended after the unselected polygon, which gives 7 in
    // all and 6 selected.
    AddCylinder(*cad, svc, {0, 0, 0}, {2, 1, 2}, 6, 1);
    ASSERT_EQ(cad->Scene.PolyCnt, 7);
    EXPECT_EQ(Corner(0, 0), (D3DVECTOR{9, 9, 9}));
    EXPECT_EQ(cad->Sel.Selected[0], 0);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 6);
}

}  // namespace
}  // namespace quobix::test
