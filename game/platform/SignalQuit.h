// SIGTERM and SIGINT end the game in every state. A thread of its own waits for them
// (blocked in every other thread): it asks the loops to end with SDL_QUIT, so the game
// releases its device as after "Exit game"; while a message box runs its own loop, or
// when the game does not end within a moment, it ends the process itself, with the box's
// own process. Either way the game ends with 128 + the signal's number. Hold the signals
// before SDL starts any thread; start the waiting thread once, at once or later (a signal
// that came meanwhile waits for it).
#pragma once

#include "shared/files/TerminationSignals.h"

namespace bolto {

void HoldQuitSignals();
void StartSignalQuit();
// The status main returns: 128 + the signal's number when one asked the game to end,
// else `status`.
int QuitStatus(int status);

// Lives around a message box, whose loop no SDL_QUIT ends: the process the box forks is
// recorded, so a signal ends that one with the game.
class MessageBoxShowing {
  public:
    MessageBoxShowing();
    ~MessageBoxShowing();
    MessageBoxShowing(const MessageBoxShowing&) = delete;
    MessageBoxShowing& operator=(const MessageBoxShowing&) = delete;

  private:
    shared::HelperProcesses helpers_;
};

}  // namespace bolto
