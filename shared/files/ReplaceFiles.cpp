// Replacing a set of files all or none: temporaries, kept old files, renames, syncs
// and, inside a program folder, the set's journal.
#include "shared/files/ReplaceFiles.h"

#include <algorithm>
#include <system_error>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/files/ContentDigest.h"
#include "shared/files/Descriptor.h"
#include "shared/files/FileSets.h"
#include "shared/files/Paths.h"
#include "shared/files/SetLock.h"

namespace shared {
namespace {

namespace fs = std::filesystem;

fs::path Beside(const fs::path& target, std::string_view suffix) {
    auto path = target;
    path += std::string(suffix);
    return path;
}

// A target without any write permission (or one this user may not write) is
// read-only: saving must fail rather than rename a new file over it.
bool IsReadOnly(const fs::path& target) {
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (ec || !fs::exists(status)) return false;
    const fs::perms writeBits =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & writeBits) == fs::perms::none ||
           ::access(target.c_str(), W_OK) != 0;
}

// Never write through or remove a folder or link that stands in a helper file's place.
bool FreeForHelper(const fs::path& helper) {
    std::error_code ec;
    const auto status = fs::symlink_status(helper, ec);
    return !fs::exists(status) || fs::is_regular_file(status);
}

// A helper name left by an earlier writer loses its name only (a file hard-linked there
// keeps its content), so the helper is always made new.
bool ClearHelperName(const fs::path& helper) {
    struct stat st {};
    if (::lstat(helper.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode) && ::unlink(helper.c_str()) == 0;
}

Descriptor CreateNew(const fs::path& path) {
    return Descriptor(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
}

// Copies every byte of `from` into `to`, adding them to the digest.
bool CopyBytes(const Descriptor& from, const Descriptor& to, DigestBuilder& digest) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(from.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        const std::string_view piece(buffer, static_cast<std::size_t>(n));
        if (!to.WriteAll(piece)) return false;
        digest.Add(piece);
    }
}

// A regular file opened for reading (no FIFO or device is ever read).
Descriptor OpenRegular(const fs::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return Descriptor();
    return fd;
}

// The file a set writes is on the disk before the commit: data and mode (fsync).
bool SyncNew(const Descriptor& fd, const fs::path& path) {
    if (FileFaultRefuses(FileStep::Sync, path) || !fd.SyncAll()) return false;
    TraceFileStep(FileStep::Sync, path);
    return true;
}

// One target of a set, what goes there and how far its change went.
struct Change {
    fs::path target;                       // links resolved
    const FileContent* content = nullptr;  // nullptr for a removal
    bool existed = false;
    bool made = false;  // its temporary was started
    bool done = false;  // replaced or removed
    Digest written{}, kept{};
    fs::path Temp() const { return Beside(target, SavingSuffix); }
    fs::path Old() const { return Beside(target, OldSuffix); }
    fs::path Folder() const {
        return target.parent_path().empty() ? fs::path(".") : target.parent_path();
    }
};

bool MakeTemporary(Change& change) {
    const FileContent& file = *change.content;
    const fs::path temp = change.Temp();
    const bool copy = !file.copyFrom.empty();
    if (FileFaultAt(copy ? FileStep::Copy : FileStep::Write, change.target)) return false;
    Descriptor source;
    if (copy && !(source = OpenRegular(file.copyFrom)).Valid()) return false;
    if (!ClearHelperName(temp)) return false;
    const Descriptor fd = CreateNew(temp);
    if (!fd.Valid()) return false;
    // The replaced file keeps its permissions (a private file stays private), set
    // before the data is synced so both reach the disk together.
    struct stat old {};
    if (::lstat(change.target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd.Get(), old.st_mode & 07777) != 0)
        return false;
    DigestBuilder digest;
    if (copy) {
        if (!CopyBytes(source, fd, digest)) return false;
    } else {
        if (!fd.WriteAll(file.text)) return false;
        digest.Add(file.text);
    }
    change.written = digest.Result();
    return SyncNew(fd, temp);
}

// Keeps the old target aside while the target itself stays in place, and records
// what it holds.
bool KeepAside(Change& change) {
    TraceFileStep(FileStep::Keep, change.target);
    const fs::path old = change.Old();
    if (!ClearHelperName(old)) return false;
    if (::link(change.target.c_str(), old.c_str()) == 0) {
        const Descriptor kept = OpenRegular(old);
        change.kept = kept.Valid() ? DigestOfDescriptor(kept.Get()) : Digest{};
        return change.kept.Known();
    }
    const Descriptor source = OpenRegular(change.target);
    if (!source.Valid()) return false;
    const Descriptor fd = CreateNew(old);
    if (!fd.Valid()) return false;
    DigestBuilder digest;
    if (!CopyBytes(source, fd, digest)) return false;
    change.kept = digest.Result();
    return SyncNew(fd, old);
}

bool PutInPlace(Change& change) {
    std::error_code ec;
    if (change.content) {
        if (FileFaultAt(FileStep::Replace, change.target)) return false;
        fs::rename(change.Temp(), change.target, ec);
        if (ec) return false;
    } else if (change.existed) {
        if (FileFaultAt(FileStep::Remove, change.target)) return false;
        if (!fs::remove(change.target, ec) || ec) return false;
    }
    change.done = true;
    return true;
}

// Syncs every folder of the set once; the first change in a folder that did not sync,
// or nullptr.
const Change* SyncFolders(const std::vector<Change>& changes) {
    std::vector<fs::path> synced;
    for (const Change& change : changes) {
        const fs::path folder = change.Folder();
        if (std::find(synced.begin(), synced.end(), folder) != synced.end()) continue;
        if (!SyncFolder(folder)) return &change;
        synced.push_back(folder);
    }
    return nullptr;
}

// Puts back every target a set without a journal changed and removes what it made.
void Undo(const std::vector<Change>& changes) {
    std::error_code ec;
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        if (!it->done) continue;
        if (it->existed)
            fs::rename(it->Old(), it->target, ec);
        else
            fs::remove(it->target, ec);
    }
    for (const Change& change : changes) {
        if (change.made) fs::remove(change.Temp(), ec);
        if (change.existed && !change.done) fs::remove(change.Old(), ec);
    }
}

// inProgramFolder: the set's folder holds the targets' sub-folders, else the targets.
std::vector<SetEntry> EntriesOf(const std::vector<Change>& changes, bool inProgramFolder) {
    std::vector<SetEntry> entries;
    for (const Change& change : changes) {
        entries.push_back({!change.content, change.existed,
                           inProgramFolder ? change.target.parent_path().filename().string() : "",
                           change.target.filename().string(), change.written, change.kept});
    }
    return entries;
}

}  // namespace

std::recursive_mutex& FileWriteLock() {
    static std::recursive_mutex lock;
    return lock;
}

namespace {

WriteOutcome Replace(const std::vector<FileContent>& files, const std::vector<fs::path>& removals,
                     std::vector<RecoveredSet>& recovered) {
    std::vector<Change> changes;
    for (const FileContent& file : files) {
        // A symbolic link stays a link: the file it names is replaced.
        fs::path target = ThroughLinks(file.path);
        if (target.empty()) return {false, file.path};
        changes.push_back({std::move(target), &file});
    }
    for (const fs::path& path : removals)
        changes.push_back({path, nullptr});
    if (changes.empty()) return {};

    // One writer at a time in the set's folder, from before its first helper to its end.
    std::vector<fs::path> targets;
    for (const Change& change : changes)
        targets.push_back(change.target);
    const fs::path base = SetBase(targets);
    const SetLock lock(base.empty() ? changes.front().Folder() : base, SetLockWait);
    if (lock.Get() == SetLock::State::Busy) {
        return WriteOutcome{false, changes.front().target, true, {}};
    }
    // A set left by a killed save in the same folder goes first, then our helpers left
    // beside the files of the folders it writes into.
    if (!base.empty() && lock.Held()) {
        recovered = RecoverLockedFolder(lock.Folder(), base);
        std::vector<fs::path> folders;
        for (const Change& change : changes)
            folders.push_back(change.Folder());
        CleanLockedHelpers(lock.Folder(), base, folders);
    }
    const bool inProgramFolder = !base.empty() && changes.front().Folder() != base &&
                                 !(base == "." && changes.front().target.parent_path().empty());
    JournalWriter journal;
    const bool journalled = !base.empty() && lock.Held() && changes.size() >= 2;

    auto fail = [&](const fs::path& failed) {
        // From a commit in place on, a kill must find the set undoing.
        const bool touched =
            std::any_of(changes.begin(), changes.end(), [](const Change& c) { return c.done; });
        if (journal.Active() && (touched || journal.Phase() != SetPhase::Prepared)) {
            journal.Undo(lock.Folder());
        } else {
            Undo(changes);
            journal.Remove();
        }
        return WriteOutcome{false, failed};
    };

    // Which targets are there; those are replaced first, the new ones last.
    for (const Change& change : changes)
        if (IsReadOnly(change.target) || (change.content && !FreeForHelper(change.Temp())))
            return fail(change.target);
    for (Change& change : changes) {
        std::error_code ec;
        const auto status = fs::symlink_status(change.target, ec);
        if (!fs::exists(status)) continue;
        if (!fs::is_regular_file(status) || !FreeForHelper(change.Old()))
            return fail(change.target);
        change.existed = true;
    }
    std::stable_partition(changes.begin(), changes.end(),
                          [](const Change& c) { return c.existed; });
    if (journalled && !journal.Write(base, SetPhase::Prepared, EntriesOf(changes, inProgramFolder)))
        return fail(changes.front().target);

    // 1. Every new file complete and on the disk beside its target.
    for (Change& change : changes) {
        if (!change.content) continue;
        change.made = true;
        if (!MakeTemporary(change)) return fail(change.target);
    }

    // 2. The old files kept aside; the targets stay in place. Every folder the set
    // writes into is on the disk before the commit, which records what each file holds.
    for (Change& change : changes)
        if (change.existed && !KeepAside(change)) return fail(change.target);
    if (journalled) {
        if (const Change* unsynced = SyncFolders(changes)) return fail(unsynced->target);
        if (!journal.Write(base, SetPhase::Committed, EntriesOf(changes, inProgramFolder)))
            return fail(changes.front().target);
    }

    // 3. The new files in place, the removals gone; any failure puts everything back.
    for (Change& change : changes)
        if (!PutInPlace(change)) return fail(change.target);
    if (const Change* unsynced = SyncFolders(changes)) return fail(unsynced->target);
    std::error_code ec;
    for (const Change& change : changes) {
        if (!change.existed) continue;
        TraceFileStep(FileStep::Clean, change.Old());
        fs::remove(change.Old(), ec);
    }
    // The set is whole: should the journal's removal not reach the disk, the journal
    // found again names every target replaced, and recovery finishes it.
    journal.Remove();
    return {};
}

}  // namespace

WriteOutcome ReplaceFiles(const std::vector<FileContent>& files,
                          const std::vector<fs::path>& removals) {
    const std::scoped_lock writing(FileWriteLock());
    std::vector<RecoveredSet> recovered;
    WriteOutcome outcome = Replace(files, removals, recovered);
    outcome.recovered = std::move(recovered);
    return outcome;
}

bool WriteFilesAtomically(const std::vector<FileContent>& files) {
    return ReplaceFiles(files).ok;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    return WriteFilesAtomically({{path, text}});
}

}  // namespace shared
