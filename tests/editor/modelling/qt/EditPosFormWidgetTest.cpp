/*
 * Tests the size dialog, whose boxes depend on the option chosen in AddPolyForm. Open brings
 * choice, model and widget into step, and TypeInto sends real key events so that the texts reach
 * the model the way a user's would. The later tests deal with window activation: returning from
 * another window empties the boxes, while closing a message box over the dialog leaves them alone.
 */
#include "editor/modelling/qt/EditPosFormWidget.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/QtApp.h"

namespace quobix {
namespace {

// The size model is given the choice form as well, so that one has to be built first.
class EditPosFormWidgetTest : public ::testing::Test {
  protected:
    QApplication& app = ::test::QtApp();
    test::FakeUi ui;
    test::CountingListener listener;
    test::FakeForms forms;
    Services svc{ui, listener, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    AddPolyForm choice{*cad, svc, forms};
    EditPosForm model{*cad, svc, forms, choice};
    EditPosFormWidget widget{nullptr, model};

    template <class W>
    W* Find(const char* name) {
        W* w = widget.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The order matters: the option is set first, Activate prepares the boxes for it, and Sync
    // carries that state to the widget before it is shown.
    void Open(int option) {
        choice.AuswahlClick(option);
        model.Activate();
        widget.Sync();
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    void TypeInto(int box, const char* text) {
        // The temporary byte array lives until the end of this statement, which is long enough for
        // the lookup by name.
        QLineEdit* edit = Find<QLineEdit>(QString("PositionsBox%1").arg(box).toLatin1());
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(EditPosFormWidgetTest, ShowsCaptionsAndForwardsEvents) {
    Open(2);
    EXPECT_EQ(widget.windowTitle(), "Specify the size");
    EXPECT_EQ(widget.findChild<QGroupBox*>()->title(), "Specify the size (in meters):");
    EXPECT_EQ(Find<QLabel>("TextLabels1")->text(), "Lenght:");
    EXPECT_EQ(Find<QLabel>("TextLabels5")->text(), "Polygons in lenght:");
    EXPECT_TRUE(Find<QPushButton>("OK")->isDefault());
    // The wall uses W, H, h, a and b.
    EXPECT_TRUE(Find<QLineEdit>("PositionsBox0")->isEnabled());
    // Box 1 is the length, which a wall does not use; its label is greyed together with it. Box 6
    // is unused too.
    EXPECT_FALSE(Find<QLineEdit>("PositionsBox1")->isEnabled());
    EXPECT_FALSE(Find<QLabel>("TextLabels1")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("PositionsBox6")->isEnabled());

    // Width 3, height 2 and base height 1, with one polygon in each direction, so pressing OK adds
    // 1 * 1 = 1 polygon. The empty text skips the disabled length box.
    const char* texts[] = {"3", "", "2", "1", "1", "1"};
    for (int i = 0; i < 6; ++i)
        if (*texts[i]) TypeInto(i, texts[i]);
    EXPECT_EQ(model.PositionsBox[2].text, "2");
    QTest::mouseClick(Find<QPushButton>("OK"), Qt::LeftButton);
    ASSERT_EQ(cad->Scene.PolyCnt, 1);
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::EditPosForm, false));
}

// For option 7 boxes 0 to 2 are disabled, so the focus belongs to box 3.
TEST_F(EditPosFormWidgetTest, FirstEnabledBoxHasTheFocus) {
    Open(7);
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    QLineEdit* first = Find<QLineEdit>("PositionsBox3");
    // Focus changes arrive through the event loop, so the test waits for them instead of asking
    // once.
    EXPECT_TRUE(QTest::qWaitFor([first] { return first->hasFocus(); }));
}

// A message box also takes the activation away from the dialog, but it belongs to the dialog, so
// what was typed must still be there afterwards, both on screen and in the model.
TEST_F(EditPosFormWidgetTest, BoxesSurviveAMessageBox) {
    Open(1);
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    TypeInto(0, "4");
    // A modal box over the dialog, as after a refused count, closes back onto it.
    QDialog box(&widget);
    // Queued, so it runs inside the box's own event loop, however slow the machine.
    QMetaObject::invokeMethod(&box, &QDialog::reject, Qt::QueuedConnection);
    box.exec();
    // Without a window manager the focus is handed back by hand.
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    EXPECT_EQ(Find<QLineEdit>("PositionsBox0")->text(), "4");
    EXPECT_EQ(model.PositionsBox[0].text, "4");
}

TEST_F(EditPosFormWidgetTest, ComingBackFromAnotherWindowEmptiesTheBoxes) {
    Open(1);
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    TypeInto(0, "4");
    QWidget other;
    other.show();
    other.activateWindow();
    // Without this wait the dialog might never lose its activation, and coming back to it would
    // not count as a return.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    EXPECT_EQ(Find<QLineEdit>("PositionsBox0")->text(), "");
    EXPECT_EQ(model.PositionsBox[0].text, "");
    // The return also puts the focus back on the first enabled box, as on opening.
    EXPECT_TRUE(Find<QLineEdit>("PositionsBox0")->hasFocus());
}

}  // namespace
}  // namespace quobix
