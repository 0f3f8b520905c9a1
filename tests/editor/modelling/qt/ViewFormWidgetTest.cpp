/*
 * Drives the visibility dialog's Qt widget against a scene of two polygons and checks both
 * directions of the link to its model. The scene is built first, the model over it and the widget
 * over the model. State set up in the scene or the model is read back from child widgets looked up
 * by object name, and mouse clicks on those children must show up in the model or in the polygons.
 */
#include "editor/modelling/qt/ViewFormWidget.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "editor/scene/Geometry.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/QtApp.h"

namespace quobix {
namespace {

TEST(ViewFormWidgetTest, ShowsNoOptionForMixedSelectionAndForwardsChange) {
    ::test::QtApp();
    test::FakeUi ui;
    test::CountingListener listener;
    test::FakeForms forms;
    Services svc{ui, listener, "/tmp/none"};
    auto cad = std::make_unique<CadModul>();
    for (Long vis : {3, 2})
        AddPoly(*cad, svc, MakeVector(0, 0, 0), MakeVector(1, 0, 0), MakeVector(1, 0, 1),
                MakeVector(0, 0, 1), false, vis);
    ViewForm model(*cad, svc, forms);
    ViewFormWidget widget(nullptr, model);
    // An option is clicked and synced before activation, so the unchecked buttons below must come
    // from Activate reading the mixed selection.
    model.ViewOptionClick(0);
    widget.Sync();
    model.Activate();
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));

    EXPECT_EQ(widget.windowTitle(), "Set visibility");
    const char* captions[3] = {"Only visible on the front side", "Only visible on the back side",
                               "Visible on both sides (not recommended)"};
    for (int i = 0; i < 3; ++i) {
        auto* option = widget.findChild<QRadioButton*>(QString("ViewOption%1").arg(i));
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->text(), captions[i]);
        EXPECT_FALSE(option->isChecked()) << i;
    }
    EXPECT_EQ(widget.findChild<QPushButton*>("Accept")->text(), "Done");
    EXPECT_TRUE(widget.findChild<QPushButton*>("Accept")->isDefault());

    // The button swaps front and back for each polygon on its own: 3 becomes 2 and 2 becomes 3.
    QTest::mouseClick(widget.findChild<QPushButton*>("ViewChange"), Qt::LeftButton);
    EXPECT_EQ(cad->Scene.Polys[0].Visibility, 2);
    EXPECT_EQ(cad->Scene.Polys[1].Visibility, 3);

    QTest::mouseClick(widget.findChild<QRadioButton*>("ViewOption2"), Qt::LeftButton);
    EXPECT_TRUE(model.ViewOption[2].value);
}

// The dialog is modeless: the user may change the selection in the main window and
// come back to it.
TEST(ViewFormWidgetTest, ComingBackFromAnotherWindowReadsTheSelectionAgain) {
    ::test::QtApp();
    test::FakeUi ui;
    test::CountingListener listener;
    test::FakeForms forms;
    Services svc{ui, listener, "/tmp/none"};
    auto cad = std::make_unique<CadModul>();
    // The two values map to different options, 3 to option 0 and 1 to option 2, so a stale reading
    // shows.
    for (Long vis : {3, 1})
        AddPoly(*cad, svc, MakeVector(0, 0, 0), MakeVector(1, 0, 0), MakeVector(1, 0, 1),
                MakeVector(0, 0, 1), true, vis);
    SelectPoly(cad->Sel, 0);
    ViewForm model(*cad, svc, forms);
    ViewFormWidget widget(nullptr, model);
    model.Activate();
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    EXPECT_TRUE(widget.findChild<QRadioButton*>("ViewOption0")->isChecked());

    // A second window has to take the activation away first; otherwise activating the dialog again
    // would be no change and trigger no new reading.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    DeselectAll(cad->Scene, cad->Sel);
    SelectPoly(cad->Sel, 1);
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    EXPECT_FALSE(widget.findChild<QRadioButton*>("ViewOption0")->isChecked());
    EXPECT_TRUE(widget.findChild<QRadioButton*>("ViewOption2")->isChecked());
}

}  // namespace
}  // namespace quobix
