/*
 * Builds small scenes with AddPoly and checks what the scene functions change: counters,
 * selection, button targets, the saved flag, the mark for a valid centre and the messages shown.
 * Each test starts from a fresh CadModul with a fake UI and a counting listener, both reached
 * through Services. Flags are often set by hand just before a call, so that the check afterwards
 * shows what the call itself did to them. Tests of the polygon limit first fill the table up to or
 * near MaxPolys.
 */
#include "editor/scene/CadModul.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/view/ViewControls.h"
#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeUi;

class CadModulTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    // Declared after ui and app because members are initialised in declaration order and svc is
    // built from both.
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();

    // Adds a unit square in the plane z = 0, from x to x + 1, so Vertex[0].x tells later which
    // polygon sits in a slot. By default it stays unselected.
    void Add(float x, bool keepUnselected = true, Long vis = 3) {
        AddPoly(*cad, svc, {x, 0, 0}, {x, 1, 0}, {x + 1, 1, 0}, {x + 1, 0, 0}, keepUnselected, vis);
    }
};

TEST_F(CadModulTest, StartValues) {
    EXPECT_EQ(cad->Scene.PolyCnt, 0);
    EXPECT_TRUE(cad->Doc.Saved);
    EXPECT_EQ(cad->View.ViewPos, (D3DVECTOR{0, 2, -5}));
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_EQ(cad->Settings.PPM, 100);
    EXPECT_FLOAT_EQ(cad->Settings.MaxClickDiff, 300);
    EXPECT_FLOAT_EQ(cad->Settings.MinClickDiff, 30);
    const ViewControls controls;  // the main window's, beside the state
    EXPECT_TRUE(controls.ModeComboLive);
    EXPECT_TRUE(controls.SettingsClosed);
}

// The corners c0 to c3 are stored as two triangles, (c0, c1, c2) and (c2, c3, c0). Vertex 3
// therefore repeats vertex 2, vertex 5 repeats vertex 0, and the fourth corner lands in vertex 4.
TEST_F(CadModulTest, AddPolyLaysOutTheTwoTriangles) {
    cad->View.SceneCentreValid = true;
    AddPoly(*cad, svc, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, false, 2);
    ASSERT_EQ(cad->Scene.PolyCnt, 1);
    const Poly& p = cad->Scene.Polys[0];
    EXPECT_EQ(p.Vertex[3], p.Vertex[2]);
    EXPECT_EQ(p.Vertex[5], p.Vertex[0]);
    EXPECT_EQ(p.Vertex[4], (D3DVERTEX{10, 11, 12, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.Vertex[1], (D3DVERTEX{4, 5, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.TexIndex, -1);
    EXPECT_EQ(p.TexAlign, -1);
    EXPECT_EQ(p.MatIndex, -1);
    EXPECT_EQ(p.Visibility, 2);
    EXPECT_EQ(cad->Sel.Selected[0], 1);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::Selection);
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_FALSE(cad->View.SceneCentreValid);
    EXPECT_EQ(app.updates, 1);
}

// The call that fills the last slot, from 9999 to 10000, is silent. The first refused call shows
// the message and leaves PolyLimitShown set, and the next one is quiet.
TEST_F(CadModulTest, AddPolyAtTheLimitShowsTheMessageOncePerOperation) {
    for (int i = 0; i < MaxPolys - 1; ++i)
        Add(0);
    EXPECT_EQ(cad->Scene.PolyCnt, 9999);
    Add(0);
    EXPECT_EQ(cad->Scene.PolyCnt, 10000);
    EXPECT_TRUE(ui.messages.empty());
    Add(0);
    Add(0);
    EXPECT_EQ(cad->Scene.PolyCnt, 10000);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The maximum number of polygons is reached. You are not able to add any more.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(ui.messages[0].buttons, Buttons::Ok);
    EXPECT_TRUE(cad->Sel.PolyLimitShown);
    // 9999 calls in the loop, one that fills the table and two refused ones make 10002.
    EXPECT_EQ(app.updates, MaxPolys + 2);  // menus refreshed on every call
}

TEST_F(CadModulTest, ACommandOfItsOwnAtTheLimitIsToldOnceEvenAfterAnEarlierMessage) {
    for (int i = 0; i < MaxPolys; ++i)
        Add(0);
    Add(0);  // an earlier operation met the limit and told the user
    ASSERT_EQ(ui.Count(MaxPolysMessage), 1);
    // Each round is a new command with its own reported flag: its first refusal shows the message
    // although an earlier one was shown already, its second does not. The count goes from 1 to 2,
    // then to 3.
    for (int command = 0; command < 2; ++command) {
        bool reported = false;
        EXPECT_FALSE(AddPolyTold(*cad, svc, {}, {}, {}, {}, true, 3, reported));
        EXPECT_FALSE(AddPolyTold(*cad, svc, {}, {}, {}, {}, true, 3, reported));
        EXPECT_TRUE(reported);
        EXPECT_EQ(ui.Count(MaxPolysMessage), 2 + command);
    }
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys);
}

// No message was shown before, so the limit is met for the first time inside the command. The two
// ways of telling the user must not add up to two messages.
TEST_F(CadModulTest, ACommandOfItsOwnMeetingTheLimitFirstShowsTheMessageOnce) {
    for (int i = 0; i < MaxPolys - 1; ++i)
        Add(0);
    bool reported = false;
    EXPECT_TRUE(AddPolyTold(*cad, svc, {}, {}, {}, {}, false, 3, reported));
    EXPECT_FALSE(reported);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
    EXPECT_FALSE(AddPolyTold(*cad, svc, {}, {}, {}, {}, false, 3, reported));
    EXPECT_FALSE(AddPolyTold(*cad, svc, {}, {}, {}, {}, false, 3, reported));
    EXPECT_EQ(ui.Count(MaxPolysMessage), 1);
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys);
}

TEST_F(CadModulTest, ResetInteractionReturnsToPlainPolygonSelection) {
    Add(0, false);
    Add(1, false);
    cad->Sel.PickPntsCnt = 2;
    cad->Click.ClickMode = ClickKind::Action;
    cad->Click.ClickAction = 13;
    cad->Sel.MoveTarget = ButtonTarget::Points;
    cad->Sel.RotTarget = ButtonTarget::PointsExtended;
    ResetInteraction(cad->Scene, cad->Sel, cad->Click);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_EQ(cad->Sel.Selected[0], 0);
    EXPECT_EQ(cad->Sel.Selected[1], 0);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
    EXPECT_EQ(cad->Sel.RotTarget, ButtonTarget::View);
    EXPECT_EQ(cad->Scene.PolyCnt, 2);
}

TEST_F(CadModulTest, DeletePolyKeepsOrderAndTheSceneCentre) {
    for (int i = 0; i < 3; ++i)
        Add(float(i));
    cad->Doc.Saved = true;
    cad->View.SceneCentreValid = true;
    DeletePoly(cad->Scene, cad->Sel, cad->Doc, 0);
    ASSERT_EQ(cad->Scene.PolyCnt, 2);
    // Later polygons move down by one. Filling the hole with the last polygon would give 2 here
    // and 1 below.
    EXPECT_EQ(cad->Scene.Polys[0].Vertex[0].x, 1);
    EXPECT_EQ(cad->Scene.Polys[1].Vertex[0].x, 2);
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_TRUE(cad->View.SceneCentreValid);
}

TEST_F(CadModulTest, CopyPolyOffsetsAndSelectsByFlag) {
    Add(0);
    CopyPoly(cad->Scene, cad->Sel, cad->View, cad->Doc, 0, true, {0.5f, 0, 0});
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_EQ(cad->Sel.Selected[1], 0);
    // Copies are appended: the unselected one took index 1, so this one gets index 2. Both are
    // made from polygon 0, so the offset is 0.5 and does not add up.
    CopyPoly(cad->Scene, cad->Sel, cad->View, cad->Doc, 0, false, {0.5f, 0, 0});
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
    EXPECT_EQ(cad->Sel.Selected[2], 1);
    ASSERT_EQ(cad->Scene.PolyCnt, 3);
    for (int v = 0; v < 6; ++v)
        EXPECT_FLOAT_EQ(cad->Scene.Polys[2].Vertex[v].x, cad->Scene.Polys[0].Vertex[v].x + 0.5f);
}

TEST_F(CadModulTest, CopyIntoAFullTableAndDeleteOfNoPolygonChangeNothing) {
    for (int i = 0; i < MaxPolys; ++i)
        Add(0);
    cad->Doc.Saved = true;
    CopyPoly(cad->Scene, cad->Sel, cad->View, cad->Doc, 0, false, {1, 0, 0});
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_TRUE(cad->Doc.Saved);

    Services emptySvc{ui, app, "/tmp/none"};
    auto empty = std::make_unique<CadModul>();
    empty->Doc.Saved = true;
    // Index 0 is not a polygon of an empty scene, so the call must neither take PolyCnt below zero
    // nor mark the document changed.
    DeletePoly(empty->Scene, empty->Sel, empty->Doc, 0);
    EXPECT_EQ(empty->Scene.PolyCnt, 0);
    EXPECT_TRUE(empty->Doc.Saved);
}

TEST_F(CadModulTest, FlipVisibilitySwapsFrontAndBackOnly) {
    Add(0, true, 3);
    Add(0, true, 2);
    Add(0, true, 1);
    cad->Doc.Saved = true;
    cad->View.SceneCentreValid = true;
    for (Integer i = 0; i < 3; ++i)
        FlipVisibility(cad->Scene, cad->Doc, i);
    // 3 becomes 2 and 2 becomes 3, while 1 stays as it is.
    EXPECT_EQ(cad->Scene.Polys[0].Visibility, 2);
    EXPECT_EQ(cad->Scene.Polys[1].Visibility, 3);
    EXPECT_EQ(cad->Scene.Polys[2].Visibility, 1);
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_TRUE(cad->View.SceneCentreValid);
}

TEST_F(CadModulTest, SelectAndDeselect) {
    Add(0);
    Add(1);
    cad->Sel.NearPntsCnt = 5;
    SelectPoly(cad->Sel, 1);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
    EXPECT_EQ(cad->Sel.NearPntsCnt, 0);
    EXPECT_EQ(cad->Sel.RotTarget, ButtonTarget::Selection);
    cad->Sel.SelCentreValid = true;
    DeselectAll(cad->Scene, cad->Sel);
    EXPECT_EQ(cad->Sel.Selected[1], 0);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_FALSE(cad->Sel.SelCentreValid);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
    EXPECT_EQ(cad->Sel.RotTarget, ButtonTarget::View);
}

}  // namespace
}  // namespace quobix
