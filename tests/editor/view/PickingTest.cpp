/*
 * Checks how a click becomes a polygon number or a corner reference, and how a rectangle or a
 * select-all command changes the selection. The fixture lets AddPoly register each polygon in
 * scene and selection, then overwrites its screen corners, so distances are exact without any
 * drawing. Polygons are numbered in the order of adding, and the rules for ties and early stops
 * depend on that order.
 */
#include "editor/view/Picking.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeUi;

constexpr float Px = 15;  // twips per pixel; MaxClickDiff 20 px, MinClickDiff 2 px

// Picking reads only ScreenPnts, so the polygons get their screen corners directly.
class PickingTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();

    // The world corners are the same for every polygon and play no part. The overwrite has to
    // follow AddPoly, because the new polygon's number comes from the raised PolyCnt.
    Integer AddScreenPoly(const ScreenPoly& screen, bool selected = false) {
        AddPoly(*cad, svc, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, !selected, 3);
        const auto i = static_cast<Integer>(cad->Scene.PolyCnt - 1);
        cad->View.ScreenPnts[i] = screen;
        return i;
    }
    // A square of 40 x 40 pixels with its centre at (x, y).
    Integer AddCentredAt(float x, float y, bool selected = false) {
        const float h = 20 * Px;
        return AddScreenPoly({{x - h, x - h, x + h, x + h}, {y + h, y - h, y - h, y + h}},
                             selected);
    }
};

struct ThresholdCase {
    float pixels;
    bool picked;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << c.pixels << " px";
}

class PickPolyThresholdTest : public PickingTest,
                              public ::testing::WithParamInterface<ThresholdCase> {};

// The limit is exclusive: 19 px is 285 twips and picks polygon 0, 20 px is exactly 300 and gives
// -1. The 20 px point still lies on the square's edge, so the distance to the centre counts, not a
// hit on the polygon.
TEST_P(PickPolyThresholdTest, PicksWithinMaxClickDiff) {
    AddCentredAt(6000, 4500);
    const auto x = static_cast<Long>(6000 + GetParam().pixels * Px);
    EXPECT_EQ(PickPoly(cad->Scene, cad->View, cad->Settings, x, 4500), GetParam().picked ? 0 : -1);
}

INSTANTIATE_TEST_SUITE_P(Distances, PickPolyThresholdTest,
                         ::testing::Values(ThresholdCase{0, true}, ThresholdCase{10, true},
                                           ThresholdCase{19, true}, ThresholdCase{20, false},
                                           ThresholdCase{25, false}));

// Polygon 0 is 22.5 twips away, under the 30 of MinClickDiff, so the search ends there and polygon
// 1 at distance 0 is not considered.
TEST_F(PickingTest, EarlierPolygonWithinMinClickDiffWins) {
    AddCentredAt(6000 + 1.5f * Px, 4500);
    AddCentredAt(6000, 4500);  // nearer, but later
    EXPECT_EQ(PickPoly(cad->Scene, cad->View, cad->Settings, 6000, 4500), 0);
}

// The centres are 150, 75 and 75 twips away, all beyond MinClickDiff, so the whole list is
// compared. Polygon 1 is nearer than 0, and an equal distance does not let 2 replace it.
TEST_F(PickingTest, OtherwiseTheNearestCentreWinsAndTheEarlierOnEqualDistance) {
    AddCentredAt(6000 + 10 * Px, 4500);
    AddCentredAt(6000, 4500 + 5 * Px);
    AddCentredAt(6000 - 5 * Px, 4500);
    EXPECT_EQ(PickPoly(cad->Scene, cad->View, cad->Settings, 6000, 4500), 1);
    cad->Scene.PolyCnt = 0;
    EXPECT_EQ(PickPoly(cad->Scene, cad->View, cad->Settings, 6000, 4500), -1);
}

TEST_F(PickingTest, PickPolyConsidersSelectedPolygonsToo) {
    AddCentredAt(6000, 4500, true);
    EXPECT_EQ(PickPoly(cad->Scene, cad->View, cad->Settings, 6000, 4500), 0);
}

// A PntRef is polygon, triangle, vertex. Corners 0 to 2 are the vertices of triangle 0; corner 3
// is not part of it and is named as vertex 1 of triangle 1.
TEST_F(PickingTest, PickPointNamesCornersByTriangleAndVertex) {
    AddScreenPoly({{1000, 2000, 3000, 4000}, {500, 500, 500, 500}});
    const PntRef expected[4] = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 1, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(PickPoint(cad->Scene, cad->Sel, cad->View, cad->Settings, 1000 * (k + 1) + 3 * Px,
                            500, PickFromUnselected),
                  expected[k])
            << k;
    }
    EXPECT_EQ(PickPoint(cad->Scene, cad->Sel, cad->View, cad->Settings, 1000, 500 + 20 * Px,
                        PickFromUnselected)
                  .PolyNr,
              -1);
}

TEST_F(PickingTest, PickPointOnlyLooksAtPolygonsWithTheWantedSelection) {
    AddScreenPoly({{1000, 2000, 3000, 4000}, {500, 500, 500, 500}}, true);
    EXPECT_EQ(
        PickPoint(cad->Scene, cad->Sel, cad->View, cad->Settings, 1000, 500, PickFromUnselected)
            .PolyNr,
        -1);
    EXPECT_EQ(
        PickPoint(cad->Scene, cad->Sel, cad->View, cad->Settings, 1000, 500, PickFromSelected),
        (PntRef{0, 0, 0}));
}

TEST_F(PickingTest, APointCannotBePickedTwice) {
    AddScreenPoly({{1000, 2000, 3000, 4000}, {500, 500, 500, 500}});
    // This is corner 3 at x = 4000. With it taken, the nearest other corner is 1000 twips away, so
    // the first click finds nothing; the second shows that the polygon's other corners stay
    // available.
    cad->Sel.PickPnts[0] = PntRef{0, 1, 1};
    cad->Sel.PickPntsCnt = 1;
    EXPECT_EQ(
        PickPoint(cad->Scene, cad->Sel, cad->View, cad->Settings, 4000, 500, PickFromUnselected)
            .PolyNr,
        -1);
    EXPECT_EQ(
        PickPoint(cad->Scene, cad->Sel, cad->View, cad->Settings, 3000, 500, PickFromUnselected),
        (PntRef{0, 0, 2}));
}

// Polygons 1 and 2 share the corner at (1000, 500), about 11 twips from the click, and an equal
// distance does not replace the earlier one. Polygon 0 has no corner in range.
TEST_F(PickingTest, SharedCornerIsPickedOnTheEarliestPolygon) {
    AddScreenPoly({{9000, 2000, 3000, 4000}, {900, 500, 500, 500}});
    AddScreenPoly({{1000, 2000, 3000, 4000}, {500, 500, 500, 500}});
    AddScreenPoly({{1000, 5000, 6000, 7000}, {500, 500, 500, 500}});
    EXPECT_EQ(
        PickPoint(cad->Scene, cad->Sel, cad->View, cad->Settings, 1010, 505, PickFromUnselected),
        (PntRef{1, 0, 0}));
}

TEST_F(PickingTest, ACornerBelowMinClickDiffEndsItsPolygon) {
    // Corner 0 lies 1.5 px away, corner 1 only 0.5 px: corner 1 is not looked at.
    AddScreenPoly({{6000 + 1.5f * Px, 6000 + 0.5f * Px, 9000, 9000}, {4500, 4500, 0, 0}});
    EXPECT_EQ(
        PickPoint(cad->Scene, cad->Sel, cad->View, cad->Settings, 6000, 4500, PickFromUnselected),
        (PntRef{0, 0, 0}));
    // A later polygon still wins when it is strictly closer.
    AddScreenPoly({{0, 0, 6000, 0}, {0, 0, 4500, 0}});
    // For corners MinClickDiff ends only the current polygon, while in PickPoly it ends the whole
    // search: corner 2 of the second polygon is at distance 0 and beats the 22.5 twips found
    // first.
    EXPECT_EQ(
        PickPoint(cad->Scene, cad->Sel, cad->View, cad->Settings, 6000, 4500, PickFromUnselected),
        (PntRef{1, 0, 2}));
}

TEST_F(PickingTest, SelectInRectIncludesTheBoundsInEitherOrder) {
    AddCentredAt(1000, 1000);                            // on the top left corner
    AddCentredAt(3000, 2000);                            // on the bottom right corner
    AddCentredAt(2000, 2001);                            // just below
    AddCentredAt(999, 1500);                             // just left
    const Integer sel = AddCentredAt(2000, 1500, true);  // inside, already selected
    const int updates = app.updates;

    // The corners are passed bottom right first. Each polygon is judged by its centre: 1000 and
    // 2000 on the bounds count, while 2001 and 999 are one twip outside.
    SelectInRect(cad->Scene, cad->Sel, cad->View, svc, 3000, 2000, 1000, 1000);

    EXPECT_EQ(cad->Sel.Selected[0], 1);
    EXPECT_EQ(cad->Sel.Selected[1], 1);
    EXPECT_EQ(cad->Sel.Selected[2], 0);
    EXPECT_EQ(cad->Sel.Selected[3], 0);
    EXPECT_EQ(cad->Sel.Selected[sel], 1);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 3);
    EXPECT_EQ(app.updates, updates + 1);
    EXPECT_EQ(ui.busyCalls, 2);
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(PickingTest, SelectAllSelectsEveryPolygon) {
    AddCentredAt(0, 0, true);
    AddCentredAt(0, 0);
    AddCentredAt(0, 0);
    EditSelectAll(cad->Scene, cad->Sel, svc.app);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cad->Sel.Selected[i], 1);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::Selection);
    EXPECT_GE(app.redraws, 1);
}

TEST_F(PickingTest, SelectAllWhichIsNotCompleteSkipsPolygonsWithTextureAndMaterial) {
    const std::pair<Integer, Integer> texMat[] = {{-1, -1}, {0, -1}, {-1, 0}, {2, 3}};
    for (const auto& [tex, mat] : texMat) {
        // Only the last entry starts selected. It has both a texture and a material, so the
        // command has to deselect it; in the other three one index is -1, which is enough to
        // qualify.
        const Integer i = AddCentredAt(0, 0, tex == 2);
        cad->Scene.Polys[i].TexIndex = tex;
        cad->Scene.Polys[i].MatIndex = mat;
    }
    const int redraws = app.redraws;

    EditSelectAllNotReady(cad->Scene, cad->Sel, svc.app);

    EXPECT_EQ(cad->Sel.SelPolyCnt, 3);
    EXPECT_EQ(cad->Sel.Selected[3], 0);
    EXPECT_EQ(app.redraws, redraws + 1);

    // Now all four have both indices, so nothing qualifies: the earlier selection is dropped and
    // the move target falls back to the view.
    for (int i = 0; i < 3; ++i) {
        cad->Scene.Polys[i].TexIndex = 1;
        cad->Scene.Polys[i].MatIndex = 1;
    }
    EditSelectAllNotReady(cad->Scene, cad->Sel, svc.app);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
}

}  // namespace
}  // namespace quobix
