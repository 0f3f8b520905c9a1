// The plan view in the main window's model: its check items, the rotation buttons it
// disables, and a drag of the selection through the window's mouse events as one undo step.
#include "editor/scene/Geometry.h"
#include "support/MainFormFixture.h"

namespace quobix::test {
namespace {

using M = MenuItem;

class PlanViewMenuTest : public MainFormFixture {
  protected:
    // The plan at 12 px per metre around the origin: (x, z) at (6000 + 180 x, 4500 - 180 z).
    static MouseEvent At(double x, double z) {
        return {static_cast<float>(6000 + 180 * x), static_cast<float>(4500 - 180 * z)};
    }
    bool AnyRotationButton() const {
        for (bool enabled : model->view.RotButtonEnabled)
            if (enabled) return true;
        return false;
    }
};

TEST_F(PlanViewMenuTest, PlanAndSnapAreCheckItemsAndThePlanTurnsNoView) {
    AddSquares(2);
    EXPECT_FALSE(model->menus[M::ViewPlan].checked);
    EXPECT_TRUE(model->menus[M::ViewSnap].checked);
    EXPECT_TRUE(AnyRotationButton());
    model->MenuClick(M::ViewPlan);
    EXPECT_TRUE(model->menus[M::ViewPlan].checked);
    EXPECT_FALSE(AnyRotationButton());
    model->MenuClick(M::ViewSnap);
    EXPECT_FALSE(model->menus[M::ViewSnap].checked);
    EXPECT_FALSE(cad.View.SnapToGrid);

    // With a selection the rotation buttons turn it.
    model->ViewMouseDown(At(0.5, 0.5));
    model->ViewMouseUp(At(0.5, 0.5));
    ASSERT_EQ(cad.Sel.SelPolyCnt, 1);
    EXPECT_TRUE(AnyRotationButton());
    model->MenuClick(M::ViewPlan);
    EXPECT_FALSE(model->menus[M::ViewPlan].checked);
}

TEST_F(PlanViewMenuTest, ADragInTheWindowMovesTheSelectionAsOneUndoStep) {
    AddSquares(2);
    model->MenuClick(M::ViewPlan);
    model->ViewMouseDown(At(0.5, 0.5));
    model->ViewMouseUp(At(0.5, 0.5));
    ASSERT_EQ(cad.Sel.Selected[0], 1);
    const bool couldUndo = model->menus[M::EditUndo].enabled;

    model->ViewMouseDown(At(0.5, 0.5));
    for (double x = 0.6; x <= 3.5; x += 0.3)
        model->ViewMouseMove(At(x, 0.5 - x));
    // Live: the square is where the pointer has taken it, in whole metres.
    EXPECT_EQ(CornerPos(cad.Scene, 0, 0).x, 3);
    EXPECT_EQ(CornerPos(cad.Scene, 0, 0).z, -3);
    model->ViewMouseUp(At(3.5, -3));
    EXPECT_EQ(cad.Sel.Selected[0], 1);
    EXPECT_EQ(CornerPos(cad.Scene, 1, 0).x, 2);  // the other square stays
    ASSERT_TRUE(model->menus[M::EditUndo].enabled);

    model->MenuClick(M::EditUndo);
    EXPECT_EQ(CornerPos(cad.Scene, 0, 0).x, 0);
    EXPECT_EQ(CornerPos(cad.Scene, 0, 0).z, 0);
    EXPECT_EQ(model->menus[M::EditUndo].enabled, couldUndo);
    model->MenuClick(M::EditRedo);
    EXPECT_EQ(CornerPos(cad.Scene, 0, 0).x, 3);
}

TEST_F(PlanViewMenuTest, ThePreviewLeavesThePlanItemsDisabled) {
    AddSquares(1);
    cad.View.ViewMode = ViewKind::Preview;
    svc.app.UpdateMenus();
    EXPECT_FALSE(Enabled(M::ViewPlan));
    EXPECT_FALSE(Enabled(M::ViewSnap));
    model->MenuClick(M::ViewPlan);
    EXPECT_FALSE(cad.View.PlanView);
}

}  // namespace
}  // namespace quobix::test
