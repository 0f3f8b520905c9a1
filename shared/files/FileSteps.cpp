/*
 * Holds one fault and one trace for the whole process, which the file steps of other code consult
 * through the functions here.
 */
#include "shared/files/FileSteps.h"

namespace shared {
namespace {

FileFault& CurrentFault() {
    // Built on first use, so a call made during another file's static initialization finds it
    // ready.
    static FileFault fault;
    return fault;
}

FileTrace& CurrentTrace() {
    static FileTrace trace;
    return trace;
}

}  // namespace

void SetFileFault(FileFault fault) {
    CurrentFault() = std::move(fault);
}

bool FileFaultRefuses(FileStep step, const std::filesystem::path& path) {
    const FileFault& fault = CurrentFault();
    // Tested first, as calling an empty std::function throws.
    return fault && fault(step, path);
}

bool FileFaultAt(FileStep step, const std::filesystem::path& path) {
    TraceFileStep(step, path);
    return FileFaultRefuses(step, path);
}

void SetFileTrace(FileTrace trace) {
    CurrentTrace() = std::move(trace);
}

void TraceFileStep(FileStep step, const std::filesystem::path& path) {
    const FileTrace& trace = CurrentTrace();
    if (trace) trace(step, path);
}

}  // namespace shared
