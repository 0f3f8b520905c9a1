// Getting around the plan view: the wheel zooms about the pointer, the middle button pans
// with it, Home frames the scene from above, the keys and the position buttons zoom and
// move it, and none of it touches the perspective view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "editor/view/Drawing.h"
#include "editor/view/Moving.h"
#include "editor/view/Navigation.h"
#include "editor/view/Picking.h"
#include "support/FakeUi.h"
#include "support/RecordingCanvas.h"

namespace quobix {
namespace {

// The plan starts at 12 pixels, or 180 twips, per metre, and the canvas is 12000 x 9000 twips with
// its centre at (6000, 4500). The start position is away from the origin, so an action that
// wrongly resets PlanX or PlanZ shows up.
class PlanNavigationTest : public ::testing::Test {
  protected:
    PlanNavigationTest() {
        cad->View.PlanView = true;
        cad->View.PlanX = 3.25;
        cad->View.PlanZ = -1.5;
    }
    // The inverse of Where: from twips to the world point on the plan. Both build the projection
    // anew from the current view, so results from before and after an action can be compared.
    D3DVECTOR Under(float x, float y) const {
        return PlanPointAt(MakeProjection(cad->View, cad->Settings, canvas), x, y);
    }
    std::optional<ScreenPoint> Where(const D3DVECTOR& p) {
        return ProjectPoint(cad->View, MakeProjection(cad->View, cad->Settings, canvas), p);
    }
    void Floor(float x0, float z0, float x1, float z1) {
        AddPoly(*cad, svc, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, true, 3);
    }

    test::FakeUi ui;
    test::CountingListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    test::RecordingCanvas canvas;  // 800 x 600 pixels
    ViewControls view;
};

TEST_F(PlanNavigationTest, TheWheelZoomsAboutThePointer) {
    const struct {
        float x, y;  // twips
        int notches;
    } cases[] = {
        {6000, 4500, 1}, {1234, 8000, 1}, {11985, 15, -1}, {300, 4500, 3}, {9000, 100, -2}};
    // The cases build on each other, which is why the old scale is read each time: it goes 12, 15,
    // 18.75, 15, 29.3, 18.75. A negative count divides by 1.25 per notch.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " by " << c.notches);
        const double before = cad->View.PlanPPM;
        const D3DVECTOR under = Under(c.x, c.y);
        const int redraws = app.redraws;
        ViewWheelAt(*cad, svc, view, canvas, {c.x, c.y}, c.notches);
        EXPECT_NEAR(cad->View.PlanPPM, before * std::pow(1.25, c.notches), 1e-9);
        // The world point that was under the pointer must still be there, which needs PlanX and
        // PlanZ to shift together with the scale.
        const auto now = Where(under);
        ASSERT_TRUE(now);
        EXPECT_NEAR(now->x, c.x, 0.01);
        EXPECT_NEAR(now->y, c.y, 0.01);
        EXPECT_EQ(app.redraws, redraws + 1);
    }
    // The perspective zoom is not touched.
    EXPECT_EQ(cad->Settings.PPM, 100);
}

TEST_F(PlanNavigationTest, ZoomStaysInItsRange) {
    // 1.25 to the power 200 is far beyond the range, so the result must be the limit itself, and
    // Plus cannot pass it either.
    ViewWheelAt(*cad, svc, view, canvas, {100, 100}, 200);
    EXPECT_EQ(cad->View.PlanPPM, MaxPlanPPM);
    ViewKeyDown(*cad, app, view, ViewKey::Plus);
    EXPECT_EQ(cad->View.PlanPPM, MaxPlanPPM);
    ViewWheelAt(*cad, svc, view, canvas, {100, 100}, -400);
    EXPECT_EQ(cad->View.PlanPPM, MinPlanPPM);
    // With the pointer off the centre, zooming also recomputes the plan's position from the scale;
    // an unbounded scale could make it infinite or NaN.
    EXPECT_TRUE(std::isfinite(cad->View.PlanX) && std::isfinite(cad->View.PlanZ));
    // While the left button draws a rubber band the wheel waits.
    cad->Click.MouseIsDown = true;
    // The scale is at its minimum here, so three notches in would raise it if the wheel were not
    // ignored.
    ViewWheelAt(*cad, svc, view, canvas, {100, 100}, 3);
    EXPECT_EQ(cad->View.PlanPPM, MinPlanPPM);
}

// Keys have no pointer, so the middle of the view stays fixed. The keypad keys act like the plain
// ones: 12, 15, 18.75, 15, 12.
TEST_F(PlanNavigationTest, KeysZoomAboutTheViewsCentre) {
    const D3DVECTOR centre = Under(6000, 4500);
    for (ViewKey key : {ViewKey::Plus, ViewKey::PadPlus, ViewKey::Minus, ViewKey::PadMinus}) {
        const double before = cad->View.PlanPPM;
        ViewKeyDown(*cad, app, view, key);
        const bool in = key == ViewKey::Plus || key == ViewKey::PadPlus;
        EXPECT_NEAR(cad->View.PlanPPM, in ? before * 1.25 : before / 1.25, 1e-9);
        EXPECT_FLOAT_EQ(Under(6000, 4500).x, centre.x);
        EXPECT_FLOAT_EQ(Under(6000, 4500).z, centre.z);
    }
    EXPECT_EQ(cad->Settings.PPM, 100);
}

TEST_F(PlanNavigationTest, TheMiddleButtonDragsThePlanWithThePointer) {
    cad->View.PlanPPM = 17.5;
    const D3DVECTOR grabbed = Under(3000, 2000);
    ViewPanDown(cad->Click, view, canvas, {3000, 2000});
    for (const ScreenPoint& p :
         {ScreenPoint{3100, 2015}, ScreenPoint{2000, 7000}, ScreenPoint{11000, 50}}) {
        // The point grabbed at the press must be under the pointer after each move, so no error
        // may build up on the way. At 17.5 pixels per metre the first 100 twips are about 0.38 m.
        ViewPanMove(*cad, svc, view, canvas, {p.x, p.y});
        const auto now = Where(grabbed);
        ASSERT_TRUE(now);
        EXPECT_NEAR(now->x, p.x, 0.01);
        EXPECT_NEAR(now->y, p.y, 0.01);
    }
    ViewPanUp(view);
    EXPECT_EQ(cad->View.ViewPos.x, StartViewPos.x);
    EXPECT_EQ(cad->View.ViewPos.y, StartViewPos.y);
}

TEST_F(PlanNavigationTest, HomeFramesEveryCornerFromAbove) {
    const struct {
        const char* name;
        float x0, z0, x1, z1;
    } cases[] = {
        {"a yard", 0, 0, 40, 40},
        {"long along x", -100, 2, 300, 6},
        {"long along z", 5, -50, 6, 950},
        {"a small tile far out", 1000, 1000, 1.5f + 1000, 1001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new module drops the polygons of the case before. The plan view has to be switched on
        // again, as the fixture's constructor did it only for the first module.
        cad = std::make_unique<CadModul>();
        cad->View.PlanView = true;
        Floor(c.x0, c.z0, c.x1, c.z1);
        // This floor lies inside the first and does not widen the bounds. Averaging the corners
        // instead would put the yard's centre at 15, not 20.
        Floor(c.x0, c.z0, (c.x0 + c.x1) / 2, (c.z0 + c.z1) / 2);
        FrameScene(cad->Scene, cad->Sel, cad->View, cad->Settings, app, canvas);
        EXPECT_NEAR(cad->View.PlanX, (c.x0 + c.x1) / 2, 1e-3);
        EXPECT_NEAR(cad->View.PlanZ, (c.z0 + c.z1) / 2, 1e-3);
        float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (int i = 0; i < cad->Scene.PolyCnt; ++i) {
            for (const D3DVERTEX& v : cad->Scene.Polys[i].Vertex) {
                const auto p = Where({v.x, v.y, v.z});
                ASSERT_TRUE(p);
                minX = std::min(minX, p->x), maxX = std::max(maxX, p->x);
                minY = std::min(minY, p->y), maxY = std::max(maxY, p->y);
            }
        }
        EXPECT_GE(minX, 0);
        EXPECT_LE(maxX, canvas.width);
        EXPECT_GE(minY, 0);
        EXPECT_LE(maxY, canvas.height);
        // It fills the view on one axis up to the margin.
        const double share = std::max((maxX - minX) / canvas.width, (maxY - minY) / canvas.height);
        // The tighter axis decides: the square yard fills the height, the floor long along x the
        // width. A case must need a scale between MinPlanPPM and MaxPlanPPM, or the share would
        // miss the margin.
        EXPECT_NEAR(share, PlanFrameMargin, 0.01);
        // The perspective view stays where it was.
        EXPECT_EQ(cad->View.ViewPos.z, StartViewPos.z);
        EXPECT_EQ(cad->View.ViewRot.x, 0);
    }
}

TEST_F(PlanNavigationTest, HomeOnAnEmptySceneShowsFortyMetresAroundTheOrigin) {
    FrameScene(cad->Scene, cad->Sel, cad->View, cad->Settings, app, canvas);
    EXPECT_EQ(cad->View.PlanX, 0);
    EXPECT_EQ(cad->View.PlanZ, 0);
    // 600 pixels high: 270 of them for 20 m.
    EXPECT_NEAR(cad->View.PlanPPM, 13.5, 1e-9);
    // At 202.5 twips per metre, 20 m are 4050, so the corners lie at y = 8550 and 450 of 9000.
    // Height is the shorter side, so it is the one checked.
    for (const D3DVECTOR& corner : {D3DVECTOR{-20, 0, -20}, D3DVECTOR{20, 0, 20}}) {
        const auto p = Where(corner);
        ASSERT_TRUE(p);
        EXPECT_GT(p->y, 0);
        EXPECT_LT(p->y, canvas.height);
    }
    EXPECT_EQ(app.redraws, 1);
}

TEST_F(PlanNavigationTest, PositionButtonsOnTheViewMoveItByGridStepsAndZoom) {
    cad->Settings.GridStep = 2;
    cad->Settings.MoveDiff = 0.75f;
    const D3DVECTOR viewPos = cad->View.ViewPos;
    // The state carries over from row to row. Moves use GridStep 2 and not MoveDiff: 3.25 becomes
    // 5.25 and returns. Button 2 lowers the scale to 9.6 and button 3 restores it.
    const struct {
        int button;
        double x, z, ppm;
    } steps[] = {
        {0, 5.25, -1.5, 12}, {1, 3.25, -1.5, 12},        {4, 3.25, 0.5, 12},
        {5, 3.25, -1.5, 12}, {2, 3.25, -1.5, 12 / 1.25}, {3, 3.25, -1.5, 12},
    };
    for (const auto& s : steps) {
        MoveButtClick(*cad, svc, view, s.button);
        EXPECT_DOUBLE_EQ(cad->View.PlanX, s.x) << s.button;
        EXPECT_DOUBLE_EQ(cad->View.PlanZ, s.z) << s.button;
        EXPECT_NEAR(cad->View.PlanPPM, s.ppm, 1e-9) << s.button;
    }
    EXPECT_EQ(cad->View.ViewPos.x, viewPos.x);
    EXPECT_EQ(cad->View.ViewPos.y, viewPos.y);
    EXPECT_EQ(cad->View.ViewPos.z, viewPos.z);
    // The rotation buttons leave the plan (and the perspective view) as they are.
    for (int i = 0; i < 6; ++i)
        RotateButtClick(*cad, app, view, i);
    EXPECT_EQ(cad->View.ViewRot.x, 0);
    EXPECT_EQ(cad->View.ViewRot.y, 0);
    EXPECT_EQ(cad->View.ViewRot.z, 0);
}

TEST_F(PlanNavigationTest, LeavingThePlanShowsThePerspectiveViewAsItWas) {
    Floor(-5, -5, 5, 5);
    Floor(0, 0, 20, 3);
    cad->View.PlanView = false;
    cad->View.ViewPos = {1.5f, 3, -20};
    // Rotation and PPM differ from their start values of 0 and 100, so a plan action that reset
    // them would be caught too.
    cad->View.ViewRot = {0.3f, -0.2f, 0};
    cad->Settings.PPM = 90;
    DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, ui, canvas, view);
    const auto before = canvas.AllLines();

    cad->View.PlanView = true;
    ViewWheelAt(*cad, svc, view, canvas, {500, 700}, 2);
    ViewPanDown(cad->Click, view, canvas, {500, 700});
    ViewPanMove(*cad, svc, view, canvas, {4000, 100});
    ViewPanUp(view);
    FrameScene(cad->Scene, cad->Sel, cad->View, cad->Settings, app, canvas);
    ViewKeyDown(*cad, app, view, ViewKey::Minus);
    for (int i = 0; i < 6; ++i) {
        MoveButtClick(*cad, svc, view, i);
        RotateButtClick(*cad, app, view, i);
    }
    // Drawing the plan in between matters: whatever it leaves in the view must not show in the
    // perspective drawing that follows.
    DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, ui, canvas, view);

    cad->View.PlanView = false;
    DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, ui, canvas, view);
    const auto after = canvas.AllLines();
    // Has to stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(test::SameSegment(after[i].first, before[i].first)) << i;
    EXPECT_EQ(cad->Settings.PPM, 90);
    EXPECT_EQ(cad->View.ViewRot.x, 0.3f);
}

}  // namespace
}  // namespace quobix
