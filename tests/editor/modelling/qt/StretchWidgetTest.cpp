/*
 * Shows the stretch window on a model that has been activated, and follows a typed factor down to
 * the vertices. The starting ticks and the factor 1 come from Activate, the key events update the
 * model's text, and the Return key triggers the action on the selected polygon.
 */
#include "editor/modelling/qt/StretchWidget.h"

#include <gtest/gtest.h>

#include <QCheckBox>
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

TEST(StretchWidgetTest, ShowsTheActivatedStateAndForwardsTypedFactors) {
    ::test::QtApp();
    test::FakeUi ui;
    test::CountingListener listener;
    test::FakeForms forms;
    Services svc{ui, listener, "/tmp/none"};
    auto cad = std::make_unique<CadModul>();
    AddPoly(*cad, svc, MakeVector(0, 0, 0), MakeVector(1, 0, 0), MakeVector(1, 0, 1),
            MakeVector(0, 0, 1), false, 3);
    Stretch model(*cad, svc, forms);
    StretchWidget widget(nullptr, model);
    // Called before the window is shown, so that the ticks and factors checked below are already
    // set.
    model.Activate();
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));

    EXPECT_EQ(widget.windowTitle(), "Stretch / compress");
    auto* check = widget.findChild<QCheckBox*>("Check1");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), "Stretch the y axis with factor");
    EXPECT_TRUE(check->isChecked());
    auto* box = widget.findChild<QLineEdit*>("Stret0");
    EXPECT_EQ(box->text(), "1");
    EXPECT_TRUE(widget.findChild<QPushButton*>("DoIt")->isDefault());

    // Selecting the old text makes the typed 3 replace the 1 instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, "3");
    EXPECT_EQ(model.Stret[0].text, "3");
    // The other axes keep factor 1, so only x is stretched, about its centre 0.5.
    QTest::keyClick(box, Qt::Key_Return);                 // the default button
    EXPECT_FLOAT_EQ(cad->Scene.Polys[0].Vertex[1].x, 2);  // 0.5 + 3 * 0.5
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::Stretch, false));
}

}  // namespace
}  // namespace quobix
