#include "game/platform/SignalQuit.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "shared/files/TerminationSignals.h"

namespace bolto {
namespace {

std::atomic<bool> boxShowing{false};

// SDL shows its box on X11 from a child process: it goes with the game.
void EndChildren() {
    const std::string self = std::to_string(::getpid());
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(it->path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (command) state ppid ...: the command may hold spaces and parentheses.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state, parent;
        rest >> state >> parent;
        if (parent == self) ::kill(static_cast<pid_t>(std::stol(name)), SIGKILL);
    }
}

[[noreturn]] void End() {
    EndChildren();
    ::_exit(EXIT_SUCCESS);
}

void QuitOnSignal() {
    // A box shows: its own loop would not see the quit; nothing else needs releasing
    // (the mouse was given back before the box, the X server frees the windows), but
    // the box's own process goes too.
    if (boxShowing) End();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (boxShowing) End();
        SDL_PushEvent(&quit);  // a loop may have taken the first one for itself
    }
    End();  // five seconds: end anyway
}

}  // namespace

void StartSignalQuit() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    shared::OnTerminationSignal(QuitOnSignal);
}

void SetMessageBoxShowing(bool showing) {
    boxShowing = showing;
}

}  // namespace bolto
