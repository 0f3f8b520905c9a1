// The fault and trace seam of every file step: when a fault is set, a step that changes
// a file asks it first and fails when it answers true; a trace, when set, is told each
// step. One seam for the editor and the game.
#pragma once

#include <filesystem>
#include <functional>
#include <utility>

namespace shared {

// Test seam of the file writer: when a fault is set, it is asked before every step
// that changes a file and that step fails when it answers true. Other code that
// copies, removes or makes files asks FileFaultAt as well, so tests can make any
// file step fail (tests run as root, where read-only folders do not stop writes).
// Every file and folder sync asks it too, but the folder's after a journal's removal,
// when its set is whole already.
// A trace, when set, is told every step before it is taken, those that cannot fail
// included (keeping the old file aside, the journal, the clean-up), so tests can see
// the order of a save and stop a process at any step of it; a sync (Sync, SyncFolder)
// is told once it has succeeded, so a sync left out shows in the order.
enum class FileStep {
    Write,
    Replace,
    Copy,
    Remove,
    CreateFolder,
    Sync,        // a written file's data to the disk
    SyncFolder,  // a folder's entries to the disk
    Keep,        // the old file kept aside beside its target
    Journal,     // a set's journal written (path: the journal)
    Clean,       // a helper or journal removed after the set is complete
};
using FileFault = std::function<bool(FileStep step, const std::filesystem::path& path)>;
void SetFileFault(FileFault fault);  // an empty function removes the fault
bool FileFaultAt(FileStep step, const std::filesystem::path& path);  // traced, then asked
// Asks the fault only: for a step whose trace comes after it succeeded.
bool FileFaultRefuses(FileStep step, const std::filesystem::path& path);
using FileTrace = std::function<void(FileStep step, const std::filesystem::path& path)>;
void SetFileTrace(FileTrace trace);  // an empty function removes the trace
void TraceFileStep(FileStep step, const std::filesystem::path& path);

// Sets a fault for the lifetime of the object.
class ScopedFileFault {
  public:
    explicit ScopedFileFault(FileFault fault) { SetFileFault(std::move(fault)); }
    ~ScopedFileFault() { SetFileFault({}); }
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};

class ScopedFileTrace {
  public:
    explicit ScopedFileTrace(FileTrace trace) { SetFileTrace(std::move(trace)); }
    ~ScopedFileTrace() { SetFileTrace({}); }
    ScopedFileTrace(const ScopedFileTrace&) = delete;
    ScopedFileTrace& operator=(const ScopedFileTrace&) = delete;
};

}  // namespace shared
