/*
 * Puts the real Qt dialog on top of the light form logic and checks the connection in both
 * directions: clicks, keys and list choices must reach the model, and what the model changes must
 * appear in the widgets. The tests find the widgets by object name and compare them with the
 * lights in cad->Scene. The later two tests deal with window activation, which has to refresh the
 * dialog after work in another window but not after its own list was open. They wait for the
 * window system at each step, because focus changes arrive later than the calls that ask for them.
 */
#include "editor/lights/qt/LightFormWidget.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/QtApp.h"

namespace quobix {
namespace {

class LightFormWidgetTest : public ::testing::Test {
  protected:
    // Comes first because Qt needs a QApplication before any widget is created, and widget is a
    // member of this fixture.
    QApplication& app = ::test::QtApp();
    test::FakeUi ui;
    test::CountingListener listener;
    test::FakeForms forms;
    Services svc{ui, listener, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    LightForm model{*cad, svc, forms};
    // Works on model, so it is declared after it and destroyed before it.
    LightFormWidget widget{model};

    // Searches by object name and by type, so a renamed widget or one of another class is reported
    // with its name.
    template <class W>
    W* Find(const char* name) {
        W* w = widget.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(LightFormWidgetTest, ShowsCaptionsAndForwardsEvents) {
    AddPoly(*cad, svc, {0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}, true, 3);
    model.Activate();
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_EQ(widget.windowTitle(), "Add / edit directional light sources");
    EXPECT_EQ(Find<QPushButton>("NewLight")->text(), "Add new light source");
    EXPECT_EQ(Find<QPushButton>("Accept")->text(), "Done");
    EXPECT_TRUE(Find<QPushButton>("Accept")->isDefault());
    EXPECT_EQ(Find<QLabel>("Laber14")->text(), "Angel phi:");
    EXPECT_EQ(Find<QLineEdit>("LightCounter")->text(), "<N/A>");
    EXPECT_FALSE(Find<QLineEdit>("Inp0")->isEnabled());

    QTest::mouseClick(Find<QPushButton>("NewLight"), Qt::LeftButton);
    ASSERT_EQ(cad->Scene.LightCnt, 1);
    EXPECT_EQ(Find<QLineEdit>("Inp0")->text(), "255");
    EXPECT_EQ(Find<QLabel>("InfoLabel")->text(), "of 1 selected.");
    EXPECT_FALSE(Find<QLineEdit>("Inp9")->isEnabled());

    QLineEdit* red = Find<QLineEdit>("Inp0");
    // Selecting the 255 lets the typed digits replace it; otherwise they would be added to the old
    // text.
    red->selectAll();
    QTest::keyClicks(red, "128");
    EXPECT_EQ(cad->Scene.Lights[0].dcvAmbient.r, 128);

    // The signal is emitted by hand because activated stands for a choice by the user;
    // setCurrentIndex would change the list without sending it.
    emit Find<QComboBox>("LightTyp")->activated(1);
    EXPECT_EQ(cad->Scene.Lights[0].dltType, shared::D3DLIGHT_SPOT);
    EXPECT_EQ(Find<QLineEdit>("Inp14")->text(), "180");
    EXPECT_TRUE(Find<QLineEdit>("Inp9")->isEnabled());

    // Escape acts like Done: the dialog is hidden and the scene redrawn once.
    QTest::keyClick(&widget, Qt::Key_Escape);
    EXPECT_FALSE(forms.IsFormVisible(FormId::LightForm));
    EXPECT_EQ(listener.redraws, 1);
}

TEST_F(LightFormWidgetTest, ComingBackFromTheMainWindowShowsTheSceneAsItIsNow) {
    AddPoly(*cad, svc, {0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}, true, 3);
    model.NewLightClick();
    model.NewLightClick();
    model.Activate();
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    EXPECT_EQ(Find<QLabel>("InfoLabel")->text(), "of 2 selected.");

    // The main window starts a new scene while the dialog stays open.
    QWidget mainWindow;
    mainWindow.show();
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    // The scene is changed without telling the form, so only the dialog's next activation can
    // bring the display up to date.
    cad->Scene.LightCnt = 0;
    cad->Scene.PolyCnt = 0;
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));

    EXPECT_EQ(model.CurLight, -1);
    EXPECT_EQ(Find<QLineEdit>("LightCounter")->text(), "<N/A>");
    EXPECT_EQ(Find<QLabel>("InfoLabel")->text(), "selected.");
    EXPECT_FALSE(Find<QPushButton>("DelLight")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("SetPos")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>("Inp0")->text(), "");
}

TEST_F(LightFormWidgetTest, OpeningTheTypeListKeepsWhatTheBoxesHold) {
    model.NewLightClick();
    model.Activate();
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    QLineEdit* range = Find<QLineEdit>("Inp12");
    range->selectAll();
    QTest::keyClicks(range, "abc");  // no number: kept in the box until the light is shown
    auto* typ = Find<QComboBox>("LightTyp");
    // The open list is a window of its own and takes the focus from the dialog. Its closing must
    // not be treated as a return from another window, since showing the light again would replace
    // "abc" with the stored range.
    typ->showPopup();
    QWidget* popup = typ->view()->window();
    // The list has the keyboard, then the dialog has it back.
    ASSERT_TRUE(QTest::qWaitFor(
        [popup] { return QGuiApplication::focusWindow() == popup->windowHandle(); }));
    typ->hidePopup();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return QGuiApplication::focusWindow() == widget.windowHandle(); }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    EXPECT_EQ(range->text(), "abc");
}

}  // namespace
}  // namespace quobix
