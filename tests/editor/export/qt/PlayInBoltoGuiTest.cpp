// The real editor plays its scene in the real game with F5: a small walled yard, the
// game's round on it in its own window showing the yard's grass (not a black screen,
// build/screenshots/play_in_bolto.png), the game folder unchanged. Then another scene is
// opened and F5 pressed again: the same game process loads it in place and shows its
// stone floor from where the player stood, not from the new scene's start in front of a
// wall (build/screenshots/play_in_bolto_reloaded.png); a flood of F5 presses ends with
// that game showing the last scene; closing the editor ends the game.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>

#include "editor/mainwindow/FileCommands.h"
#include "editor/mainwindow/qt/MainWindow.h"
#include "editor/scene/ObjectFiles.h"
#include "support/PlayYard.h"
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

// The visible window of process pid, waiting while the editor's events go on; 0 for none.
unsigned long WaitForWindow(qint64 pid, int seconds) {
    unsigned long id = 0;
    QTest::qWaitFor(
        [pid, &id] {
            const auto ids = ::test::WindowsOf(static_cast<pid_t>(pid), true);
            if (!ids.empty()) id = ids.front();
            return id != 0;
        },
        seconds * 1000);
    return id;
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// The mean colour of the window's band between 65 % and 75 % of its height, the middle
// fifth of its width: the floor some ten metres ahead of the player.
Rgb FloorColour(const QImage& image) {
    Rgb mean;
    const int x0 = image.width() * 2 / 5, x1 = image.width() * 3 / 5;
    const int y0 = image.height() * 65 / 100, y1 = image.height() * 75 / 100;
    long count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const QColor c = image.pixelColor(x, y);
            mean.r += c.red(), mean.g += c.green(), mean.b += c.blue();
            ++count;
        }
    if (count == 0) return {};
    return {mean.r / count, mean.g / count, mean.b / count};
}

QImage Grab(unsigned long window) {
    return QGuiApplication::primaryScreen()->grabWindow(static_cast<WId>(window)).toImage();
}

bool IsGrass(const Rgb& c) {
    return c.g > 20 && c.g > c.r * 1.3 && c.g > c.b * 1.3;
}
// Stone is grey; the yard's brick walls are red.
bool IsStone(const Rgb& c) {
    return c.r > 15 && std::abs(c.r - c.g) < 0.15 * c.r && std::abs(c.g - c.b) < 0.2 * c.g;
}

// Waits until the game's window shows what `shows` accepts; the last picture in `shot`.
bool WaitForPicture(unsigned long window, bool (*shows)(const Rgb&), QImage& shot) {
    return QTest::qWaitFor(
        [&] {
            shot = Grab(window);
            return !shot.isNull() && shows(FloorColour(shot));
        },
        30000);
}

// A 30 x 30 m yard: a floor of the texture `floor`, brick walls round it, a wooden crate
// in the middle and a light from above; saved as path.
void SaveYard(CadModul& cad, const Services& svc, const fs::path& program, int floor,
              const fs::path& path) {
    cad.Doc.Saved = true;  // nothing to ask before the new scene
    FileNew(cad.Scene, cad.Sel, cad.Click, cad.Doc, svc);
    ASSERT_EQ(cad.Scene.PolyCnt, 0);
    ::test::BuildPlayYard(cad, svc, program, floor);
    cad.Doc.DocFile = path.string();
    ASSERT_TRUE(SaveObjectFile(cad.Scene, cad.Doc));
}

TEST(PlayInBoltoGuiTest, F5PlaysTheSceneAndAgainLoadsTheNextSceneIntoTheSameGame) {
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
    const fs::path program = root / "quobix";
    SaveYard(cad, svc, program, 0, root / "grass.obj");  // Grass
    SaveYard(cad, svc, program, 1, root / "stone.obj");  // Stone

    OpenChosenFile(cad, svc, (root / "grass.obj").string());
    ASSERT_EQ(cad.Scene.PolyCnt, 9);
    cad.View.ViewPos = {15, 2, 5};  // the eye in the yard, looking along +z at the crate
    cad.View.ViewRot = {0, 0, 0};
    window->Model().UpdateMenus();
    window->Model().Redraw();
    ASSERT_TRUE(window->Action(MenuItem::BOPlayInBolto)->isEnabled());

    QTest::keyClick(window->View(), Qt::Key_F5);
    const qint64 pid = window->Launcher().ProcessId();
    ASSERT_GT(pid, 0);
    const unsigned long gameWindow = WaitForWindow(pid, 60);
    ASSERT_NE(gameWindow, 0u);
    QImage shot;
    const bool grass = WaitForPicture(gameWindow, IsGrass, shot);
    fs::create_directories(QB_SCREENSHOT_DIR);
    shot.save(QString::fromStdString(std::string(QB_SCREENSHOT_DIR) + "/play_in_bolto.png"));
    const Rgb first = FloorColour(shot);
    ASSERT_TRUE(grass) << "the floor ahead shows " << first.r << " " << first.g << " " << first.b;

    // The stone yard, with the eye right in front of the far wall: were the player put at
    // the new start, brick would fill the view.
    OpenChosenFile(cad, svc, (root / "stone.obj").string());
    cad.View.ViewPos = {15, 2, 26};
    cad.View.ViewRot = {0, 0, 0};
    window->Model().UpdateMenus();
    // The game has the keyboard now: F5 through the menu item.
    EXPECT_EQ(window->Action(MenuItem::BOPlayInBolto)->shortcut(), QKeySequence("F5"));
    window->Action(MenuItem::BOPlayInBolto)->trigger();
    EXPECT_EQ(window->Launcher().ProcessId(), pid);
    EXPECT_EQ(window->App().playInBolto.LoadUnderWay(), "level1");
    // "loaded level1": the game has presented the stone yard.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->App().playInBolto.LoadUnderWay().empty(); }, 30000));
    EXPECT_EQ(window->Launcher().ProcessId(), pid);
    const bool stone = WaitForPicture(gameWindow, IsStone, shot);
    shot.save(
        QString::fromStdString(std::string(QB_SCREENSHOT_DIR) + "/play_in_bolto_reloaded.png"));
    const Rgb second = FloorColour(shot);
    EXPECT_TRUE(stone) << "the floor ahead shows " << second.r << " " << second.g << " "
                       << second.b;
    const fs::path levels = root / "cache" / "quobix" / "play" / "levels";
    EXPECT_TRUE(fs::exists(levels / "level1"));

    // A flood of F5 presses, the floor changed between them: one load at a time, the
    // last scene shown in the end.
    for (const int floor : {0, 1, 0}) {
        cad.Scene.Polys[0].TexIndex = floor;
        window->Action(MenuItem::BOPlayInBolto)->trigger();
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window->App().playInBolto.LoadUnderWay().empty() &&
                   fs::exists(levels / "level4") && !fs::exists(levels / "level2");
        },
        30000));
    EXPECT_FALSE(fs::exists(levels / "level3"));  // replaced while it waited
    EXPECT_FALSE(fs::exists(levels / "level1"));
    EXPECT_TRUE(WaitForPicture(gameWindow, IsGrass, shot));
    EXPECT_EQ(window->Launcher().ProcessId(), pid);

    EXPECT_EQ(Files(root / "bolto"), gameBefore);
    EXPECT_TRUE(fs::exists(root / "cache" / "quobix" / "play" / ".quobix-play-folder"));
    EXPECT_TRUE(fs::exists(root / "cache" / "quobix" / "play" / "Objects" / "Landscape.obj"));
    // Closing the editor ends its play-test.
    cad.Doc.Saved = true;
    window->close();
    window.reset();
    EXPECT_NE(kill(static_cast<pid_t>(pid), 0), 0);
    unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace quobix
