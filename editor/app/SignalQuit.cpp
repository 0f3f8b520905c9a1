#include "editor/app/SignalQuit.h"

#include <unistd.h>

#include <mutex>
#include <utility>

#include "shared/files/ReplaceFiles.h"
#include "shared/files/TerminationSignals.h"

namespace quobix {
namespace {

std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}

void EndAfterSaves(int signal) {
    {
        // Held while the hook runs: it is not cleared, and its objects stay, meanwhile.
        const std::lock_guard<std::mutex> lock(HookMutex());
        if (Hook()) Hook()();
    }
    // Held until the end: no save starts after this one.
    shared::FileWriteLock().lock();
    ::_exit(shared::SignalExitStatus(signal));
}

}  // namespace

void StartSignalQuit() {
    shared::OnTerminationSignal(EndAfterSaves);
}

void SetSignalQuitHook(std::function<void()> hook) {
    const std::lock_guard<std::mutex> lock(HookMutex());
    Hook() = std::move(hook);
}

}  // namespace quobix
