// The game's start in --play under the X server (./run bench runs it in xvfb-run): from
// the exec of `bolto --folder <copy of build/bolto> --play --follow` to its line "round
// started" (written once the round's first frame was presented), against start_floor,
// a program of its own that opens one window and draws the same level's landscape once
// and then says "drawn". Each start is ended (its input closed, SIGTERM) and waited for
// outside the timing. Presents flip without waiting (BOLTO_SWAP_INTERVAL=0). The two take
// turns, each pair in the other order than the last, after one start of each that warms
// the caches; the figure is the median of each side's starts.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Figures.h"

extern char** environ;

namespace bench {
namespace {

namespace fs = std::filesystem;

// Starts the program with a pipe for standard input and one for standard output, reads
// its output until `line`, and ends it. The seconds from the spawn to the line, or a
// negative value when it ended first.
double StartUntil(const std::vector<std::string>& command, const std::string& line) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    for (const int fd : {in[0], in[1], out[0], out[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> args;
    for (const std::string& part : command)
        args.push_back(const_cast<char*>(part.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const auto begin = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    std::string text;
    bool seen = false;
    if (spawned == 0) {
        char c;
        while (::read(out[0], &c, 1) == 1) {
            if (c != '\n') {
                text += c;
                continue;
            }
            if (text == line) {
                seen = true;
                break;
            }
            text.clear();
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ::close(in[1]);
    if (spawned == 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    ::close(out[0]);
    return seen ? seconds : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    ::setenv("BOLTO_SWAP_INTERVAL", "0", 1);
    const fs::path source = QB_GAME_FOLDER;
    const fs::path folder =
        fs::temp_directory_path() / ("bolto_start_bench_" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const char* sub : {"Data", "Objects", "Textures", "Materials"})
        fs::copy(source / sub, folder / sub, fs::copy_options::recursive);
    fs::remove(folder / "Data" / "Setting.dat");
    fs::remove(folder / "Data" / "Highscore.dat");
    const std::vector<std::string> game = {(source / "bolto").string(), "--folder", folder.string(),
                                           "--play", "--follow"};
    const std::vector<std::string> floor = {START_FLOOR, folder.string()};
    const auto ours = [&] { return bench::StartUntil(game, "round started"); };
    const auto baseline = [&] { return bench::StartUntil(floor, "drawn"); };
    constexpr int Pairs = 51;
    std::vector<double> oursTimes, baselineTimes;
    bool failed = ours() < 0 || baseline() < 0;  // the warm-up pair
    for (int pair = 0; pair < Pairs && !failed; ++pair) {
        const bool oursFirst = pair % 2 == 0;
        const double first = oursFirst ? ours() : baseline();
        const double second = oursFirst ? baseline() : ours();
        oursTimes.push_back(oursFirst ? first : second);
        baselineTimes.push_back(oursFirst ? second : first);
        failed = first < 0 || second < 0;
    }
    const std::string name = "Game start in --play (exec to the round's first frame)";
    if (failed) {
        std::fprintf(stderr, "bolto did not start its round or start_floor did not draw\n");
        bench::AddLine(name + ": not measured");
    } else {
        bench::AddLine(bench::FigureLine({name, bench::Goal::AtMost, 1.1, {}},
                                         bench::Median(oursTimes), bench::Median(baselineTimes)));
    }
    bench::DescribeBaseline(name,
                            "a program of its own: SDL video, one window, one GL context, the "
                            "landscape loaded and drawn once, presented; the two take turns, "
                            "51 starts each");
    const int status = bench::RunFigures(argc, argv);
    fs::remove_all(folder);
    return failed ? 1 : status;
}
