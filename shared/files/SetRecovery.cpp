// Recovery of sets a kill cut short, and the removal of helpers left beside targets.
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/files/FileSets.h"
#include "shared/files/FileSteps.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/files/SetFolders.h"
#include "shared/files/SetLock.h"

namespace shared {
namespace fs = std::filesystem;

namespace detail {

Descriptor OpenSubFolder(int at, const std::string& name) {
    return Descriptor(::openat(at, name.empty() ? "." : name.c_str(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

}  // namespace detail

namespace {

bool HasSuffix(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool IsJournalName(std::string_view name) {
    return name.size() > JournalPrefix.size() + JournalSuffix.size() &&
           name.substr(0, JournalPrefix.size()) == JournalPrefix &&
           (HasSuffix(name, JournalSuffix) ||
            HasSuffix(name, std::string(JournalSuffix) + std::string(SavingSuffix)));
}

// What stands under `name` in the folder, links not followed.
enum class Kind { None, Regular, Other };
Kind KindOf(int folder, const std::string& name) {
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Kind::None;
    return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

// A regular file under `name` holding exactly what `digest` says.
bool Holds(int folder, const std::string& name, const Digest& digest) {
    if (!digest.Known()) return false;
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size != digest.size)
        return false;
    const Descriptor fd(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (!fd.Valid() || ::fstat(fd.Get(), &opened) != 0 || opened.st_ino != st.st_ino) return false;
    return DigestOfDescriptor(fd.Get()) == digest;
}

void RemoveRegular(int folder, const fs::path& where, const std::string& name) {
    if (KindOf(folder, name) != Kind::Regular) return;
    TraceFileStep(FileStep::Clean, where / name);
    ::unlinkat(folder, name.c_str(), 0);
}

// Renames `from` onto `to`, over what is there when `replace` is set (link and
// unlink otherwise, so a file that came meanwhile is never replaced).
void Rename(int folder, const fs::path& where, const std::string& from, const std::string& to,
            bool replace) {
    TraceFileStep(FileStep::Replace, where / to);
    if (replace) {
        ::renameat(folder, from.c_str(), folder, to.c_str());
        return;
    }
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0)
        ::unlinkat(folder, from.c_str(), 0);
}

struct Target {
    const SetEntry* entry;
    int folder;  // descriptor of its folder
    fs::path where;
    std::string saving, old;
};

// The new file in place of an existing target (or, for a removal, the target gone).
bool Replaced(const Target& t) {
    if (t.entry->removal) return KindOf(t.folder, t.entry->name) == Kind::None;
    return KindOf(t.folder, t.saving) == Kind::None &&
           Holds(t.folder, t.entry->name, t.entry->written);
}

// A target ours to put a helper over: not there, or our old or new file.
bool Ours(const Target& t) {
    const std::string& name = t.entry->name;
    return KindOf(t.folder, name) == Kind::None || Holds(t.folder, name, t.entry->written) ||
           Holds(t.folder, name, t.entry->kept);
}

void Finish(const Target& t) {
    const SetEntry& e = *t.entry;
    if (e.removal) {
        if (e.existed && Holds(t.folder, e.name, e.kept)) {
            TraceFileStep(FileStep::Remove, t.where / e.name);
            ::unlinkat(t.folder, e.name.c_str(), 0);
        }
    } else if (Holds(t.folder, t.saving, e.written)) {
        if (KindOf(t.folder, e.name) == Kind::None)
            Rename(t.folder, t.where, t.saving, e.name, false);
        else if (Ours(t))
            Rename(t.folder, t.where, t.saving, e.name, true);
    }
    if (!e.removal) RemoveRegular(t.folder, t.where, t.saving);
    if (e.existed) RemoveRegular(t.folder, t.where, t.old);
}

void RollBack(const Target& t) {
    const SetEntry& e = *t.entry;
    if (e.existed && Holds(t.folder, t.old, e.kept)) {
        if (KindOf(t.folder, e.name) == Kind::None)
            Rename(t.folder, t.where, t.old, e.name, false);
        else if (!e.removal && Ours(t))
            Rename(t.folder, t.where, t.old, e.name, true);
    } else if (!e.existed && !e.removal && Holds(t.folder, e.name, e.written)) {
        TraceFileStep(FileStep::Clean, t.where / e.name);
        ::unlinkat(t.folder, e.name.c_str(), 0);
    }
    if (!e.removal) RemoveRegular(t.folder, t.where, t.saving);
    // The kept file goes once the target holds the same (its hard link, or put back).
    if (e.existed && Holds(t.folder, e.name, e.kept)) RemoveRegular(t.folder, t.where, t.old);
}

// Killed before its commit (or a journal that did not read whole): no target was
// touched, only helpers go.
void Unprepare(const Target& t) {
    if (!t.entry->removal) RemoveRegular(t.folder, t.where, t.saving);
    if (t.entry->existed) RemoveRegular(t.folder, t.where, t.old);
}

// The end a set's journal leads to, before anything is done.
SetPhase Decide(const Journal& journal, const std::vector<Target>& targets) {
    if (!journal.complete || journal.phase == SetPhase::Prepared) return SetPhase::Prepared;
    if (journal.phase == SetPhase::Undoing || journal.phase == SetPhase::RollingBack)
        return SetPhase::RollingBack;
    if (journal.phase == SetPhase::Finishing) return SetPhase::Finishing;
    for (const Target& t : targets)
        if (t.entry->existed && !Replaced(t)) return SetPhase::RollingBack;
    return SetPhase::Finishing;
}

std::string ReadBounded(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (static_cast<std::int64_t>(text.size()) > JournalMaxBytes) return {};
    }
    return text;
}

// Opens a journal only when it is a regular file of a bounded size, never through a
// link and never a device (checked before the open).
Descriptor OpenJournal(int base, const std::string& name) {
    struct stat before {};
    if (::fstatat(base, name.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(before.st_mode) || before.st_size > JournalMaxBytes)
        return Descriptor();
    Descriptor fd(::openat(base, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_ino != before.st_ino || st.st_dev != before.st_dev)
        return Descriptor();
    return fd;
}

// Opens and locks a journal of no live writer; an invalid descriptor otherwise.
Descriptor LockJournal(int base, const std::string& name) {
    Descriptor fd = OpenJournal(base, name);
    if (!fd.Valid()) return Descriptor();
    struct stat st {
    }, now{};
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return Descriptor();
    // The writer may have finished and removed it between the open and the lock.
    if (::fstat(fd.Get(), &st) != 0 || st.st_nlink == 0) return Descriptor();
    if (::fstatat(base, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_ino != st.st_ino ||
        now.st_dev != st.st_dev)
        return Descriptor();
    return fd;
}

// The names in a folder (from its start, whoever read the descriptor before).
std::vector<std::string> ListFolder(int folder) {
    std::vector<std::string> names;
    const int dup = ::dup(folder);
    if (dup < 0) return names;
    DIR* dir = ::fdopendir(dup);
    if (!dir) {
        ::close(dup);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// Journal files of the folder, sorted so the order of recovery does not depend on
// the folder's listing.
std::vector<std::string> JournalNames(int base) {
    std::vector<std::string> names = ListFolder(base);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& n) { return !IsJournalName(n); }),
                names.end());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes the decision over the journal `name` and puts it on the disk before any
// target is touched.
bool RecordDecision(int base, const fs::path& basePath, const std::string& name, SetPhase phase,
                    const std::vector<SetEntry>& entries) {
    const std::string temp = name + std::string(SavingSuffix);
    if (FileFaultAt(FileStep::Journal, basePath / name)) return false;
    if (KindOf(base, temp) == Kind::Regular) ::unlinkat(base, temp.c_str(), 0);
    Descriptor fd(
        ::openat(base, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.Valid()) return false;
    bool ok = fd.WriteAll(JournalText(phase, entries)) &&
              !FileFaultRefuses(FileStep::Sync, basePath / temp) && fd.SyncAll();
    if (ok) {
        TraceFileStep(FileStep::Sync, basePath / temp);
        TraceFileStep(FileStep::Replace, basePath / name);
        ok = ::renameat(base, temp.c_str(), base, name.c_str()) == 0;
    }
    if (!ok) {
        ::unlinkat(base, temp.c_str(), 0);
        return false;
    }
    if (FileFaultRefuses(FileStep::SyncFolder, basePath) || ::fsync(base) != 0) return false;
    TraceFileStep(FileStep::SyncFolder, basePath);
    return true;
}

// The targets of entries in their folders (opened once each, never through a link).
struct OpenTargets {
    std::vector<Descriptor> folders;
    std::vector<std::string> folderNames;
    std::vector<Target> targets;
};

void OpenEntries(int baseFd, const fs::path& base, const std::vector<SetEntry>& entries,
                 OpenTargets& open, std::vector<fs::path>& named) {
    for (const SetEntry& entry : entries) {
        auto at = std::find(open.folderNames.begin(), open.folderNames.end(), entry.folder);
        if (at == open.folderNames.end()) {
            open.folderNames.push_back(entry.folder);
            open.folders.push_back(detail::OpenSubFolder(baseFd, entry.folder));
            at = open.folderNames.end() - 1;
        }
        const int folder =
            open.folders[static_cast<std::size_t>(at - open.folderNames.begin())].Get();
        if (folder < 0) continue;  // missing, or a link: never followed
        const fs::path where = entry.folder.empty() ? base : base / entry.folder;
        open.targets.push_back({&entry, folder, where, entry.name + std::string(SavingSuffix),
                                entry.name + std::string(OldSuffix)});
        named.push_back(where / entry.name);
    }
}

SetOutcome Act(SetPhase decision, const std::vector<Target>& targets) {
    for (const Target& t : targets) {
        if (decision == SetPhase::Finishing)
            Finish(t);
        else if (decision == SetPhase::RollingBack)
            RollBack(t);
        else
            Unprepare(t);
    }
    return decision == SetPhase::Finishing ? SetOutcome::Finished : SetOutcome::RolledBack;
}

bool SyncAllFolders(const OpenTargets& open) {
    bool synced = true;
    for (const Descriptor& folder : open.folders)
        if (folder.Valid() && !folder.SyncAll()) synced = false;
    return synced;
}

}  // namespace

namespace detail {

SetOutcome RecoverEntries(int baseFd, const fs::path& base, SetPhase decision,
                          const std::vector<SetEntry>& entries, std::vector<fs::path>& named,
                          bool& synced) {
    OpenTargets open;
    OpenEntries(baseFd, base, entries, open, named);
    const SetOutcome outcome = Act(decision, open.targets);
    synced = SyncAllFolders(open);
    return outcome;
}

}  // namespace detail

std::vector<RecoveredSet> RecoverLockedFolder(int baseFd, const fs::path& base) {
    std::vector<RecoveredSet> recovered;
    const std::vector<std::string> names = JournalNames(baseFd);
    for (const std::string& name : names) {
        const bool temporary = HasSuffix(name, SavingSuffix);
        // A temporary beside its journal was never put in place: the journal decides.
        const std::string journalName =
            temporary ? name.substr(0, name.size() - SavingSuffix.size()) : name;
        if (temporary && std::find(names.begin(), names.end(), journalName) != names.end())
            continue;
        const Descriptor lock = LockJournal(baseFd, name);
        if (!lock.Valid()) continue;
        Journal journal = ParseJournal(ReadBounded(lock.Get()));
        if (temporary) journal.phase = SetPhase::Prepared;  // never put in place
        RecoveredSet set;
        OpenTargets open;
        OpenEntries(baseFd, base, journal.entries, open, set.targets);
        const SetPhase decision = Decide(journal, open.targets);
        // Decided once: a recovery killed from here on is taken up to the same end.
        if (decision != SetPhase::Prepared && decision != journal.phase &&
            !RecordDecision(baseFd, base, name, decision, journal.entries))
            continue;
        set.outcome = Act(decision, open.targets);
        // Not on the disk yet: the journal stays, the next recovery comes to the same end.
        if (!SyncAllFolders(open)) continue;
        TraceFileStep(FileStep::Clean, base / name);
        ::unlinkat(baseFd, name.c_str(), 0);
        const std::string temp = journalName + std::string(SavingSuffix);
        if (!temporary && KindOf(baseFd, temp) == Kind::Regular) {
            TraceFileStep(FileStep::Clean, base / temp);
            ::unlinkat(baseFd, temp.c_str(), 0);
        }
        // Should the removal not reach the disk, the journal found again is recovered
        // again, to the same end.
        static_cast<void>(::fsync(baseFd));
        if (!temporary) recovered.push_back(std::move(set));
    }
    return recovered;
}

void CleanLockedHelpers(int baseFd, const fs::path& base, const std::vector<fs::path>& folders) {
    // Helpers of sets still being written (or that could not be recovered) are theirs.
    std::vector<fs::path> busy;
    for (const std::string& name : JournalNames(baseFd)) {
        const Descriptor fd = OpenJournal(baseFd, name);
        if (!fd.Valid()) continue;
        for (const SetEntry& e : ParseJournal(ReadBounded(fd.Get())).entries)
            busy.push_back((e.folder.empty() ? base : base / e.folder) / e.name);
    }
    std::vector<fs::path> done;
    for (const fs::path& path : folders) {
        if (std::find(done.begin(), done.end(), path) != done.end()) continue;
        done.push_back(path);
        std::string sub;
        if (path != base) {
            if (path.parent_path() != base) continue;
            sub = path.filename().string();
            if (!IsKnownSubFolder(sub)) continue;
        }
        const Descriptor folder = detail::OpenSubFolder(baseFd, sub);
        if (!folder.Valid()) continue;
        bool removed = false;
        for (const std::string& name : ListFolder(folder.Get())) {
            std::string_view suffix;
            if (HasSuffix(name, SavingSuffix))
                suffix = SavingSuffix;
            else if (HasSuffix(name, OldSuffix))
                suffix = OldSuffix;
            else
                continue;
            const std::string target = name.substr(0, name.size() - suffix.size());
            if (target.empty() || IsHelperName(target)) continue;
            if (std::find(busy.begin(), busy.end(), path / target) != busy.end()) continue;
            if (KindOf(folder.Get(), target) != Kind::Regular) continue;
            if (KindOf(folder.Get(), name) != Kind::Regular) continue;
            TraceFileStep(FileStep::Clean, path / name);
            removed = ::unlinkat(folder.Get(), name.c_str(), 0) == 0 || removed;
        }
        // A helper back after a power cut is removed at the next start.
        if (removed) static_cast<void>(folder.SyncAll());
    }
}

std::vector<RecoveredSet> RecoverFileSets(const fs::path& base) {
    const std::scoped_lock writing(FileWriteLock());
    const SetLock lock(base, SetLockWait);
    if (!lock.Held()) return {};
    return RecoverLockedFolder(lock.Folder(), base);
}

std::vector<RecoveredSet> RecoverFolderOf(const fs::path& file) {
    const fs::path base = SetBase({file});
    if (base.empty()) return {};
    const std::scoped_lock writing(FileWriteLock());
    const SetLock lock(base, SetLockWait);
    if (!lock.Held()) return {};
    std::vector<RecoveredSet> recovered = RecoverLockedFolder(lock.Folder(), base);
    CleanLockedHelpers(lock.Folder(), base,
                       {file.parent_path().empty() ? fs::path(".") : file.parent_path()});
    return recovered;
}

std::vector<RecoveredSet> CleanProgramFolder(const fs::path& programFolder) {
    const std::scoped_lock writing(FileWriteLock());
    const SetLock lock(programFolder, SetLockWait);
    if (!lock.Held()) return {};
    std::vector<RecoveredSet> recovered = RecoverLockedFolder(lock.Folder(), programFolder);
    std::vector<fs::path> folders;
    for (const std::string& sub : ListFolder(lock.Folder()))
        if (IsKnownSubFolder(sub)) folders.push_back(programFolder / sub);
    CleanLockedHelpers(lock.Folder(), programFolder, folders);
    return recovered;
}

}  // namespace shared
