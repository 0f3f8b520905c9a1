/*
 * Checks the material dialog against its model, first with no material and then after one is added
 * by a button click. Typed input is followed from the line edit into the stored material,
 * including the length limit of the field. Only the UI and form switching are faked, so no dialog
 * blocks the test.
 */
#include "editor/surfaces/qt/MatFormWidget.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/QtApp.h"

namespace quobix {
namespace {

// The widget refers to the model, and the model to cad, svc and forms, so the declaration order
// must stay as it is.
class MatFormWidgetTest : public ::testing::Test {
  protected:
    QApplication& app = ::test::QtApp();
    test::FakeUi ui;
    test::CountingListener listener;
    test::FakeForms forms;
    Services svc{ui, listener, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    MatForm model{*cad, svc, forms};
    MatFormWidget widget{model};

    template <class W>
    W* Find(const char* name) {
        W* w = widget.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(MatFormWidgetTest, ShowsCaptionsAndForwardsEvents) {
    model.Activate();
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_EQ(widget.windowTitle(), "Materials");
    EXPECT_EQ(Find<QPushButton>("NewMat")->text(), "Add new material");
    EXPECT_EQ(Find<QGroupBox>("Frame4")->title(), "Own lightning of the material");
    EXPECT_EQ(Find<QGroupBox>("Frame6")->title(), "Transparency:");
    EXPECT_EQ(Find<QLabel>("Laber10")->text(), "Transparency intensity in per cent:");
    EXPECT_EQ(Find<QLabel>("FileLabel")->text(), "There's no material file opened at the moment.");
    // Without a material the name field shows a placeholder and cannot be edited.
    EXPECT_EQ(Find<QLineEdit>("Inp11")->text(), "<N/A>");
    EXPECT_FALSE(Find<QLineEdit>("Inp11")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("Accept")->isDefault());

    QTest::mouseClick(Find<QPushButton>("NewMat"), Qt::LeftButton);
    ASSERT_EQ(model.MatCnt, 1);
    EXPECT_EQ(Find<QLineEdit>("Inp11")->text(), "Default material");
    EXPECT_EQ(Find<QLineEdit>("Inp0")->text(), "1");
    EXPECT_EQ(Find<QLabel>("InfoLabel")->text(), "of 1 selected.");

    // Selecting first makes the typing replace the old value. Of "5000" the field keeps "500", and
    // the model stores per cent divided by 100: 500 / 100 = 5.0. The value is not clamped to 1.
    QLineEdit* percent = Find<QLineEdit>("Inp10");
    percent->selectAll();
    QTest::keyClicks(percent, "5000");  // a fourth character is not taken
    EXPECT_EQ(percent->text(), "500");
    EXPECT_FLOAT_EQ(model.Mats[0].specular.a, 5.0f);
    // Setting the variable to a file name saves a picture of the dialog there. It does not affect
    // the result of the test.
    if (const char* out = std::getenv("QB_SCREENSHOT")) widget.grab().save(out);
}

}  // namespace
}  // namespace quobix
