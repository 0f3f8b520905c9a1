#include "game/platform/SignalQuit.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace bolto {
namespace {

std::atomic<bool> boxShowing{false};
std::atomic<int> quitSignal{0};

// SDL shows its box on X11 from a child process: it goes with the game.
[[noreturn]] void End(int signal) {
    shared::EndHelperProcesses();
    ::_exit(shared::SignalExitStatus(signal));
}

void QuitOnSignal(int signal) {
    quitSignal = signal;
    // A box shows: its own loop would not see the quit; nothing else needs releasing
    // (the mouse was given back before the box, the X server frees the windows), but
    // the box's own process goes too.
    if (boxShowing) End(signal);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (boxShowing) End(signal);
        SDL_PushEvent(&quit);  // a loop may have taken the first one for itself
    }
    End(signal);  // five seconds: end anyway
}

}  // namespace

void HoldQuitSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    shared::HoldTerminationSignals();
}

void StartSignalQuit() {
    HoldQuitSignals();
    shared::OnTerminationSignal(QuitOnSignal);
}

int QuitStatus(int status) {
    const int signal = quitSignal;
    return signal ? shared::SignalExitStatus(signal) : status;
}

MessageBoxShowing::MessageBoxShowing() {
    boxShowing = true;
}

MessageBoxShowing::~MessageBoxShowing() {
    boxShowing = false;
}

}  // namespace bolto
