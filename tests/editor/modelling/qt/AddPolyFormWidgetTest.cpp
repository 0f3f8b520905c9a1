/*
 * Runs the add object window on a real model and checks both directions between them. Mouse and
 * key events on the widget must reach the model, and Sync must bring a choice made in the model
 * back to the radio buttons. Opening of the next form is seen only through the fake form manager,
 * which counts how often a form was shown.
 */
#include "editor/modelling/qt/AddPolyFormWidget.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/QtApp.h"

namespace quobix {
namespace {

// The QApplication has to exist before the widget is built, and the widget comes last because it
// works on the model. Destruction runs in reverse, so the widget goes first.
class AddPolyFormWidgetTest : public ::testing::Test {
  protected:
    QApplication& app = ::test::QtApp();
    test::FakeUi ui;
    test::CountingListener listener;
    test::FakeForms forms;
    Services svc{ui, listener, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    AddPolyForm model{*cad, svc, forms};
    AddPolyFormWidget widget{nullptr, model};

    // gtest's ASSERT macros need a function returning void, so a missing child is recorded with
    // EXPECT and the null pointer is still returned.
    template <class W>
    W* Find(const char* name) {
        W* w = widget.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(AddPolyFormWidgetTest, ShowsCaptionsAndForwardsEvents) {
    model.Activate();
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_EQ(widget.windowTitle(), "Add object");
    EXPECT_EQ(Find<QGroupBox>("SecFr")->title(), "Add an object by clicking on existing polygons");
    EXPECT_EQ(Find<QGroupBox>("SizeFr")->title(), "Add an object by definig its size");
    EXPECT_EQ(Find<QRadioButton>("Auswahl3")->text(), "Add a curvature");
    EXPECT_EQ(Find<QPushButton>("DiCr")->text(), "Direct Creator");
    EXPECT_TRUE(Find<QPushButton>("OK")->isDefault());
    // The scene is empty here, so there are no polygons to click on; the next test adds one and
    // finds this group enabled.
    EXPECT_FALSE(Find<QGroupBox>("SecFr")->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>("Auswahl0")->isChecked());

    // The old option must be cleared in the model as well as on screen.
    QTest::mouseClick(Find<QRadioButton>("Auswahl6"), Qt::LeftButton);
    EXPECT_EQ(model.Choice(), 6);
    EXPECT_FALSE(model.Auswahl[0].value);
    EXPECT_FALSE(Find<QRadioButton>("Auswahl0")->isChecked());

    // Enter on an option acts as "OK".
    QTest::keyClick(Find<QRadioButton>("Auswahl6"), Qt::Key_Return);
    EXPECT_EQ(forms.Shown(FormId::EditPosForm), 1);
    QTest::mouseClick(Find<QPushButton>("OK"), Qt::LeftButton);
    EXPECT_EQ(forms.Shown(FormId::EditPosForm), 2);
}

TEST_F(AddPolyFormWidgetTest, EscapeActsAsCancelAndSyncFollowsTheModel) {
    // Added before Activate, which then finds a polygon in the scene. It need not be selected for
    // the group to be enabled.
    AddPoly(*cad, svc, {0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}, true, 3);
    model.Activate();
    model.AuswahlClick(13);
    // The choice was made on the model directly, without a widget event, so the buttons have to be
    // brought in line.
    widget.Sync();
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_TRUE(Find<QGroupBox>("SecFr")->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>("Auswahl13")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("Auswahl0")->isChecked());

    QTest::keyClick(&widget, Qt::Key_Escape);
    // Calling back() on an empty list is undefined, so the test stops here if no call was
    // recorded.
    ASSERT_FALSE(forms.calls.empty());
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::AddPolyForm, false));
}

}  // namespace
}  // namespace quobix
