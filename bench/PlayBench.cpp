// F5 in the real editor and the real game under the X server (./run bench runs it in
// xvfb-run): with the play-test's game running, from the F5 command to the game's
// "loaded" answer, sent once the first frame showing the changed scene is presented;
// against F5 with no game running, from the command to the first frame of the round the
// game shows on its window (the floor's colour read back from the screen).
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Figures.h"
#include "editor/mainwindow/qt/MainWindow.h"
#include "support/PlayYard.h"

namespace bench {

using namespace quobix;
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double WaitSeconds = 60;

// The first visible window of process pid, 0 for none.
unsigned long WindowOf(qint64 pid) {
    const std::string command =
        "xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null";
    unsigned long id = 0;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lu", &id) != 1) id = 0;
        pclose(pipe);
    }
    return id;
}

// The floor ahead of the player on the game's screen is grass (green), else stone (grey).
bool ShowsFloor(unsigned long window, bool grass) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen->size();
    const QImage image =
        screen
            ->grabWindow(static_cast<WId>(window), size.width() * 2 / 5, size.height() * 65 / 100,
                         size.width() / 5, size.height() / 10)
            .toImage();
    if (image.isNull()) return false;
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) {
            const QColor c = image.pixelColor(x, y);
            r += c.red(), g += c.green(), b += c.blue();
        }
    if (grass) return g > 1.3 * r && g > 1.3 * b;
    return r > 0 && std::abs(r - g) < 0.15 * r && std::abs(g - b) < 0.2 * g;
}

// Runs the editor's events until done() or WaitSeconds; false on the timeout.
template <class Done>
bool Until(Done done) {
    const auto end = Clock::now() + std::chrono::duration<double>(WaitSeconds);
    while (!done()) {
        if (Clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

struct Setup {
    fs::path root;
    std::unique_ptr<MainWindow> window;

    Setup() {
        root = fs::temp_directory_path() / ("quobix_play_bench_" + std::to_string(getpid()));
        fs::create_directories(root);
        fs::copy(QB_EDITOR_FOLDER, root / "quobix", fs::copy_options::recursive);
        fs::copy(QB_GAME_FOLDER, root / "bolto", fs::copy_options::recursive);
        const std::string cache = (root / "cache").string();
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        window = std::make_unique<MainWindow>(root / "quobix");
        window->UiService().SetUnattended(true);
        if (!window->Start()) {
            std::fprintf(stderr, "the main window did not start\n");
            std::exit(1);
        }
        BuildYard();
    }
    ~Setup() { Close(); }
    void Close() {
        if (!window) return;
        window->Model().cad().Doc.Saved = true;
        window.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // A 30 x 30 m yard of grass with brick walls, a wooden crate and a light; the eye in
    // it looking at the crate.
    void BuildYard() {
        CadModul& cad = window->Model().cad();
        const Services& svc = window->Model().services();
        ::test::BuildPlayYard(cad, svc, root / "quobix", 0);
        cad.View.ViewPos = {15, 2, 5};
        cad.View.ViewRot = {0, 0, 0};
        window->Model().UpdateMenus();
    }
    // The other floor: grass and stone in turn, so that no picture left on the screen
    // from before passes for the new one.
    void Edit() {
        grass = !grass;
        window->Model().cad().Scene.Polys[0].TexIndex = grass ? 0 : 1;
    }
    bool grass = true;
    void F5() { window->Action(MenuItem::BOPlayInBolto)->trigger(); }
    QtGameLauncher& Launcher() { return window->Launcher(); }
    PlayInBolto& Play() { return window->App().playInBolto; }

    // A game running on the yard, its round on screen.
    bool GameShowing() {
        if (!Launcher().Running()) F5();
        const qint64 pid = Launcher().ProcessId();
        unsigned long id = 0;
        return pid > 0 && (id = Window()) != 0 && Until([&] { return ShowsFloor(id, grass); });
    }
    // The running game's window, 0 when none shows.
    unsigned long Window() {
        const qint64 pid = Launcher().ProcessId();
        unsigned long id = 0;
        if (pid > 0) Until([&] { return (id = WindowOf(pid)) != 0 || !Launcher().Running(); });
        return id;
    }
};

Setup& Editor() {
    static Setup setup;
    return setup;
}

void PlayFigure() {
    const char* name = "F5 with the game running (to the game's loaded answer)";
    AddFigure(
        name, Goal::AtMost, 0.2,
        [](benchmark::State& state) {
            Setup& e = Editor();
            if (!e.GameShowing()) {
                state.SkipWithError("no game on screen");
                return;
            }
            const qint64 pid = e.Launcher().ProcessId();
            const unsigned long id = e.Window();
            for (auto _ : state) {
                state.PauseTiming();
                e.Edit();
                state.ResumeTiming();
                e.F5();
                if (!Until([&] { return e.Play().LoadUnderWay().empty(); })) {
                    state.SkipWithError("no answer");
                    return;
                }
                // The answer came with the new floor on the screen.
                state.PauseTiming();
                if (!ShowsFloor(id, e.grass)) {
                    state.SkipWithError("loaded, but the screen shows the old floor");
                    return;
                }
                state.ResumeTiming();
            }
            if (e.Launcher().ProcessId() != pid) state.SkipWithError("the game was restarted");
        },
        [](benchmark::State& state) {
            Setup& e = Editor();
            for (auto _ : state) {
                state.PauseTiming();
                e.Launcher().Stop();
                e.Edit();
                state.ResumeTiming();
                e.F5();
                const unsigned long id = e.Window();
                if (id == 0 || !Until([&] { return ShowsFloor(id, e.grass); })) {
                    state.SkipWithError("no round on screen");
                    return;
                }
            }
        },
        20, 5);
    DescribeBaseline(name,
                     "F5 with no game running: the game started on the scene, to the first "
                     "frame of its round on the screen");
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    bench::Editor();
    bench::PlayFigure();
    const int status = bench::RunFigures(argc, argv);
    bench::Editor().Close();
    return status;
}
