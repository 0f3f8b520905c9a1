// The real editor starts the real game on its scene with F5: a small walled yard, the
// game's round on it in its own window (build/screenshots/play_in_bolto.png), the game
// folder unchanged; F5 again stops the running game first.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "editor/mainwindow/qt/MainWindow.h"
#include "support/ProgramWindows.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] =
                ::test::ReadText(entry.path());
    return files;
}

// A visible window of process pid, waiting while the editor's events go on.
bool WaitForWindow(qint64 pid, int seconds) {
    return QTest::qWaitFor(
        [pid] { return !::test::WindowsOf(static_cast<pid_t>(pid), true).empty(); },
        seconds * 1000);
}

void Box(CadModul& cad, const Services& svc, float x0, float z0, float x1, float z1, float h) {
    const auto wall = [&cad, &svc, h](float ax, float az, float bx, float bz) {
        AddPoly(cad, svc, {ax, 0, az}, {ax, h, az}, {bx, h, bz}, {bx, 0, bz}, true, 1);
    };
    wall(x0, z0, x1, z0);
    wall(x1, z0, x1, z1);
    wall(x1, z1, x0, z1);
    wall(x0, z1, x0, z0);
}

TEST(PlayInBoltoGuiTest, F5StartsTheRealGameOnTheScene) {
    QApplication& app = ::test::QtApp();
    (void)app;
    ::test::TempFolder root;
    fs::copy(QB_EDITOR_FOLDER, root / "quobix", fs::copy_options::recursive);
    fs::copy(QB_GAME_FOLDER, root / "bolto", fs::copy_options::recursive);
    const auto gameBefore = Files(root / "bolto");
    const std::string cache = (root / "cache").string();
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);

    auto window = std::make_unique<MainWindow>(root / "quobix");
    window->UiService().SetUnattended(true);
    ASSERT_TRUE(window->Start());
    CadModul& cad = window->Model().cad();
    const Services& svc = window->Model().services();
    cad.Scene.TexFile = (root / "quobix" / "Textures" / "Landscape.tex").string();
    cad.Scene.MatFile = (root / "quobix" / "Materials" / "Global.mat").string();
    // A 30 x 30 m yard: a grass floor, brick walls round it and a crate in the middle.
    AddPoly(cad, svc, {0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}, true, 3);
    Box(cad, svc, 0, 0, 30, 30, 4);
    Box(cad, svc, 13, 20, 17, 24, 2.5f);
    for (int i = 0; i < cad.Scene.PolyCnt; ++i) {
        cad.Scene.Polys[i].TexIndex = i == 0 ? 0 : 1;
        cad.Scene.Polys[i].MatIndex = 0;
    }
    cad.View.ViewPos = {15, 2, 5};  // the eye in the yard, looking towards the crate
    window->Model().UpdateMenus();
    window->Model().Redraw();
    ASSERT_TRUE(window->Action(MenuItem::BOPlayInBolto)->isEnabled());

    QTest::keyClick(window->View(), Qt::Key_F5);
    const qint64 first = window->Launcher().ProcessId();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitForWindow(first, 60));
    QTest::qWait(4000);  // the round is drawn
    fs::create_directories(QB_SCREENSHOT_DIR);
    const std::string shot = std::string(QB_SCREENSHOT_DIR) + "/play_in_bolto.png";
    EXPECT_EQ(std::system(("import -window root " + shot).c_str()), 0);
    EXPECT_TRUE(window->Launcher().Running());

    // F5 again (the game has the keyboard now: the menu item): the running game is
    // stopped first, then a new one starts.
    EXPECT_EQ(window->Action(MenuItem::BOPlayInBolto)->shortcut(), QKeySequence("F5"));
    window->Action(MenuItem::BOPlayInBolto)->trigger();
    const qint64 second = window->Launcher().ProcessId();
    EXPECT_GT(second, 0);
    EXPECT_NE(second, first);
    EXPECT_NE(kill(static_cast<pid_t>(first), 0), 0);
    EXPECT_TRUE(WaitForWindow(second, 60));
    window->Launcher().Stop();
    EXPECT_FALSE(window->Launcher().Running());

    EXPECT_EQ(Files(root / "bolto"), gameBefore);
    EXPECT_TRUE(fs::exists(root / "cache" / "quobix" / "play" / ".quobix-play-folder"));
    EXPECT_TRUE(fs::exists(root / "cache" / "quobix" / "play" / "Objects" / "Landscape.obj"));
    cad.Doc.Saved = true;
    window->close();
    unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace quobix
