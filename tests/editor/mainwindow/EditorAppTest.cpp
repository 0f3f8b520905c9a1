/*
 * Drives the assembled editor by menu items and picked corners, then checks what arrives in the
 * scene, the menus, the messages and the forms. The fixture object is built anew for each test, so
 * scene, selection and recorded calls start fresh. Answers and typed inputs are queued in ui
 * before the click that asks for them. A click action takes two steps: it is armed by a menu item
 * or StartClickAction, then Collect feeds it corners until it has enough.
 */
#include "editor/mainwindow/EditorApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/scene/Geometry.h"
#include "editor/view/ClickActions.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/PreviewFixture.h"
#include "support/RecordingCanvas.h"
#include "support/TempFolder.h"
#include "support/WholeEditor.h"

namespace quobix {
namespace {

using test::FakeForms;
using test::FakeUi;
using test::RecordingCanvas;

// The whole editor over fakes, started as the program starts.
class EditorAppTest : public ::testing::Test, protected test::WholeEditor {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on an editor that
    // did not start.
    void SetUp() override { ASSERT_TRUE(app->main.Start()); }

    // Square i spans x 2i ... 2i+1 at y 0, z 0 ... 1.
    Integer Square(bool selected = false) {
        // Read before the polygon is added: with two polygons in the scene the next square starts
        // at x 4.
        const float x = 2.0f * static_cast<float>(cad.Scene.PolyCnt);
        // AddPoly's flag runs opposite to selected, hence the negation. Corners 0 and 2 lie
        // diagonally across, which the tests below rely on.
        AddPoly(cad, svc, {x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 0, 0}, !selected, 3);
        return static_cast<Integer>(cad.Scene.PolyCnt - 1);
    }
    // Collects the corners (polygon, vertex) for the running action, as the view does.
    void Collect(std::initializer_list<std::pair<Integer, Integer>> corners) {
        // The action is run after every corner, so it also sees the incomplete sets. The count
        // goes on from its present value; whoever collects twice must see that it is back at zero.
        for (const auto& [poly, vertex] : corners) {
            cad.Sel.PickPnts[cad.Sel.PickPntsCnt++] = PntRef{poly, 0, vertex};
            RunClickAction(cad.Scene, cad.Sel, cad.Click, svc.app, app->main.clickActions);
        }
    }
    bool Enabled(MenuItem item) const { return app->main.menus[item].enabled; }
};

// The polygon's four corners fall on two spots, so it has no area and is deleted, which leaves the
// scene empty.
TEST_F(EditorAppTest, OptimizeFromTheMenuDeletesAndRefreshesTheMenus) {
    AddPoly(cad, svc, {1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {2, 2, 2}, true, 3);  // two spots
    // AddPoly bypasses the menu commands, so the menus are brought up to date by hand. The two
    // asserts then prove that the items were enabled before the command turned them off.
    app->main.UpdateMenus();
    ASSERT_TRUE(Enabled(MenuItem::FileSave));
    ASSERT_TRUE(Enabled(MenuItem::EditSzeneOptimize));
    app->main.MenuClick(MenuItem::EditSzeneOptimize);
    EXPECT_EQ(cad.Scene.PolyCnt, 0);
    for (MenuItem item : {MenuItem::FileSave, MenuItem::FileSaveAs, MenuItem::EditGetLen,
                          MenuItem::EditSzeneOptimize, MenuItem::BOSaveAsBoltoMap})
        EXPECT_FALSE(Enabled(item)) << Info(item).name;
    EXPECT_EQ(app->main.view.PolyCount, "0");
}

// The smallest coordinates are (-3, 1, 2). Taking them off moves corner 0 to the origin and corner
// 2 from (-2, 2, 2) to (1, 1, 0).
TEST_F(EditorAppTest, OptimizeFromTheMenuMovesTheSceneToTheOrigin) {
    AddPoly(cad, svc, {-3, 1, 2}, {-3, 2, 2}, {-2, 2, 2}, {-2, 1, 2}, true, 3);
    app->main.MenuClick(MenuItem::EditSzeneOptimize);
    ASSERT_EQ(cad.Scene.PolyCnt, 1);
    EXPECT_EQ(CornerPos(cad.Scene, 0, 0), (D3DVECTOR{0, 0, 0}));
    EXPECT_EQ(CornerPos(cad.Scene, 0, 2), (D3DVECTOR{1, 1, 0}));
}

TEST_F(EditorAppTest, PolygonalDensityFromTheMenuSplitsTheSelection) {
    Square(true);
    ui.answers = {Answer::Yes};
    app->main.MenuClick(MenuItem::EditSzenePolyDen);
    EXPECT_EQ(cad.Scene.PolyCnt, 4);
    EXPECT_EQ(cad.Sel.SelPolyCnt, 4);
    EXPECT_EQ(app->main.view.SelPolyCount, "4");
}

TEST_F(EditorAppTest, ConnectNearPointsFromTheMenuJoinsCloseCorners) {
    Square(true);
    // The gap to the square's edge at x 1 is 0.05, inside the 0.1 typed below, so corner 0 moves
    // from 1.05 to 1. The false flag leaves this polygon selected too.
    AddPoly(cad, svc, {1.05f, 0, 0}, {1.05f, 0, 1}, {2, 0, 1}, {2, 0, 0}, false, 3);
    ui.inputs = {"0.1"};
    app->main.MenuClick(MenuItem::EditSzeneConnNearPoint);
    EXPECT_EQ(ui.Count("All points in the selected area were connected."), 1);
    EXPECT_EQ(CornerPos(cad.Scene, 1, 0), (D3DVECTOR{1, 0, 0}));
}

TEST_F(EditorAppTest, ConnectCommandsFromTheMenuStartTheirClickActions) {
    const char* message =
        "Please select first a point of a selected polygon and then a point of a not selected "
        "polygon.";
    const std::pair<MenuItem, Long> cases[] = {
        {MenuItem::EditSzeneConnPoint, ClickCode::ConnectPoints},
        {MenuItem::EditSzeneConnPoly, ClickCode::ConnectPolygons},
    };
    Square(true);
    // The second command is chosen while the first action is still waiting for points, and has to
    // replace it. Clearing the messages keeps the count at one per pass.
    for (const auto& [item, code] : cases) {
        ui.messages.clear();
        app->main.MenuClick(item);
        EXPECT_EQ(cad.Click.ClickMode, ClickKind::Action);
        EXPECT_EQ(cad.Click.ClickAction, code);
        EXPECT_EQ(cad.Click.PickPntsNeeded, 2);
        EXPECT_EQ(ui.Count(message), 1);
        EXPECT_EQ(app->main.view.ModeIndex, 1);  // "Edit points", disabled
        EXPECT_FALSE(app->main.view.ModeEnabled);
    }
}

TEST_F(EditorAppTest, EveryClickActionReachesTheSubsystemThatCarriesItOut) {
    struct Case {
        Long code;
        FormId shows;
    } cases[] = {
        {ClickCode::AddFloor, FormId::EditPosForm},
        {ClickCode::AddBall, FormId::EditPosForm},
        {42, FormId::EditPosForm},
        {ClickCode::LightPosition, FormId::LightForm},
        {ClickCode::LightDirection, FormId::LightForm},
    };
    const Integer p = Square();
    for (const Case& c : cases) {
        // Calls and corners of the previous case would otherwise count towards this one.
        forms.calls.clear();
        cad.Sel.PickPntsCnt = 0;
        StartClickAction(cad.Click, svc, c.code, 2);
        Collect({{p, 0}, {p, 2}});
        EXPECT_EQ(forms.Shown(c.shows), 1) << c.code;
        // Together with the check above, this shows that no other form was called on the way.
        EXPECT_EQ(forms.calls.size(), 1u) << c.code;
    }
    // Left by the last case. Its first corner is the origin, so the direction to the second equals
    // that corner's position, (1, 0, 1).
    EXPECT_EQ(cad.Results.LightPickDir, (D3DVECTOR{1, 0, 1}));
}

TEST_F(EditorAppTest, TextureActionLaysTheChosenTextureOverTheSelection) {
    const Integer p = Square(true);
    // The action takes the texture from Results, so it is set before the third corner sets the
    // action off.
    cad.Results.TexPickIndex = 3;
    cad.Results.TexPickAlign = 0;
    StartClickAction(cad.Click, svc, ClickCode::MapTexture, 3);
    Collect({{p, 1}, {p, 2}, {p, 0}});
    EXPECT_EQ(cad.Scene.Polys[p].TexIndex, 3);
    EXPECT_EQ(cad.Click.ClickMode, ClickKind::SelectPolygons);
}

// The second corner completes the collision points, and the action itself arms the next one, which
// wants three points.
TEST_F(EditorAppTest, TheExportChainStartsFromTheCollisionPoints) {
    const Integer p = Square();
    StartClickAction(cad.Click, svc, ClickCode::CollisionPoints, 2);
    Collect({{p, 0}, {p, 1}});
    EXPECT_EQ(cad.Results.ColDetPntsCnt, 2);
    EXPECT_EQ(cad.Click.ClickAction, ClickCode::StartPoints);
    EXPECT_EQ(cad.Click.PickPntsNeeded, 3);
}

TEST_F(EditorAppTest, GetLengthRunsThroughTheView) {
    const Integer p = Square();
    app->main.MenuClick(MenuItem::EditGetLen);
    Collect({{p, 0}, {p, 2}});
    // The diagonal of a unit square, the root of 2. The digits go beyond float precision, so the
    // length has to be worked out in double.
    EXPECT_EQ(ui.Count("The distance between the two points is 1.4142135623731 meters."), 1);
    EXPECT_EQ(cad.Click.ClickMode, ClickKind::SelectPolygons);
}

TEST_F(EditorAppTest, DialogMenusShowTheirForms) {
    Square(true);
    const std::pair<MenuItem, FormId> cases[] = {
        {MenuItem::EditSzeneRotate, FormId::RotateMirror},
        {MenuItem::EditSzeneStretch, FormId::Stretch},
        {MenuItem::EditSzeneVisible, FormId::ViewForm},
        {MenuItem::EditSzeneSetPoly, FormId::EditPolyForm},
        {MenuItem::Extra3DSettings, FormId::Setting3DForm},
    };
    // Each item has a form of its own, so the recorded calls need no clearing between passes.
    for (const auto& [item, form] : cases) {
        app->main.MenuClick(item);
        EXPECT_EQ(forms.Shown(form), 1) << Info(item).name;
    }
}

// The first click stops at a message because no texture list is set. With both file names set the
// dialog opens, and the selection is dropped.
TEST_F(EditorAppTest, BoltoMenuChecksTheSceneShowsItsDialogsAndEndsTheChainInSaveBoltoMap) {
    Square(true);
    app->main.MenuClick(MenuItem::BOSaveAsBoltoMap);
    ASSERT_EQ(ui.messages.size(), 1u);  // no texture list yet
    EXPECT_EQ(forms.Shown(FormId::SaveAsBO), 0);
    cad.Scene.TexFile = (folder / "Textures" / "Castle.tex").string();
    cad.Scene.MatFile = (folder / "Materials" / "Global.mat").string();
    app->main.MenuClick(MenuItem::BOSaveAsBoltoMap);
    EXPECT_EQ(forms.Shown(FormId::SaveAsBO), 1);
    EXPECT_EQ(cad.Sel.SelPolyCnt, 0);
    app->main.MenuClick(MenuItem::BORestoreOriginalMap);
    EXPECT_EQ(forms.Shown(FormId::RestoreBO), 1);
    app->main.MenuClick(MenuItem::BOInfo);
    EXPECT_EQ(ui.messages.back().title, "Bolto Info");

    // The last action hands the corners to the export, which asks about the map first.
    const Integer p = Square();
    // Arms the last action directly instead of walking through the earlier ones. The new square is
    // the second polygon, so its corners are (2, 0, 0) and (3, 0, 1).
    StartClickAction(cad.Click, svc, ClickCode::MapArea, 2);
    Collect({{p, 0}, {p, 2}});
    EXPECT_NE(ui.messages.back().text.find("Export anyway?"), std::string::npos);
    EXPECT_EQ(cad.Click.ClickMode, ClickKind::SelectPolygons);
}

// SetUp has already started the editor, so only the results are checked; a count of one also rules
// out a second set-up.
TEST_F(EditorAppTest, StartSetsThePreviewUpAndFullIntensity) {
    EXPECT_EQ(platform.Count("CreateRoot"), 1);
    EXPECT_FLOAT_EQ(app->setting3DForm.ActIntens, 1);
}

}  // namespace
}  // namespace quobix
