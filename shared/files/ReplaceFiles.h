// Writing files safely: a set of files replaced all or none, the one-file forms and the
// lock every such write holds. The steps go through the fault and trace seam
// (shared/files/FileSteps.h).
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "shared/files/FileSets.h"
#include "shared/files/FileSteps.h"

namespace shared {

// One file of a set: its new text, or, when copyFrom is set, a copy of that file.
struct FileContent {
    FileContent(std::filesystem::path target, std::string content = {},
                std::filesystem::path source = {})
        : path(std::move(target)), text(std::move(content)), copyFrom(std::move(source)) {}
    std::filesystem::path path;
    std::string text;
    std::filesystem::path copyFrom;
};

struct WriteOutcome {
    bool ok = true;
    std::filesystem::path failed;  // the file whose step failed
    // Failed before anything was made: another program kept writing into the folder of
    // the set (its SetLock) for longer than SetLockWait.
    bool busy = false;
    // Sets of killed saves in the same program folder, finished or rolled back first.
    std::vector<RecoveredSet> recovered{};
};

// One writer at a time: the SetLock of the set's folder (its SetBase, else the first
// target's folder) is taken before anything is made and held to the end; a writer
// that does not get it fails as busy. All or none: every new file is written to a
// temporary beside its target (made new, never through a name that is there; its mode
// set before its data is synced) and synced first; then the old files are kept aside, the
// temporaries renamed over the targets, the removals removed and the folders synced. Every sync is
// checked: a failed file or folder sync fails the set like any other step. When any step fails,
// every target is put back as it was (a file that did not exist is removed again) and the outcome
// names the file that failed (for a folder's sync, the set's first file in that folder). A replaced
// file keeps its permissions; a read-only target fails the set; removing a file that does not exist
// is no failure. A target that is a symbolic link is written through: the file it names is replaced
// and the link stays; a link to anything but a regular file fails before anything is made. A set of
// two or more files that all lie in the sub-folders of one program folder, or all in one folder, is
// journalled there (shared/files/FileSets.h), so a kill at any moment leaves, after the next
// recovery, the old set or the new one; any set left by a killed save in that folder is recovered
// first and our helpers left beside the targets' files are removed.
WriteOutcome ReplaceFiles(const std::vector<FileContent>& files,
                          const std::vector<std::filesystem::path>& removals = {});
bool WriteFilesAtomically(const std::vector<FileContent>& files);
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

// Held by every ReplaceFiles call from its start to its end: a program that must end
// takes it, so a save in progress completes and none starts after it.
std::recursive_mutex& FileWriteLock();

}  // namespace shared
