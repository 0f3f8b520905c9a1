// The real main window under X: caption, menus with captions and shortcut keys,
// the controls, the Resize rule, a click into the view that selects a polygon,
// the zoom keys and the settings dialog through the form host.
#include "editor/mainwindow/qt/MainWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <memory>

#include "editor/mainwindow/qt/SettingFormWidget.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

// Each test gets its own started main window and drives it with menu actions, mouse clicks and
// keys, then reads the outcome from the CadModul, the widgets or the canvas image. Clicks on a
// polygon depend on the last picture: a test adds the polygon, redraws, and only then asks for the
// projected corners to aim at. Sizes and projected points are in twips and are divided by the
// canvas's twips per pixel to get the pixels that Qt events need.
class MainWindowGuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without OpenGL the start-up message goes to standard error, not into a box.
        window->UiService().SetUnattended(true);
        // A failed ASSERT here skips the test body, but TearDown still runs. It can use the window
        // even then, because the member initialiser made it before SetUp began.
        ASSERT_TRUE(window->Start());
        // From here on message boxes behave as they do for a user.
        window->UiService().SetUnattended(false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        window->Model().cad().Doc.Saved = true;  // no prompt on the way out
        window->close();
    }
    template <class W>
    W* Find(const char* name) const {
        // findChild searches the whole tree below the window by object name. EXPECT is used
        // because ASSERT needs a function returning void; null therefore still reaches the caller
        // after the failure is recorded.
        W* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    CadModul& Cad() { return window->Model().cad(); }
    const Services& Svc() { return window->Model().services(); }
    // Gives w the keyboard and waits until the window system has really moved it
    // there (a modeless dialog counts as active with its parent before that).
    static bool Focus(QWidget* w) {
        w->activateWindow();
        // The wait keeps processing events while it polls, and gives false on a timeout, so
        // callers wrap it in ASSERT_TRUE. The comparison is between window handles, so w has to be
        // a top-level widget and not a control inside one.
        return QTest::qWaitFor([w] { return QGuiApplication::focusWindow() == w->windowHandle(); });
    }
    // The view pixel at the projected centre of polygon i of the last picture.
    QPoint CentreOf(Integer i) {
        // The mean of the four projected corners, turned from twips into pixels. With corner x
        // values of 300, 300, 900 and 900 the mean is 600, which at 15 twips per pixel is pixel
        // 40. The index i counts from 0, and the corners are those of the last redraw.
        float x = 0, y = 0;
        for (int k = 0; k < 4; ++k) {
            x += Cad().View.ScreenPnts[i].x[k] / 4;
            y += Cad().View.ScreenPnts[i].y[k] / 4;
        }
        return {static_cast<int>(std::lround(x / window->Canvas().TwipsPerPixelX())),
                static_cast<int>(std::lround(y / window->Canvas().TwipsPerPixelY()))};
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The application has to exist before the first widget, and the folder has to outlive
    // the window that was given its path.
    QApplication& app = ::test::QtApp();
    ::test::TempFolder folder;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(folder.Path());
};

TEST_F(MainWindowGuiTest, CaptionMenusAndShortcuts) {
    EXPECT_EQ(window->windowTitle(), "Quobix 1.02 by Halvard");

    QStringList bar;
    for (QAction* action : window->menuBar()->actions())
        if (!action->isSeparator()) bar << action->text();
    EXPECT_EQ(bar, (QStringList{"File", "Edit", "Create 3d szene", "Edit 3d szene", "View", "Bolto",
                                "Extra"}));

    // name and menu are Qt object names, caption is the visible text, and key is the shortcut,
    // empty where there is none. menu names the menu that holds the item directly, so
    // "EditSzenePolyDen" is listed under the submenu "EditSzeneEdit" and not under
    // "EditSzeneMain".
    const struct {
        const char* name;
        const char* caption;
        const char* key;
        const char* menu;
    } items[] = {
        {"FileNew", "New", "Ctrl+N", "FileMain"},
        {"FileOpen", "Open...", "Ctrl+O", "FileMain"},
        {"FileSave", "Save", "Ctrl+S", "FileMain"},
        {"FileSaveAs", "Save as...", "", "FileMain"},
        {"FileExit", "Exit", "", "FileMain"},
        {"EditDel", "Delete", "Del", "EditMain"},
        {"EditCopy", "Copy", "Ctrl+C", "EditMain"},
        {"EditPasteFile", "Paste from file", "", "EditMain"},
        {"EditSelectAll", "Select all", "Ctrl+A", "EditMain"},
        {"EditSelectAllNotReady", "Select all which is not complete", "", "EditMain"},
        {"EditGetLen", "Get length", "", "EditMain"},
        {"EditGetCoord", "Get coordinates", "", "EditMain"},
        {"BuildSzeneAddObj", "Add object...", "Ctrl+H", "BuildSzeneMain"},
        {"BuildSzeneAddLight", "Add / edit directional light source...", "Ctrl+L",
         "BuildSzeneMain"},
        {"BuildSzeneSetTex", "Set textures...", "Ctrl+T", "BuildSzeneMain"},
        {"BuildSzeneSetMat", "Set materials...", "Ctrl+M", "BuildSzeneMain"},
        {"BuildSzeneDrawFloor", "Draw floor", "", "BuildSzeneMain"},
        {"BuildSzeneDrawWalls", "Draw walls", "", "BuildSzeneMain"},
        {"BuildSzeneDrawBox", "Draw box", "", "BuildSzeneMain"},
        {"BuildSzeneDrawDoorway", "Draw doorway", "", "BuildSzeneMain"},
        {"EditSzeneSetPoly", "Assign textures and materials to polygons...", "Ctrl+B",
         "EditSzeneMain"},
        {"EditSzeneVisible", "Set visibility...", "", "EditSzeneMain"},
        {"EditSzeneOptimize", "Optimze object", "", "EditSzeneMain"},
        {"EditSzenePolyDen", "Increase polygonal density", "", "EditSzeneEdit"},
        {"EditSzeneRotate", "Rotate / Mirror...", "", "EditSzeneEdit"},
        {"EditSzeneStretch", "Stretch / Compress...", "", "EditSzeneEdit"},
        {"EditSzeneConnNearPoint", "Connect near points", "", "EditSzeneConn"},
        {"EditSzeneConnPoint", "Connect points together", "", "EditSzeneConn"},
        {"EditSzeneConnPoly", "Connect polygons together", "", "EditSzeneConn"},
        {"ViewDG", "Polygon model", "Ctrl+F1", "ViewMain"},
        {"ViewEdit", "Edit model", "Ctrl+F2", "ViewMain"},
        {"ViewPreview", "Preview (via DirectX 7)", "Ctrl+F3", "ViewMain"},
        {"ViewShowGameData", "Show game data", "", "ViewMain"},
        {"ViewFrameScene", "Frame scene", "", "ViewMain"},
        {"ViewPlan", "Plan view", "Ctrl+F4", "ViewMain"},
        {"ViewSnap", "Snap to grid", "", "ViewMain"},
        {"BOSaveAsBoltoMap", "Save as Bolto map...", "", "BOMain"},
        {"BOPlayInBolto", "Play in Bolto", "F5", "BOMain"},
        {"BORestoreOriginalMap", "Restore original Bolto map...", "", "BOMain"},
        {"BOInfo", "Info...", "", "BOMain"},
        {"ExtraSettings", "Settings...", "Ctrl+E", "ExtraMain"},
        {"Extra3DSettings", "3D settings...", "", "ExtraMain"},
        {"ExtraInfo", "Info...", "", "ExtraMain"},
    };
    for (const auto& item : items) {
        // Adds the item's name to any failure in this pass, as the checks below are the same for
        // all rows.
        SCOPED_TRACE(item.name);
        QMenu* menu = Find<QMenu>(item.menu);
        ASSERT_NE(menu, nullptr);
        QAction* found = nullptr;
        // actions() lists the direct entries of this menu and does not go down into submenus, so
        // an item that moves to another menu fails here even if its name and caption stay the
        // same.
        for (QAction* action : menu->actions())
            if (action->objectName() == item.name) found = action;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text(), item.caption);
        EXPECT_EQ(found->shortcut(), QKeySequence(item.key));
    }
    EXPECT_EQ(Find<QMenu>("EditSzeneEdit")->title(), "Edit polygons");
    EXPECT_EQ(Find<QMenu>("EditSzeneConn")->title(), "Connect objects");
    // The state right after start, with an empty scene and nothing selected. "Add object" is
    // enabled only while that holds for the selection: ClickAtAPolygonsCentreSelectsIt expects it
    // disabled once a polygon is selected.
    EXPECT_TRUE(window->Action(MenuItem::ViewDG)->isChecked());
    EXPECT_FALSE(window->Action(MenuItem::FileNew)->isEnabled());
    EXPECT_TRUE(window->Action(MenuItem::BuildSzeneAddObj)->isEnabled());
}

TEST_F(MainWindowGuiTest, ControlsCarryTheirCaptions) {
    const char* axes[6] = {"x +", "x -", "y +", "y -", "z +", "z -"};
    for (int i = 0; i < 6; ++i) {
        // Both rows of buttons share one numbering: even numbers are the plus direction, odd ones
        // the minus direction, two per axis. Number 3 is therefore "y -" in both.
        EXPECT_EQ(Find<QPushButton>(("MoveButt" + std::to_string(i)).c_str())->text(), axes[i]);
        EXPECT_EQ(Find<QPushButton>(("RotateButt" + std::to_string(i)).c_str())->text(), axes[i]);
    }
    EXPECT_EQ(Find<QPushButton>("PosReset")->text(), "Reset");
    EXPECT_EQ(Find<QPushButton>("RotReset")->text(), "Reset");
    QComboBox* mode = Find<QComboBox>("Wahlmodus");
    // Fatal, because the entry at index 2 is read next.
    ASSERT_EQ(mode->count(), 3);
    EXPECT_EQ(mode->itemText(2), "Edit points extended");
    EXPECT_EQ(mode->currentIndex(), 0);
    EXPECT_EQ(Find<QCheckBox>("NearMoveCheck")->text(), "Also move near polygons");
    EXPECT_TRUE(Find<QCheckBox>("NearMoveCheck")->isChecked());
    EXPECT_EQ(Find<QLabel>("Label4")->text(), "Number of directional light sources:");
    QStringList frames;
    for (QGroupBox* frame : window->findChildren<QGroupBox*>())
        frames << frame->title();
    // Sorted so that the check does not depend on the order in which the frames were created.
    // Comparing the whole list also catches a frame too many.
    frames.sort();
    EXPECT_EQ(frames, (QStringList{"Edit mode", "Position", "Rotation"}));
}

TEST_F(MainWindowGuiTest, ViewFillsTheWindowAndKeepsItsMinimum) {
    QWidget* client = window->centralWidget();
    QWidget* view = window->View();
    const double tpp = window->Canvas().TwipsPerPixelX();
    // The margins are fixed in twips, so their pixel size follows the screen. At 15 twips per
    // pixel the left margin is 16 pixels and the top one 128.
    const int left = static_cast<int>(std::lround(240 / tpp));
    const int top = static_cast<int>(std::lround(1920 / tpp));
    EXPECT_NEAR(view->x(), left, 1);
    EXPECT_NEAR(view->y(), top, 1);
    // The left margin is repeated on the right and at the bottom, hence twice in the width and
    // once, beside the top margin, in the height. The tolerance absorbs the rounding of the
    // separate margins.
    EXPECT_NEAR(view->width(), client->width() - 2 * left, 2);
    EXPECT_NEAR(view->height(), client->height() - top - left, 2);
    // The canvas image has to follow the view exactly, since clicks in view pixels are matched
    // with points projected for the canvas.
    EXPECT_EQ(window->Canvas().Image().size(), view->size());

    window->showNormal();
    // Deliberately smaller than the window may become. With margins of 16 and 128 pixels the
    // client area must stay at least 721 x 628.
    window->resize(300, 200);
    QApplication::processEvents();
    EXPECT_GE(client->width(), 705 + left);
    EXPECT_GE(client->height(), 500 + top);
}

TEST_F(MainWindowGuiTest, ClickAtAPolygonsCentreSelectsIt) {
    CadModul& cad = Cad();
    const Services& svc = window->Model().services();
    // An upright square of 2 x 2 m in the plane z = 0. Passing true leaves it unselected, as the
    // count of "0" below confirms; the tests that need a selection pass false.
    AddPoly(cad, svc, {-1, 1, 0}, {-1, 3, 0}, {1, 3, 0}, {1, 1, 0}, true, 3);
    window->Model().Redraw();
    EXPECT_EQ(Find<QLabel>("PolyCount")->text(), "1");
    EXPECT_EQ(Find<QLabel>("SelPolyCount")->text(), "0");

    const QPoint centre = CentreOf(0);
    // Guards the click: outside the view it would miss for a reason that has nothing to do with
    // selecting.
    ASSERT_TRUE(window->View()->rect().contains(centre));
    QTest::mouseClick(window->View(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(cad.Sel.SelPolyCnt, 1);
    EXPECT_EQ(Find<QLabel>("SelPolyCount")->text(), "1");
    EXPECT_TRUE(window->Action(MenuItem::EditDel)->isEnabled());
    EXPECT_FALSE(window->Action(MenuItem::BuildSzeneAddObj)->isEnabled());
    // The picture shows the selected polygon in red.
    const QImage& image = window->Canvas().Image();
    // No redraw is asked for after the click, so the click itself must have brought the picture up
    // to date. The search stops at the first pixel of pure red.
    bool red = false;
    for (int py = 0; py < image.height() && !red; ++py)
        for (int px = 0; px < image.width() && !red; ++px)
            red = image.pixel(px, py) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
}

TEST_F(MainWindowGuiTest, ClickFollowsTheCtrlKeyHeldAtThatMoment) {
    CadModul& cad = Cad();
    const Services& svc = window->Model().services();
    AddPoly(cad, svc, {-1, 1, 0}, {-1, 3, 0}, {1, 3, 0}, {1, 1, 0}, true, 3);
    window->Model().Redraw();
    const QPoint centre = CentreOf(0);
    // A point near the upper left corner of the view, away from the polygon.
    const QPoint empty(5, 5);
    QTest::mouseClick(window->View(), Qt::LeftButton, {}, centre);
    ASSERT_EQ(cad.Sel.SelPolyCnt, 1);

    // Ctrl goes down in the view, and a dialog opened by its shortcut gets the release.
    window->View()->setFocus();
    // Pressed and never released, so the stored CtrlDown stays true while the next click carries
    // no modifier. The click has to go by its own modifiers; going by the stored flag would keep
    // the selection.
    QTest::keyPress(window->View(), Qt::Key_Control);
    ASSERT_TRUE(cad.Click.CtrlDown);
    QTest::mouseClick(window->View(), Qt::LeftButton, {}, empty);
    EXPECT_EQ(cad.Sel.SelPolyCnt, 0);  // a plain click into the empty view clears

    // Ctrl held at the click counts though the view never saw the key.
    QTest::mouseClick(window->View(), Qt::LeftButton, Qt::ControlModifier, centre);
    EXPECT_EQ(cad.Sel.SelPolyCnt, 1);
    // The same empty spot that cleared the selection without Ctrl must leave it alone with Ctrl.
    QTest::mouseClick(window->View(), Qt::LeftButton, Qt::ControlModifier, empty);
    EXPECT_EQ(cad.Sel.SelPolyCnt, 1);
}

TEST_F(MainWindowGuiTest, DoubleClickCountsAsOnePress) {
    CadModul& cad = Cad();
    const Services& svc = window->Model().services();
    AddPoly(cad, svc, {-1, 1, 0}, {-1, 3, 0}, {1, 3, 0}, {1, 1, 0}, true, 3);
    window->Model().Redraw();
    // Corner 0 of the polygon in view pixels, converted in the same way as in CentreOf.
    const QPoint corner(static_cast<int>(std::lround(cad.View.ScreenPnts[0].x[0] /
                                                     window->Canvas().TwipsPerPixelX())),
                        static_cast<int>(std::lround(cad.View.ScreenPnts[0].y[0] /
                                                     window->Canvas().TwipsPerPixelY())));
    const QPoint centre = CentreOf(0);
    ASSERT_TRUE(window->View()->rect().contains(corner));
    // Through the window, as the window system delivers it: press, release, press
    // (which Qt makes a double-click), release.
    QWindow* handle = window->windowHandle();
    // Events sent to the window handle use window coordinates, while the projected points are
    // relative to the view.
    auto inWindow = [&](QPoint p) { return window->View()->mapTo(window.get(), p); };

    // "Edit polygons": the polygon stays selected.
    QTest::mouseDClick(handle, Qt::LeftButton, {}, inWindow(centre));
    EXPECT_EQ(cad.Sel.SelPolyCnt, 1);

    // "Edit points": the corner stays picked.
    window->Model().WahlmodusClick(1);
    // Makes sure that the mode has changed, as a double-click on the corner would otherwise test
    // polygon selection again.
    ASSERT_EQ(cad.Click.ClickMode, ClickKind::PickPoints);
    QTest::mouseDClick(handle, Qt::LeftButton, {}, inWindow(corner));
    // Two presses on one corner must leave one picked point, neither two nor none.
    EXPECT_EQ(cad.Sel.PickPntsCnt, 1);
    EXPECT_EQ(cad.Sel.PickPnts[0], (PntRef{0, 0, 0}));
}

TEST_F(MainWindowGuiTest, PlusAndMinusZoomOnTheKeypadAndTheMainKeyboardAlike) {
    window->View()->setFocus();
    QTest::keyClick(window->View(), Qt::Key_Plus, Qt::KeypadModifier);
    // Each step is a factor of 1.1, not a fixed amount: 100 becomes 110 and then 121, where adding
    // 10 would give 120. Minus divides by the same factor, so two steps back end at exactly 100.
    EXPECT_EQ(Cad().Settings.PPM, 110);
    QTest::keyClick(window->View(), Qt::Key_Plus);
    EXPECT_EQ(Cad().Settings.PPM, 121);
    QTest::keyClick(window->View(), Qt::Key_Minus);
    EXPECT_EQ(Cad().Settings.PPM, 110);
    QTest::keyClick(window->View(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(Cad().Settings.PPM, 100);
}

TEST_F(MainWindowGuiTest, SettingsItemShowsTheDialogWhoseOkTakesOver) {
    window->Action(MenuItem::ExtraSettings)->trigger();
    // The cast gives null both when the form has not been made and when it is of another class, so
    // the next check covers both.
    auto* dialog = qobject_cast<SettingFormWidget*>(window->Host().WidgetOf(FormId::SettingForm));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->windowTitle(), "Settings");
    EXPECT_FALSE(window->Model().view.SettingsClosed);
    EXPECT_EQ(dialog->Box(SettingForm::PPM)->text(), "100");
    // The default is 20 pixels expressed in twips, for example 300 at 15 twips per pixel.
    EXPECT_EQ(dialog->Box(SettingForm::MaxClickDiff)->text(),
              QString::number(Cad().View.TwipsPerPixel * 20));
    QStringList frames;
    for (QGroupBox* frame : dialog->findChildren<QGroupBox*>())
        frames << frame->title();
    EXPECT_EQ(frames, (QStringList{"General", "Move", "Distances at movement",
                                   "Distances at selection", "Plan view"}));

    // Typing changes only the box; the setting is checked after the click on OK.
    dialog->Box(SettingForm::PPM)->setText("150");
    QPushButton* ok = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == "OK") ok = button;
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(Cad().Settings.PPM, 150);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(window->Model().view.SettingsClosed);

    window->Action(MenuItem::ExtraSettings)->trigger();
    // The same pointer shows that the dialog is reused. A reused dialog must still show the
    // current setting, so the box is expected to hold 150.
    EXPECT_EQ(window->Host().WidgetOf(FormId::SettingForm), dialog);  // made once
    EXPECT_EQ(dialog->Box(SettingForm::PPM)->text(), "150");
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MainWindowGuiTest, SettingsComingBackFromTheMainWindowShowTheCurrentValues) {
    window->Action(MenuItem::ExtraSettings)->trigger();
    auto* dialog = qobject_cast<SettingFormWidget*>(window->Host().WidgetOf(FormId::SettingForm));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Focus(dialog));
    EXPECT_EQ(dialog->Box(SettingForm::PPM)->text(), "100");

    // The user zooms in the view, then goes back to the dialog and presses OK.
    ASSERT_TRUE(Focus(window.get()));
    window->View()->setFocus();
    QTest::keyClick(window->View(), Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_EQ(Cad().Settings.PPM, 110);
    // Coming back to the dialog has to refill its boxes. If it still showed 100, the OK below
    // would write that over the 110 set by zooming.
    ASSERT_TRUE(Focus(dialog));
    EXPECT_EQ(dialog->Box(SettingForm::PPM)->text(), "110");
    // Return stands for the OK button, which is the dialog's default.
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Cad().Settings.PPM, 110);
}

TEST_F(MainWindowGuiTest, UnknownDialogsOpenNothing) {
    // A number with no dialog behind it: asking to show it must be harmless, and the lookups must
    // answer false and null.
    const auto unknown = static_cast<FormId>(999);
    window->Host().ShowForm(unknown);
    EXPECT_FALSE(window->Host().IsFormVisible(unknown));
    EXPECT_EQ(window->Host().WidgetOf(unknown), nullptr);
}

TEST_F(MainWindowGuiTest, EveryDialogItemOpensItsDialog) {
    const std::pair<MenuItem, FormId> items[] = {
        {MenuItem::BuildSzeneAddObj, FormId::AddPolyForm},
        {MenuItem::BuildSzeneAddLight, FormId::LightForm},
        {MenuItem::BuildSzeneSetTex, FormId::TexForm},
        {MenuItem::BuildSzeneSetMat, FormId::MatForm},
    };
    // These run while nothing is selected, which "Add object" needs in order to be enabled; the
    // polygon for the second group is therefore added only afterwards. Each form is hidden again
    // before the next item is triggered.
    for (const auto& [item, form] : items) {
        window->Action(item)->trigger();
        EXPECT_TRUE(window->Host().IsFormVisible(form)) << static_cast<int>(form);
        window->Host().HideForm(form);
    }
    // The dialogs that work on a selection.
    AddPoly(Cad(), Svc(), {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, false, 3);
    const std::pair<MenuItem, FormId> selectionItems[] = {
        {MenuItem::EditSzeneSetPoly, FormId::EditPolyForm},
        {MenuItem::EditSzeneVisible, FormId::ViewForm},
        {MenuItem::EditSzeneRotate, FormId::RotateMirror},
        {MenuItem::EditSzeneStretch, FormId::Stretch},
    };
    for (const auto& [item, form] : selectionItems) {
        window->Action(item)->trigger();
        EXPECT_TRUE(window->Host().IsFormVisible(form)) << static_cast<int>(form);
        window->Host().HideForm(form);
    }
}

// Enter deselects all wherever the focus is in the window; a text box of a dialog keeps it.
TEST_F(MainWindowGuiTest, EnterDeselectsFromTheButtonsTheCheckBoxAndTheEditModeBox) {
    ASSERT_TRUE(Focus(window.get()));
    // One control of each kind that could use Enter for itself: a move button, a reset button, the
    // check box and the drop-down list.
    for (const char* name : {"MoveButt0", "PosReset", "NearMoveCheck", "Wahlmodus"}) {
        SCOPED_TRACE(name);
        AddPoly(Cad(), Svc(), {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, false, 3);
        window->Model().UpdateMenus();
        // Every pass adds its own selected polygon, because the pass before ended with an empty
        // selection. Without this check a pass could succeed with nothing to deselect.
        ASSERT_GE(Cad().Sel.SelPolyCnt, 1);
        QWidget* w = Find<QWidget>(name);
        w->setFocus(Qt::TabFocusReason);
        // Focus arrives through events, so the test waits for it before sending the key.
        ASSERT_TRUE(QTest::qWaitFor([w] { return w->hasFocus(); }));
        const D3DVECTOR pos = Cad().View.ViewPos;
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_EQ(Cad().Sel.SelPolyCnt, 0);
        EXPECT_EQ(Cad().View.ViewPos, pos);  // the button was not pressed
    }
    // Nothing is selected any more, so this checks that Enter on the keypad leaves an empty
    // selection empty.
    QTest::keyClick(window->View(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Cad().Sel.SelPolyCnt, 0);
}

}  // namespace
}  // namespace quobix
