// A click that no projected centre is near picks the front-most polygon whose outline
// holds it; corners behind the eye count only with the part of the polygon in view.
#include <gtest/gtest.h>

#include <memory>

#include "editor/view/Drawing.h"
#include "editor/view/OutlinePicking.h"
#include "editor/view/Picking.h"
#include "support/FakeUi.h"
#include "support/RecordingCanvas.h"

namespace quobix {
namespace {

// The view at (0, 0, -5) looking along +z, the eye 5 m behind it at z = -10: a point
// (x, y, z) lies at (6000 + 7500 x / (z + 10), 4500 - 7500 y / (z + 10)) twips.
class OutlinePickingTest : public ::testing::Test {
  protected:
    OutlinePickingTest() { cad->View.ViewPos = {0, 0, -5}; }

    // A plate in the plane z from (x0, y0) to (x1, y1).
    void Wall(float z, float x0, float y0, float x1, float y1) {
        AddPoly(*cad, svc, {x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}, true, 3);
    }
    // A plate at height y from (x0, z0) to (x1, z1).
    void Floor(float y, float x0, float z0, float x1, float z1) {
        AddPoly(*cad, svc, {x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, true, 3);
    }
    // What the window does: draw, then pick where the user clicks.
    Integer Click(Long x, Long y) {
        DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, ui, canvas, controls);
        return PickPolyAt(cad->Scene, cad->View, cad->Settings, canvas, x, y);
    }
    Integer ByCentre(Long x, Long y) {
        DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, ui, canvas, controls);
        return PickPoly(cad->Scene, cad->View, cad->Settings, x, y);
    }

    test::FakeUi ui;
    test::CountingListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    test::RecordingCanvas canvas;
    ViewControls controls;
};

TEST_F(OutlinePickingTest, NearLargeFloorIsPickedWhereItIsSeen) {
    Floor(-1, -50, -9, 50, 100);  // its near edge 1 m before the eye
    // (0, -1, 0) is seen at (6000, 5250); the mean of the corners lies far below the view.
    EXPECT_EQ(Click(6000, 5250), 0);
    EXPECT_EQ(ByCentre(6000, 5250), -1);
    // Above the horizon there is no floor.
    EXPECT_EQ(Click(6000, 4000), -1);
}

TEST_F(OutlinePickingTest, AClickInTheViewSelectsTheFloorUnderIt) {
    Floor(-1, -50, -9, 50, 100);
    DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, ui, canvas, controls);
    const ClickActionTable actions;
    ViewMouseDown(*cad, svc, controls, canvas, {6000, 5250}, actions);
    ViewMouseUp(*cad, svc, controls, canvas, {6000, 5250});
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
    EXPECT_EQ(cad->Sel.Selected[0], 1);
    // Ctrl-click over it takes it out again.
    cad->Click.CtrlDown = true;
    ViewMouseDown(*cad, svc, controls, canvas, {5000, 6000}, actions);
    ViewMouseUp(*cad, svc, controls, canvas, {5000, 6000});
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
}

TEST_F(OutlinePickingTest, CornersBehindTheEyeCountWithThePartInView) {
    Floor(-1, -50, -40, 50, 100);  // two corners behind the eye
    EXPECT_EQ(Click(6000, 5250), 0);
    EXPECT_EQ(Click(11000, 8900), 0);
    EXPECT_EQ(Click(6000, 4400), -1);
}

TEST_F(OutlinePickingTest, APolygonWhollyBehindTheEyeIsNeverPicked) {
    // Mirrored through the eye it would cover the middle of the view.
    Wall(-15, -20, -20, 30, 30);
    EXPECT_EQ(Click(6000, 4500), -1);
    EXPECT_EQ(Click(3000, 2000), -1);
}

TEST_F(OutlinePickingTest, FrontMostOutlineWinsWhateverTheTableOrder) {
    const struct {
        const char* name;
        float first, second;
        Integer front;
    } cases[] = {
        {"far one first", 10, 0, 1},
        {"near one first", 0, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cad = std::make_unique<CadModul>();
        cad->View.ViewPos = {0, 0, -5};
        // Both cover the middle of the view; their centres lie far up and to the right.
        Wall(c.first, -10, -10, 60, 60);
        Wall(c.second, -10, -10, 60, 60);
        EXPECT_EQ(ByCentre(6000, 4500), -1);
        EXPECT_EQ(Click(6000, 4500), c.front);
    }
}

TEST_F(OutlinePickingTest, TheCentreRuleStaysFirst) {
    Wall(0, -10, -10, 60, 60);
    // A small plate far behind the wall, its centre seen 100 twips from the click.
    Wall(20, -0.1f, -0.1f, 0.1f, 0.1f);
    const Long x = 6000 + 100;
    ASSERT_EQ(ByCentre(x, 4500), 1);
    EXPECT_EQ(Click(x, 4500), 1);
}

TEST_F(OutlinePickingTest, ATurnedViewPicksThePolygonAtTheProjectedPoint) {
    Floor(0, -30, -30, 30, 10);
    Wall(10, -30, 0, 30, 5);  // at the floor's far edge
    cad->View.ViewPos = {0, 25, -30};
    cad->View.ViewRot = {0.5f, -0.3f, 0.15f};
    cad->Settings.PPM = 50;
    DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, ui, canvas, controls);
    const Projection proj = MakeProjection(cad->View, cad->Settings, canvas);
    const struct {
        D3DVECTOR seen;
        Integer polygon;
    } cases[] = {{{2, 0, 1}, 0},      {{-5, 0, -3}, 0}, {{1, 3, 10}, 1},      {{-8, 1, 10}, 1},
                 {{2, 5.3f, 10}, -1}, {{31, 0, 2}, -1}, {{-30.5f, 0, -3}, -1}};
    for (const auto& c : cases) {
        const auto at = ProjectPoint(cad->View, proj, c.seen);
        ASSERT_TRUE(at);
        ASSERT_TRUE(at->x > 0 && at->x < canvas.width && at->y > 0 && at->y < canvas.height)
            << at->x << " " << at->y << " for " << c.seen.x << " " << c.seen.y << " " << c.seen.z;
        EXPECT_EQ(
            PickPolyUnder(cad->Scene, cad->View, proj, std::lround(at->x), std::lround(at->y)),
            c.polygon)
            << c.seen.x << " " << c.seen.y << " " << c.seen.z;
    }
}

}  // namespace
}  // namespace quobix

namespace quobix {
namespace {

// The plan view at 40 px per metre around the origin: (x, z) lies at (6000 + 600 x,
// 4500 - 600 z) twips; the ray under a click comes straight down.
class PlanOutlinePickingTest : public ::testing::Test {
  protected:
    PlanOutlinePickingTest() {
        cad->View.PlanView = true;
        cad->View.PlanPPM = 40;
        // The perspective view looks elsewhere: it must not matter.
        cad->View.ViewPos = {0, 0, 50};
        cad->View.ViewRot = {0, 3.1f, 0};
    }
    void Floor(float y, float x0, float z0, float x1, float z1) {
        AddPoly(*cad, svc, {x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, true, 3);
    }
    Integer Click(double x, double z) {
        DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, ui, canvas, controls);
        return PickPolyAt(cad->Scene, cad->View, cad->Settings, canvas,
                          static_cast<Long>(6000 + 600 * x), static_cast<Long>(4500 - 600 * z));
    }

    test::FakeUi ui;
    test::CountingListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    test::RecordingCanvas canvas;
    ViewControls controls;
};

TEST_F(PlanOutlinePickingTest, TheTopMostPolygonUnderTheClickIsPicked) {
    for (const bool highFirst : {false, true}) {
        SCOPED_TRACE(highFirst ? "the top one first in the table" : "the top one last");
        cad = std::make_unique<CadModul>();
        cad->View.PlanView = true;
        cad->View.PlanPPM = 40;
        const Integer ground = highFirst ? 2 : 0, shelf = 1, top = highFirst ? 0 : 2;
        if (highFirst) Floor(2, 0, 0, 8, 8);
        if (!highFirst) Floor(0, -10, -10, 10, 10);
        Floor(1, 0, 0, 8, 8);  // under the top plate
        if (!highFirst) Floor(2, 0, 0, 8, 8);
        if (highFirst) Floor(0, -10, -10, 10, 10);
        // A wall stands edge on from above: the floor beside and under it is taken.
        AddPoly(*cad, svc, {-5, 0, -2}, {-5, 3, -2}, {-5, 3, 2}, {-5, 0, 2}, true, 3);
        EXPECT_EQ(Click(1, 1.5), top);
        EXPECT_EQ(Click(7.5, 7.5), top);
        EXPECT_EQ(Click(-1, -1), ground);
        EXPECT_EQ(Click(-5, 1), ground);
        EXPECT_EQ(Click(9, -9), ground);
        EXPECT_EQ(Click(12, 0), -1);
        // Off the centres the shelf is never seen under the top plate.
        for (const double at : {0.5, 2.5, 6.0})
            EXPECT_NE(Click(at, 8 - at), shelf) << at;
    }
}

}  // namespace
}  // namespace quobix
