// What a level author meets in the real main window: the first Ctrl+B of a fresh wall
// goes through with the alignment preset, a click where a large polygon near the eye is
// seen selects it, and "Show game data" draws the reach outlines and the start kept by
// Bolto > "Set play start here" (build/screenshots/game_data_reach.png).
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "editor/mainwindow/qt/MainWindow.h"
#include "editor/view/GameDataDrawing.h"
#include "support/BoxAnswerer.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

namespace fs = std::filesystem;

// Pixels of exactly that colour in the image.
int PixelsOf(const QImage& image, Colour colour) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = qRgb(colour.r, colour.g, colour.b);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            count += rgb.pixel(x, y) == wanted;
    return count;
}

class LevelAuthorGuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(program / "Textures");
        fs::create_directories(program / "Materials");
        QImage stone(16, 16, QImage::Format_RGB32);
        stone.fill(Qt::gray);
        ASSERT_TRUE(stone.save(QString::fromStdString((program / "Textures/Stone.bmp").string())));
        ::test::WriteText(program / "Textures/Castle.tex", "1\r\n\"Stone.bmp\"\r\n0\r\n0\r\n0\r\n");
        window = std::make_unique<MainWindow>(program);
        ASSERT_TRUE(window->Start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        cad().Doc.Saved = true;
        window->close();
    }
    CadModul& cad() { return window->Model().cad(); }
    const Services& svc() { return window->Model().services(); }
    void Shot(QWidget* w, const char* name) {
        fs::create_directories(QB_SCREENSHOT_DIR);
        w->grab().save(QString(QB_SCREENSHOT_DIR) + "/" + name);
    }

    QApplication& app = ::test::QtApp();
    ::test::TempFolder root;
    const fs::path program = root / "quobix";
    std::unique_ptr<MainWindow> window;
};

TEST_F(LevelAuthorGuiTest, FirstCtrlBOfAFreshWallIsAccepted) {
    // A wall as the generators make it, selected, in a scene with a texture list.
    AddPoly(cad(), svc(), {0, 0, 4}, {0, 3, 4}, {2, 3, 4}, {2, 0, 4}, false, 3);
    cad().Scene.TexFile = (program / "Textures/Castle.tex").string();
    window->Model().UpdateMenus();
    window->Model().Redraw();
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_B, Qt::ControlModifier);
    QWidget* form = window->Host().WidgetOf(FormId::EditPolyForm);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    auto* upright = form->findChild<QRadioButton*>("RotOption1");
    ASSERT_NE(upright, nullptr);
    EXPECT_TRUE(upright->isChecked());
    Shot(form, "assign_first_texture.png");

    ::test::BoxAnswerer answers;
    auto* accept = form->findChild<QPushButton*>("TexAccept");
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(accept->isEnabled());
    QTest::mouseClick(accept, Qt::LeftButton);
    EXPECT_EQ(answers.messages, QStringList{"The texture has been set."});
    EXPECT_EQ(cad().Scene.Polys[0].TexIndex, 0);
    EXPECT_EQ(cad().Scene.Polys[0].TexAlign, 1);
}

TEST_F(LevelAuthorGuiTest, AClickWhereANearLargeFloorIsSeenSelectsIt) {
    // A floor from 1 m before the eye far ahead: it fills the lower half of the view.
    AddPoly(cad(), svc(), {-60, 0, -9}, {-60, 0, 200}, {60, 0, 200}, {60, 0, -9}, true, 3);
    window->Model().UpdateMenus();
    window->Model().Redraw();
    QWidget* view = window->View();
    const QPoint at(view->width() / 2, view->height() * 3 / 4);
    // The mean of its projected corners lies far from where it is seen.
    const ScreenPoly& s = cad().View.ScreenPnts[0];
    const double tpp = window->Canvas().TwipsPerPixelX();
    const double cx = (s.x[0] + s.x[1] + s.x[2] + s.x[3]) / 4 / tpp;
    const double cy = (s.y[0] + s.y[1] + s.y[2] + s.y[3]) / 4 / tpp;
    ASSERT_GT(std::hypot(cx - at.x(), cy - at.y()), 40);

    QTest::mouseClick(view, Qt::LeftButton, {}, at);
    EXPECT_EQ(cad().Sel.SelPolyCnt, 1);
    EXPECT_EQ(cad().Sel.Selected[0], 1);
    Shot(view, "click_near_floor.png");
    // Above the horizon there is nothing to pick: the selection goes.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() / 2, view->height() / 8));
    EXPECT_EQ(cad().Sel.SelPolyCnt, 0);
}

TEST_F(LevelAuthorGuiTest, ShowGameDataDrawsTheReachAndTheKeptStart) {
    // A 30 x 30 m yard with a wall 10 m long across its middle.
    AddPoly(cad(), svc(), {0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}, true, 3);
    AddPoly(cad(), svc(), {10, 0, 15}, {10, 3, 15}, {20, 3, 15}, {20, 0, 15}, true, 1);
    cad().View.ViewPos = {22, 2, 1};  // the eye at (22, 2, -4) looking along +z
    window->Model().UpdateMenus();
    window->Action(MenuItem::ViewShowGameData)->trigger();
    QTest::keyClick(window->View(), Qt::Key_Home);
    const QImage unkept = window->View()->grab().toImage();
    EXPECT_GT(PixelsOf(unkept, PlayerReachColour), 100);
    EXPECT_GT(PixelsOf(unkept, BotReachColour), 100);
    EXPECT_EQ(PixelsOf(unkept, KeptStartColour), 0);

    cad().View.ViewPos = {22, 2, 12};  // the eye at (22, 2, 7) inside the yard
    cad().View.ViewRot = {0, 0, 0};
    QAction* keep = window->Action(MenuItem::BOSetPlayStart);
    ASSERT_TRUE(keep->isEnabled());
    EXPECT_EQ(keep->text(), "Set play start here");
    keep->trigger();
    ASSERT_TRUE(cad().Doc.PlayStart);
    QTest::keyClick(window->View(), Qt::Key_Home);  // the view moves, the start stays
    const QImage kept = window->View()->grab().toImage();
    EXPECT_GT(PixelsOf(kept, KeptStartColour), 20);
    EXPECT_GT(PixelsOf(kept, PlayerReachColour), 100);
    Shot(window->View(), "game_data_reach.png");
}

}  // namespace
}  // namespace quobix
