/*
 * Connects the rotate and mirror window to a real model and checks captions, initial focus and the
 * effect of OK on the scene. Widget events have to change the model's ticks and texts, and the
 * model then moves the vertices. The second test covers activation: coming back from another
 * window resets the entries in the window and the model alike.
 */
#include "editor/modelling/qt/RotateMirrorWidget.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "editor/scene/Geometry.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/QtApp.h"

namespace quobix {
namespace {

TEST(RotateMirrorWidgetTest, ShowsCaptionsAndForwardsOk) {
    ::test::QtApp();
    test::FakeUi ui;
    test::CountingListener listener;
    test::FakeForms forms;
    Services svc{ui, listener, "/tmp/none"};
    auto cad = std::make_unique<CadModul>();
    // Passing false selects the square, so OK has something to mirror.
    AddPoly(*cad, svc, MakeVector(0, 0, 0), MakeVector(1, 0, 0), MakeVector(1, 0, 1),
            MakeVector(0, 0, 1), false, 3);
    RotateMirror model(*cad, svc, forms);
    RotateMirrorWidget widget(nullptr, model);
    model.Activate();
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));

    EXPECT_EQ(widget.windowTitle(), "Rotate / mirror");
    auto* rot = widget.findChild<QCheckBox*>("RotCheck0");
    ASSERT_NE(rot, nullptr);
    EXPECT_EQ(rot->text(), "Rotate around the x axis,");
    EXPECT_EQ(widget.findChild<QCheckBox*>("MirrCheck1")->text(), "Mirror at the y axis.");
    // The lookup gives no name, so it returns the first group box found.
    EXPECT_EQ(widget.findChild<QGroupBox*>()->title(), "Mirror");
    auto* ok = widget.findChild<QPushButton*>("DoIt");
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(widget.findChild<QPushButton*>("Cancel")->text(), "Cancel");
    // focusWidget names the child that holds the focus within this window even when the window
    // itself is not active, so waiting for exposure is enough.
    EXPECT_EQ(widget.focusWidget(), widget.findChild<QLineEdit*>("Dreh0"));

    // The tick has to reach the model at once, because OK works from the model's state.
    widget.findChild<QCheckBox*>("MirrCheck0")->click();
    EXPECT_TRUE(model.MirrCheck[0].checked);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FLOAT_EQ(cad->Scene.Polys[0].Vertex[1].x, 0);  // x mirrored about 0.5
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::RotateMirror, false));
}

// No polygon is needed, as only the entries are looked at.
TEST(RotateMirrorWidgetTest, ComingBackFromAnotherWindowClearsTheBoxes) {
    ::test::QtApp();
    test::FakeUi ui;
    test::CountingListener listener;
    test::FakeForms forms;
    Services svc{ui, listener, "/tmp/none"};
    auto cad = std::make_unique<CadModul>();
    RotateMirror model(*cad, svc, forms);
    RotateMirrorWidget widget(nullptr, model);
    model.Activate();
    widget.show();
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    widget.findChild<QCheckBox*>("RotCheck1")->click();
    QTest::keyClicks(widget.findChild<QLineEdit*>("Dreh1"), "90");
    // Makes sure the text had reached the model; otherwise the empty text at the end would prove
    // nothing.
    ASSERT_EQ(model.Dreh[1].text, "90");

    QWidget other;
    other.show();
    other.activateWindow();
    // The other window must really be active before the switch back, or the dialog would see no
    // change of activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    EXPECT_FALSE(widget.findChild<QCheckBox*>("RotCheck1")->isChecked());
    EXPECT_EQ(widget.findChild<QLineEdit*>("Dreh1")->text(), "");
    EXPECT_EQ(model.Dreh[1].text, "");
}

}  // namespace
}  // namespace quobix
