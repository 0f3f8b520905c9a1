// View > "Show game data": off at start, a check item, drawn over both wire-frame models
// with the field, the free-spot range, the bonus places, the collision points and the
// starts; the wall points are worked out once per change of the scene.
#include <gtest/gtest.h>

#include "editor/view/GameDataDrawing.h"
#include "support/MainFormFixture.h"

namespace quobix::test {
namespace {

class GameDataViewTest : public MainFormFixture {
  protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // A 40 x 40 m yard with a wall 10 m long and 3 m high along x at z 20.
        AddPoly(cad, svc, {0, 0, 0}, {0, 0, 40}, {40, 0, 40}, {40, 0, 0}, true, 3);
        AddPoly(cad, svc, {10, 0, 20}, {10, 3, 20}, {20, 3, 20}, {20, 0, 20}, true, 3);
        cad.View.ViewPos = {20, 20, -30};
        cad.View.ViewRot = {0.6f, 0, 0};
    }
};

TEST_F(GameDataViewTest, OffAtStartThenDrawnInBothModels) {
    model->Redraw();
    EXPECT_FALSE(model->menus[MenuItem::ViewShowGameData].checked);
    EXPECT_TRUE(canvas.LinesOf(FieldColour).empty());

    model->MenuClick(MenuItem::ViewShowGameData);
    EXPECT_TRUE(model->menus[MenuItem::ViewShowGameData].checked);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        model->MenuClick(mode == 0 ? MenuItem::ViewDG : MenuItem::ViewEdit);
        EXPECT_EQ(canvas.LinesOf(FieldColour).size(), 4u);     // the field's rectangle
        EXPECT_EQ(canvas.LinesOf(FreeSpotColour).size(), 4u);  // 4 .. 36 x 10 .. 36
        EXPECT_EQ(canvas.LinesOf(BonusColour).size(), 8u);     // two squares
        // Points 0.7 m apart at most along 10 m, both ends: 16 squares.
        EXPECT_EQ(canvas.LinesOf(GeneratedColour).size(), 16u * 4);
        // Three start marks, the player's and the bot's look direction.
        EXPECT_EQ(canvas.LinesOf(StartColour).size(), 3u * 4 + 2);
        EXPECT_TRUE(canvas.LinesOf(ClickedColour).empty());
    }
    model->MenuClick(MenuItem::ViewShowGameData);
    EXPECT_FALSE(model->menus[MenuItem::ViewShowGameData].checked);
    EXPECT_TRUE(canvas.LinesOf(FieldColour).empty());
}

TEST_F(GameDataViewTest, WallPointsAreWorkedOutOncePerChangeOfTheScene) {
    model->MenuClick(MenuItem::ViewShowGameData);
    const int runs = model->gameData.WallRuns();
    model->Redraw();
    cad.View.ViewPos.x += 1;  // another picture of the same scene
    model->Redraw();
    EXPECT_EQ(model->gameData.WallRuns(), runs);
    cad.Scene.Polys[1].Vertex[0].x = 12;
    model->Redraw();
    model->Redraw();
    EXPECT_EQ(model->gameData.WallRuns(), runs + 1);
}

TEST_F(GameDataViewTest, TheLastClickedPointsAreDrawnToo) {
    cad.Results.ColDetPnts[0] = {5, 0, 5};
    cad.Results.ColDetPntsCnt = 1;
    model->MenuClick(MenuItem::ViewShowGameData);
    EXPECT_EQ(canvas.LinesOf(ClickedColour).size(), 4u);
}

}  // namespace
}  // namespace quobix::test
