// The drawing tools from their menu items in the plan view, driven by the view's clicks
// and keys as the window hands them over: armed until Esc, one undo step per finished use,
// the new polygons selected, a chain ended by Enter, a double-click or its first point.
#include <gtest/gtest.h>

#include "editor/modelling/DoorwayCut.h"
#include "editor/modelling/DrawActions.h"
#include "editor/modelling/DrawTools.h"
#include "editor/view/PlanGrid.h"
#include "support/ClosedSurface.h"
#include "support/MainFormFixture.h"

namespace quobix::test {
namespace {

using M = MenuItem;

// The plan view at 12 px per metre on the 800 x 600 px canvas: (x, 0, z) lies at
// (6000 + 180 x, 4500 - 180 z) twips.
class DrawToolsMenuTest : public MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        model->MenuClick(M::ViewPlan);
        ASSERT_TRUE(cad.View.PlanView);
    }
    static MouseEvent At(float x, float z) { return {6000 + 180 * x, 4500 - 180 * z}; }
    void ClickAt(float x, float z) {
        model->ViewMouseDown(At(x, z));
        model->ViewMouseUp(At(x, z));
    }
    void DoubleClickAt(float x, float z) {
        ClickAt(x, z);
        MouseEvent e = At(x, z);
        e.doubleClick = true;
        model->ViewMouseDown(e);
        model->ViewMouseUp(At(x, z));
    }
    // The instruction stands at the view's foot; no box to close.
    bool Instructs(const char* text) const {
        if (!ui.messages.empty()) return false;
        for (const auto& t : canvas.texts)
            if (t.text == text) return t.y > canvas.height / 2;
        return false;
    }
    bool Armed(ClickCode::Code code) const {
        return cad.Click.ClickMode == ClickKind::Action && cad.Click.ClickAction == code;
    }
    std::size_t Walls(std::vector<D3DVECTOR> points, bool closed) const {
        return WallChainQuads(points, closed, 3, 0.2f).size();
    }
};

TEST_F(DrawToolsMenuTest, DrawFloorStaysArmedUntilEscAndEachFloorIsOneUndoStep) {
    model->MenuClick(M::BuildSzeneDrawFloor);
    EXPECT_TRUE(Instructs(DrawFloorMessage));
    EXPECT_TRUE(Armed(ClickCode::DrawFloor));

    ClickAt(0.1f, -0.2f);  // on the grid: (0, 0)
    ClickAt(4.2f, 2.9f);   // (4, 3)
    ASSERT_EQ(cad.Scene.PolyCnt, 12);
    EXPECT_EQ(cad.Sel.SelPolyCnt, 12);
    EXPECT_EQ(cad.Sel.PickPntsCnt, 0);
    EXPECT_TRUE(Armed(ClickCode::DrawFloor));
    for (Integer i = 0; i < 12; ++i)
        for (Integer k = 0; k < 4; ++k) {
            const D3DVECTOR p = CornerPos(cad.Scene, i, k);
            EXPECT_EQ(p.x, std::round(p.x));
            EXPECT_EQ(p.z, std::round(p.z));
        }
    ClickAt(10, 10);
    ClickAt(12, 11);
    EXPECT_EQ(cad.Scene.PolyCnt, 14);
    EXPECT_EQ(cad.Sel.SelPolyCnt, 2);  // only the newest floor
    EXPECT_EQ(model->view.PolyCount, "14");

    model->ViewKeyDown(ViewKey::Escape);
    EXPECT_EQ(cad.Click.ClickMode, ClickKind::SelectPolygons);
    ASSERT_TRUE(Enabled(M::EditUndo));
    EXPECT_EQ(cad.Scene.LightCnt, 1);  // the first floor of the empty scene brought it
    model->MenuClick(M::EditUndo);
    EXPECT_EQ(cad.Scene.PolyCnt, 12);
    model->MenuClick(M::EditUndo);
    EXPECT_EQ(cad.Scene.PolyCnt, 0);
    EXPECT_EQ(cad.Scene.LightCnt, 0);
    model->MenuClick(M::EditRedo);
    EXPECT_EQ(cad.Scene.PolyCnt, 12);
    EXPECT_EQ(cad.Scene.LightCnt, 1);
}

TEST_F(DrawToolsMenuTest, EscAfterTheFirstCornerLeavesNothing) {
    model->MenuClick(M::BuildSzeneDrawBox);
    ClickAt(1, 1);
    EXPECT_EQ(cad.Sel.PickPntsCnt, 1);
    model->ViewKeyDown(ViewKey::Escape);
    EXPECT_EQ(cad.Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad.Scene.PolyCnt, 0);
    ClickAt(3, 3);  // disarmed: a click selects, draws nothing
    EXPECT_EQ(cad.Scene.PolyCnt, 0);
}

TEST_F(DrawToolsMenuTest, EachToolTurnsThePlanViewOn) {
    for (M tool : {M::BuildSzeneDrawFloor, M::BuildSzeneDrawWalls, M::BuildSzeneDrawBox,
                   M::BuildSzeneDrawDoorway}) {
        model->ViewKeyDown(ViewKey::Escape);
        model->MenuClick(M::ViewPlan);
        ASSERT_FALSE(cad.View.PlanView);
        model->MenuClick(tool);
        EXPECT_TRUE(cad.View.PlanView) << Info(tool).caption;
        EXPECT_TRUE(model->menus[M::ViewPlan].checked) << Info(tool).caption;
        EXPECT_FALSE(canvas.LinesOf(GridStrongColour).empty()) << "drawn from above";
    }
}

TEST_F(DrawToolsMenuTest, AChainIsClosedByAClickOnItsFirstPoint) {
    model->MenuClick(M::BuildSzeneDrawWalls);
    EXPECT_TRUE(Instructs(DrawWallsMessage));
    ClickAt(0, 0);
    ClickAt(4, 0);
    ClickAt(4, 4);
    // The segments so far are drawn over the picture.
    EXPECT_EQ(canvas.LinesOf(Red).size(), 2u);
    ClickAt(0, 4);
    EXPECT_EQ(cad.Scene.PolyCnt, 0);
    ClickAt(0.3f, 0.2f);  // in reach of the first point
    const std::vector<D3DVECTOR> square{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    ASSERT_EQ(std::size_t(cad.Scene.PolyCnt), Walls(square, true));
    EXPECT_EQ(OpenEdges(FacesOf(cad.Scene)), 0);
    EXPECT_EQ(cad.Sel.SelPolyCnt, cad.Scene.PolyCnt);
    EXPECT_TRUE(Armed(ClickCode::DrawWalls));
    EXPECT_EQ(cad.Sel.PickPntsCnt, 0);

    model->ViewKeyDown(ViewKey::Escape);
    model->MenuClick(M::EditUndo);
    EXPECT_EQ(cad.Scene.PolyCnt, 0);
}

TEST_F(DrawToolsMenuTest, EnterOrADoubleClickEndsAnOpenChain) {
    model->MenuClick(M::BuildSzeneDrawWalls);
    ClickAt(0, 0);
    ClickAt(4, 0);
    ClickAt(4, 3);
    model->ViewKeyDown(ViewKey::Enter);
    const std::size_t first = Walls({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, false);
    ASSERT_EQ(std::size_t(cad.Scene.PolyCnt), first);
    EXPECT_EQ(cad.Sel.SelPolyCnt, cad.Scene.PolyCnt);  // Enter did not deselect them
    EXPECT_TRUE(Armed(ClickCode::DrawWalls));

    ClickAt(10, 0);
    DoubleClickAt(10, 5);
    EXPECT_EQ(std::size_t(cad.Scene.PolyCnt), first + Walls({{10, 0, 0}, {10, 0, 5}}, false));
    EXPECT_EQ(OpenEdges(FacesOf(cad.Scene)), 0);
    // Enter with a single point ends nothing but empties it.
    ClickAt(20, 0);
    model->ViewKeyDown(ViewKey::Enter);
    EXPECT_EQ(cad.Sel.PickPntsCnt, 0);
    EXPECT_EQ(std::size_t(cad.Scene.PolyCnt), first + Walls({{10, 0, 0}, {10, 0, 5}}, false));

    model->ViewKeyDown(ViewKey::Escape);
    model->MenuClick(M::EditUndo);
    EXPECT_EQ(std::size_t(cad.Scene.PolyCnt), first);
}

TEST_F(DrawToolsMenuTest, ABoxAndADoorwayAreOneStepEach) {
    model->MenuClick(M::BuildSzeneDrawBox);
    ClickAt(1, 1);
    ClickAt(3, 2);
    EXPECT_EQ(std::size_t(cad.Scene.PolyCnt), BoxQuads({1, 0, 1}, {3, 0, 2}, 1).size());
    EXPECT_NEAR(Volume(FacesOf(cad.Scene)), 2, 1e-4);
    model->ViewKeyDown(ViewKey::Escape);
    const Integer box = cad.Scene.PolyCnt;

    model->MenuClick(M::BuildSzeneDrawWalls);
    for (const auto& [x, z] : {std::pair{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}})
        ClickAt(float(x), float(z));
    model->ViewKeyDown(ViewKey::Escape);
    const Integer walls = cad.Scene.PolyCnt;
    ASSERT_GT(walls, box);

    ui.messages.clear();
    model->MenuClick(M::BuildSzeneDrawDoorway);
    EXPECT_TRUE(Instructs(DrawDoorwayMessage));
    ClickAt(-1, 0);  // in the yard: no wall there
    ClickAt(1, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, DoorwayNotOnWallMessage);
    EXPECT_EQ(cad.Scene.PolyCnt, walls);
    ClickAt(-1, -10);
    ClickAt(1, -10);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(cad.Scene.PolyCnt, walls);
    EXPECT_EQ(OpenEdges(FacesOf(cad.Scene, box)), 0);
    EXPECT_TRUE(Armed(ClickCode::DrawDoorway));
    model->ViewKeyDown(ViewKey::Escape);
    model->MenuClick(M::EditUndo);
    EXPECT_EQ(cad.Scene.PolyCnt, walls);
    model->MenuClick(M::EditUndo);
    EXPECT_EQ(cad.Scene.PolyCnt, box);
}

}  // namespace
}  // namespace quobix::test
