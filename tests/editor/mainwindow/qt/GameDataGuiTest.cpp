// The real main window shows the game's data over the wire frame of a walled yard,
// framed with Home (build/screenshots/show_game_data.png).
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <filesystem>
#include <memory>

#include "editor/mainwindow/qt/MainWindow.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

// The test builds a floor of 30 x 30 m with four outer walls and a lower inner one, frames it with
// Home, and grabs the view before and after the menu item is triggered. The two grabs must differ,
// and a second trigger must take the check mark away again.
TEST(GameDataGuiTest, ShowGameDataIsACheckItemThatDrawsOverTheView) {
    QApplication& app = ::test::QtApp();
    (void)app;
    ::test::TempFolder folder;
    auto window = std::make_unique<MainWindow>(folder.Path());
    // Set before Start, so that a message during start-up does not wait for an answer.
    window->UiService().SetUnattended(true);
    ASSERT_TRUE(window->Start());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    CadModul& cad = window->Model().cad();
    const Services& svc = window->Model().services();
    AddPoly(cad, svc, {0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}, true, 3);
    // The corners run bottom a, top a, top b, bottom b: the last wall gives (10, 0, 15), (10, 2.5,
    // 15), (20, 2.5, 15), (20, 0, 15).
    const auto wall = [&cad, &svc](float ax, float az, float bx, float bz, float h) {
        AddPoly(cad, svc, {ax, 0, az}, {ax, h, az}, {bx, h, bz}, {bx, 0, bz}, true, 1);
    };
    wall(0, 0, 30, 0, 4);
    wall(30, 0, 30, 30, 4);
    wall(30, 30, 0, 30, 4);
    wall(0, 30, 0, 0, 4);
    wall(10, 15, 20, 15, 2.5f);
    window->Model().UpdateMenus();
    QTest::keyClick(window->View(), Qt::Key_Home);

    QAction* item = window->Action(MenuItem::ViewShowGameData);
    ASSERT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    // Grabbed after Home, so both pictures share one framing.
    const QImage before = window->View()->grab().toImage();
    item->trigger();
    QTest::qWait(100);
    EXPECT_TRUE(item->isChecked());
    const QImage after = window->View()->grab().toImage();
    EXPECT_NE(before, after);
    std::filesystem::create_directories(QB_SCREENSHOT_DIR);
    after.save(QString(QB_SCREENSHOT_DIR) + "/show_game_data.png");
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    cad.Doc.Saved = true;
    window->close();
}

}  // namespace
}  // namespace quobix
