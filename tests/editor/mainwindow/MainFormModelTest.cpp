// The main window model: start sequence, Redraw dispatch, the dialog items, the
// closing prompt and Exit, and the guard around commands.
#include "editor/mainwindow/MainFormModel.h"

#include <stdexcept>

#include "editor/mainwindow/FileCommands.h"
#include "support/MainFormFixture.h"

namespace quobix::test {
namespace {

// Drives a started model through the calls a window would make and reads the outcome from recorded
// fakes instead of a real window. The fixture has already run Start, and cad refers to the model's
// own data, so a test can put the scene into a state directly and then click, redraw or close.
// Results show up in the view fields, the menus, the canvas, the messages or the list of shown
// dialogs. Preview and Quit hooks are replaced by counting lambdas, and these, like the scripted
// answers and file names, have to be in place before the call that uses them.
class MainFormModelTest : public MainFormFixture {};

TEST_F(MainFormModelTest, StartSetsTheStartValuesAndDrawsTheFirstPicture) {
    cad.Settings.PPM = 7;
    cad.Settings.MoveDiff = 3;
    cad.View.ViewPos = {9, 9, 9};
    cad.Click.ClickMode = ClickKind::Action;
    cad.Doc.Saved = false;
    model->view.SettingsClosed = false;
    model->view.NearMoveChecked = false;
    cad.Sel.NearPntsCnt = 5;
    const int clears = canvas.clears;
    ASSERT_TRUE(model->Start());

    EXPECT_EQ(cad.Settings.PPM, 100);
    EXPECT_EQ(cad.Settings.MoveDiff, 0.25f);
    EXPECT_EQ(cad.Settings.RotateDiff, 5.0f);
    EXPECT_EQ(cad.View.ViewDist, 5);
    EXPECT_EQ(cad.Settings.MaxMovDiff, 0.1f);
    EXPECT_EQ(cad.Settings.MaxXMovDiff, 2.0f);
    EXPECT_EQ(cad.Settings.MaxClickDiff, 300.0f);
    EXPECT_EQ(cad.Settings.MinClickDiff, 30.0f);
    EXPECT_EQ(cad.View.ViewPos, (D3DVECTOR{0, 2, -5}));
    EXPECT_EQ(cad.View.ViewMode, ViewKind::PolygonModel);
    EXPECT_EQ(cad.Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_TRUE(cad.Doc.Saved);
    EXPECT_TRUE(model->view.SettingsClosed);
    EXPECT_EQ(model->view.ModeIndex, 0);
    EXPECT_TRUE(model->view.NearMoveChecked);
    EXPECT_EQ(cad.Sel.NearPntsCnt, 0);
    EXPECT_GT(canvas.clears, clears);
    EXPECT_EQ(model->view.PolyCount, "0");
}

// 12 and 15 average to 13.5. The result 14 rules out plain truncation, which would give 13, but
// does not tell rounding half up from rounding half to even.
TEST_F(MainFormModelTest, TwipsPerPixelIsTheRoundedAverageOfTheCanvas) {
    struct OddCanvas : RecordingCanvas {
        float TwipsPerPixelX() const override { return 12; }
        float TwipsPerPixelY() const override { return 15; }
    } odd;
    // The canvas is handed over at construction, so the fixture's model cannot be switched to this
    // one. odd is declared first and therefore outlives the model built on it.
    auto other = std::make_unique<MainFormModel>(ui, forms, odd, folder.Path(), 15);
    ASSERT_TRUE(other->Start());
    EXPECT_EQ(other->cad().View.TwipsPerPixel, 14);  // 13.5 rounded
    // Both click distances follow the rounded value: 20 * 14 = 280 and 2 * 14 = 28. With 15 twips
    // they are the 300 and 30 of the start test.
    EXPECT_EQ(other->cad().Settings.MaxClickDiff, 280.0f);
    EXPECT_EQ(other->cad().Settings.MinClickDiff, 28.0f);
}

TEST_F(MainFormModelTest, FailedPreviewSetUpEndsTheStart) {
    auto other = std::make_unique<MainFormModel>(ui, forms, canvas, folder.Path(), 15);
    // The hook has to be replaced before Start, which passes its failure on as its own return
    // value.
    other->preview.Init3D = [] { return false; };
    EXPECT_FALSE(other->Start());
}

TEST_F(MainFormModelTest, RedrawDrawsTheViewMode) {
    AddSquares(1);
    int previews = 0;
    model->preview.RenderPreview = [&] { ++previews; };

    cad.View.ViewMode = ViewKind::EditModel;
    model->Redraw();
    EXPECT_FALSE(canvas.LinesOf(Black).empty());  // the edit model's axes
    EXPECT_EQ(model->view.PolyCount, "1");

    cad.View.ViewMode = ViewKind::PolygonModel;
    model->Redraw();
    EXPECT_TRUE(canvas.LinesOf(Black).empty());
    EXPECT_FALSE(canvas.LinesOf(Blue).empty());

    const int clears = canvas.clears;
    cad.View.ViewMode = ViewKind::Preview;
    model->Redraw();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(canvas.clears, clears);
}

TEST_F(MainFormModelTest, RefreshFollowsEveryMenuUpdateAndRedraw) {
    int refreshes = 0;
    model->Refresh = [&] { ++refreshes; };
    svc.app.UpdateMenus();
    svc.app.Redraw();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(MainFormModelTest, DialogItemsShowTheirDialog) {
    const struct {
        MenuItem item;
        FormId form;
    } cases[] = {
        {MenuItem::BuildSzeneAddObj, FormId::AddPolyForm},
        {MenuItem::BuildSzeneAddLight, FormId::LightForm},
        {MenuItem::BuildSzeneSetTex, FormId::TexForm},
        {MenuItem::BuildSzeneSetMat, FormId::MatForm},
        {MenuItem::EditSzeneSetPoly, FormId::EditPolyForm},
        {MenuItem::EditSzeneVisible, FormId::ViewForm},
        {MenuItem::EditSzeneRotate, FormId::RotateMirror},
        {MenuItem::EditSzeneStretch, FormId::Stretch},
        {MenuItem::BORestoreOriginalMap, FormId::RestoreBO},
        {MenuItem::ExtraSettings, FormId::SettingForm},
        {MenuItem::Extra3DSettings, FormId::Setting3DForm},
    };
    // Nothing is selected and the scene is empty, so MenuClick brings up these dialogs without any
    // preparation. The list is emptied on each pass so that a dialog of the previous item cannot
    // count for this one.
    for (const auto& c : cases) {
        forms.calls.clear();
        model->MenuClick(c.item);
        // This has to be an ASSERT, because the next lines read calls[0], which does not exist if
        // no dialog was shown.
        ASSERT_EQ(forms.calls.size(), 1u) << Info(c.item).name;
        EXPECT_EQ(forms.calls[0].first, c.form) << Info(c.item).name;
        EXPECT_TRUE(forms.calls[0].second);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainFormModelTest, SettingsItemsMarkTheSettingsOpen) {
    for (MenuItem item : {MenuItem::ExtraSettings, MenuItem::Extra3DSettings}) {
        model->view.SettingsClosed = true;
        model->MenuClick(item);
        EXPECT_FALSE(model->view.SettingsClosed) << Info(item).name;
    }
    model->view.SettingsClosed = true;
    model->MenuClick(MenuItem::BuildSzeneSetTex);
    EXPECT_TRUE(model->view.SettingsClosed);
}

TEST_F(MainFormModelTest, InfoNamesProgramVersionAndAuthor) {
    model->MenuClick(MenuItem::ExtraInfo);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("Quobix"), std::string::npos);
    EXPECT_NE(ui.messages[0].text.find("1.02"), std::string::npos);
    EXPECT_NE(ui.messages[0].text.find("Halvard"), std::string::npos);
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(ui.messages[0].buttons, Buttons::Ok);
}

TEST_F(MainFormModelTest, ViewItemsSwitchTheModelAndUnloadThePreview) {
    int unloads = 0;
    model->preview.UnloadPreview = [&] { ++unloads; };
    model->MenuClick(MenuItem::ViewEdit);
    EXPECT_EQ(cad.View.ViewMode, ViewKind::EditModel);
    EXPECT_TRUE(model->menus[MenuItem::ViewEdit].checked);
    model->MenuClick(MenuItem::ViewDG);
    EXPECT_EQ(cad.View.ViewMode, ViewKind::PolygonModel);
    EXPECT_EQ(unloads, 2);

    model->MenuClick(MenuItem::ViewPreview);  // no preview yet: nothing happens
    EXPECT_EQ(cad.View.ViewMode, ViewKind::PolygonModel);
    int entered = 0;
    model->preview.EnterPreview = [&] { ++entered; };
    model->MenuClick(MenuItem::ViewPreview);
    EXPECT_EQ(entered, 1);
}

TEST_F(MainFormModelTest, CloseBoxAsksWhileUnsaved) {
    int releases = 0;
    model->preview.Release3D = [&] { ++releases; };
    // Start marks the scene as saved, so without this square there would be no question to answer.
    AddSquares(1);
    ui.answers = {Answer::Cancel};
    EXPECT_FALSE(model->QueryClose());
    // Cancel keeps the window open, so the 3D side must still be there for further work. Only the
    // close that goes through releases it.
    EXPECT_EQ(releases, 0);
    ui.answers = {Answer::No};
    EXPECT_TRUE(model->QueryClose());
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(
        ui.Count(
            "The file hasn't been saved since the last change. Do you wish to save the file now?"),
        2);
}

TEST_F(MainFormModelTest, CloseBoxYesSavesThenCloses) {
    // The folder has to exist before the scripted save path inside it can be written.
    std::filesystem::create_directories(folder / "Objects");
    AddSquares(2);
    ui.answers = {Answer::Yes};
    ui.files = {(folder / "Objects" / "Room.obj").string()};  // the untitled scene's name
    EXPECT_TRUE(model->QueryClose());
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, "Save 3d object as");
    EXPECT_TRUE(cad.Doc.Saved);
    // Two squares were added, and the saved text starts with a line holding 2, ended by CR and LF.
    EXPECT_EQ(::test::ReadText(folder / "Objects" / "Room.obj").substr(0, 3), "2\r\n");
}

TEST_F(MainFormModelTest, ExitAsksOnceAndEndsThroughTheWindow) {
    int releases = 0, quits = 0;
    model->preview.Release3D = [&] { ++releases; };
    // Plays the window's part: ending the program closes the window, which calls QueryClose in
    // turn. That inner call must return true without asking again or releasing twice.
    model->Quit = [&] {
        ++quits;
        EXPECT_TRUE(model->QueryClose());  // the window closes and asks the model
    };
    AddSquares(1);
    ui.answers = {Answer::Cancel};
    model->MenuClick(MenuItem::FileExit);
    EXPECT_EQ(quits, 0);
    ui.answers = {Answer::No};
    model->MenuClick(MenuItem::FileExit);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(releases, 1);
    // Two questions for two clicks, one answered Cancel and one No. A question from the inner
    // QueryClose would make it three.
    EXPECT_EQ(
        ui.Count(
            "The file hasn't been saved since the last change. Do you wish to save the file now?"),
        2);
}

TEST_F(MainFormModelTest, AFailingCommandIsReportedAndTheEditorGoesOn) {
    // SetCommand swaps the action behind one item, which lets the test throw from inside a command
    // without needing a real failure.
    model->SetCommand(MenuItem::EditSzeneOptimize, [] { throw std::runtime_error("no memory"); });
    model->MenuClick(MenuItem::EditSzeneOptimize);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
    EXPECT_NE(ui.messages[0].text.find("no memory"), std::string::npos);
    // A second command still runs and adds its own message, so the exception has not left the
    // model unusable.
    model->MenuClick(MenuItem::ExtraInfo);
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(MainFormModelTest, NearMoveCheckClickInvalidatesTheNearPoints) {
    cad.Sel.NearPntsCnt = 4;
    // Changing the check box drops the stored near points by setting their count to 0, so points
    // gathered under the old setting are not used on.
    model->NearMoveCheckClick(false);
    EXPECT_FALSE(model->view.NearMoveChecked);
    EXPECT_EQ(cad.Sel.NearPntsCnt, 0);
}

}  // namespace
}  // namespace quobix::test
