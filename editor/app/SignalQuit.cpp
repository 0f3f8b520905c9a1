#include "editor/app/SignalQuit.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "shared/FileSets.h"

namespace quobix {
namespace {

void WaitForSignals(sigset_t signals) {
    int signal = 0;
    while (sigwait(&signals, &signal) != 0) {
    }
    // Held until the end: no save starts after this one.
    shared::FileWriteLock().lock();
    ::_exit(EXIT_SUCCESS);
}

}  // namespace

void StartSignalQuit() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread(WaitForSignals, signals).detach();
}

}  // namespace quobix
