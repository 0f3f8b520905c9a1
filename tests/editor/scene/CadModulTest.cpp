#include "editor/scene/CadModul.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeUi;

class CadModulTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>(ui, app, "/tmp/none");

    void Add(float x, bool keepUnselected = true, Long vis = 3) {
        AddPoly(*cad, {x, 0, 0}, {x, 1, 0}, {x + 1, 1, 0}, {x + 1, 0, 0}, keepUnselected, vis);
    }
};

TEST_F(CadModulTest, StartValues) {
    EXPECT_EQ(cad->PolyCnt, 0);
    EXPECT_TRUE(cad->Saved);
    EXPECT_EQ(cad->ViewPos, (D3DVECTOR{0, 2, -5}));
    EXPECT_EQ(cad->ClickMode, 1);
    EXPECT_EQ(cad->PPM, 100);
    EXPECT_FLOAT_EQ(cad->MaxClickDiff, 300);
    EXPECT_FLOAT_EQ(cad->MinClickDiff, 30);
    EXPECT_TRUE(cad->ModeComboLive);
    EXPECT_TRUE(cad->SettingsClosed);
}

TEST_F(CadModulTest, AddPolyLaysOutTheTwoTriangles) {
    cad->SceneCentreValid = true;
    AddPoly(*cad, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, false, 2);
    ASSERT_EQ(cad->PolyCnt, 1);
    const Poly& p = cad->Polys[0];
    EXPECT_EQ(p.Vertex[3], p.Vertex[2]);
    EXPECT_EQ(p.Vertex[5], p.Vertex[0]);
    EXPECT_EQ(p.Vertex[4], (D3DVERTEX{10, 11, 12, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.Vertex[1], (D3DVERTEX{4, 5, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.TexIndex, -1);
    EXPECT_EQ(p.TexAlign, -1);
    EXPECT_EQ(p.MatIndex, -1);
    EXPECT_EQ(p.Visibility, 2);
    EXPECT_EQ(p.Selected, 1);
    EXPECT_EQ(cad->SelPolyCnt, 1);
    EXPECT_EQ(cad->MoveTarget, 1);
    EXPECT_FALSE(cad->Saved);
    EXPECT_FALSE(cad->SceneCentreValid);
    EXPECT_EQ(app.updates, 1);
}

TEST_F(CadModulTest, AddPolyAtTheLimitShowsTheMessageOncePerOperation) {
    for (int i = 0; i < MaxPolys - 1; ++i)
        Add(0);
    EXPECT_EQ(cad->PolyCnt, 9999);
    Add(0);
    EXPECT_EQ(cad->PolyCnt, 10000);
    EXPECT_TRUE(ui.messages.empty());
    Add(0);
    Add(0);
    EXPECT_EQ(cad->PolyCnt, 10000);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The maximum number of polygons is reached. You are not able to add any more.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(ui.messages[0].buttons, Buttons::Ok);
    EXPECT_TRUE(cad->PolyLimitShown);
    EXPECT_EQ(app.updates, MaxPolys + 2);  // menus refreshed on every call
}

TEST_F(CadModulTest, ACommandOfItsOwnAtTheLimitIsToldOnceEvenAfterAnEarlierMessage) {
    for (int i = 0; i < MaxPolys; ++i)
        Add(0);
    Add(0);  // an earlier operation met the limit and told the user
    ASSERT_EQ(ui.Count(MaxPolysMessage), 1);
    for (int command = 0; command < 2; ++command) {
        bool reported = false;
        EXPECT_FALSE(AddPolyTold(*cad, {}, {}, {}, {}, true, 3, reported));
        EXPECT_FALSE(AddPolyTold(*cad, {}, {}, {}, {}, true, 3, reported));
        EXPECT_TRUE(reported);
        EXPECT_EQ(ui.Count(MaxPolysMessage), 2 + command);
    }
    EXPECT_EQ(cad->PolyCnt, MaxPolys);
}

TEST_F(CadModulTest, ACommandOfItsOwnMeetingTheLimitFirstShowsTheMessageOnce) {
    for (int i = 0; i < MaxPolys - 1; ++i)
        Add(0);
    bool reported = false;
    EXPECT_TRUE(AddPolyTold(*cad, {}, {}, {}, {}, false, 3, reported));
    EXPECT_FALSE(reported);
    EXPECT_EQ(cad->SelPolyCnt, 1);
    EXPECT_FALSE(AddPolyTold(*cad, {}, {}, {}, {}, false, 3, reported));
    EXPECT_FALSE(AddPolyTold(*cad, {}, {}, {}, {}, false, 3, reported));
    EXPECT_EQ(ui.Count(MaxPolysMessage), 1);
    EXPECT_EQ(cad->PolyCnt, MaxPolys);
}

TEST_F(CadModulTest, ResetInteractionReturnsToPlainPolygonSelection) {
    Add(0, false);
    Add(1, false);
    cad->PickPntsCnt = 2;
    cad->ClickMode = 3;
    cad->ClickAction = 13;
    cad->MoveTarget = 2;
    cad->RotTarget = 3;
    ResetInteraction(*cad);
    EXPECT_EQ(cad->SelPolyCnt, 0);
    EXPECT_EQ(cad->Polys[0].Selected, 0);
    EXPECT_EQ(cad->Polys[1].Selected, 0);
    EXPECT_EQ(cad->PickPntsCnt, 0);
    EXPECT_EQ(cad->ClickMode, 1);
    EXPECT_EQ(cad->MoveTarget, 0);
    EXPECT_EQ(cad->RotTarget, 0);
    EXPECT_EQ(cad->PolyCnt, 2);
}

TEST_F(CadModulTest, DeletePolyKeepsOrderAndTheSceneCentre) {
    for (int i = 0; i < 3; ++i)
        Add(float(i));
    cad->Saved = true;
    cad->SceneCentreValid = true;
    DeletePoly(*cad, 0);
    ASSERT_EQ(cad->PolyCnt, 2);
    EXPECT_EQ(cad->Polys[0].Vertex[0].x, 1);
    EXPECT_EQ(cad->Polys[1].Vertex[0].x, 2);
    EXPECT_FALSE(cad->Saved);
    EXPECT_TRUE(cad->SceneCentreValid);
}

TEST_F(CadModulTest, CopyPolyOffsetsAndSelectsByFlag) {
    Add(0);
    CopyPoly(*cad, 0, true, {0.5f, 0, 0});
    EXPECT_EQ(cad->SelPolyCnt, 0);
    EXPECT_EQ(cad->Polys[1].Selected, 0);
    CopyPoly(*cad, 0, false, {0.5f, 0, 0});
    EXPECT_EQ(cad->SelPolyCnt, 1);
    EXPECT_EQ(cad->Polys[2].Selected, 1);
    ASSERT_EQ(cad->PolyCnt, 3);
    for (int v = 0; v < 6; ++v)
        EXPECT_FLOAT_EQ(cad->Polys[2].Vertex[v].x, cad->Polys[0].Vertex[v].x + 0.5f);
}

TEST_F(CadModulTest, CopyIntoAFullTableAndDeleteOfNoPolygonChangeNothing) {
    for (int i = 0; i < MaxPolys; ++i)
        Add(0);
    cad->Saved = true;
    CopyPoly(*cad, 0, false, {1, 0, 0});
    EXPECT_EQ(cad->PolyCnt, MaxPolys);
    EXPECT_EQ(cad->SelPolyCnt, 0);
    EXPECT_TRUE(cad->Saved);

    auto empty = std::make_unique<CadModul>(ui, app, "/tmp/none");
    empty->Saved = true;
    DeletePoly(*empty, 0);
    EXPECT_EQ(empty->PolyCnt, 0);
    EXPECT_TRUE(empty->Saved);
}

TEST_F(CadModulTest, FlipVisibilitySwapsFrontAndBackOnly) {
    Add(0, true, 3);
    Add(0, true, 2);
    Add(0, true, 1);
    cad->Saved = true;
    cad->SceneCentreValid = true;
    for (Integer i = 0; i < 3; ++i)
        FlipVisibility(*cad, i);
    EXPECT_EQ(cad->Polys[0].Visibility, 2);
    EXPECT_EQ(cad->Polys[1].Visibility, 3);
    EXPECT_EQ(cad->Polys[2].Visibility, 1);
    EXPECT_FALSE(cad->Saved);
    EXPECT_TRUE(cad->SceneCentreValid);
}

TEST_F(CadModulTest, SelectAndDeselect) {
    Add(0);
    Add(1);
    cad->NearPntsCnt = 5;
    SelectPoly(*cad, 1);
    EXPECT_EQ(cad->SelPolyCnt, 1);
    EXPECT_EQ(cad->NearPntsCnt, 0);
    EXPECT_EQ(cad->RotTarget, 1);
    cad->SelCentreValid = true;
    DeselectAll(*cad);
    EXPECT_EQ(cad->Polys[1].Selected, 0);
    EXPECT_EQ(cad->SelPolyCnt, 0);
    EXPECT_FALSE(cad->SelCentreValid);
    EXPECT_EQ(cad->MoveTarget, 0);
    EXPECT_EQ(cad->RotTarget, 0);
}

}  // namespace
}  // namespace quobix
