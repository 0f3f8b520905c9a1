// The game's screens on the real SDL/GL platform under the X server (./run bench runs it
// in xvfb-run): Present during a round against the buffer swap alone, and the CPU the
// real game takes on its still menu and highscore screens per wall second (its CPU-time
// clock: every thread, to the nanosecond). Presents
// flip without waiting (BOLTO_SWAP_INTERVAL=0).
#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Figures.h"
#include "game/platform/SdlPlatform.h"

extern char** environ;

namespace bench {
namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    return text;
}

// CPU seconds the process (every thread, user and system) has used so far, from its
// CPU-time clock to the nanosecond; negative once it is gone.
double CpuSeconds(pid_t pid) {
    clockid_t clock{};
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The pid's visible windows as xdotool lists them.
std::string WindowsOf(pid_t pid) {
    return Output("xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null");
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// The CPU the process takes over `seconds` of wall time, per wall second.
double CpuPerWallSecond(pid_t pid, double seconds) {
    const double before = CpuSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return (CpuSeconds(pid) - before) / wall;
}

std::string StillLine(const std::string& screen, double cpuPerSecond, double seconds) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "Still screen (%s, CPU seconds per wall second): ours %s baseline %s ratio "
                  "%.3g goal <= 0.05",
                  screen.c_str(), Time(cpuPerSecond * seconds).c_str(), Time(seconds).c_str(),
                  cpuPerSecond);
    return text;
}

// The real game in a copy of its folder: ENTER on the start screen with a stored name,
// 5 s on the menu, then "Highscore" and 5 s there.
void StillScreens() {
    const fs::path folder = fs::temp_directory_path() / ("bolto-bench-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::copy(QB_GAME_FOLDER, folder, fs::copy_options::recursive, ec);
    if (ec) {
        AddLine("Still screen: the game folder could not be copied: " + ec.message());
        return;
    }
    std::ofstream(folder / "Data" / "Setting.dat", std::ios::binary) << "-1\r\n\"Bench\"\r\n";
    const std::string program = (folder / "bolto").string();
    char* args[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, args, environ) != 0) {
        AddLine("Still screen: the game could not be started");
        return;
    }
    const double settle = 2, measured = 5;
    std::string start;
    const bool started = WaitFor(
        [&] {
            start = WindowsOf(pid);
            return !start.empty();
        },
        60);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::system("xdotool key Return");  // ENTER
    const bool menu = started && WaitFor(
                                     [&] {
                                         const std::string now = WindowsOf(pid);
                                         return !now.empty() && now != start;
                                     },
                                     60);
    if (menu) {
        for (const char* screen : {"menu", "highscore"})
            DescribeBaseline(
                std::string("Still screen (") + screen + ", CPU seconds per wall second)",
                "the wall time measured (5 s); ours is the CPU time the game's "
                "process took meanwhile, every thread, from its CPU-time clock");
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        AddLine(StillLine("menu", CpuPerWallSecond(pid, measured), measured));
        std::system("xdotool key Down");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::system("xdotool key Return");
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        AddLine(StillLine("highscore", CpuPerWallSecond(pid, measured), measured));
    } else {
        AddLine("Still screen: the game's menu did not come up");
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    setenv("BOLTO_SWAP_INTERVAL", "0", 1);
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_game needs an X server (run it in xvfb-run)\n");
        return 1;
    }
    bench::StillScreens();

    bolto::SdlPlatform platform;
    if (!platform.Init3D()) {
        std::fprintf(stderr, "Init3D: %s\n", platform.LastError().c_str());
        return 1;
    }
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(0, &bounds);
    const bolto::DisplayMode full{static_cast<std::int16_t>(bounds.w),
                                  static_cast<std::int16_t>(bounds.h)};
    if (!platform.CreateSurfaces(full) || !platform.CreateDevice() || !platform.InitInput()) {
        std::fprintf(stderr, "set-up: %s\n", platform.LastError().c_str());
        return 1;
    }
    platform.AcquireMouse(true);  // a round runs
    const std::string size = std::to_string(bounds.w) + " x " + std::to_string(bounds.h);
    bench::AddFigure(
        "Present in a round (" + size + ", the window's size)", bench::Goal::AtMost, 1.5,
        [&](benchmark::State& state) {
            for (auto _ : state)
                platform.Present();
        },
        [&](benchmark::State& state) {
            for (auto _ : state)
                SDL_GL_SwapWindow(platform.Window());
        });
    bench::DescribeBaseline("Present in a round (" + size + ", the window's size)",
                            "SDL_GL_SwapWindow alone on the same window");
    const int status = bench::RunFigures(argc, argv);
    platform.AcquireMouse(false);
    platform.Release3D();
    return status;
}
