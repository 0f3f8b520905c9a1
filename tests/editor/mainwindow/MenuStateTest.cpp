// The enabling and checking table of UpdateMenus, with the edit-mode box, the
// near-move check box and the rotation buttons.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/view/ClickActions.h"
#include "editor/view/Picking.h"
#include "support/MainFormFixture.h"

namespace quobix::test {
namespace {

using M = MenuItem;

struct MenuCase {
    const char* name;
    std::function<void(CadModul&, const Services&)> setUp;
    std::vector<std::pair<M, bool>> expected;
};

const std::vector<MenuCase>& Cases() {
    static const std::vector<MenuCase> cases = {
        {"EmptyScene",
         [](CadModul&, const Services&) {},
         {{M::FileNew, false},
          {M::FileOpen, true},
          {M::FileSave, false},
          {M::FileSaveAs, false},
          {M::EditGetLen, false},
          {M::EditGetCoord, false},
          {M::EditSzeneOptimize, false},
          {M::BOSaveAsBoltoMap, false},
          {M::BOPlayInBolto, false},
          {M::ViewShowGameData, true},
          {M::ViewFrameScene, true},
          {M::BuildSzeneAddObj, true},
          {M::BuildSzeneAddLight, true},
          {M::EditDel, false},
          {M::EditCopy, false},
          {M::EditSelectAll, false},
          {M::EditSelectAllNotReady, false},
          {M::EditMain, true},
          {M::EditPasteFile, true},
          {M::ExtraSettings, true}}},
        {"PolygonsNoneSelected",
         [](CadModul& cad, const Services& svc) { AddSquares(cad, svc, 3); },
         {{M::FileNew, true},
          {M::FileSave, true},
          {M::FileSaveAs, true},
          {M::EditSelectAll, true},
          {M::EditSelectAllNotReady, true},
          {M::EditSzeneOptimize, true},
          {M::BOSaveAsBoltoMap, true},
          {M::BOPlayInBolto, true},
          {M::EditDel, false},
          {M::EditSzeneSetPoly, false},
          {M::EditSzeneRotate, false}}},
        {"AllSelected",
         [](CadModul& cad, const Services& svc) {
             AddSquares(cad, svc, 3);
             EditSelectAll(cad.Scene, cad.Sel, svc.app);
         },
         {{M::EditSelectAll, false},
          {M::BuildSzeneAddObj, false},
          {M::BuildSzeneAddLight, false},
          {M::EditDel, true},
          {M::EditCopy, true},
          {M::EditSzeneSetPoly, true},
          {M::EditSzeneVisible, true},
          {M::EditSzeneOptimize, false},
          {M::EditSzenePolyDen, true},
          {M::EditSzeneRotate, true},
          {M::EditSzeneStretch, true},
          {M::EditSzeneConnNearPoint, true},
          {M::EditSzeneConnPoint, true},
          {M::EditSzeneConnPoly, true},
          {M::EditSelectAllNotReady, true}}},
        {"ClickActionRunning",
         [](CadModul& cad, const Services& svc) {
             AddSquares(cad, svc, 2);
             EditGetLen(cad.Click, svc);
         },
         {{M::EditSelectAll, false}, {M::EditSelectAllNotReady, false}, {M::EditGetLen, true}}},
        {"PointMode",
         [](CadModul& cad, const Services& svc) {
             AddSquares(cad, svc, 2);
             cad.Click.ClickMode = ClickKind::PickPoints;
             svc.app.UpdateMenus();
         },
         {{M::EditSelectAll, false},
          {M::EditSelectAllNotReady, false},
          {M::EditGetLen, true},
          {M::EditGetCoord, true},
          {M::EditDel, false},
          {M::BuildSzeneAddObj, true},
          {M::FileSave, true}}},
        {"Preview",
         [](CadModul& cad, const Services& svc) {
             AddSquares(cad, svc, 1);
             cad.View.ViewMode = ViewKind::Preview;
             svc.app.UpdateMenus();
         },
         {{M::EditMain, false},
          {M::BuildSzeneMain, false},
          {M::EditSzeneMain, false},
          {M::FileNew, false},
          {M::FileOpen, false},
          {M::FileSave, true},
          {M::ViewMain, true},
          {M::ViewShowGameData, false},
          {M::ViewFrameScene, false},
          {M::BOPlayInBolto, true},
          {M::ExtraMain, true},
          {M::BOMain, true}}},
    };
    return cases;
}

class MenuTableTest : public MainFormFixture, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuTableTest, EnablesTheItems) {
    GetParam().setUp(cad, svc);
    for (const auto& [item, enabled] : GetParam().expected)
        EXPECT_EQ(Enabled(item), enabled) << Info(item).name;
}

INSTANTIATE_TEST_SUITE_P(States, MenuTableTest, ::testing::ValuesIn(Cases()),
                         [](const auto& param) { return std::string(param.param.name); });

class MenuStateTest : public MainFormFixture {};

TEST_F(MenuStateTest, ClickActionFixesTheEditModeBoxAndTheNearMoveCheck) {
    AddSquares(2);
    model->NearMoveCheckClick(false);
    EditGetLen(cad.Click, svc);
    EXPECT_EQ(model->view.ModeIndex, 1);
    EXPECT_FALSE(model->view.ModeEnabled);
    EXPECT_TRUE(model->view.NearMoveChecked);
    EXPECT_FALSE(model->view.NearMoveEnabled);
    EXPECT_TRUE(model->view.ModeComboLive);

    ViewKeyDown(cad, svc.app, model->view, ViewKey::Escape);
    EXPECT_EQ(model->view.ModeIndex, 0);
    EXPECT_TRUE(model->view.ModeEnabled);
    EXPECT_TRUE(model->view.NearMoveEnabled);
    EXPECT_TRUE(model->view.NearMoveChecked);  // left as it was
}

TEST_F(MenuStateTest, PointModeKeepsTheChosenEntryAndDisablesTheRotationButtons) {
    AddSquares(1);
    for (int entry : {1, 2}) {
        model->WahlmodusClick(entry);
        EXPECT_EQ(cad.Click.ClickMode, ClickKind::PickPoints);
        cad.Sel.RotTarget = ButtonTarget(entry + 1);  // a picked point
        svc.app.UpdateMenus();
        EXPECT_EQ(model->view.ModeIndex, entry);
        EXPECT_TRUE(model->view.ModeEnabled);
        EXPECT_FALSE(model->view.NearMoveEnabled);
        for (bool enabled : model->view.RotButtonEnabled)
            EXPECT_FALSE(enabled);
    }
    model->WahlmodusClick(0);
    EXPECT_EQ(cad.Click.ClickMode, ClickKind::SelectPolygons);
    for (bool enabled : model->view.RotButtonEnabled)
        EXPECT_TRUE(enabled);
}

TEST_F(MenuStateTest, PreviewDisablesOnlyTheZRotationButtons) {
    cad.View.ViewMode = ViewKind::Preview;
    svc.app.UpdateMenus();
    const bool expected[6] = {true, true, true, true, false, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(model->view.RotButtonEnabled[i], expected[i]) << i;
}

TEST_F(MenuStateTest, OneViewItemIsCheckedForEachViewMode) {
    const M items[3] = {M::ViewDG, M::ViewEdit, M::ViewPreview};
    for (Long mode = 0; mode < 3; ++mode) {
        cad.View.ViewMode = ViewKind(mode);
        svc.app.UpdateMenus();
        for (Long i = 0; i < 3; ++i)
            EXPECT_EQ(model->menus[items[i]].checked, i == mode) << mode << " " << i;
    }
}

TEST_F(MenuStateTest, EveryTableEntryDescribesItsOwnItem) {
    for (std::size_t i = 0; i < MenuItemCount; ++i) {
        const MenuItemInfo& info = MenuTable()[i];
        // The position in the table must equal the enum value; an entry inserted at the wrong
        // place shifts those after it and fails here.
        EXPECT_EQ(static_cast<std::size_t>(info.item), i);
        // Looking up each name must lead back to its own item, which also fails if two entries
        // share a name.
        EXPECT_EQ(MenuItemByName(info.name), info.item);
        if (info.parent) {
            EXPECT_TRUE(Info(*info.parent).isMenu) << info.name;
        }
    }
    // An unknown name yields an empty result instead of some default item.
    EXPECT_EQ(MenuItemByName("NoSuchItem"), std::nullopt);
}

}  // namespace
}  // namespace quobix::test
