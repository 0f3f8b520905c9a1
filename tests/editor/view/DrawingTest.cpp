/*
 * The view's drawing code is run on a canvas that records its calls, and the lines and circles it
 * receives are compared with positions worked out independently from the start view. The edit
 * model shows edges, diagonals, markers on selected polygons, lights and axes; the polygon model
 * shows edges alone, and both leave the projected corners in ScreenPnts. Unselected polygons are
 * drawn before selected ones, and lines of one colour in a row reach the canvas in one call.
 * Corners that cannot be projected drop only the lines that use them.
 */
#include "editor/view/Drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>

#include "support/FakeUi.h"
#include "support/RecordingCanvas.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeUi;
using test::RecordingCanvas;
using test::SameSegment;

// The canvas is 12000 x 9000 twips (centre 6000, 4500) at 15 twips per pixel; with the
// start view (eye at (0, 2, -5), ViewDist 5, PPM 100) a point (x, y, z) lands at
// 6000 + x * 7500 / (z + 10), 4500 - (y - 2) * 7500 / (z + 10).
ScreenPoint Expected(double x, double y, double z) {
    // For the origin the factor is 7500 / 10 = 750 twips per unit, so it lands at x = 6000 and y =
    // 4500 + 2 * 750 = 6000. At z = -10 the divisor is zero, so use this only for points in front
    // of the eye.
    const double f = 7500 / (z + 10);
    return {static_cast<float>(6000 + x * f), static_cast<float>(4500 - (y - 2) * f)};
}

Segment Seg(ScreenPoint a, ScreenPoint b) {
    return {a.x, a.y, b.x, b.y};
}

// Lines must match in order and direction, not just as a set. The 0.01 twip allows for float
// rounding.
void ExpectSegments(const std::vector<Segment>& actual, const std::vector<Segment>& expected) {
    // Leaves this helper before the loop could read past the shorter list; the calling test goes
    // on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t n = 0; n < actual.size(); ++n) {
        EXPECT_NEAR(actual[n].x1, expected[n].x1, 0.01) << "segment " << n;
        EXPECT_NEAR(actual[n].y1, expected[n].y1, 0.01) << "segment " << n;
        EXPECT_NEAR(actual[n].x2, expected[n].x2, 0.01) << "segment " << n;
        EXPECT_NEAR(actual[n].y2, expected[n].y2, 0.01) << "segment " << n;
    }
}

class DrawingTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    RecordingCanvas canvas;
    ViewControls view;

    // A unit square in the plane z = 0 with its lower left corner at (x, y), corners
    // c0 (x, y), c1 (x, y+1), c2 (x+1, y+1), c3 (x+1, y): its front faces the eye.
    Integer AddSquare(float x, float y, bool selected = false, Long visibility = 3) {
        // AddPoly's flag is the opposite of selected, so it is negated here.
        AddPoly(*cad, svc, {x, y, 0}, {x, y + 1, 0}, {x + 1, y + 1, 0}, {x + 1, y, 0}, !selected,
                visibility);
        return static_cast<Integer>(cad->Scene.PolyCnt - 1);
    }
    // Screen positions of the corners of a square added by AddSquare.
    static std::array<ScreenPoint, 4> SquareCorners(float x, float y) {
        return {Expected(x, y, 0), Expected(x, y + 1, 0), Expected(x + 1, y + 1, 0),
                Expected(x + 1, y, 0)};
    }
    // The order is the drawing order: the edges from corner 0 round to corner 0 again, then the
    // diagonal from 0 to 2. The diagonal belongs to the edit model only.
    static std::vector<Segment> SquareLines(float x, float y, bool diagonal) {
        const auto c = SquareCorners(x, y);
        std::vector<Segment> lines{Seg(c[0], c[1]), Seg(c[1], c[2]), Seg(c[2], c[3]),
                                   Seg(c[3], c[0])};
        if (diagonal) lines.push_back(Seg(c[0], c[2]));
        return lines;
    }
    // Three lines of 10 units from the origin along x, y and z, in the order they are drawn.
    static std::vector<Segment> AxisLines() {
        const ScreenPoint o = Expected(0, 0, 0);
        return {Seg(o, Expected(10, 0, 0)), Seg(o, Expected(0, 10, 0)), Seg(o, Expected(0, 0, 10))};
    }
};

TEST_F(DrawingTest, EmptySceneInTheEditModelShowsOnlyTheAxes) {
    DrawEditModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);

    ASSERT_EQ(canvas.batches.size(), 1u);
    EXPECT_EQ(canvas.batches[0].colour, Black);
    ExpectSegments(canvas.batches[0].lines, AxisLines());
    // The origin lies PPM pixels straight below the centre of the view.
    EXPECT_FLOAT_EQ(canvas.batches[0].lines[0].x1, 6000);
    // The eye is 2 units above the origin at distance 10, which gives 100 pixels of 15 twips: y =
    // 4500 + 1500 = 6000.
    EXPECT_FLOAT_EQ(canvas.batches[0].lines[0].y1, 4500 + 100 * 15);
    EXPECT_TRUE(canvas.circles.empty());
    EXPECT_EQ(canvas.clears, 1);
}

TEST_F(DrawingTest, PolygonModelDrawsEdgesOnlyAndFillsScreenPnts) {
    AddSquare(0, 0);
    DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);

    ASSERT_EQ(canvas.batches.size(), 1u);
    EXPECT_EQ(canvas.batches[0].colour, Blue);
    ExpectSegments(canvas.batches[0].lines, SquareLines(0, 0, false));
    const auto c = SquareCorners(0, 0);
    // Drawing also stores where each corner landed, in twips and by corner number, so the array
    // holds four entries per polygon and not six.
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(cad->View.ScreenPnts[0].x[k], c[k].x);
        EXPECT_FLOAT_EQ(cad->View.ScreenPnts[0].y[k], c[k].y);
    }
}

TEST_F(DrawingTest, CountersBusyCursorAndSceneCentre) {
    AddSquare(0, 0, true);
    AddSquare(4, 2);
    cad->Scene.LightCnt = 1;
    cad->Scene.Lights[0].dltType = shared::D3DLIGHT_DIRECTIONAL;
    // The centre must start out invalid, as the draw computes it only then.
    ASSERT_FALSE(cad->View.SceneCentreValid);

    DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);

    EXPECT_EQ(view.PolyCount, "2");
    EXPECT_EQ(view.SelPolyCount, "1");
    EXPECT_EQ(view.LightCount, "1");
    EXPECT_EQ(ui.busyDepth, 0);
    // One call to turn the busy cursor on and one to turn it off, which is why the depth is back
    // at 0.
    EXPECT_EQ(ui.busyCalls, 2);
    EXPECT_TRUE(cad->View.SceneCentreValid);
    // The squares together span x from 0 to 5 and y from 0 to 3 in the plane z = 0, so the middle
    // is (2.5, 1.5, 0).
    EXPECT_EQ(cad->View.SceneCentre, (D3DVECTOR{2.5f, 1.5f, 0}));

    // A valid centre is kept: the view turns about it even after the scene changed.
    cad->View.SceneCentre = {1, 1, 1};
    DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);
    EXPECT_EQ(cad->View.SceneCentre, (D3DVECTOR{1, 1, 1}));
}

// One corner behind the eye: exactly its two edges go, and the diagonal for corner 0 or 2.
class CornerBehindTest : public DrawingTest, public ::testing::WithParamInterface<int> {};

TEST_P(CornerBehindTest, RemovesExactlyTheEdgesOfThatCorner) {
    const int behind = GetParam();
    AddSquare(0, 0);
    // With z = -20 the divisor z + 10 is -10, behind the eye. Corner 3 is vertex 4 in the array;
    // corners 0 to 2 have their own number in the first triangle.
    cad->Scene.Polys[0].Vertex[behind == 3 ? 4 : behind].z = -20;
    // Corners 0 and 2 belong to both triangles, so their second copies, vertices 5 and 3, have to
    // move as well.
    if (behind == 0) cad->Scene.Polys[0].Vertex[5].z = -20;
    if (behind == 2) cad->Scene.Polys[0].Vertex[3].z = -20;
    // Marker values that no projection here gives; finding them again after the draw shows that
    // the entry of a hidden corner is not written.
    cad->View.ScreenPnts[0].x[behind] = 1234;
    cad->View.ScreenPnts[0].y[behind] = 5678;
    // Makes the draw keep the centre it has instead of taking one from the displaced corner.
    cad->View.SceneCentreValid = true;

    DrawEditModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);

    const auto c = SquareCorners(0, 0);
    std::vector<Segment> expected;
    for (int k = 0; k < 4; ++k) {
        const int next = (k + 1) % 4;
        // With corner 1 behind, for example, the edges 0-1 and 1-2 go and 2-3 and 3-0 stay.
        if (k != behind && next != behind) expected.push_back(Seg(c[k], c[next]));
    }
    // The diagonal joins corners 0 and 2, so it survives only when 1 or 3 is the hidden one.
    if (behind == 1 || behind == 3) expected.push_back(Seg(c[0], c[2]));
    ExpectSegments(canvas.LinesOf(Blue), expected);
    EXPECT_FLOAT_EQ(cad->View.ScreenPnts[0].x[behind], 1234);
    EXPECT_FLOAT_EQ(cad->View.ScreenPnts[0].y[behind], 5678);
}

INSTANTIATE_TEST_SUITE_P(Corners, CornerBehindTest, ::testing::Values(0, 1, 2, 3));

TEST_F(DrawingTest, PolygonBehindTheEyeDrawsNothingAndKeepsScreenPnts) {
    // Two corners are behind the eye and two lie at z = -10, exactly level with it, where the
    // divisor is zero. Both kinds must count as not visible.
    AddPoly(*cad, svc, {0, 0, -12}, {0, 1, -12}, {1, 1, -10}, {1, 0, -10}, true, 3);
    cad->View.ScreenPnts[0] = ScreenPoly{{1, 2, 3, 4}, {5, 6, 7, 8}};

    DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);
    // No batch at all: the canvas is not called with an empty list of lines.
    EXPECT_TRUE(canvas.batches.empty());

    DrawEditModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);
    // The polygon model added no batch to this canvas, so the one found now comes from the edit
    // model and holds the axes.
    ASSERT_EQ(canvas.batches.size(), 1u);
    EXPECT_EQ(canvas.batches[0].colour, Black);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(cad->View.ScreenPnts[0].x[k], k + 1);
        EXPECT_EQ(cad->View.ScreenPnts[0].y[k], k + 5);
    }
}

struct MarkerCase {
    Long visibility;
    float fromZ, toZ;  // marker ends relative to the centroid along z; the normal is -z
};

// GoogleTest finds this by the parameter's type and prints it in place of the raw bytes when a
// case fails.
void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << "visibility " << c.visibility;
}

class MarkerTest : public DrawingTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerTest, PointsToTheVisibleSide) {
    const MarkerCase mc = GetParam();
    // Selected, because only selected polygons get markers.
    AddSquare(0, 0, true, mc.visibility);
    cad->View.SceneCentreValid = true;

    DrawEditModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);

    // Centroids of the triangles c0 c1 c2 and c2 c3 c0.
    const double centroid[2][2] = {{1.0 / 3, 2.0 / 3}, {2.0 / 3, 1.0 / 3}};
    std::vector<Segment> expected;
    for (const auto& cxy : centroid) {
        const ScreenPoint a = Expected(cxy[0], cxy[1], mc.fromZ);
        const ScreenPoint b = Expected(cxy[0], cxy[1], mc.toZ);
        // Rounded like the drawn markers, which end on whole twips; the comparison still allows
        // one twip, as a value near a half may go either way.
        expected.push_back({std::round(a.x), std::round(a.y), std::round(b.x), std::round(b.y)});
    }
    const auto green = canvas.LinesOf(Green);
    ASSERT_EQ(green.size(), 2u);
    for (int t = 0; t < 2; ++t) {
        // Whole twips, within one twip of the exact projection.
        EXPECT_EQ(green[t].x1, std::round(green[t].x1));
        EXPECT_EQ(green[t].y2, std::round(green[t].y2));
        EXPECT_NEAR(green[t].x1, expected[t].x1, 1);
        EXPECT_NEAR(green[t].y1, expected[t].y1, 1);
        EXPECT_NEAR(green[t].x2, expected[t].x2, 1);
        EXPECT_NEAR(green[t].y2, expected[t].y2, 1);
    }
    // The markers do not replace the outline: all four edges and the diagonal are still drawn, in
    // red for a selected polygon.
    ExpectSegments(canvas.LinesOf(Red), SquareLines(0, 0, true));
}

// The eye is on the negative z side. Visibility 3 gives a marker from the centroid towards the
// eye, 2 one away from it, and 1 a line through the polygon to both sides.
INSTANTIATE_TEST_SUITE_P(Visibilities, MarkerTest,
                         ::testing::Values(MarkerCase{3, 0, -1}, MarkerCase{2, 0, 1},
                                           MarkerCase{1, -1, 1}));

TEST_F(DrawingTest, UnselectedPolygonsHaveNoMarkers) {
    AddSquare(0, 0);
    DrawEditModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);
    EXPECT_TRUE(canvas.LinesOf(Green).empty());
    ExpectSegments(canvas.LinesOf(Blue), SquareLines(0, 0, true));
}

TEST_F(DrawingTest, OnlyPositionedLightsAreDrawnWithAWidePen) {
    cad->Scene.LightCnt = 2;
    cad->Scene.Lights[0].dltType = shared::D3DLIGHT_DIRECTIONAL;
    // The directional light gets a position of its own, away from the origin, so a circle drawn
    // for it by mistake could not pass for the point light's.
    cad->Scene.Lights[0].dvPosition = {3, 0, 0};
    cad->Scene.Lights[1].dltType = shared::D3DLIGHT_POINT;
    cad->Scene.Lights[1].dvPosition = {0, 0, 0};

    DrawEditModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);

    ASSERT_EQ(canvas.circles.size(), 1u);
    const auto& circle = canvas.circles[0];
    EXPECT_EQ(circle.colour, Orange);
    EXPECT_EQ(circle.radius, 100);
    EXPECT_EQ(circle.penWidth, 5);
    // Where the axes meet.
    ASSERT_FALSE(canvas.LinesOf(Black).empty());
    EXPECT_FLOAT_EQ(circle.x, canvas.LinesOf(Black)[0].x1);
    EXPECT_FLOAT_EQ(circle.y, canvas.LinesOf(Black)[0].y1);
    // The pen is widened to 5 for the light and put back to 1 afterwards, or later lines would
    // come out wide.
    EXPECT_EQ(canvas.penWidthCalls, (std::vector<int>{5, 1}));
    EXPECT_EQ(canvas.penWidth, 1);
}

TEST_F(DrawingTest, LightsAreNotPartOfThePolygonModel) {
    cad->Scene.LightCnt = 1;
    cad->Scene.Lights[0].dltType = shared::D3DLIGHT_SPOT;
    DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);
    EXPECT_TRUE(canvas.circles.empty());
    EXPECT_TRUE(canvas.batches.empty());
}

// The selected square has the lower index but is drawn last, so its red lines lie on top where it
// shares edges with others.
TEST_F(DrawingTest, SelectedPolygonsAreDrawnInASecondPassInRed) {
    AddSquare(0, 0, true);
    AddSquare(3, 0);

    DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);

    ASSERT_EQ(canvas.batches.size(), 2u);
    EXPECT_EQ(canvas.batches[0].colour, Blue);
    ExpectSegments(canvas.batches[0].lines, SquareLines(3, 0, false));
    EXPECT_EQ(canvas.batches[1].colour, Red);
    ExpectSegments(canvas.batches[1].lines, SquareLines(0, 0, false));
}

// The batches, read one line after the other, are the lines a line-by-line drawer
// would draw: same lines, same order, same colour; each pass is one call per colour run.
TEST_F(DrawingTest, BatchesKeepTheLineByLineOrder) {
    // Selected and unselected squares alternate, so drawing in index order would give a different
    // sequence from the two passes.
    AddSquare(0, 0);
    AddSquare(2, 0, true);
    AddSquare(4, 0);
    AddSquare(6, 0, true);
    cad->View.SceneCentreValid = true;

    DrawEditModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);

    std::vector<std::pair<Segment, Colour>> expected;
    // Appends lines with their colour to the sequence expected from the canvas.
    auto add = [&](const std::vector<Segment>& lines, Colour colour) {
        for (const auto& s : lines)
            expected.emplace_back(s, colour);
    };
    add(SquareLines(0, 0, true), Blue);
    add(SquareLines(4, 0, true), Blue);
    // In the second pass each selected polygon is finished before the next: first its red lines,
    // then its two green markers.
    for (float x : {2.0f, 6.0f}) {
        add(SquareLines(x, 0, true), Red);
        std::vector<Segment> markers;
        for (const auto& cxy : {std::pair{1.0 / 3, 2.0 / 3}, std::pair{2.0 / 3, 1.0 / 3}}) {
            const ScreenPoint a = Expected(x + cxy.first, cxy.second, 0);
            const ScreenPoint b = Expected(x + cxy.first, cxy.second, -1);
            markers.push_back({std::round(a.x), std::round(a.y), std::round(b.x), std::round(b.y)});
        }
        add(markers, Green);
    }
    add(AxisLines(), Black);

    const auto actual = canvas.AllLines();
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t n = 0; n < actual.size(); ++n) {
        EXPECT_EQ(actual[n].second, expected[n].second) << "line " << n;
        // One twip instead of 0.01, because the list contains markers rounded to whole twips.
        EXPECT_NEAR(actual[n].first.x1, expected[n].first.x1, 1) << "line " << n;
        EXPECT_NEAR(actual[n].first.y1, expected[n].first.y1, 1) << "line " << n;
        EXPECT_NEAR(actual[n].first.x2, expected[n].first.x2, 1) << "line " << n;
        EXPECT_NEAR(actual[n].first.y2, expected[n].first.y2, 1) << "line " << n;
    }
    // blue pass; red, green, red, green; axes
    ASSERT_EQ(canvas.batches.size(), 6u);
    // Both unselected squares share the first call, with five lines each: four edges and a
    // diagonal.
    EXPECT_EQ(canvas.batches[0].lines.size(), 10u);
}

TEST_F(DrawingTest, PickedPointsAreRedCirclesAtTheirCorners) {
    AddSquare(0, 0);
    // Corner 0 of polygon 1 is behind the eye, so the pick that refers to it has no place on the
    // screen.
    AddPoly(*cad, svc, {0, 0, -20}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, true, 3);
    cad->Sel.PickPnts[0] = PntRef{0, 1, 1};   // corner 3
    cad->Sel.PickPnts[1] = PntRef{0, 0, 1};   // corner 1
    cad->Sel.PickPnts[2] = PntRef{1, 0, 0};   // behind the eye: left out
    cad->Sel.PickPnts[3] = PntRef{7, 0, 0};   // no such polygon
    cad->Sel.PickPnts[4] = PntRef{0, 0, -3};  // no such corner
    cad->Sel.PickPntsCnt = 5;

    DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);

    const auto c = SquareCorners(0, 0);
    // Of five picks only the first two can be drawn, and they keep the order of the list: corner
    // 3, then corner 1.
    ASSERT_EQ(canvas.circles.size(), 2u);
    for (int n = 0; n < 2; ++n) {
        const ScreenPoint at = n == 0 ? c[3] : c[1];
        EXPECT_FLOAT_EQ(canvas.circles[n].x, at.x);
        EXPECT_FLOAT_EQ(canvas.circles[n].y, at.y);
        EXPECT_EQ(canvas.circles[n].radius, 100);
        EXPECT_EQ(canvas.circles[n].colour, Red);
    }
}

// A corner whose projection overflows or is not a number is skipped like a corner
// behind the eye; the rest of the picture is drawn.
class BadCornerTest : public DrawingTest, public ::testing::WithParamInterface<float> {};

TEST_P(BadCornerTest, SkipsOnlyItsOwnLines) {
    AddSquare(0, 0, true);
    cad->Scene.Polys[0].Vertex[4].x = GetParam();  // corner 3
    // Keeps the draw from working out a centre from the bad coordinate.
    cad->View.SceneCentreValid = true;

    DrawEditModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);

    const auto c = SquareCorners(0, 0);
    // The edges 2-3 and 3-0 are missing; the diagonal does not touch corner 3 and stays.
    ExpectSegments(canvas.LinesOf(Red), {Seg(c[0], c[1]), Seg(c[1], c[2]), Seg(c[0], c[2])});
    // Covers the markers as well: the centroid of the second triangle includes the bad corner, so
    // its marker must not reach the canvas with such a value.
    for (const auto& [s, colour] : canvas.AllLines()) {
        EXPECT_TRUE(std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) &&
                    std::isfinite(s.y2));
    }
}

// 3e38 still fits a float, but times 750 twips per unit it is far beyond the largest float of
// about 3.4e38, so the overflow arises only in the projection. Infinity and NaN are bad from the
// start.
INSTANTIATE_TEST_SUITE_P(Values, BadCornerTest,
                         ::testing::Values(3e38f, -3e38f, std::numeric_limits<float>::infinity(),
                                           std::numeric_limits<float>::quiet_NaN()));

// 32767 is the largest signed 16-bit value. Only the number of lines is checked, not their places:
// five for the square and three axes.
TEST_F(DrawingTest, LargestZoomAndViewDistanceStillDraw) {
    cad->Settings.PPM = 32767;
    cad->View.ViewDist = 32767;
    AddSquare(0, 0);
    DrawEditModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);
    EXPECT_EQ(canvas.LinesOf(Blue).size(), 5u);
    EXPECT_EQ(canvas.LinesOf(Black).size(), 3u);
}

TEST_F(DrawingTest, DrawsWithTheCopyPenAndKeepsARubberBandPen) {
    AddSquare(0, 0);
    // Stands for a rubber band in progress: the draw has to switch the invert pen off for its own
    // lines and switch it on again at the end.
    canvas.invert = true;
    DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.ui, canvas, view);
    ASSERT_EQ(canvas.batches.size(), 1u);
    EXPECT_FALSE(canvas.batches[0].invert);
    EXPECT_TRUE(canvas.invert);
}

}  // namespace
}  // namespace quobix
