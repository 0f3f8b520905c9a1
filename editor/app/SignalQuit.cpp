#include "editor/app/SignalQuit.h"

#include <unistd.h>

#include <cstdlib>

#include "shared/files/FileSets.h"
#include "shared/files/TerminationSignals.h"

namespace quobix {
namespace {

void EndAfterSaves() {
    // Held until the end: no save starts after this one.
    shared::FileWriteLock().lock();
    ::_exit(EXIT_SUCCESS);
}

}  // namespace

void StartSignalQuit() {
    shared::OnTerminationSignal(EndAfterSaves);
}

}  // namespace quobix
