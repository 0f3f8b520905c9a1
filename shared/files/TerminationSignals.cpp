#include "shared/files/TerminationSignals.h"

#include <pthread.h>
#include <signal.h>

#include <thread>

namespace shared {

void OnTerminationSignal(void (*onSignal)()) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals, onSignal] {
        int signal = 0;
        while (sigwait(&signals, &signal) != 0) {
        }
        onSignal();
    }).detach();
}

}  // namespace shared
