// Moving by whole grid steps in the plan view: the position buttons on the selection and
// on picked points, and dragging the selection with the left button, live and as one
// undo step; a press elsewhere stays the rubber band.
#include "editor/view/PlanDrag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "editor/scene/Geometry.h"
#include "editor/scene/UndoHistory.h"
#include "editor/view/Drawing.h"
#include "editor/view/Moving.h"
#include "editor/view/Picking.h"
#include "support/FakeUi.h"
#include "support/RecordingCanvas.h"
#include "support/SceneBytes.h"

namespace quobix {
namespace {

// The plan at 12 px per metre around the origin on 800 x 600 pixels: the world point
// (x, z) lies at (6000 + 180 x, 4500 - 180 z) twips. Tiles 0 (selected) at 0 ... 2,
// 1 (unselected) at 5 ... 7, 2 (selected) at -4 ... -3.
class PlanDragTest : public ::testing::Test {
  protected:
    PlanDragTest() { Build(); }
    void Build() {
        cad = std::make_unique<CadModul>();
        view = ViewControls{};
        cad->View.PlanView = true;
        Tile(0, 0, 2, false);
        Tile(5, 5, 7, true);
        Tile(-4, -4, -3, false);
        cad->Sel.MoveTarget = cad->Sel.RotTarget = ButtonTarget::Selection;
        Draw();
    }
    void Tile(float x0, float z0, float x1, bool keepUnselected) {
        const float z1 = z0 + (x1 - x0);
        AddPoly(*cad, svc, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, keepUnselected, 3);
    }
    void Draw() {
        DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, ui, canvas, view);
    }
    static float X(double x) { return static_cast<float>(6000 + 180 * x); }
    static float Y(double z) { return static_cast<float>(4500 - 180 * z); }
    void Down(double x, double z) { ViewMouseDown(*cad, svc, view, canvas, {X(x), Y(z)}, actions); }
    void Move(double x, double z) { PlanDragMove(*cad, svc, view, canvas, X(x), Y(z)); }
    void Up(double x, double z) { ViewMouseUp(*cad, svc, view, canvas, {X(x), Y(z)}); }
    D3DVECTOR Corner0(Integer poly) const { return CornerPos(cad->Scene, poly, 0); }
    void ExpectAt(Integer poly, float x, float z) const {
        EXPECT_FLOAT_EQ(Corner0(poly).x, x) << poly;
        EXPECT_FLOAT_EQ(Corner0(poly).z, z) << poly;
        EXPECT_EQ(Corner0(poly).y, 0) << poly;
    }

    test::FakeUi ui;
    test::CountingListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    test::RecordingCanvas canvas;
    ViewControls view;
    const ClickActionTable actions;
};

TEST_F(PlanDragTest, TheButtonsMoveTheSelectionAndPickedPointsByTheGridStep) {
    cad->Settings.GridStep = 2;
    cad->Settings.MoveDiff = 0.25f;
    const struct {
        const char* name;
        bool plan, snap;
        float step;
    } cases[] = {
        {"plan, snapping", true, true, 2},
        {"plan, no snapping", true, false, 0.25f},
        {"perspective", false, true, 0.25f},
    };
    float x = 0, y = 0, z = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cad->View.PlanView = c.plan;
        cad->View.SnapToGrid = c.snap;
        MoveButtClick(*cad, svc, view, 0);  // x +
        MoveButtClick(*cad, svc, view, 5);  // z -
        MoveButtClick(*cad, svc, view, 2);  // y +
        x += c.step, z -= c.step, y += c.step;
        EXPECT_FLOAT_EQ(Corner0(0).x, x);
        EXPECT_FLOAT_EQ(Corner0(0).y, y);
        EXPECT_FLOAT_EQ(Corner0(0).z, z);
        EXPECT_FLOAT_EQ(Corner0(2).x, -4 + x);
        ExpectAt(1, 5, 5);
    }

    // A picked corner of the unselected tile, with every vertex on it.
    DeselectAll(cad->Scene, cad->Sel);
    cad->View.PlanView = true;
    cad->View.SnapToGrid = true;
    cad->Sel.PickPnts[0] = PntRef{1, 0, 0};
    cad->Sel.PickPntsCnt = 1;
    cad->Sel.MoveTarget = ButtonTarget::Points;
    cad->Sel.NearPntsCnt = 0;
    MoveButtClick(*cad, svc, view, 1);  // x -
    ExpectAt(1, 3, 5);
    EXPECT_FLOAT_EQ(cad->Scene.Polys[1].Vertex[5].x, 3);  // the same corner in the other triangle
    EXPECT_FLOAT_EQ(CornerPos(cad->Scene, 1, 2).x, 7);
}

TEST_F(PlanDragTest, DraggingASelectedPolygonMovesTheSelectionLiveByWholeGridSteps) {
    const struct {
        const char* name;
        bool snap;
        float step;
        struct {
            double x, z;           // the pointer, metres
            float movedX, movedZ;  // the selection's offset then
        } path[4];
    } cases[] = {
        {"1 m steps", true, 1, {{1.4, 1}, {2.6, 1}, {3.2, -0.7}, {0.2, 1.1}}},
        {"0.25 m steps", true, 0.25, {{1.1, 1}, {1.2, 1.3}, {2.5, 2.4}, {-1.1, -0.9}}},
        {"exact", false, 1, {{1.4, 1}, {2.6, 1}, {3.2, -0.7}, {0.2, 1.1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        cad->View.SnapToGrid = c.snap;
        cad->Settings.GridStep = c.step;
        Down(1, 1);  // the centre of tile 0
        ASSERT_TRUE(view.Dragging);
        EXPECT_FALSE(canvas.InvertPen());  // no rubber band
        for (const auto& p : c.path) {
            Move(p.x, p.z);
            double dx = p.x - 1, dz = p.z - 1;
            if (c.snap)
                dx = std::round(dx / c.step) * c.step, dz = std::round(dz / c.step) * c.step;
            ExpectAt(0, static_cast<float>(dx), static_cast<float>(dz));
            ExpectAt(2, static_cast<float>(-4 + dx), static_cast<float>(-4 + dz));
            ExpectAt(1, 5, 5);
            EXPECT_FLOAT_EQ(cad->Scene.MovedBy.x, static_cast<float>(dx));
        }
        Up(c.path[3].x, c.path[3].z);
        EXPECT_FALSE(view.Dragging);
        EXPECT_FALSE(cad->Click.MouseIsDown);
        // The selection is as it was.
        EXPECT_EQ(cad->Sel.SelPolyCnt, 2);
        EXPECT_EQ(cad->Sel.Selected[0], 1);
        EXPECT_EQ(cad->Sel.Selected[2], 1);
    }
}

TEST_F(PlanDragTest, ADragIsOneUndoStepKeptAsItsOffset) {
    UndoHistory history{cad->Scene, cad->Sel, cad->Click, cad->Doc, cad->View};
    history.Clear();
    const std::string before = test::SceneBytes(*cad);
    Down(1, 1);
    EXPECT_FALSE(history.Checkpoint());  // the press changes nothing
    for (double x = 1.2; x < 6; x += 0.5)
        Move(x, 1 - (x - 1) / 2);
    Up(5.7, -1.35);  // the last point moved to: a travel of 4.7 and -2.35 m
    ASSERT_TRUE(history.Checkpoint());
    ExpectAt(0, 5, -2);
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_LT(history.Bytes(), sizeof(Poly) * 3);  // an offset, not the polygons
    const std::string after = test::SceneBytes(*cad);
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(test::SceneBytes(*cad) == before);
    ASSERT_TRUE(history.Redo());
    EXPECT_TRUE(test::SceneBytes(*cad) == after);
}

TEST_F(PlanDragTest, APressElsewhereStaysTheRubberBand) {
    const struct {
        const char* name;
        double x, z;
        bool plan = true;
        int mode = 0;
        bool ctrl = false;
    } cases[] = {
        {"on an unselected polygon", 6, 6},       {"on nothing", -10, 10},
        {"in the perspective view", 1, 1, false}, {"in Edit points", 1, 1, true, 1},
        {"with Ctrl", 1, 1, true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cad->View.PlanView = c.plan;
        view.ModeIndex = c.mode;
        cad->Click.ClickMode = c.mode == 0 ? ClickKind::SelectPolygons : ClickKind::PickPoints;
        Draw();
        cad->Click.CtrlDown = c.ctrl;
        Down(c.x, c.z);
        EXPECT_FALSE(view.Dragging);
        Move(c.x + 3, c.z + 3);
        ExpectAt(0, 0, 0);
        ViewKeyDown(*cad, app, view, ViewKey::Escape);
        ViewMouseUp(*cad, svc, view, canvas, {X(c.x), Y(c.z)});
        canvas.SetInvertPen(false);
        SelectPoly(cad->Sel, 0);
        cad->Sel.MoveTarget = ButtonTarget::Selection;
    }
}

TEST_F(PlanDragTest, AClickWithoutTravelSelectsAsBefore) {
    Down(1, 1);
    ASSERT_TRUE(view.Dragging);
    Move(1.2, 1.1);  // less than half a step: nothing moves
    Up(1.2, 1.1);
    ExpectAt(0, 0, 0);
    // The release is a click: the clicked polygon alone is selected.
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
    EXPECT_EQ(cad->Sel.Selected[0], 1);
    EXPECT_EQ(cad->Sel.Selected[2], 0);
}

TEST_F(PlanDragTest, EscapeEndsTheDragWhereItIs) {
    Down(1, 1);
    Move(3, 1);
    ViewKeyDown(*cad, app, view, ViewKey::Escape);
    Move(6, 1);
    EXPECT_FALSE(view.Dragging);
    EXPECT_FLOAT_EQ(Corner0(0).x, 2);
}

}  // namespace
}  // namespace quobix
