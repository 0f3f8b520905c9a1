/*
 * Takes SIGTERM and SIGINT in a waiting thread rather than in a handler, and lists forked children
 * in a table that parent and child both see. Each child enters its own pid through a fork hook,
 * and EndHelperProcesses reads the pids in the parent. Once mapped, the table stays, so the
 * recording flag alone turns noting on and off.
 */
#include "shared/files/TerminationSignals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <new>
#include <thread>

namespace shared {
namespace {

// Written by the forked child, read by the parent: in memory both share.
struct Helpers {
    static constexpr int Capacity = 8;
    std::atomic<int> count{0};
    std::atomic<pid_t> pids[Capacity]{};
};

Helpers* helpers = nullptr;          // mapped once, before the first recording
std::atomic<bool> recording{false};  // the child sees the value of the moment of its fork

void RecordChild() {
    if (!recording.load() || !helpers) return;
    // Racing children get a slot each. The count runs on past Capacity: a ninth child gets 8 and
    // is not recorded.
    const int slot = helpers->count.fetch_add(1);
    if (slot < Helpers::Capacity) helpers->pids[slot].store(::getpid());
}

void Forget() {
    for (auto& pid : helpers->pids)
        pid.store(0);
    helpers->count.store(0);
}

sigset_t TerminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

}  // namespace

void HoldTerminationSignals() {
    const sigset_t signals = TerminationSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void OnTerminationSignal(void (*onSignal)(int signal)) {
    // Blocked before the thread starts, so that it inherits the mask; sigwait needs its signals
    // blocked.
    HoldTerminationSignals();
    const sigset_t signals = TerminationSignals();
    std::thread([signals, onSignal] {
        int signal = 0;
        while (sigwait(&signals, &signal) != 0) {
        }
        onSignal(signal);
    }).detach();
}

HelperProcesses::HelperProcesses() {
    static std::once_flag mapped;
    std::call_once(mapped, [] {
        void* page = ::mmap(nullptr, sizeof(Helpers), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED) return;  // nothing is recorded then
        // Within call_once because a fork hook cannot be removed: registered twice, it would take
        // two slots for each child.
        helpers = new (page) Helpers;
        ::pthread_atfork(nullptr, nullptr, RecordChild);
    });
    if (!helpers) return;
    Forget();
    recording.store(true);
}

HelperProcesses::~HelperProcesses() {
    if (!helpers) return;
    // Off before the clearing, so that a process forked from here on adds nothing.
    recording.store(false);
    Forget();
}

void EndHelperProcesses() {
    if (!helpers || !recording.load()) return;
    for (const auto& slot : helpers->pids) {
        const pid_t pid = slot.load();
        // 0 marks an empty slot, and kill with pid 0 would hit the caller's whole process group.
        if (pid > 0) ::kill(pid, SIGKILL);
    }
}

}  // namespace shared
