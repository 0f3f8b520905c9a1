/*
 * Checks what an undo history over one scene restores, what counts as a step and which steps it
 * gives up. The tests edit the tables and the selection of a CadModul directly, and an edit
 * becomes a step when Checkpoint is called. Undo and Redo then write the recorded state back into
 * the same CadModul. Clear makes the present state the one that later steps start from.
 */
#include "editor/scene/UndoHistory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/scene/Geometry.h"
#include "support/FakeUi.h"
#include "support/SceneBytes.h"

namespace quobix {
namespace {

using test::FakeUi;
using test::SceneBytes;

class UndoHistoryTest : public ::testing::Test {
  protected:
    FakeUi ui;
    NullListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    // Takes parts of *cad, so it must stay declared below cad: members are initialised in the
    // order of their declaration.
    UndoHistory history{cad->Scene, cad->Sel, cad->Click, cad->Doc, cad->View};

    // Square at x, unselected.
    void Square(float x) {
        // The corners start at y = 0, so the height of corner 0 later equals the sum of the lifts
        // in force.
        AddPoly(*cad, svc, {x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 0, 0}, true, 3);
    }
    void Lift(Integer poly, float dy) {
        MovePoly(cad->Scene, cad->View, cad->Doc, poly, {0, dy, 0});
        cad->Doc.Saved = false;
    }
};

TEST_F(UndoHistoryTest, UndoPutsTheTablesAndTheSelectionBackAndRedoTheChange) {
    Square(0);
    Square(2);
    Square(4);
    // Forgets the steps of the three squares, so that the one undo below must exhaust the history.
    history.Clear();
    SelectPoly(cad->Sel, 1);
    history.Checkpoint();
    const std::string before = SceneBytes(*cad);

    // One step that moves, deletes, adds a light and names a list, and changes the selection.
    Lift(1, 0.25f);
    DeletePoly(cad->Scene, cad->Sel, cad->Doc, 0);
    DeselectAll(cad->Scene, cad->Sel);
    cad->Scene.Lights[0].dvRange = 7;
    cad->Scene.LightOn[0] = true;
    cad->Scene.LightCnt = 1;
    cad->Scene.TexFile = "/x/Castle.tex";
    ASSERT_TRUE(history.Checkpoint());
    const std::string after = SceneBytes(*cad);
    ASSERT_NE(after, before);

    ASSERT_TRUE(history.CanUndo());
    // Marks the derived centres and near points as current, so the checks can see that Undo
    // discards them; they would otherwise describe the geometry before the undo.
    cad->View.SceneCentreValid = cad->Sel.SelCentreValid = true;
    cad->Sel.NearPntsCnt = 3;
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(SceneBytes(*cad), before);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::Selection);
    EXPECT_FALSE(cad->View.SceneCentreValid);
    EXPECT_FALSE(cad->Sel.SelCentreValid);
    EXPECT_EQ(cad->Sel.NearPntsCnt, 0);
    EXPECT_FALSE(history.CanUndo());

    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(SceneBytes(*cad), after);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo());
}

// Selecting polygon 0 makes no step, yet the history notes it: the lift's step starts from it, and
// Undo brings it back although polygon 1 is selected by then.
TEST_F(UndoHistoryTest, SelectionAloneIsNoStepButTheStepStartsFromIt) {
    Square(0);
    Square(2);
    history.Checkpoint();
    const std::size_t steps = history.UndoCount();
    SelectPoly(cad->Sel, 0);
    EXPECT_FALSE(history.Checkpoint());
    EXPECT_EQ(history.UndoCount(), steps);

    Lift(0, 1);
    history.Checkpoint();
    DeselectAll(cad->Scene, cad->Sel);
    SelectPoly(cad->Sel, 1);
    history.Checkpoint();
    history.Undo();
    EXPECT_EQ(cad->Sel.Selected[0], 1);
    EXPECT_EQ(cad->Sel.Selected[1], 0);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
}

TEST_F(UndoHistoryTest, ChangesAfterAnUndoDropTheRedo) {
    Square(0);
    history.Checkpoint();
    Lift(0, 1);
    history.Checkpoint();
    history.Undo();
    ASSERT_TRUE(history.CanRedo());
    // Starts from y = 0, as the first lift is undone, so undoing this one must end at 0 again and
    // not at 1.
    Lift(0, 2);
    history.Checkpoint();
    EXPECT_FALSE(history.CanRedo());
    history.Undo();
    EXPECT_FLOAT_EQ(CornerPos(cad->Scene, 0, 0).y, 0);
}

TEST_F(UndoHistoryTest, TheBoundsDropTheOldestSteps) {
    // The size of one step that lifts the one polygon.
    Square(0);
    history.Clear();
    Lift(0, 1);
    history.Checkpoint();
    const std::size_t stepBytes = history.Bytes();
    ASSERT_GT(stepBytes, sizeof(Poly));

    // The first case is bound by its step count, the second by its bytes: room for 2.5 steps keeps
    // two, since a third would need 3 * stepBytes.
    struct Case {
        UndoLimits limits;
        std::size_t kept;
    } cases[] = {
        {{3, std::size_t{64} << 20}, 3},
        {{200, 2 * stepBytes + stepBytes / 2}, 2},
    };
    for (const Case& c : cases) {
        auto scene = std::make_unique<CadModul>();
        AddPoly(*scene, svc, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, true, 3);
        UndoHistory bounded(scene->Scene, scene->Sel, scene->Click, scene->Doc, scene->View,
                            c.limits);
        for (int i = 1; i <= 5; ++i) {
            MovePoly(scene->Scene, scene->View, scene->Doc, 0, {0, 1, 0});
            bounded.Checkpoint();
            EXPECT_LE(bounded.Bytes(), c.limits.bytes);
        }
        // With 3 kept, 5 lifts less 3 undos leave y = 2; with 2 kept, y = 3.
        EXPECT_EQ(bounded.UndoCount(), c.kept);
        while (bounded.Undo()) {
        }
        // Back as far as the oldest kept step: 5 lifts, the older ones gone for good.
        EXPECT_FLOAT_EQ(CornerPos(scene->Scene, 0, 0).y, static_cast<float>(5 - c.kept));
    }
}

TEST_F(UndoHistoryTest, TwoHundredStepsAreKeptByDefault) {
    Square(0);
    history.Clear();
    // Five more than the limit: 200 undos take 205 lifts back to y = 5, where the oldest kept step
    // starts.
    for (int i = 1; i <= 205; ++i) {
        Lift(0, 1);
        history.Checkpoint();
    }
    EXPECT_EQ(history.UndoCount(), 200u);
    int undone = 0;
    while (history.Undo())
        ++undone;
    EXPECT_EQ(undone, 200);
    EXPECT_FLOAT_EQ(CornerPos(cad->Scene, 0, 0).y, 5);
}

TEST_F(UndoHistoryTest, UndoingToTheSavedStateMakesTheSceneSavedAgain) {
    Square(0);
    cad->Doc.Saved = true;  // as Save leaves it
    history.Checkpoint();
    Lift(0, 1);
    history.Checkpoint();
    ASSERT_FALSE(cad->Doc.Saved);
    history.Undo();
    EXPECT_TRUE(cad->Doc.Saved);
    history.Redo();
    EXPECT_FALSE(cad->Doc.Saved);

    cad->Doc.Saved = true;  // saved after the lift
    // Returns true although Saved alone has changed since the last checkpoint. The saved mark now
    // belongs to the lifted state, so Undo leaves it and Redo returns to it.
    EXPECT_TRUE(history.Checkpoint());
    history.Undo();
    EXPECT_FALSE(cad->Doc.Saved);
    history.Redo();
    EXPECT_TRUE(cad->Doc.Saved);

    // A new change after undoing past the saved state: that state can't come back.
    history.Undo();
    Lift(0, 5);
    history.Checkpoint();
    history.Undo();
    EXPECT_FALSE(cad->Doc.Saved);
    history.Redo();
    EXPECT_FALSE(cad->Doc.Saved);
}

TEST_F(UndoHistoryTest, ANewDocumentForgetsEveryStep) {
    Square(0);
    history.Checkpoint();
    Lift(0, 1);
    history.Checkpoint();
    ASSERT_TRUE(history.CanUndo());
    // What Open does: the tables replaced, the document number raised, saved.
    ++cad->Doc.DocNumber;
    // Stands for the replaced tables and brings y to 0 + 1 + 3 = 4, the height the undo below must
    // return to. Saved is set after it because Lift clears it.
    Lift(0, 3);
    cad->Doc.Saved = true;
    EXPECT_TRUE(history.Checkpoint());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Bytes(), 0u);
    Lift(0, 1);
    history.Checkpoint();
    history.Undo();
    EXPECT_FLOAT_EQ(CornerPos(cad->Scene, 0, 0).y, 4);
    EXPECT_TRUE(cad->Doc.Saved);
}

TEST_F(UndoHistoryTest, EditsOfOneLightInARowAreOneStep) {
    cad->Scene.LightCnt = 2;
    cad->Doc.Saved = false;  // as the light editor leaves it
    history.Clear();
    const std::string before = SceneBytes(*cad);
    for (float range : {1.0f, 12.0f, 12.5f}) {  // typing "12.5" into the range box
        cad->Scene.Lights[1].dvRange = range;
        history.Checkpoint();
    }
    EXPECT_EQ(history.UndoCount(), 1u);
    cad->Scene.Lights[0].dvRange = 3;  // another light: a step of its own
    history.Checkpoint();
    cad->Scene.Lights[0].dvRange = 4;
    history.Checkpoint();
    cad->Scene.LightCnt = 3;  // a new light: a step of its own
    history.Checkpoint();
    // The edits 3 and 4 of light 0 join into one step, as the three of light 1 did; with the new
    // light that makes three.
    EXPECT_EQ(history.UndoCount(), 3u);
    history.Undo();
    history.Undo();
    EXPECT_EQ(cad->Scene.LightCnt, 2);
    EXPECT_FLOAT_EQ(cad->Scene.Lights[0].dvRange, 0);
    EXPECT_FLOAT_EQ(cad->Scene.Lights[1].dvRange, 12.5f);
    history.Undo();
    EXPECT_EQ(SceneBytes(*cad), before);
}

TEST_F(UndoHistoryTest, PointEditingKeepsPicksThatStillExistAndSelectsNothing) {
    Square(0);
    Square(2);
    history.Checkpoint();
    SelectPoly(cad->Sel, 1);
    DeletePoly(cad->Scene, cad->Sel, cad->Doc, 0);  // a step made with polygon 1 selected
    cad->Sel.Selected[0] = 0;
    cad->Sel.SelPolyCnt = 0;
    history.Checkpoint();
    // Now in "Edit points" with a corner of the remaining polygon picked.
    cad->Click.ClickMode = ClickKind::PickPoints;
    cad->Sel.PickPnts[0] = PntRef{0, 0, 1};
    cad->Sel.PickPntsCnt = 1;
    cad->Sel.MoveTarget = cad->Sel.RotTarget = ButtonTarget::Points;
    history.Undo();
    EXPECT_EQ(cad->Scene.PolyCnt, 2);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_EQ(cad->Sel.Selected[1], 0);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 1);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::Points);

    // Polygon 1 exists just while the delete is undone, so this pick loses its polygon on Redo and
    // the move target falls back to View.
    cad->Sel.PickPnts[0] = PntRef{1, 0, 1};
    history.Redo();  // polygon 1 is gone again, and so is the pick
    EXPECT_EQ(cad->Scene.PolyCnt, 1);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
}

}  // namespace
}  // namespace quobix
