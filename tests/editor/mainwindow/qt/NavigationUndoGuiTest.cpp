// The real main window under X: "Undo" and "Redo" head the Edit menu; the wheel, a drag
// with the middle button and Home move the view; Ctrl+Z takes back a change made in a
// dialog; the counters show what the scene holds after every change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "editor/mainwindow/qt/MainWindow.h"
#include "editor/view/Navigation.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

// Gives each test its own started window and an empty model over a temporary folder. Both checks
// in SetUp are ASSERTs, so a window that fails to start or to appear stops the test before its
// body sends events to it.
class NavigationUndoGuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window->UiService().SetUnattended(true);
        ASSERT_TRUE(window->Start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        Cad().Doc.Saved = true;  // no prompt on the way out
        window->close();
    }
    CadModul& Cad() { return window->Model().cad(); }
    const Services& Svc() { return window->Model().services(); }
    // The name has to belong to an existing QLabel, because the result of findChild is
    // dereferenced directly.
    QString Label(const char* name) const { return window->findChild<QLabel*>(name)->text(); }
    // Activation is a request to the window system, so the answer is polled. The result is false
    // if the focus has not arrived when qWaitFor times out.
    static bool Focus(QWidget* w) {
        w->activateWindow();
        return QTest::qWaitFor([w] { return QGuiApplication::focusWindow() == w->windowHandle(); });
    }
    // Qt counts wheel angles in eighths of a degree, so 120 is one notch of a usual mouse. The
    // pixel delta stays empty, which leaves the angle as the sole measure of the turn, and
    // sendEvent returns after delivery, so callers can check the result at once.
    void Wheel(int delta) {
        ViewWidget* view = window->View();
        const QPointF at(view->width() / 2.0, view->height() / 2.0);
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }

    // The order of these three members matters: widgets need the QApplication to exist first, and
    // members are destroyed in reverse, so the window goes before the folder whose path it was
    // given.
    QApplication& app = ::test::QtApp();
    ::test::TempFolder folder;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(folder.Path());
};

TEST_F(NavigationUndoGuiTest, TheEditMenuBeginsWithUndoAndRedoThenASeparator) {
    QMenu* edit = window->findChild<QMenu*>("EditMain");
    ASSERT_NE(edit, nullptr);
    const QList<QAction*> actions = edit->actions();
    // Guards the reads of actions[0] to actions[3] below.
    ASSERT_GE(actions.size(), 4);
    EXPECT_EQ(actions[0]->objectName(), "EditUndo");
    EXPECT_EQ(actions[0]->text(), "Undo");
    EXPECT_EQ(actions[0]->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(actions[1]->objectName(), "EditRedo");
    EXPECT_EQ(actions[1]->text(), "Redo");
    EXPECT_EQ(actions[1]->shortcut(), QKeySequence("Ctrl+Y"));
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->objectName(), "EditDel");
    // Nothing has been changed in the fresh window, so there is no step to take back or repeat.
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[1]->isEnabled());
}

TEST_F(NavigationUndoGuiTest, WheelMiddleDragAndHomeMoveTheView) {
    Wheel(120);
    EXPECT_EQ(Cad().Settings.PPM, 110);
    Wheel(60);  // half a notch waits for the other half
    EXPECT_EQ(Cad().Settings.PPM, 110);
    Wheel(60);
    EXPECT_EQ(Cad().Settings.PPM, 121);
    // Two notches back undo both steps of a tenth: 121 / 1.1 / 1.1 = 100.
    Wheel(-240);
    EXPECT_EQ(Cad().Settings.PPM, 100);

    ViewWidget* view = window->View();
    const D3DVECTOR start = Cad().View.ViewPos;
    QTest::mousePress(view, Qt::MiddleButton, {}, QPoint(200, 200));
    QTest::mouseMove(view, QPoint(300, 250));
    QTest::mouseRelease(view, Qt::MiddleButton, {}, QPoint(300, 250));
    // 100 pixels right and 50 down at 100 pixels per metre.
    EXPECT_NEAR(Cad().View.ViewPos.x, start.x - 1, 1e-4);
    // Screen y grows downwards and world y upwards, so pulling the picture down by 50 pixels
    // raises the eye by 0.5 m.
    EXPECT_NEAR(Cad().View.ViewPos.y, start.y + 0.5, 1e-4);
    EXPECT_EQ(Cad().Sel.SelPolyCnt, 0);  // no click of the left button

    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(Cad().View.ViewPos, (D3DVECTOR{0, 0, -5}));  // nothing to frame

    // With a scene, Home frames it from above; the zoom stays.
    AddPoly(Cad(), Svc(), {40, 0, 40}, {40, 0, 50}, {50, 0, 50}, {50, 0, 40}, true, 3);
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_FLOAT_EQ(Cad().View.ViewRot.x, FrameLookDown);
    // The polygon spans x from 40 to 50, so its middle is 45.
    EXPECT_FLOAT_EQ(Cad().View.ViewPos.x, 45);
    EXPECT_EQ(Cad().Settings.PPM, 100);
}

TEST_F(NavigationUndoGuiTest, CtrlZTakesBackTheLightEditorsNewLightAndTheCountersFollow) {
    AddPoly(Cad(), Svc(), {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, false, 3);
    // The polygon comes from a direct call and not from a menu item, so the test itself ends the
    // step and redraws before it reads the counter.
    window->Model().EndStep();
    window->Model().Redraw();
    EXPECT_EQ(Label("SelPolyCount"), "1");
    window->Action(MenuItem::ViewPreview)->trigger();
    ASSERT_EQ(Cad().View.ViewMode, ViewKind::Preview);
    EXPECT_EQ(Label("SelPolyCount"), "0");  // entering the preview deselects all
    window->Action(MenuItem::ViewDG)->trigger();

    window->Action(MenuItem::BuildSzeneAddLight)->trigger();
    QWidget* dialog = window->Host().WidgetOf(FormId::LightForm);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Focus(dialog));
    QTest::mouseClick(dialog->findChild<QPushButton*>("NewLight"), Qt::LeftButton);
    ASSERT_EQ(Cad().Scene.LightCnt, 1);
    // The scene already holds the light, but the label and the undo item are polled because they
    // may catch up when events are next processed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Label("LightCount") == "1"; }));
    QAction* undo = window->Action(MenuItem::EditUndo);
    EXPECT_TRUE(QTest::qWaitFor([&] { return undo->isEnabled(); }));

    // The dialog took the focus. A window shortcut fires in the active window, so the main window
    // must be active again before Ctrl+Z is sent.
    ASSERT_TRUE(Focus(window.get()));
    window->View()->setFocus();
    QTest::keyClick(window->View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cad().Scene.LightCnt, 0);
    EXPECT_EQ(Label("LightCount"), "0");
    EXPECT_TRUE(window->Action(MenuItem::EditRedo)->isEnabled());
    QTest::keyClick(window->View(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cad().Scene.LightCnt, 1);
    EXPECT_EQ(Label("LightCount"), "1");
}

}  // namespace
}  // namespace quobix
