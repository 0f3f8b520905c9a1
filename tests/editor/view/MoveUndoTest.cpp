// Undo and redo of the moves the position buttons make, as the undo history records them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/scene/UndoHistory.h"
#include "editor/view/Moving.h"
#include "support/FakeUi.h"
#include "support/RandomScene.h"
#include "support/SceneBytes.h"

namespace quobix {
namespace {

using test::SceneBytes;

class MoveUndoTest : public ::testing::Test {
  protected:
    test::FakeUi ui;
    NullListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();

    // Positions where taking an offset away again does not give the old value back (a
    // binade crossed, a tie, negative zero), among random scenes with coordinates of
    // every size.
    void FillAwkwardScene() {
        test::FillRandomScene(*cad, svc, 29, {.polys = 300});
        test::FillRandomScene(*cad, svc, 30, {.polys = 300, .scale = 123456.7f});
        const float awkward[] = {-0.0f,       0.9999999f, 1.9f,   3.9999998f,
                                 16777215.0f, 1e-30f,     -0.05f, 7.9f};
        for (float a : awkward)
            AddPoly(*cad, svc, {a, -0.0f, a}, {a, a, -a}, {-a, 0, a}, {a, 1e-38f, 0}, false, 3);
    }
    void SelectAll() {
        for (Integer i = 0; i < cad->Scene.PolyCnt; ++i)
            if (cad->Sel.Selected[i] == 0) SelectPoly(cad->Sel, i);
    }
    void Move(const D3DVECTOR& delta, bool withNear) {
        MoveSelPolys(cad->Scene, cad->Sel, cad->View, cad->Doc, delta, withNear);
    }
};

struct MoveCase {
    const char* name;
    D3DVECTOR delta;
    bool allSelected;
};

// A move of everything (or of a part, its near points following) undoes to the same
// bits and redoes to the same bits as the move gave, again and again.
TEST_F(MoveUndoTest, AMoveUndoesAndRedoesBitForBit) {
    const MoveCase cases[] = {
        {"everything x +", {0.1f, 0, 0}, true},
        {"everything y -", {0, -0.1f, 0}, true},
        {"everything by a large step", {0, 0, 1000.5f}, true},
        {"a part with its near points", {0.1f, 0, 0}, false},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        cad = std::make_unique<CadModul>();
        UndoHistory history{cad->Scene, cad->Sel, cad->Click, cad->Doc, cad->View};
        FillAwkwardScene();
        if (c.allSelected) SelectAll();
        history.Clear();
        const std::string before = SceneBytes(*cad);
        if (!c.allSelected) {
            cad->Sel.MoveTarget = ButtonTarget::Selection;
            BuildNearPnts(cad->Scene, cad->Sel, cad->Settings, ui);
            ASSERT_GT(cad->Sel.NearPntsCnt, 0);
        }
        Move(c.delta, !c.allSelected);
        ASSERT_TRUE(history.Checkpoint());
        const std::string after = SceneBytes(*cad);
        ASSERT_NE(after, before);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(history.Undo());
            EXPECT_TRUE(SceneBytes(*cad) == before) << "undo " << round;
            ASSERT_TRUE(history.Redo());
            EXPECT_TRUE(SceneBytes(*cad) == after) << "redo " << round;
        }
    }
}

// The step of a move holds its offset and the moved polygons' numbers, not the polygons:
// far less than one table of them. Two moves before one checkpoint still undo exactly.
TEST_F(MoveUndoTest, AMoveOfEverythingIsKeptAsItsOffset) {
    UndoHistory history{cad->Scene, cad->Sel, cad->Click, cad->Doc, cad->View};
    test::FillRandomScene(*cad, svc, 31, {.polys = 2000});
    SelectAll();
    history.Clear();
    const std::size_t table = std::size_t(cad->Scene.PolyCnt) * sizeof(Poly);
    const std::string before = SceneBytes(*cad);
    Move({0.1f, 0, 0}, false);
    ASSERT_TRUE(history.Checkpoint());
    EXPECT_LT(history.Bytes(), table / 8);

    const std::string once = SceneBytes(*cad);
    Move({0.1f, 0, 0}, false);
    Move({0, 0.1f, 0}, false);
    ASSERT_TRUE(history.Checkpoint());
    EXPECT_GT(history.Bytes(), table);  // two offsets in one step: the polygons are kept
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(SceneBytes(*cad) == once);
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(SceneBytes(*cad) == before);
}

}  // namespace
}  // namespace quobix
