// The game's start in --play under the X server (./run bench runs it in xvfb-run): from
// the exec of `bolto --folder <copy of build/bolto> --play --follow` to its line "round
// started" (written once the round's first frame was presented), against start_floor,
// a program of its own that opens one window and draws the same level's landscape once
// and then says "drawn". Each start is ended (its input closed, SIGTERM) and waited for
// outside the timing. Presents flip without waiting (BOLTO_SWAP_INTERVAL=0).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
// its output until `line`, and ends it. False when it ended or said something else first.
bool StartUntil(const std::vector<std::string>& command, const std::string& line,
                benchmark::State& state) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return false;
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
    state.PauseTiming();
    ::close(in[1]);
    if (spawned == 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    ::close(out[0]);
    state.ResumeTiming();
    return seen;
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
    const std::string name = "Game start in --play (exec to the round's first frame)";
    bench::AddFigure(
        name, bench::Goal::AtMost, 1.1,
        [&](benchmark::State& state) {
            for (auto _ : state)
                if (!bench::StartUntil({(source / "bolto").string(), "--folder", folder.string(),
                                        "--play", "--follow"},
                                       "round started", state))
                    state.SkipWithError("bolto did not start its round");
        },
        [&](benchmark::State& state) {
            for (auto _ : state)
                if (!bench::StartUntil({START_FLOOR, folder.string()}, "drawn", state))
                    state.SkipWithError("start_floor did not draw");
        });
    bench::DescribeBaseline(name,
                            "a program of its own: SDL video, one window, one GL context, the "
                            "landscape loaded and drawn once, presented");
    const int status = bench::RunFigures(argc, argv);
    fs::remove_all(folder);
    return status;
}
