// Replacing a set of files all or none: temporaries, kept old files, renames, syncs
// and, inside a program folder, the set's journal.
#include <algorithm>
#include <mutex>
#include <system_error>

#include <unistd.h>

#include "shared/files/FileSets.h"
#include "shared/files/FileSync.h"
#include "shared/files/Paths.h"
#include "shared/text/TextValues.h"
#include "shared/files/ReplaceFiles.h"

namespace shared {
namespace {

namespace fs = std::filesystem;

FileFault& CurrentFault() {
    static FileFault fault;
    return fault;
}

FileTrace& CurrentTrace() {
    static FileTrace trace;
    return trace;
}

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

bool MakeTemporary(const FileContent& file, const fs::path& temp) {
    std::error_code ec;
    if (file.copyFrom.empty()) {
        if (FileFaultAt(FileStep::Write, file.path)) return false;
        fs::remove(temp, ec);
        return WriteSynced(temp, file.text);
    }
    if (FileFaultAt(FileStep::Copy, file.path)) return false;
    if (!fs::is_regular_file(file.copyFrom, ec)) return false;
    if (!fs::copy_file(file.copyFrom, temp, fs::copy_options::overwrite_existing, ec) || ec)
        return false;
    return SyncFile(temp);
}

// Keeps the old target under `aside` while the target itself stays in place.
bool KeepAside(const fs::path& target, const fs::path& aside) {
    std::error_code ec;
    TraceFileStep(FileStep::Keep, target);
    fs::remove(aside, ec);
    fs::create_hard_link(target, aside, ec);
    if (!ec) return true;
    ec.clear();
    return fs::copy_file(target, aside, fs::copy_options::overwrite_existing, ec) && !ec &&
           SyncFile(aside);
}

// One target of a set and how far its change went.
struct Change {
    fs::path target;
    fs::path temp;  // empty for a removal
    bool existed = false;
    bool done = false;
};

void Undo(std::vector<Change>& changes) {
    std::error_code ec;
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        if (!it->done) continue;
        if (it->existed)
            fs::rename(Beside(it->target, OldSuffix), it->target, ec);
        else
            fs::remove(it->target, ec);
    }
}

void SyncFolders(const std::vector<Change>& changes) {
    std::vector<fs::path> folders;
    for (const Change& change : changes) {
        const fs::path folder =
            change.target.parent_path().empty() ? fs::path(".") : change.target.parent_path();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    for (const fs::path& folder : folders)
        SyncFolder(folder);
}

}  // namespace

void SetFileFault(FileFault fault) {
    CurrentFault() = std::move(fault);
}

bool FileFaultAt(FileStep step, const fs::path& path) {
    TraceFileStep(step, path);
    const FileFault& fault = CurrentFault();
    return fault && fault(step, path);
}

void SetFileTrace(FileTrace trace) {
    CurrentTrace() = std::move(trace);
}

void TraceFileStep(FileStep step, const fs::path& path) {
    const FileTrace& trace = CurrentTrace();
    if (trace) trace(step, path);
}

WriteOutcome ReplaceFiles(const std::vector<FileContent>& requested,
                          const std::vector<fs::path>& removals) {
    const std::scoped_lock writing(FileWriteLock());
    std::error_code ec;
    // A symbolic link stays a link: the file it names is replaced.
    std::vector<FileContent> files;
    files.reserve(requested.size());
    std::vector<fs::path> targets;
    for (const auto& file : requested) {
        files.emplace_back(ThroughLinks(file.path), file.text, file.copyFrom);
        if (files.back().path.empty()) return WriteOutcome{false, file.path};
        targets.push_back(files.back().path);
    }
    targets.insert(targets.end(), removals.begin(), removals.end());
    if (targets.empty()) return {};

    // A set left by a killed save in the same program folder goes first.
    const fs::path base = SetBase(targets);
    if (!base.empty()) RecoverFileSets(base);
    JournalWriter journal;
    const bool journalled = !base.empty() && targets.size() >= 2;

    std::vector<Change> changes;
    std::vector<fs::path> temps;  // the temporaries this call made
    auto fail = [&](const fs::path& failed) {
        if (journal.Active() &&
            std::any_of(changes.begin(), changes.end(), [](const Change& c) { return c.done; })) {
            journal.Undo();
        } else {
            Undo(changes);
            for (const auto& temp : temps)
                fs::remove(temp, ec);
            for (const auto& change : changes)
                if (change.existed && !change.done)
                    fs::remove(Beside(change.target, OldSuffix), ec);
            journal.Remove();
        }
        return WriteOutcome{false, failed};
    };

    // Which targets are there; those are replaced first, the new ones last.
    for (const auto& file : files) {
        if (IsReadOnly(file.path) || !FreeForHelper(Beside(file.path, SavingSuffix)))
            return fail(file.path);
        changes.push_back({file.path, Beside(file.path, SavingSuffix)});
    }
    for (const auto& path : removals) {
        if (IsReadOnly(path)) return fail(path);
        changes.push_back({path, {}});
    }
    for (auto& change : changes) {
        const auto status = fs::symlink_status(change.target, ec);
        if (!fs::exists(status)) continue;
        if (!fs::is_regular_file(status) || !FreeForHelper(Beside(change.target, OldSuffix)))
            return fail(change.target);
        change.existed = true;
    }
    std::vector<const FileContent*> contents;
    for (const auto& file : files)
        contents.push_back(&file);
    contents.resize(changes.size(), nullptr);
    {
        std::vector<std::size_t> order(changes.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_partition(order.begin(), order.end(),
                              [&](std::size_t i) { return changes[i].existed; });
        std::vector<Change> sorted;
        std::vector<const FileContent*> sortedContents;
        for (std::size_t i : order) {
            sorted.push_back(changes[i]);
            sortedContents.push_back(contents[i]);
        }
        changes = std::move(sorted);
        contents = std::move(sortedContents);
    }
    std::vector<SetEntry> entries;
    if (journalled) {
        for (const Change& change : changes)
            entries.push_back({change.temp.empty(), change.existed,
                               change.target.parent_path().filename().string(),
                               change.target.filename().string()});
        if (!journal.Write(base, SetPhase::Prepared, entries)) return fail(changes.front().target);
    }

    // 1. Every new file complete and on the disk beside its target.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (!contents[i]) continue;
        const FileContent& file = *contents[i];
        temps.push_back(changes[i].temp);
        if (!MakeTemporary(file, changes[i].temp)) return fail(file.path);
        // The replaced file keeps its permissions (a private file stays private).
        const auto old = fs::status(file.path, ec);
        if (!ec && fs::is_regular_file(old))
            fs::permissions(changes[i].temp, old.permissions(), ec);
    }

    // 2. The old files kept aside; the targets stay in place.
    for (auto& change : changes)
        if (change.existed && !KeepAside(change.target, Beside(change.target, OldSuffix)))
            return fail(change.target);
    if (journalled) {
        SyncFolders(changes);
        if (!journal.Write(base, SetPhase::Committed, entries)) return fail(changes.front().target);
    }

    // 3. The new files in place, the removals gone; any failure puts everything back.
    for (auto& change : changes) {
        if (!change.temp.empty()) {
            if (FileFaultAt(FileStep::Replace, change.target)) return fail(change.target);
            fs::rename(change.temp, change.target, ec);
            if (ec) return fail(change.target);
        } else if (change.existed) {
            if (FileFaultAt(FileStep::Remove, change.target)) return fail(change.target);
            if (!fs::remove(change.target, ec) || ec) return fail(change.target);
        }
        change.done = true;
    }
    SyncFolders(changes);
    for (const auto& change : changes) {
        if (!change.existed) continue;
        TraceFileStep(FileStep::Clean, Beside(change.target, OldSuffix));
        fs::remove(Beside(change.target, OldSuffix), ec);
    }
    journal.Remove();
    return {};
}

bool WriteFilesAtomically(const std::vector<FileContent>& files) {
    return ReplaceFiles(files).ok;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text) {
    return WriteFilesAtomically({{path, text}});
}

}  // namespace shared
