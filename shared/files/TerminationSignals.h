// SIGTERM and SIGINT handled on a thread of their own, for both programs: the signals are
// blocked in the calling thread (call it before other threads start, so that they inherit
// the mask) and a detached thread runs onSignal with the signal once one of them arrives.
// A program may block them first and start that thread later: a signal that came meanwhile
// waits for it.
// A program that ends on one ends with SignalExitStatus, as a shell reports a program a
// signal ended. HelperProcesses records the processes forked while it lives (SDL shows
// its X11 message box from one), so that those, and only those, go with the program.
#pragma once

namespace shared {

void OnTerminationSignal(void (*onSignal)(int signal));
// Only the blocking, in the calling thread and the threads it starts later.
void HoldTerminationSignals();

constexpr int SignalExitStatus(int signal) {
    return 128 + signal;
}

// Every process this process forks (from any thread) while the object lives is recorded;
// the records are forgotten with the object (whoever forked a helper waits for it). One
// object at a time.
class HelperProcesses {
  public:
    HelperProcesses();
    ~HelperProcesses();
    HelperProcesses(const HelperProcesses&) = delete;
    HelperProcesses& operator=(const HelperProcesses&) = delete;
};

// SIGKILL to every helper recorded now; safe from any thread, nothing when none lives.
void EndHelperProcesses();

}  // namespace shared
