#include "editor/app/SignalQuit.h"

#include <unistd.h>

#include "shared/files/ReplaceFiles.h"
#include "shared/files/TerminationSignals.h"

namespace quobix {
namespace {

void EndAfterSaves(int signal) {
    // Held until the end: no save starts after this one.
    shared::FileWriteLock().lock();
    ::_exit(shared::SignalExitStatus(signal));
}

}  // namespace

void StartSignalQuit() {
    shared::OnTerminationSignal(EndAfterSaves);
}

}  // namespace quobix
