// Replacing a set of files all or none: temporaries, kept old files, renames, syncs
// and, inside a program folder, the set's journal.
#include "shared/files/ReplaceFiles.h"

#include <algorithm>
#include <system_error>

#include <unistd.h>

#include "shared/files/Descriptor.h"
#include "shared/files/FileSets.h"
#include "shared/files/Paths.h"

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

// One target of a set, what goes there and how far its change went.
struct Change {
    fs::path target;                       // links resolved
    const FileContent* content = nullptr;  // nullptr for a removal
    bool existed = false;
    bool made = false;  // its temporary was started
    bool done = false;  // replaced or removed
    fs::path Temp() const { return Beside(target, SavingSuffix); }
    fs::path Old() const { return Beside(target, OldSuffix); }
    fs::path Folder() const {
        return target.parent_path().empty() ? fs::path(".") : target.parent_path();
    }
};

bool MakeTemporary(const Change& change) {
    const FileContent& file = *change.content;
    const fs::path temp = change.Temp();
    std::error_code ec;
    if (file.copyFrom.empty()) {
        if (FileFaultAt(FileStep::Write, change.target)) return false;
        fs::remove(temp, ec);
        if (!WriteSynced(temp, file.text)) return false;
    } else {
        if (FileFaultAt(FileStep::Copy, change.target)) return false;
        if (!fs::is_regular_file(file.copyFrom, ec)) return false;
        if (!fs::copy_file(file.copyFrom, temp, fs::copy_options::overwrite_existing, ec) || ec)
            return false;
        if (!SyncFile(temp)) return false;
    }
    // The replaced file keeps its permissions (a private file stays private).
    const auto old = fs::status(change.target, ec);
    if (!ec && fs::is_regular_file(old)) fs::permissions(temp, old.permissions(), ec);
    return true;
}

// Keeps the old target aside while the target itself stays in place.
bool KeepAside(const Change& change) {
    std::error_code ec;
    TraceFileStep(FileStep::Keep, change.target);
    fs::remove(change.Old(), ec);
    fs::create_hard_link(change.target, change.Old(), ec);
    if (!ec) return true;
    ec.clear();
    return fs::copy_file(change.target, change.Old(), fs::copy_options::overwrite_existing, ec) &&
           !ec && SyncFile(change.Old());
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

std::vector<SetEntry> EntriesOf(const std::vector<Change>& changes) {
    std::vector<SetEntry> entries;
    for (const Change& change : changes)
        entries.push_back({!change.content, change.existed,
                           change.target.parent_path().filename().string(),
                           change.target.filename().string()});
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

    // A set left by a killed save in the same program folder goes first.
    std::vector<fs::path> targets;
    for (const Change& change : changes)
        targets.push_back(change.target);
    const fs::path base = SetBase(targets);
    if (!base.empty()) recovered = RecoverFileSets(base);
    JournalWriter journal;
    const bool journalled = !base.empty() && changes.size() >= 2;

    auto fail = [&](const fs::path& failed) {
        // From a commit in place on, a kill must find the set undoing.
        const bool touched =
            std::any_of(changes.begin(), changes.end(), [](const Change& c) { return c.done; });
        if (journal.Active() && (touched || journal.Phase() != SetPhase::Prepared)) {
            journal.Undo();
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
    std::vector<SetEntry> entries;
    if (journalled) {
        entries = EntriesOf(changes);
        if (!journal.Write(base, SetPhase::Prepared, entries)) return fail(changes.front().target);
    }

    // 1. Every new file complete and on the disk beside its target.
    for (Change& change : changes) {
        if (!change.content) continue;
        change.made = true;
        if (!MakeTemporary(change)) return fail(change.target);
    }

    // 2. The old files kept aside; the targets stay in place.
    for (const Change& change : changes)
        if (change.existed && !KeepAside(change)) return fail(change.target);
    if (journalled) {
        if (const Change* unsynced = SyncFolders(changes)) return fail(unsynced->target);
        if (!journal.Write(base, SetPhase::Committed, entries)) return fail(changes.front().target);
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
