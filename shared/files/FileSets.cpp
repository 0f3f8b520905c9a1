#include "shared/files/FileSets.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/files/FileSteps.h"
#include "shared/files/Paths.h"
#include "shared/text/TextValues.h"

namespace shared {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view Magic = "file set";
constexpr std::string_view EndLine = "end";
constexpr const char* KnownFolders[] = {"Data", "Materials", "Objects", "Textures"};

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool IsJournalName(std::string_view name) {
    return name.size() > JournalPrefix.size() + JournalSuffix.size() &&
           name.substr(0, JournalPrefix.size()) == JournalPrefix &&
           (EndsWith(name, JournalSuffix) ||
            EndsWith(name, std::string(JournalSuffix) + std::string(SavingSuffix)));
}

Descriptor OpenFolder(int at, const char* name) {
    return Descriptor(::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// What stands under `name` in the folder, links not followed.
enum class Kind { None, Regular, Other };
Kind KindOf(int folder, const std::string& name) {
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Kind::None;
    return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

void RemoveRegular(int folder, const std::string& name) {
    if (KindOf(folder, name) != Kind::Regular) return;
    TraceFileStep(FileStep::Clean, name);
    ::unlinkat(folder, name.c_str(), 0);
}

// Renames a regular helper onto its target; onto an existing target only when
// `replace` is set and the target is a regular file.
bool RenameHelper(int folder, const std::string& helper, const std::string& target, bool replace) {
    if (KindOf(folder, helper) != Kind::Regular) return false;
    const Kind there = KindOf(folder, target);
    if (there == Kind::Other || (there == Kind::Regular && !replace)) return false;
    TraceFileStep(FileStep::Replace, target);
    if (replace) return ::renameat(folder, helper.c_str(), folder, target.c_str()) == 0;
    // Not over a file that came meanwhile: link and unlink never replace.
    if (::linkat(folder, helper.c_str(), folder, target.c_str(), 0) != 0) return false;
    ::unlinkat(folder, helper.c_str(), 0);
    return true;
}

struct Target {
    const SetEntry* entry;
    int folder;  // descriptor of its sub-folder
    std::string saving, old;
};

bool Done(const Target& t) {
    if (t.entry->removal) return KindOf(t.folder, t.entry->name) == Kind::None;
    if (t.entry->existed) return KindOf(t.folder, t.saving) == Kind::None;
    return KindOf(t.folder, t.saving) == Kind::None &&
           KindOf(t.folder, t.entry->name) == Kind::Regular;
}

// Undoes or completes one journal's set; the journal is locked by the caller.
SetOutcome Recover(SetPhase phase, bool complete, std::vector<Target>& targets) {
    const bool replacing = complete && phase != SetPhase::Prepared;
    bool rollBack = !complete || phase != SetPhase::Committed;
    for (const Target& t : targets)
        if (t.entry->existed && !Done(t)) rollBack = true;
    for (const Target& t : targets) {
        const std::string& name = t.entry->name;
        if (!rollBack) {
            // Targets that did not exist are renamed last: put the rest in place.
            if (!t.entry->removal && !t.entry->existed &&
                KindOf(t.folder, t.saving) == Kind::Regular &&
                !RenameHelper(t.folder, t.saving, name, false))
                RemoveRegular(t.folder, t.saving);
        } else if (replacing && t.entry->existed) {
            // Replaced or removed already: the kept old file goes back.
            if (Done(t)) RenameHelper(t.folder, t.old, name, !t.entry->removal);
            if (!t.entry->removal) RemoveRegular(t.folder, t.saving);
        } else if (!t.entry->removal) {
            if (phase == SetPhase::Undoing && Done(t)) RemoveRegular(t.folder, name);
            RemoveRegular(t.folder, t.saving);
        }
        // A kept old file is ours only where the target was there before.
        if (t.entry->existed) RemoveRegular(t.folder, t.old);
    }
    return rollBack ? SetOutcome::RolledBack : SetOutcome::Finished;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > (1u << 24)) break;  // no journal of ours is that long
    }
    return text;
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

// Opens and locks a journal of no live writer; an invalid descriptor otherwise.
Descriptor LockJournal(int base, const std::string& name) {
    Descriptor fd(::openat(base, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) return Descriptor();
    struct stat st {
    }, now{};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return Descriptor();
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return Descriptor();
    // The writer may have finished and removed it between the open and the lock.
    if (::fstat(fd.Get(), &st) != 0 || st.st_nlink == 0) return Descriptor();
    if (::fstatat(base, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_ino != st.st_ino ||
        now.st_dev != st.st_dev)
        return Descriptor();
    return fd;
}

// Opens the entries' sub-folders (never through a link) and recovers the set.
// `synced` tells whether every sub-folder's entries reached the disk afterwards.
SetOutcome RecoverEntries(int baseFd, const fs::path& base, SetPhase phase, bool complete,
                          const std::vector<SetEntry>& entries, std::vector<fs::path>& named,
                          bool& synced) {
    std::vector<Descriptor> folders;
    std::vector<std::string> folderNames;
    std::vector<Target> targets;
    for (const SetEntry& entry : entries) {
        auto at = std::find(folderNames.begin(), folderNames.end(), entry.folder);
        if (at == folderNames.end()) {
            folderNames.push_back(entry.folder);
            folders.push_back(OpenFolder(baseFd, entry.folder.c_str()));
            at = folderNames.end() - 1;
        }
        const int folder = folders[static_cast<std::size_t>(at - folderNames.begin())].Get();
        if (folder < 0) continue;  // missing, or a link: never followed
        targets.push_back({&entry, folder, entry.name + std::string(SavingSuffix),
                           entry.name + std::string(OldSuffix)});
        named.push_back(base / entry.folder / entry.name);
    }
    const SetOutcome outcome = Recover(phase, complete, targets);
    synced = true;
    for (const Descriptor& folder : folders)
        if (folder.Valid() && !folder.SyncAll()) synced = false;
    return outcome;
}

}  // namespace

bool IsKnownSubFolder(std::string_view name) {
    return std::any_of(std::begin(KnownFolders), std::end(KnownFolders),
                       [&](const char* known) { return EqualNoCase(name, known); });
}

bool IsHelperName(std::string_view name) {
    return EndsWith(name, SavingSuffix) || EndsWith(name, OldSuffix);
}

fs::path SetBase(const std::vector<fs::path>& targets) {
    if (targets.empty()) return {};
    fs::path base;
    for (const fs::path& target : targets) {
        const fs::path folder = target.parent_path();
        if (!IsKnownSubFolder(folder.filename().string()) ||
            !IsBareName(target.filename().string()) || IsHelperName(target.filename().string()))
            return {};
        std::error_code ec;
        if (!fs::is_directory(fs::symlink_status(folder, ec))) return {};
        if (base.empty())
            base = folder.parent_path();
        else if (folder.parent_path() != base)
            return {};
    }
    return base.empty() ? fs::path(".") : base;
}

std::string JournalText(SetPhase phase, const std::vector<SetEntry>& entries) {
    TextWriter out;
    out.WriteString(Magic);
    out.WriteString(phase == SetPhase::Committed ? "committed"
                    : phase == SetPhase::Undoing ? "undoing"
                                                 : "prepared");
    out.WriteInteger(static_cast<std::int32_t>(entries.size()));
    for (const SetEntry& e : entries) {
        out.WriteString(e.removal ? "remove" : "write");
        out.WriteInteger(e.existed ? 1 : 0);
        out.WriteString(e.folder + "/" + e.name);
    }
    out.WriteString(EndLine);
    return out.Text();
}

Journal ParseJournal(std::string_view text) {
    Journal journal;
    TextReader in(text);
    std::string line;
    if (in.ReadString(line) != ReadStatus::Ok || line != Magic) return journal;
    if (in.ReadString(line) != ReadStatus::Ok) return journal;
    if (line == "committed")
        journal.phase = SetPhase::Committed;
    else if (line == "undoing")
        journal.phase = SetPhase::Undoing;
    else if (line != "prepared")
        return journal;
    std::int32_t count = 0;
    if (in.ReadLong(count) != ReadStatus::Ok || count < 0) return journal;
    bool allValid = true;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string kind, name;
        std::int32_t existed = 0;
        if (in.ReadString(kind) != ReadStatus::Ok || in.ReadLong(existed) != ReadStatus::Ok ||
            in.ReadString(name) != ReadStatus::Ok)
            return journal;
        const auto slash = name.find('/');
        SetEntry entry;
        entry.removal = kind == "remove";
        entry.existed = existed == 1;
        if (slash != std::string::npos) {
            entry.folder = name.substr(0, slash);
            entry.name = name.substr(slash + 1);
        }
        const bool valid = (kind == "remove" || kind == "write") &&
                           (existed == 0 || existed == 1) && IsKnownSubFolder(entry.folder) &&
                           IsBareName(entry.name) && !IsHelperName(entry.name) &&
                           entry.name.find('\0') == std::string::npos;
        if (valid)
            journal.entries.push_back(std::move(entry));
        else
            allValid = false;
    }
    journal.complete = allValid && in.ReadString(line) == ReadStatus::Ok && line == EndLine;
    return journal;
}

JournalWriter::~JournalWriter() = default;

bool JournalWriter::Write(const fs::path& base, SetPhase phase,
                          const std::vector<SetEntry>& entries) {
    static std::atomic<unsigned> sets{0};
    if (!journal_.Valid()) {
        base_ = base;
        path_ = base / (std::string(JournalPrefix) + std::to_string(::getpid()) + "-" +
                        std::to_string(sets++) + std::string(JournalSuffix));
    }
    fs::path temp = path_;
    temp += SavingSuffix;
    if (FileFaultAt(FileStep::Journal, path_)) return false;
    Descriptor fd(::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.Valid()) return false;
    // Locked before it has any content, so no recovery takes a journal being written.
    bool ok = ::flock(fd.Get(), LOCK_EX) == 0;
    if (ok) {
        entries_ = entries;
        ok = fd.WriteAll(JournalText(phase, entries));
    }
    // A prepared set has touched no target: a kill needs its journal in place, a power
    // cut leaves only helpers. From the commit on, it must be on the disk first.
    const bool durable = phase != SetPhase::Prepared;
    if (ok && durable) {
        ok = !FileFaultRefuses(FileStep::Sync, temp) && fd.SyncData();
        if (ok) TraceFileStep(FileStep::Sync, temp);
    }
    if (ok) {
        TraceFileStep(FileStep::Replace, path_);
        ok = ::rename(temp.c_str(), path_.c_str()) == 0;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The journal in place is locked by fd now; the one it replaced lets go of its lock.
    journal_ = std::move(fd);
    phase_ = phase;
    return !durable || SyncFolder(base_);
}

void JournalWriter::Undo() {
    if (!journal_.Valid()) return;
    Write(base_, SetPhase::Undoing, entries_);  // when this fails, the undo goes on alone
    const Descriptor baseFd = OpenFolder(AT_FDCWD, base_.c_str());
    std::vector<fs::path> named;
    bool synced = false;
    if (baseFd.Valid())
        RecoverEntries(baseFd.Get(), base_, SetPhase::Undoing, true, entries_, named, synced);
    // Put back, but perhaps not on the disk: the journal stays for the next recovery.
    if (synced)
        Remove();
    else
        journal_.Close();
}

bool JournalWriter::Remove() {
    if (!journal_.Valid()) return true;
    TraceFileStep(FileStep::Clean, path_);
    ::unlink(path_.c_str());
    const bool synced = SyncFinishedFolder(base_);
    journal_.Close();
    return synced;
}

std::vector<RecoveredSet> RecoverFolderOf(const fs::path& file) {
    const fs::path base = SetBase({file});
    if (base.empty()) return {};
    return RecoverFileSets(base);
}

std::vector<RecoveredSet> RecoverFileSets(const fs::path& base) {
    std::vector<RecoveredSet> recovered;
    const Descriptor baseFd = OpenFolder(AT_FDCWD, base.c_str());
    if (!baseFd.Valid()) return recovered;
    for (const std::string& name : JournalNames(baseFd.Get())) {
        const Descriptor lock = LockJournal(baseFd.Get(), name);
        if (!lock.Valid()) continue;
        const bool temporary = EndsWith(name, SavingSuffix);
        Journal journal = ParseJournal(ReadAll(lock.Get()));
        if (temporary) journal.phase = SetPhase::Prepared;  // never put in place
        RecoveredSet set;
        bool synced = false;
        set.outcome = RecoverEntries(baseFd.Get(), base, journal.phase, journal.complete,
                                     journal.entries, set.targets, synced);
        // Not on the disk yet: the journal stays, the next recovery comes to the same end.
        if (!synced) continue;
        TraceFileStep(FileStep::Clean, base / name);
        ::unlinkat(baseFd.Get(), name.c_str(), 0);
        // Should the removal not reach the disk, the journal found again is recovered
        // again, to the same end.
        static_cast<void>(baseFd.SyncAll());
        if (!temporary) recovered.push_back(std::move(set));
    }
    return recovered;
}

std::vector<RecoveredSet> CleanProgramFolder(const fs::path& programFolder) {
    std::vector<RecoveredSet> recovered = RecoverFileSets(programFolder);
    const Descriptor baseFd = OpenFolder(AT_FDCWD, programFolder.c_str());
    if (!baseFd.Valid()) return recovered;
    // Helpers of sets still being written are theirs.
    std::vector<std::string> busy;
    for (const std::string& name : JournalNames(baseFd.Get())) {
        const Descriptor fd(
            ::openat(baseFd.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd.Valid()) continue;
        for (const SetEntry& e : ParseJournal(ReadAll(fd.Get())).entries)
            busy.push_back(e.folder + "/" + e.name);
    }
    for (const std::string& sub : ListFolder(baseFd.Get())) {
        if (!IsKnownSubFolder(sub)) continue;
        const Descriptor folder = OpenFolder(baseFd.Get(), sub.c_str());
        if (!folder.Valid()) continue;
        const std::vector<std::string> names = ListFolder(folder.Get());
        bool removed = false;
        for (const std::string& name : names) {
            std::string_view suffix;
            if (EndsWith(name, SavingSuffix))
                suffix = SavingSuffix;
            else if (EndsWith(name, OldSuffix))
                suffix = OldSuffix;
            else
                continue;
            const std::string target = name.substr(0, name.size() - suffix.size());
            if (target.empty() || IsHelperName(target)) continue;
            if (std::find(busy.begin(), busy.end(), sub + "/" + target) != busy.end()) continue;
            if (KindOf(folder.Get(), target) != Kind::Regular) continue;
            if (KindOf(folder.Get(), name) != Kind::Regular) continue;
            TraceFileStep(FileStep::Clean, programFolder / sub / name);
            removed = ::unlinkat(folder.Get(), name.c_str(), 0) == 0 || removed;
        }
        // A helper back after a power cut is removed at the next start.
        if (removed) static_cast<void>(folder.SyncAll());
    }
    return recovered;
}

}  // namespace shared
