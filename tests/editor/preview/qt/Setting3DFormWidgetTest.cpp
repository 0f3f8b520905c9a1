// The "3D settings" dialog on Qt: captions and controls, and OK, the resolution list
// and Escape reaching the model.
#include "editor/preview/qt/Setting3DFormWidget.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/FakeForms.h"
#include "support/PreviewFixture.h"
#include "support/QtApp.h"

namespace quobix::test {
namespace {

// Runs the real Qt dialog over the form model, with the fixture's device behind it. Input goes in
// through the controls, found by object name, and results are read from the model, the device and
// the closed flag. Data reaches the controls in two steps, Activate filling the model and Sync
// copying it to the widget, so reopening repeats both in that order.
class Setting3DFormWidgetTest : public PreviewFixture {
  protected:
    void SetUp() override {
        Start();
        settingsClosed = false;
        model.Activate();
        widget.Sync();
        widget.show();
        // Key events need a window that is really on screen, so each test waits for it here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    template <class W>
    W* Find(const char* name) {
        W* w = widget.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Declared first because Qt needs its application object before a widget is constructed.
    QApplication& app = ::test::QtApp();
    FakeForms forms;
    bool settingsClosed = true;
    Setting3DForm model{*cad, svc, forms, *rv3d, settingsClosed};
    // Declared after the model it refers to, so it is also destroyed before it.
    Setting3DFormWidget widget{nullptr, model};
};

TEST_F(Setting3DFormWidgetTest, CaptionsAndControls) {
    EXPECT_EQ(widget.windowTitle(), "3D settings");
    EXPECT_EQ(Find<QLabel>("RenderDev")->text(), "Render-Device: Hardware");
    EXPECT_EQ(Find<QLabel>("Label2")->text(), "Resolution:");
    EXPECT_EQ(Find<QLabel>("Label3")->text(), "Intensity of the indirect lightning (0 to 1):");
    auto* resolut = Find<QComboBox>("Resolut");
    ASSERT_EQ(resolut->count(), 3);
    EXPECT_EQ(resolut->itemText(0), "640 x 480");
    EXPECT_EQ(resolut->itemText(2), "1024 x 768");
    EXPECT_EQ(resolut->currentIndex(), 0);
    auto* indLight = Find<QLineEdit>("IndLight");
    EXPECT_EQ(indLight->text(), "1");
    EXPECT_EQ(indLight->maxLength(), 3);
    EXPECT_TRUE(indLight->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(widget.focusWidget(), indLight);
    EXPECT_EQ(Find<QPushButton>("Accept")->text(), "OK");
    EXPECT_TRUE(Find<QPushButton>("Accept")->isDefault());
    EXPECT_EQ(Find<QPushButton>("Cancel")->text(), "Cancel");
}

TEST_F(Setting3DFormWidgetTest, OkTakesResolutionAndIntensity) {
    auto* resolut = Find<QComboBox>("Resolut");
    resolut->setCurrentIndex(1);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // sends the signal itself.
    emit resolut->activated(1);
    auto* indLight = Find<QLineEdit>("IndLight");
    // Typing then replaces the old "1", which would otherwise use up one of the three characters.
    indLight->selectAll();
    QTest::keyClicks(indLight, "1.75");  // three characters at most: "1.7"
    EXPECT_EQ(indLight->text(), "1.7");
    // Return in the box presses the default button, OK. The model then clamps 1.7 to 1.
    QTest::keyClick(indLight, Qt::Key_Return);
    EXPECT_EQ(rv3d->Resolution, (ModePair{800, 600}));
    EXPECT_EQ(model.ActIntens, 1);
    EXPECT_TRUE(settingsClosed);
    EXPECT_FALSE(forms.IsFormVisible(FormId::Setting3DForm));
}

TEST_F(Setting3DFormWidgetTest, LongerIntensityIsShownWholeAndKeptByOk) {
    // ".05" fits the box when typed; shown again as "0.05" it must not become "0.0".
    auto* indLight = Find<QLineEdit>("IndLight");
    indLight->selectAll();
    QTest::keyClicks(indLight, ".05");
    QTest::keyClick(indLight, Qt::Key_Return);
    ASSERT_FLOAT_EQ(model.ActIntens, 0.05f);

    model.Activate();
    widget.Sync();
    // Four characters, one above the typing limit. QLineEdit also cuts text set from code at its
    // maximum length, so Sync has to make room for it.
    EXPECT_EQ(indLight->text(), "0.05");
    QTest::keyClick(indLight, Qt::Key_Return);
    EXPECT_FLOAT_EQ(model.ActIntens, 0.05f);

    // Typing over it keeps to three characters.
    model.Activate();
    widget.Sync();
    indLight->selectAll();
    QTest::keyClicks(indLight, "0.75");
    EXPECT_EQ(indLight->text(), "0.7");
}

TEST_F(Setting3DFormWidgetTest, EscapeIsCancel) {
    // Changes the box without OK; Escape must discard the 0, so the model keeps its 1.
    Find<QLineEdit>("IndLight")->setText("0");
    QTest::keyClick(&widget, Qt::Key_Escape);
    EXPECT_TRUE(settingsClosed);
    EXPECT_FALSE(widget.isVisible());
    EXPECT_EQ(model.ActIntens, 1);
}

}  // namespace
}  // namespace quobix::test
