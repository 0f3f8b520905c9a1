/*
 * Feeds mouse and key events to the view's input functions and checks what they do to the
 * selection, the picked points, the button targets and the picture. The handlers share their state
 * through the CadModul and the ViewControls, and call back into a listener that draws onto a
 * recording canvas. Clicks are matched against the screen points of the last drawing, so a scene
 * must be redrawn after it changes and before it is clicked. A drag is a press, optional moves and
 * a release, and Ctrl is a state that lasts across clicks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editor/view/ClickActions.h"
#include "editor/view/Drawing.h"
#include "editor/view/Moving.h"
#include "editor/view/Picking.h"
#include "support/FakeUi.h"
#include "support/RecordingCanvas.h"

namespace quobix {
namespace {

using test::FakeUi;
using test::RecordingCanvas;

// A window stand-in whose Redraw draws the wire-frame model, so ScreenPnts are real.
struct DrawingApp : Listener {
    // The four pointers are null until SetUp fills them, and Redraw follows them unchecked, so
    // nothing may redraw before that.
    CadModul* cad = nullptr;
    Ui* ui = nullptr;
    Canvas* canvas = nullptr;
    ViewControls* view = nullptr;
    // SetUp already causes redraws, so tests remember a counter's value and compare the
    // difference, not the total.
    int updates = 0;
    int redraws = 0;
    void UpdateMenus() override { ++updates; }
    // Counts the call in every view mode but draws only in the two model modes; in the preview the
    // canvas stays as it was.
    void Redraw() override {
        ++redraws;
        if (cad->View.ViewMode == ViewKind::PolygonModel)
            DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, *ui, *canvas, *view);
        if (cad->View.ViewMode == ViewKind::EditModel)
            DrawEditModel(cad->Scene, cad->Sel, cad->View, cad->Settings, *ui, *canvas, *view);
    }
};

// Eye at (0, 0, -5): a point (x, y, 0) lies at (6000 + 750 x, 4500 - 750 y) twips.
// Square A has its centre at (4500, 4500), square B at (7500, 4500).
class ViewInputTest : public ::testing::Test {
  protected:
    FakeUi ui;
    DrawingApp app;
    // Built from ui and app, so it has to be declared after them: members are initialised in the
    // order of declaration.
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    RecordingCanvas canvas;
    ViewControls view;
    ClickActionTable actions;

    static constexpr float Ax = 4500, Bx = 7500, Cy = 4500;

    void SetUp() override {
        app.cad = cad.get();
        app.ui = &ui;
        app.canvas = &canvas;
        app.view = &view;
        RegisterViewClickActions(actions, *cad, svc);
        // The eye must be in place before the redraw below, because the twip positions used in the
        // tests hold only for this eye.
        cad->View.ViewPos = {0, 0, -5};
        AddSquare(-2, 0);
        AddSquare(2, 0);
        svc.app.Redraw();
    }
    // The corners run lower left, upper left, upper right, lower right. One metre is 750 twips
    // wide here, so A reaches from 4125 to 4875 on both axes and B from 7125 to 7875 across.
    void AddSquare(float cx, float cy) {
        AddPoly(*cad, svc, {cx - 0.5f, cy - 0.5f, 0}, {cx - 0.5f, cy + 0.5f, 0},
                {cx + 0.5f, cy + 0.5f, 0}, {cx + 0.5f, cy - 0.5f, 0}, true, 3);
    }
    void Down(float x, float y) { ViewMouseDown(*cad, svc, view, canvas, {x, y}, actions); }
    void Move(float x, float y) {
        ViewMouseMove(cad->Click, cad->View, svc.app, view, canvas, {x, y});
    }
    void Up(float x, float y) { ViewMouseUp(*cad, svc, view, canvas, {x, y}); }
    // Press and release at the same place with no move between, so no rubber band is drawn.
    void Click(float x, float y) {
        Down(x, y);
        Up(x, y);
    }
    void Key(ViewKey key) { ViewKeyDown(*cad, svc.app, view, key); }
    // The key stays down for all later clicks until it is let go, so a test that goes on with
    // plain clicks has to call Ctrl(false).
    void Ctrl(bool down) {
        if (down) {
            ViewKeyDown(*cad, svc.app, view, ViewKey::Ctrl);
        } else {
            ViewKeyUp(cad->Click, view, ViewKey::Ctrl);
        }
    }
    bool Selected(int i) const { return cad->Sel.Selected[i] == 1; }
};

TEST_F(ViewInputTest, ClickSelectsExactlyThePolygonUnderTheMouse) {
    // B is selected beforehand to show that a plain click replaces the selection and does not add
    // to it.
    SelectPoly(cad->Sel, 1);
    const int redraws = app.redraws;

    Click(Ax + 100, Cy - 100);

    EXPECT_TRUE(Selected(0));
    EXPECT_FALSE(Selected(1));
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
    EXPECT_EQ(app.redraws, redraws + 1);
    // The four sides of A alone; with B still selected there would be eight red lines.
    EXPECT_EQ(canvas.LinesOf(Red).size(), 4u);
    EXPECT_FALSE(cad->Click.MouseIsDown);
}

TEST_F(ViewInputTest, CtrlClickAddsAndRemoves) {
    Click(Ax, Cy);
    Ctrl(true);
    Click(Bx, Cy);
    EXPECT_TRUE(Selected(0) && Selected(1));

    // Ctrl is still held, so the second click on A takes it out again. B remains, which is why the
    // buttons keep the selection as their target.
    Click(Ax, Cy);
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Selected(1));
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
    EXPECT_FALSE(cad->Sel.SelCentreValid);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::Selection);
}

TEST_F(ViewInputTest, CtrlClickingTheLastSelectedPolygonAwayGivesTheButtonsBackToTheView) {
    Click(Ax, Cy);
    Ctrl(true);
    Click(Ax, Cy);
    ASSERT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
    EXPECT_EQ(cad->Sel.RotTarget, ButtonTarget::View);

    // Marked as saved first, so the last check shows that moving and turning the view does not
    // count as a change to the document.
    cad->Doc.Saved = true;
    MoveButtClick(*cad, svc, view, 0);        // "x +"
    RotateButtClick(*cad, svc.app, view, 2);  // "y +"
    // One click moves the view by 0.25 m and turns it by 5 degrees, here 5 * 0.017453 = 0.087265
    // rad.
    EXPECT_EQ(cad->View.ViewPos, (D3DVECTOR{0.25f, 0, -5}));
    EXPECT_FLOAT_EQ(cad->View.ViewRot.y, 5 * 0.017453f);
    EXPECT_TRUE(cad->Doc.Saved);
}

// A and B selected, C shares B's right edge. Once B is taken out of the selection, C
// must not follow A's moves any more: the near points are looked for anew.
TEST_F(ViewInputTest, TakingAPolygonOutOfTheSelectionRenewsTheNearPoints) {
    // C spans x 2.5 to 3.5, so its left edge coincides with B's right edge.
    AddSquare(3, 0);
    svc.app.Redraw();
    view.NearMoveChecked = true;
    Click(Ax, Cy);
    Ctrl(true);
    Click(Bx, Cy);
    ASSERT_EQ(cad->Sel.SelPolyCnt, 2);
    MoveButtClick(*cad, svc, view, 2);  // "y +": C's corners on the shared edge follow B

    // Ctrl is still down, so this removes B. B has risen by 0.25 m and now covers y -0.25 to 0.75,
    // which still includes the clicked height 0.
    Click(Bx, Cy);
    ASSERT_EQ(cad->Sel.SelPolyCnt, 1);
    MoveButtClick(*cad, svc, view, 2);

    // Vertices 0, 4, 5 lie on the lower edge (y -0.5), 1, 2, 3 on the upper one (y 0.5).
    auto lifted = [&](int poly, int v) {
        // Subtracts the height at which the vertex was created, leaving only how far the moves
        // carried it.
        const float base = (v >= 1 && v <= 3) ? 0.5f : -0.5f;
        return cad->Scene.Polys[poly].Vertex[v].y - base;
    };
    // A moved twice, 2 * 0.25 = 0.5; B moved once before it was taken out. C's shared corners rose
    // once with B and must not rise again with A.
    for (int v = 0; v < 6; ++v) {
        EXPECT_FLOAT_EQ(lifted(0, v), 0.5f) << "A, vertex " << v;
        EXPECT_FLOAT_EQ(lifted(1, v), 0.25f) << "B, vertex " << v;
        // Vertices 0, 1 and 5 are the ones on C's left edge; the others never move.
        const bool shared = v == 0 || v == 1 || v == 5;
        EXPECT_FLOAT_EQ(lifted(2, v), shared ? 0.25f : 0) << "C, vertex " << v;
    }
}

TEST_F(ViewInputTest, ClickIntoEmptySpaceClearsTheSelectionOnlyWithoutCtrl) {
    SelectPoly(cad->Sel, 0);
    Ctrl(true);
    // This point lies between the squares and well above them, clear of both.
    Click(6000, 1000);
    EXPECT_TRUE(Selected(0));

    Ctrl(false);
    Click(6000, 1000);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
}

TEST_F(ViewInputTest, DragReplacesOrWithCtrlExtendsTheSelection) {
    SelectPoly(cad->Sel, 0);
    // The frame from (7000, 4000) to (8000, 5000) encloses B completely and stays clear of A.
    Down(7000, 4000);
    Move(8000, 5000);
    Up(8000, 5000);
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Selected(1));

    Ctrl(true);
    Down(5000, 5000);  // dragged up and to the left
    // Released without a move before it, so the frame's end comes from the release itself. Its
    // corners are in reverse order and still have to catch A.
    Up(4000, 4000);
    EXPECT_TRUE(Selected(0) && Selected(1));
    EXPECT_EQ(cad->Sel.SelPolyCnt, 2);
}

TEST_F(ViewInputTest, DragCatchingNothingActsAsAClickAtTheRelease) {
    // The frame is a strip 50 twips wide that crosses A's upper edge but holds none of its
    // corners. The press lies above A and the release inside it, so the selection shows which of
    // the two places counts.
    Down(Ax + 100, 0);
    Up(Ax + 50, Cy);
    EXPECT_TRUE(Selected(0));
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
}

TEST_F(ViewInputTest, RubberBandIsDrawnInvertedAndErasedBeforeEachMove) {
    Down(1000, 1000);
    EXPECT_TRUE(canvas.invert);
    Move(2000, 2000);
    Move(3000, 2500);

    // The press draws nothing. Each move draws two inverted frames, the last one again to erase it
    // and then the new one: empty and 2000, then 2000 and 3000.
    ASSERT_EQ(canvas.rects.size(), 4u);
    const float expected[4][4] = {{1000, 1000, 1000, 1000},
                                  {1000, 1000, 2000, 2000},
                                  {1000, 1000, 2000, 2000},
                                  {1000, 1000, 3000, 2500}};
    for (int n = 0; n < 4; ++n) {
        const auto& r = canvas.rects[n];
        EXPECT_EQ(r.x1, expected[n][0]);
        EXPECT_EQ(r.y1, expected[n][1]);
        EXPECT_EQ(r.x2, expected[n][2]);
        EXPECT_EQ(r.y2, expected[n][3]);
        EXPECT_TRUE(r.invert);
    }
    // The last corner is remembered because the next move must invert exactly the same frame to
    // erase it.
    EXPECT_EQ(view.LastX, 3000);
    EXPECT_EQ(view.LastY, 2500);

    Up(3000, 2500);
    EXPECT_FALSE(canvas.invert);
    EXPECT_TRUE(canvas.rects.empty());  // the new picture replaced the band
}

// A key that redraws during a drag takes the band off the picture with the rest:
// the next move inverts only the new band, not the old one's place again.
TEST_F(ViewInputTest, EnterDuringADragRedrawsAndTheDragGoesOn) {
    SelectPoly(cad->Sel, 1);
    Down(4000, 4000);
    Move(4200, 4200);
    Key(ViewKey::Enter);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_TRUE(canvas.rects.empty());
    // This frame encloses A, so the release below can show that the drag survived the key and
    // still selects.
    Move(5000, 5000);

    ASSERT_EQ(canvas.rects.size(), 2u);
    // After the redraw the remembered corner is back at the press point, so the erasing step
    // inverts an empty frame and leaves no trace.
    EXPECT_EQ(canvas.rects[0].x2, 4000);  // the empty band at the mouse-down point
    EXPECT_EQ(canvas.rects[0].y2, 4000);
    EXPECT_EQ(canvas.rects[1].x2, 5000);
    EXPECT_TRUE(canvas.rects[1].invert);

    Up(5000, 5000);
    EXPECT_TRUE(Selected(0));
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
}

TEST_F(ViewInputTest, EscDuringADragCancelsIt) {
    SelectPoly(cad->Sel, 1);
    Down(4000, 4000);
    Move(5000, 5000);
    Key(ViewKey::Escape);
    EXPECT_FALSE(cad->Click.MouseIsDown);
    // Taken after Escape, so the difference covers only the move and the release that follow.
    const int redraws = app.redraws;

    Move(5200, 5200);  // the band is not drawn again
    EXPECT_TRUE(canvas.rects.empty());
    EXPECT_FALSE(canvas.invert);
    Up(5200, 5200);

    // Escape has deselected B, and A is not selected although the frame had enclosed it: the
    // release no longer ends a drag.
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_EQ(app.redraws, redraws + 1);  // the pen set back on the move
    EXPECT_FALSE(canvas.invert);
}

TEST_F(ViewInputTest, InvertPenWithoutRubberBandIsSetBackOnMove) {
    WahlmodusChange(cad->Scene, cad->Sel, cad->Click, svc.app, view, 1);
    Down(6000, 1000);  // point mode: redrawn, then the invert pen
    EXPECT_TRUE(canvas.invert);
    const int redraws = app.redraws;

    Move(6100, 1000);

    EXPECT_FALSE(canvas.invert);
    // Point mode has no band to erase, so the move restores the pen and redraws once.
    EXPECT_EQ(app.redraws, redraws + 1);
    EXPECT_TRUE(canvas.rects.empty());
}

TEST_F(ViewInputTest, ThePreviewIgnoresMouseAndKeys) {
    cad->View.ViewMode = ViewKind::Preview;
    const int updates = app.updates;
    Click(Ax, Cy);
    Move(Ax, Cy);
    EXPECT_FALSE(cad->Click.MouseIsDown);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);

    Ctrl(true);
    EXPECT_FALSE(cad->Click.CtrlDown);
    Key(ViewKey::PadPlus);
    // Still the starting value: the zoom key has no effect here, nor did any event since the
    // preview began update the menus.
    EXPECT_EQ(cad->Settings.PPM, 100);
    EXPECT_EQ(app.updates, updates);
}

TEST_F(ViewInputTest, PointModePicksCornersAndAClickOnAPickedOneEmptiesThem) {
    // Twip positions of A's lower left and upper right corner and of B's lower left one; for a0
    // that is 6000 - 750 * 2.5 = 4125 and 4500 + 750 * 0.5 = 4875.
    const ScreenPoint a0{4125, 4875}, a2{4875, 4125}, b0{7125, 4875};
    WahlmodusChange(cad->Scene, cad->Sel, cad->Click, svc.app, view, 1);
    ASSERT_EQ(cad->Click.ClickMode, ClickKind::PickPoints);

    // An invented leftover count, so that the 0 expected below proves that picking a corner
    // discards the old near points.
    cad->Sel.NearPntsCnt = 5;
    Click(a0.x + 20, a0.y);
    ASSERT_EQ(cad->Sel.PickPntsCnt, 1);
    EXPECT_EQ(cad->Sel.PickPnts[0], (PntRef{0, 0, 0}));
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::Points);
    EXPECT_EQ(cad->Sel.RotTarget, ButtonTarget::Points);
    EXPECT_EQ(cad->Sel.NearPntsCnt, 0);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);  // a click in point mode selects no polygon
    ASSERT_EQ(canvas.circles.size(), 1u);
    // The circle sits on the corner itself, not 20 twips beside it where the click was.
    EXPECT_EQ(canvas.circles[0].x, a0.x);

    Click(b0.x, b0.y);  // without Ctrl the new corner replaces the old one
    ASSERT_EQ(cad->Sel.PickPntsCnt, 1);
    EXPECT_EQ(cad->Sel.PickPnts[0], (PntRef{1, 0, 0}));

    Ctrl(true);
    Click(a2.x, a2.y);
    Click(6000, 1000);  // a miss with Ctrl keeps the points
    ASSERT_EQ(cad->Sel.PickPntsCnt, 2);
    // The first number of the reference is the polygon and the last the vertex: vertex 2 of A is
    // its upper right corner.
    EXPECT_EQ(cad->Sel.PickPnts[1], (PntRef{0, 0, 2}));
    Ctrl(false);

    Click(a2.x, a2.y);  // already picked, without Ctrl
    // Both points are gone, not just the one clicked, and with none left the buttons act on the
    // view again.
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
    EXPECT_TRUE(canvas.circles.empty());
}

TEST_F(ViewInputTest, ExtendedPointModeMovesWithTarget3) {
    WahlmodusChange(cad->Scene, cad->Sel, cad->Click, svc.app, view, 2);
    Click(4125, 4875);
    // The corner is picked as in plain point mode; the difference lies in the target the buttons
    // get.
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::PointsExtended);
    EXPECT_EQ(cad->Sel.RotTarget, ButtonTarget::PointsExtended);
}

TEST_F(ViewInputTest, EscDuringGetLengthReturnsToPolygonSelection) {
    EditGetLen(cad->Click, svc);
    ASSERT_EQ(cad->Click.ClickMode, ClickKind::Action);
    Click(4125, 4875);
    ASSERT_EQ(cad->Sel.PickPntsCnt, 1);
    EXPECT_EQ(canvas.circles.size(), 1u);
    EXPECT_FALSE(canvas.invert);  // no rubber band while collecting

    Key(ViewKey::Escape);

    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_EQ(cad->Click.ClickAction, 0);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
    EXPECT_TRUE(canvas.circles.empty());
    EXPECT_EQ(ui.messages.size(), 1u);  // only the instruction
}

TEST_F(ViewInputTest, EscAfterTheFirstCornerOfASinglePolygonAddsNothing) {
    cad->Sel.PickPntsCnt = 0;
    // The action with code 1 is started and waits for four points.
    StartClickAction(cad->Click, svc, 1, 4);
    Click(4125, 4875);
    ASSERT_EQ(cad->Sel.PickPntsCnt, 1);

    Key(ViewKey::Escape);
    Click(7125, 4875);  // now a plain click: selects nothing here, collects nothing
    Click(7125, 4125);
    Click(7875, 4125);

    // The corner taken before Escape and the three clicks after it would make four, enough to
    // complete the action. The count of 2 shows that it did not run.
    EXPECT_EQ(cad->Scene.PolyCnt, 2);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_TRUE(canvas.circles.empty());
}

TEST_F(ViewInputTest, ClickActionCollectsOnlyFromItsPolygonsAndRunsWhenComplete) {
    SelectPoly(cad->Sel, 0);
    EditGetLen(cad->Click, svc);  // picks from unselected polygons
    // A is selected, so its corner is passed over although the click hits it exactly.
    Click(4125, 4875);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);

    Click(7125, 4875);
    Click(7125, 4125);
    // The second corner completes the pair; the action reports the distance, empties the points
    // and returns to polygon selection by itself.
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(ui.messages.size(), 2u);  // instruction and distance
}

TEST_F(ViewInputTest, EnterEmptiesSelectionAndPointsButKeepsTheAction) {
    EditGetLen(cad->Click, svc);
    Click(7125, 4875);
    SelectPoly(cad->Sel, 0);

    Key(ViewKey::Enter);

    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    // Unlike Escape, Enter leaves the action waiting, so its points can be collected afresh.
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
    EXPECT_EQ(cad->Click.ClickAction, 13);
}

TEST_F(ViewInputTest, CtrlIsHeldUntilReleasedOrAnotherKeyGoesDown) {
    const int redraws = app.redraws;
    Ctrl(true);
    EXPECT_TRUE(cad->Click.CtrlDown);
    EXPECT_EQ(app.redraws, redraws);
    // Any other key going down ends the held state even though Ctrl itself was not released;
    // another key going up, as below, does not.
    Key(ViewKey::Other);
    EXPECT_FALSE(cad->Click.CtrlDown);
    Ctrl(true);
    ViewKeyUp(cad->Click, view, ViewKey::Other);
    EXPECT_TRUE(cad->Click.CtrlDown);
    Ctrl(false);
    EXPECT_FALSE(cad->Click.CtrlDown);
}

TEST_F(ViewInputTest, KeypadPlusAndMinusZoom) {
    Key(ViewKey::PadPlus);
    EXPECT_EQ(cad->Settings.PPM, 110);
    Key(ViewKey::PadMinus);
    // Plus and minus cancel each other out here: 100 to 110 and back to 100.
    EXPECT_EQ(cad->Settings.PPM, 100);
}

TEST_F(ViewInputTest, EditModeBoxSwitchesClickModeAndDeselects) {
    SelectPoly(cad->Sel, 0);
    // While this flag is off a change of the box is ignored altogether: the click mode and the
    // selection stay as they were.
    view.ModeComboLive = false;
    WahlmodusChange(cad->Scene, cad->Sel, cad->Click, svc.app, view, 1);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);

    view.ModeComboLive = true;
    const int updates = app.updates, redraws = app.redraws;
    WahlmodusChange(cad->Scene, cad->Sel, cad->Click, svc.app, view, 2);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::PickPoints);
    EXPECT_EQ(view.ModeIndex, 2);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_EQ(app.updates, updates + 1);
    EXPECT_EQ(app.redraws, redraws + 1);

    WahlmodusChange(cad->Scene, cad->Sel, cad->Click, svc.app, view, 0);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);

    EditGetLen(cad->Click, svc);
    // The point is entered by hand so that the change below has something to empty: it drops the
    // collected points although the action goes on.
    cad->Sel.PickPnts[0] = PntRef{0, 0, 0};
    cad->Sel.PickPntsCnt = 1;
    WahlmodusChange(cad->Scene, cad->Sel, cad->Click, svc.app, view,
                    0);  // a running action keeps its mode
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
}

}  // namespace
}  // namespace quobix
