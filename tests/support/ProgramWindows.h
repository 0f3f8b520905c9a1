// The C++ side of tests/support/programs.sh for GUI tests in GoogleTest: start a real
// program under the test X server (started with -noreset), find its windows by its
// process id (xdotool search --pid), never by a caption alone, and stop it waiting until
// its windows are gone, so the next program's windows cannot be mistaken for them:
//   test::Program game({folder + "/bolto", "--folder", play, "--play"});
//   const auto window = game.Window();   // X window id, nullopt after 60 s or its end
//   ...; EXPECT_EQ(game.Stop(), 0);      // SIGTERM; the exit status, -1 if killed
// The destructor stops a program still running. Needs xdotool on PATH.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test {

// The ids of the windows of process pid (only the mapped ones when visibleOnly).
inline std::vector<unsigned long> WindowsOf(pid_t pid, bool visibleOnly) {
    std::vector<unsigned long> ids;
    const std::string command = std::string("xdotool search ") +
                                (visibleOnly ? "--onlyvisible " : "") + "--pid " +
                                std::to_string(pid) + " 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        unsigned long id = 0;
        while (std::fscanf(pipe, "%lu", &id) == 1)
            ids.push_back(id);
        pclose(pipe);
    }
    return ids;
}

// Waits up to `seconds` until process pid has no window left.
inline bool WindowsGone(pid_t pid, double seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!WindowsOf(pid, false).empty()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

class Program {
  public:
    // Starts arguments[0] with the rest as its arguments, in this process's environment.
    explicit Program(const std::vector<std::string>& arguments) {
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    }
    ~Program() { Stop(); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t Pid() const { return pid_; }
    bool Started() const { return pid_ > 0; }

    // A visible window of the program other than `other`, once it was seen on three polls
    // in a row (a helper window can flash up for a moment); nullopt when the program
    // ended first or after `seconds`.
    std::optional<unsigned long> Window(std::optional<unsigned long> other = std::nullopt,
                                        double seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::optional<unsigned long> candidate;
        int seen = 0;
        while (pid_ > 0 && std::chrono::steady_clock::now() < end) {
            std::optional<unsigned long> found;
            for (const unsigned long id : WindowsOf(pid_, true))
                if (id != other) {
                    found = id;
                    break;
                }
            if (found && found == candidate) {
                if (++seen >= 3) return found;
            } else {
                candidate = found;
                seen = 1;
            }
            if (Ended()) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }

    // True once the program has ended (its status is then kept for Stop).
    bool Ended() {
        if (pid_ <= 0) return true;
        if (status_) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return status_.has_value();
    }

    // Ends the program with SIGTERM (SIGKILL after 60 s) and waits until its windows are
    // gone; its exit status, -1 when a signal ended it.
    int Stop() {
        if (pid_ <= 0) return exit_;
        if (!Ended()) {
            kill(pid_, SIGTERM);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!Ended() && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!Ended()) {
                kill(pid_, SIGKILL);
                int status = 0;
                waitpid(pid_, &status, 0);
                status_ = status;
            }
        }
        WindowsGone(pid_);
        exit_ = WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
        pid_ = 0;
        return exit_;
    }

  private:
    pid_t pid_ = 0;
    std::optional<int> status_;
    int exit_ = -1;
};

}  // namespace test
