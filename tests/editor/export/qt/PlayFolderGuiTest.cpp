// F5 in the real editor on an installed game: a game folder whose files are read-only
// and whose grass bitmap is a link to a file outside it plays in the real game, and
// nothing outside the play folder is written.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "editor/mainwindow/qt/MainWindow.h"
#include "support/ProgramWindows.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

namespace fs = std::filesystem;

// Every entry below top but the play folder's and the GL driver's shader cache (both in
// the cache folder): a hash of a file's bytes, a link's target.
std::map<std::string, std::string> EntriesOutside(const fs::path& top, const fs::path& play) {
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(top); it != fs::end(it); ++it) {
        if (it->path() == play || it->path().filename() == "mesa_shader_cache") {
            it.disable_recursion_pending();
            continue;
        }
        const std::string name = it->path().lexically_relative(top).generic_string();
        if (it->is_symlink())
            entries[name] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            entries[name] = std::to_string(std::hash<std::string>{}(::test::ReadText(it->path())));
    }
    return entries;
}

// Takes the write permissions off every file and folder of a tree, and gives them back.
void SetWritable(const fs::path& top, bool writable) {
    const fs::perms write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const auto options = writable ? fs::perm_options::add : fs::perm_options::remove;
    if (writable) fs::permissions(top, write, options);
    for (const auto& entry : fs::recursive_directory_iterator(top))
        if (!entry.is_symlink()) fs::permissions(entry.path(), write, options);
    if (!writable) fs::permissions(top, write, options);
}

// How much greener than red the screen is on average (per cent), -1 when it cannot be
// taken: the round on grass under a black sky is green, the editor grey and white.
int Greenness(const std::string& png) {
    if (std::system(("import -window root " + png + " 2>/dev/null").c_str()) != 0) return -1;
    const std::string mean =
        "/usr/bin/convert " + png + " -format '%[fx:int(100*(mean.g-mean.r))]' info:";
    std::string text;
    if (FILE* pipe = popen(mean.c_str(), "r")) {
        char buffer[32] = {};
        if (std::fgets(buffer, sizeof buffer, pipe)) text = buffer;
        pclose(pipe);
    }
    return text.empty() ? -1 : std::atoi(text.c_str());
}

TEST(PlayFolderGuiTest, AReadOnlyGameFolderWithALinkedBitmapPlaysByF5) {
    QApplication& app = ::test::QtApp();
    (void)app;
    ::test::TempFolder root;
    fs::copy(QB_EDITOR_FOLDER, root / "quobix", fs::copy_options::recursive);
    fs::copy(QB_GAME_FOLDER, root / "bolto", fs::copy_options::recursive);
    const fs::path game = root / "bolto";
    fs::create_directories(root / "outside");
    fs::rename(game / "Textures" / "Grass.bmp", root / "outside" / "Grass.bmp");
    fs::create_symlink("../../outside/Grass.bmp", game / "Textures" / "Grass.bmp");
    const fs::path play = root / "cache" / "quobix" / "play";
    fs::create_directories(play.parent_path());
    SetWritable(game, false);
    const auto before = EntriesOutside(root.Path(), play);
    const std::string cache = (root / "cache").string();
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);

    auto window = std::make_unique<MainWindow>(root / "quobix");
    window->UiService().SetUnattended(true);
    ASSERT_TRUE(window->Start());
    CadModul& cad = window->Model().cad();
    const Services& svc = window->Model().services();
    cad.Scene.TexFile = (root / "quobix" / "Textures" / "Landscape.tex").string();
    cad.Scene.MatFile = (root / "quobix" / "Materials" / "Global.mat").string();
    // A 30 x 30 m grass floor with a lamp post of stone.
    AddPoly(cad, svc, {0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}, true, 3);
    AddPoly(cad, svc, {15, 0, 20}, {15, 3, 20}, {16, 3, 20}, {16, 0, 20}, true, 1);
    for (int i = 0; i < cad.Scene.PolyCnt; ++i) {
        cad.Scene.Polys[i].TexIndex = static_cast<std::int16_t>(i);
        cad.Scene.Polys[i].MatIndex = 0;
    }
    // A light whose ambient part lights everything.
    cad.Scene.LightCnt = 1;
    cad.Scene.Lights[0].dltType = 3;
    cad.Scene.Lights[0].dvDirection = {0, -1, 0};
    cad.Scene.Lights[0].dcvAmbient = {1, 1, 1, 1};
    cad.Scene.LightOn[0] = true;
    cad.View.ViewPos = {15, 2, 5};
    window->Model().UpdateMenus();
    window->Model().Redraw();

    window->Action(MenuItem::BOPlayInBolto)->trigger();
    const qint64 pid = window->Launcher().ProcessId();
    ASSERT_GT(pid, 0) << "F5 did not start the game";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !::test::WindowsOf(static_cast<pid_t>(pid), true).empty(); }, 60000));
    // The round on the grass (build/screenshots/play_read_only.png).
    fs::create_directories(QB_SCREENSHOT_DIR);
    const std::string shot = std::string(QB_SCREENSHOT_DIR) + "/play_read_only.png";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Greenness(shot) > 2; }, 60000));
    EXPECT_TRUE(window->Launcher().Running());
    window->Launcher().Stop();

    const fs::path grass = play / "Textures" / "Grass.bmp";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(grass)));
    EXPECT_EQ(::test::ReadText(grass), ::test::ReadText(root / "outside" / "Grass.bmp"));
    EXPECT_FALSE(
        fs::exists(play / "Textures" / "Landscape.tex") &&
        fs::equivalent(play / "Textures" / "Landscape.tex", game / "Textures" / "Landscape.tex"));
    const auto after = EntriesOutside(root.Path(), play);
    for (const auto& [name, value] : after) {
        const auto old = before.find(name);
        EXPECT_TRUE(old != before.end() && old->second == value) << name << " was written";
    }
    for (const auto& [name, value] : before)
        EXPECT_TRUE(after.count(name)) << name << " was removed";
    cad.Doc.Saved = true;
    window->close();
    unsetenv("XDG_CACHE_HOME");
    SetWritable(game, true);
}

}  // namespace
}  // namespace quobix
