/*
 * Tests the window of the Direct Creator together with its model and the board they share. The
 * model draws points and lines on the board, and the tests read single pixels from it to see the
 * result. Clicks arrive in pixels and must reach the model in twips, at 15 twips per pixel.
 * Background pictures are chosen through the fake file dialog and have to lie beneath what was
 * already drawn.
 */
#include "editor/modelling/qt/DirectCrWidget.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

// A 64 x 48 plan: light paper with a dark cross.
void WritePlan(const std::filesystem::path& path) {
    QImage plan(64, 48, QImage::Format_RGB32);
    plan.fill(QColor(230, 220, 190));
    // Darkens row 24 and column 32, which cross in the middle of the picture.
    for (int i = 0; i < 64; ++i)
        plan.setPixelColor(i, 24, QColor(40, 40, 160));
    for (int j = 0; j < 48; ++j)
        plan.setPixelColor(32, j, QColor(40, 40, 160));
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(plan.save(QString::fromStdString(path.string()), "BMP"));
}

// Model and widget must be given the same board, since the one draws on it and the other displays
// it.
class DirectCrWidgetTest : public ::testing::Test {
  protected:
    QApplication& app = ::test::QtApp();
    ::test::TempFolder folder;
    test::FakeUi ui;
    test::CountingListener listener;
    test::FakeForms forms;
    Services svc{ui, listener, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    DcBoard board{15, 15};
    DirectCr model{*cad, svc, forms, board};
    DirectCrWidget widget{nullptr, model, board};
};

TEST_F(DirectCrWidgetTest, ShowsThreeViewsAndForwardsClicksInTwips) {
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_EQ(widget.windowTitle(), "Direct Creator");
    EXPECT_EQ(widget.findChild<QLabel*>("Heading0")->text(),
              "Front elevation (in front of the object):");
    EXPECT_EQ(widget.findChild<QPushButton*>("BackgPic2")->text(), "Change picture...");
    EXPECT_EQ(widget.findChild<QPushButton*>("SetPoint")->text(),
              "Insert points into the 3d scene");
    EXPECT_TRUE(widget.findChild<QRadioButton*>("ActWork0")->isChecked());
    QWidget* view0 = widget.findChild<QWidget*>("PicBox0");
    ASSERT_NE(view0, nullptr);
    EXPECT_EQ(view0->size(), QSize(200, 200));  // 3000 twips at 15 twips per pixel

    QTest::mouseClick(widget.findChild<QRadioButton*>("ActWork1"), Qt::LeftButton);
    EXPECT_EQ(model.DcMode, 1);
    QTest::mouseClick(view0, Qt::LeftButton, {}, QPoint(150, 50));  // (2250, 750) twips
    ASSERT_EQ(model.DcPntCnt, 1);
    // The middle of a view is 1500 twips. The click lies 750 to the right of it and 750 above,
    // which gives 0.5 on both axes, with y growing upwards.
    EXPECT_FLOAT_EQ(model.DcPnts[0].x, 0.5f);
    EXPECT_FLOAT_EQ(model.DcPnts[0].y, 0.5f);
    // The point is drawn in white on the dark board.
    EXPECT_EQ(board.Image(0).pixelColor(150, 50), QColor(255, 255, 255));
    // The middle of the view is away from the point, so it keeps the board's black.
    EXPECT_EQ(board.Image(0).pixelColor(100, 100), QColor(0, 0, 0));

    // Escape in a view ends the strip and leaves the window open.
    QTest::keyClick(view0, Qt::Key_Escape);
    EXPECT_FALSE(model.ChainOpen);
    EXPECT_TRUE(widget.isVisible());
}

TEST_F(DirectCrWidgetTest, BackgroundPictureIsDrawnUnderThePoints) {
    const auto plan = folder / "plan.bmp";
    WritePlan(plan);
    // The first button press below takes the plan and the second takes a path where no file
    // exists.
    ui.files = {plan.string(), (folder / "missing.bmp").string()};
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    model.ActWorkClick(1);
    // In pixels the points are about (100,100), (167,100) and (167,40). They are set before the
    // picture is loaded, so loading it must not cover them.
    for (auto [x, y] : {std::pair{1500.f, 1500.f}, {2500.f, 1500.f}, {2500.f, 600.f}})
        model.PicBoxMouseDown(0, x, y);
    QTest::mouseClick(widget.findChild<QPushButton*>("BackgPic0"), Qt::LeftButton);
    ASSERT_TRUE(board.HasPicture(0));
    EXPECT_EQ(board.Image(0).pixelColor(10, 10), QColor(230, 220, 190));
    EXPECT_EQ(board.Image(0).pixelColor(0, 0), QColor(0, 0, 0));  // 2 pixels of board
    // This pixel lies on the line between the first two points and must stay white over the
    // picture.
    EXPECT_EQ(board.Image(0).pixelColor(125, 100), QColor(255, 255, 255));
    EXPECT_FALSE(board.HasPicture(1));

    // A file that cannot be read.
    QTest::mouseClick(widget.findChild<QPushButton*>("BackgPic1"), Qt::LeftButton);
    EXPECT_FALSE(board.HasPicture(1));
    // The message names the file on its second line and appears exactly once; the view is left
    // without a picture.
    EXPECT_EQ(ui.Count("Couldn't load the picture.\n" + (folder / "missing.bmp").string()), 1);
}

}  // namespace
}  // namespace quobix
