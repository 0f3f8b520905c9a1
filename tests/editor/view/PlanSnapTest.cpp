// Clicks of click actions in the plan view: a corner in reach first, else a grid point
// (or the exact point with "Snap to grid" off) collected as a position; outside the plan
// view and for actions that take no positions nothing changes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/view/ClickActions.h"
#include "editor/view/Drawing.h"
#include "editor/view/Picking.h"
#include "editor/view/PlanSnap.h"
#include "support/FakeUi.h"
#include "support/RecordingCanvas.h"

namespace quobix {
namespace {

using test::FakeUi;
using test::RecordingCanvas;

struct PlanApp : Listener {
    CadModul* cad = nullptr;
    Ui* ui = nullptr;
    Canvas* canvas = nullptr;
    ViewControls* view = nullptr;
    void UpdateMenus() override {}
    void Redraw() override {
        DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, *ui, *canvas, *view);
    }
};

// The plan view at 12 px per metre on a 800 x 600 px canvas: the world point (x, 0, z)
// lies at (6000 + 180 x, 4500 - 180 z) twips. Reach: 20 px = 300 twips = 1.67 m.
class PlanSnapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app.cad = cad.get();
        app.ui = &ui;
        app.canvas = &canvas;
        app.view = &view;
        cad->View.PlanView = true;
        cad->View.PlanPPM = 12;
        ClickActionHandler taking;
        taking.pointsUsed = 3;
        taking.acceptsPositions = true;
        taking.run = [this](const std::vector<D3DVECTOR>& p) {
            ran = p;
            return ClickActionResult::Done;
        };
        actions.Register(ClickCode::DrawFloor, taking);
        RegisterViewClickActions(actions, *cad, svc);
        Start(ClickCode::DrawFloor, 3);
    }
    void Start(Long code, Integer points) {
        cad->Click.ClickMode = ClickKind::Action;
        cad->Click.ClickAction = code;
        cad->Click.PickPntsNeeded = points;
        cad->Sel.PickPntsCnt = 0;
    }
    void ClickAt(double x, double z) {
        svc.app.Redraw();
        ViewMouseDown(*cad, svc, view, canvas,
                      {static_cast<float>(6000 + 180 * x), static_cast<float>(4500 - 180 * z)},
                      actions);
        ViewMouseUp(*cad, svc, view, canvas, {0, 0});
    }
    D3DVECTOR Collected(int n) const { return CollectedPositions(cad->Scene, cad->Sel).at(n); }
    void AddSquareAt(float x, float z) {
        AddPoly(*cad, svc, {x, 0, z}, {x, 0, z + 0.5f}, {x + 0.5f, 0, z + 0.5f}, {x + 0.5f, 0, z},
                true, 3);
    }

    FakeUi ui;
    PlanApp app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    RecordingCanvas canvas;
    ViewControls view;
    ClickActionTable actions;
    std::vector<D3DVECTOR> ran;
};

TEST(NearestGridPointTest, RoundsToTheStepAndHalfWayAwayFromZero) {
    struct Case {
        float x, z, step;
        D3DVECTOR expected;
    };
    const Case cases[] = {
        {2.3f, -1.6f, 1, {2, 0, -2}},     {0.5f, -0.5f, 1, {1, 0, -1}},  // half-way: away from zero
        {1.5f, 2.5f, 1, {2, 0, 3}},       {0.125f, -0.125f, 0.25f, {0.25f, 0, -0.25f}},
        {7.4f, 12.6f, 5, {5, 0, 15}},     {-0.2f, 0.2f, 1, {0, 0, 0}},  // no -0
        {1.3f, 2.7f, 0, {1.3f, 0, 2.7f}},                               // no step: the point itself
    };
    for (const Case& c : cases) {
        const D3DVECTOR p = NearestGridPoint({c.x, 5, c.z}, c.step);
        EXPECT_EQ(p, c.expected) << c.x << " " << c.z << " step " << c.step;
        EXPECT_FALSE(std::signbit(p.x) && p.x == 0);
    }
}

TEST_F(PlanSnapTest, AClickFarFromCornersCollectsTheNearestGridPointAtHeightZero) {
    ClickAt(2.3, -1.6);
    ASSERT_EQ(cad->Sel.PickPntsCnt, 1);
    EXPECT_EQ(cad->Sel.PickPnts[0].PolyNr, PickedPosition);
    EXPECT_EQ(cad->Sel.PickPnts[0].VertNr, 0);
    EXPECT_EQ(Collected(0), (D3DVECTOR{2, 0, -2}));
    cad->Settings.GridStep = 0.5f;
    ClickAt(5.3, -1.6);
    EXPECT_EQ(Collected(1), (D3DVECTOR{5.5f, 0, -1.5f}));
    ClickAt(-10.25, 3.75);      // half-way on both axes
    ASSERT_EQ(ran.size(), 3u);  // the action ran with the three positions
    EXPECT_EQ(ran[2], (D3DVECTOR{-10.5f, 0, 4}));
    EXPECT_EQ(ran[1], (D3DVECTOR{5.5f, 0, -1.5f}));
}

TEST_F(PlanSnapTest, WithoutSnapTheExactPointUnderTheClickIsTaken) {
    cad->View.SnapToGrid = false;
    ClickAt(2.3, -1.6);
    ASSERT_EQ(cad->Sel.PickPntsCnt, 1);
    EXPECT_NEAR(Collected(0).x, 2.3, 1e-5);
    EXPECT_EQ(Collected(0).y, 0);
    EXPECT_NEAR(Collected(0).z, -1.6, 1e-5);
}

TEST_F(PlanSnapTest, ACornerInReachComesBeforeTheNearerGridPoint) {
    AddSquareAt(3.3f, 0.2f);  // corner (3.3, 0.2), 0.36 m from the click, the grid point 0.04 m
    ClickAt(3.04, 0.0);
    ASSERT_EQ(cad->Sel.PickPntsCnt, 1);
    EXPECT_EQ(cad->Sel.PickPnts[0].PolyNr, 0);
    EXPECT_EQ(Collected(0), (D3DVECTOR{3.3f, 0, 0.2f}));
    // Out of reach (2 m away): the grid point.
    ClickAt(1.0, 0.0);
    EXPECT_EQ(cad->Sel.PickPnts[1].PolyNr, PickedPosition);
    EXPECT_EQ(Collected(1), (D3DVECTOR{1, 0, 0}));
}

TEST_F(PlanSnapTest, EquallyNearCornersGoToTheLowerPolygonIndex) {
    AddSquareAt(1.5f, 0.25f);   // polygon 0: nearest corner (1.5, 0.25)
    AddSquareAt(-0.5f, 0.25f);  // polygon 1: nearest corner (0, 0.25)
    // The click at x 0.75 lies 0.75 m from both.
    ClickAt(0.75, 0.25);
    ASSERT_EQ(cad->Sel.PickPntsCnt, 1);
    EXPECT_EQ(cad->Sel.PickPnts[0].PolyNr, 0);
}

TEST_F(PlanSnapTest, OutsideThePlanViewAClickWithoutCornerCollectsNothing) {
    cad->View.PlanView = false;
    cad->View.ViewPos = {0, 0, -5};
    ClickAt(2.3, -1.6);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
}

TEST_F(PlanSnapTest, ActionsThatTakeNoPositionsCollectNone) {
    Start(ClickCode::ConnectPolygons, 2);
    ClickAt(2.3, -1.6);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    // "Get length" takes them: two grid points 5 m apart.
    Start(ClickCode::GetLength, 2);
    ClickAt(0, 0);
    ClickAt(3, 4);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The distance between the two points is 5 meters.");
}

TEST_F(PlanSnapTest, AClickInReachOfTheFirstPointTakesItExactly) {
    cad->View.SnapToGrid = false;
    ClickAt(1.23, 4.56);
    ClickAt(6, 6);
    ClickAt(1.5, 4.3);  // 0.37 m from the first point
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[2], ran[0]);
}

TEST_F(PlanSnapTest, PositionsAreDrawnAsRedCircles) {
    ClickAt(2, 1);
    svc.app.Redraw();
    ASSERT_EQ(canvas.circles.size(), 1u);
    EXPECT_EQ(canvas.circles[0].colour, Red);
    EXPECT_FLOAT_EQ(canvas.circles[0].x, 6000 + 360);
    EXPECT_FLOAT_EQ(canvas.circles[0].y, 4500 - 180);
}

}  // namespace
}  // namespace quobix
