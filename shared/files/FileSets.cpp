/*
 * Picks the folder a set's journal belongs in, turns a set's phase and entries into journal text
 * and back, and keeps one writer's journal file on the disk. JournalText and ParseJournal must
 * agree on the order of the values, as the process that reads a journal need not be the one that
 * wrote it. A JournalWriter fixes its path while it has no journal in place, then replaces the
 * file whole for each phase, and its open descriptor carries the lock until Undo or Remove lets it
 * go.
 */
#include "shared/files/FileSets.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/files/FileSteps.h"
#include "shared/files/Paths.h"
#include "shared/files/SetFolders.h"
#include "shared/text/TextValues.h"

namespace shared {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view Magic = "file set";
constexpr std::string_view EndLine = "end";
constexpr const char* KnownFolders[] = {"Data", "Materials", "Objects", "Textures"};

bool NameEndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// symlink_status does not follow a link, so a link to a folder gives false, as does a missing
// path.
bool IsRealFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(folder, ec));
}

// Used in both directions: a phase without a row here would be written with no name, and
// ParseJournal would then refuse the journal.
constexpr std::pair<SetPhase, std::string_view> PhaseNames[] = {
    {SetPhase::Prepared, "prepared"},   {SetPhase::Committed, "committed"},
    {SetPhase::Undoing, "undoing"},     {SetPhase::RollingBack, "rolling back"},
    {SetPhase::Finishing, "finishing"},
};

}  // namespace

bool IsKnownSubFolder(std::string_view name) {
    return std::any_of(std::begin(KnownFolders), std::end(KnownFolders),
                       [&](const char* known) { return EqualNoCase(name, known); });
}

bool IsHelperName(std::string_view name) {
    return NameEndsWith(name, SavingSuffix) || NameEndsWith(name, OldSuffix) ||
           name.substr(0, JournalPrefix.size()) == JournalPrefix;
}

fs::path SetBase(const std::vector<fs::path>& targets) {
    if (targets.empty()) return {};
    for (const fs::path& target : targets) {
        // One such name leaves the whole set without a base; ParseJournal would drop its entry and
        // the journal could never count as complete.
        const std::string name = target.filename().string();
        if (!IsBareName(name) || IsHelperName(name)) return {};
    }
    // In the sub-folders of one program folder.
    fs::path base;
    bool inProgramFolder = true;
    for (const fs::path& target : targets) {
        const fs::path folder = target.parent_path();
        if (!IsKnownSubFolder(folder.filename().string()) || !IsRealFolder(folder)) {
            // One target outside a known sub-folder sends the whole set to the one-folder rule
            // below: Data/a.txt with b.txt fails there too, as their folders differ.
            inProgramFolder = false;
            break;
        }
        // The first target sets the base and the others must match it: /g/Data/a and /g/Objects/b
        // give /g. Data/a has nothing above its folder, so the base becomes "." and both Objects/b
        // and ./Objects/b still match.
        if (base.empty())
            base = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
        else if (folder.parent_path() != base && !(base == "." && folder.parent_path().empty()))
            return {};
    }
    if (inProgramFolder) return base;
    // All in one folder of their own.
    const fs::path folder =
        targets.front().parent_path().empty() ? fs::path(".") : targets.front().parent_path();
    for (const fs::path& target : targets) {
        const fs::path other = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        if (other != folder) return {};
    }
    std::error_code ec;
    return fs::is_directory(folder, ec) ? folder : fs::path();
}

std::string JournalText(SetPhase phase, const std::vector<SetEntry>& entries) {
    TextWriter out;
    out.WriteString(Magic);
    for (const auto& [p, name] : PhaseNames)
        if (p == phase) out.WriteString(name);
    // The count comes before the entries because ParseJournal reads exactly that many groups of
    // five values before it looks for the end line.
    out.WriteInteger(static_cast<std::int32_t>(entries.size()));
    for (const SetEntry& e : entries) {
        out.WriteString(e.removal ? "remove" : "write");
        out.WriteInteger(e.existed ? 1 : 0);
        out.WriteString(e.folder.empty() ? e.name : e.folder + "/" + e.name);
        out.WriteString(DigestText(e.written));
        out.WriteString(DigestText(e.kept));
    }
    out.WriteString(EndLine);
    return out.Text();
}

// Each early return hands back what was read so far with complete still false, so a cut journal
// keeps its phase and its whole entries.
Journal ParseJournal(std::string_view text) {
    Journal journal;
    TextReader in(text);
    std::string line;
    if (in.ReadString(line) != ReadStatus::Ok || line != Magic) return journal;
    if (in.ReadString(line) != ReadStatus::Ok) return journal;
    const auto named = std::find_if(std::begin(PhaseNames), std::end(PhaseNames),
                                    [&](const auto& p) { return p.second == line; });
    if (named == std::end(PhaseNames)) return journal;
    journal.phase = named->first;
    std::int32_t count = 0;
    if (in.ReadLong(count) != ReadStatus::Ok || count < 0) return journal;
    bool allValid = true;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string kind, name, written, kept;
        std::int32_t existed = 0;
        if (in.ReadString(kind) != ReadStatus::Ok || in.ReadLong(existed) != ReadStatus::Ok ||
            in.ReadString(name) != ReadStatus::Ok || in.ReadString(written) != ReadStatus::Ok ||
            in.ReadString(kept) != ReadStatus::Ok)
            return journal;
        // Only the first slash splits: Data/x/y gives the name x/y, which IsBareName then rejects,
        // so no entry reaches deeper than one sub-folder.
        const auto slash = name.find('/');
        SetEntry entry;
        entry.removal = kind == "remove";
        entry.existed = existed == 1;
        if (slash != std::string::npos) {
            entry.folder = name.substr(0, slash);
            entry.name = name.substr(slash + 1);
        } else {
            entry.name = name;
        }
        entry.written = DigestFromText(written);
        entry.kept = DigestFromText(kept);
        const bool valid = (kind == "remove" || kind == "write") &&
                           (existed == 0 || existed == 1) &&
                           (entry.folder.empty() || IsKnownSubFolder(entry.folder)) &&
                           IsBareName(entry.name) && !IsHelperName(entry.name);
        if (valid)
            journal.entries.push_back(std::move(entry));
        else
            allValid = false;
    }
    // A dropped entry keeps the journal incomplete even when its end line is there.
    journal.complete = allValid && in.ReadString(line) == ReadStatus::Ok && line == EndLine;
    return journal;
}

// Does not delete the file: a journal neither undone nor removed stays in the folder for a
// recovery.
JournalWriter::~JournalWriter() = default;

bool JournalWriter::Write(const fs::path& base, SetPhase phase,
                          const std::vector<SetEntry>& entries) {
    // Keeps the sets of one process apart: process 4321 names its journals
    // .~fileset-4321-0.journal, then .~fileset-4321-1.journal.
    static std::atomic<unsigned> sets{0};
    if (!journal_.Valid()) {
        base_ = base;
        path_ = base / (std::string(JournalPrefix) + std::to_string(::getpid()) + "-" +
                        std::to_string(sets++) + std::string(JournalSuffix));
    }
    fs::path temp = path_;
    temp += SavingSuffix;
    if (FileFaultAt(FileStep::Journal, path_)) return false;
    // O_EXCL fails when the name is taken, even by a link, so nothing already there is opened or
    // overwritten.
    Descriptor fd(::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.Valid()) return false;
    // Locked before it has any content, so no recovery takes a journal being written.
    bool ok = ::flock(fd.Get(), LOCK_EX) == 0;
    if (ok) {
        entries_ = entries;
        ok = fd.WriteAll(JournalText(phase, entries));
    }
    // On the disk before anything it names is made: a power cut then leaves no helper
    // (of a new target, say) that no journal names.
    if (ok) {
        ok = !FileFaultRefuses(FileStep::Sync, temp) && fd.SyncData();
        if (ok) TraceFileStep(FileStep::Sync, temp);
    }
    if (ok) {
        TraceFileStep(FileStep::Replace, path_);
        ok = ::rename(temp.c_str(), path_.c_str()) == 0;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        // The rename did not happen, so journal_ and phase_ still describe the journal in place,
        // if there is one.
        return false;
    }
    // The journal in place is locked by fd now; the one it replaced lets go of its lock.
    journal_ = std::move(fd);
    // Set before the folder sync: if that sync fails after a commit, ReplaceFiles sees a phase
    // other than Prepared and calls Undo instead of its own roll-back.
    phase_ = phase;
    return SyncFolder(base_);
}

void JournalWriter::Undo(int baseFd) {
    if (!journal_.Valid()) return;
    Write(base_, SetPhase::Undoing, entries_);  // when this fails, the undo goes on alone
    std::vector<fs::path> named;
    bool synced = false;
    // Without a folder descriptor nothing is put back and synced stays false, so the journal is
    // left for a recovery.
    if (baseFd >= 0)
        detail::RecoverEntries(baseFd, base_, SetPhase::RollingBack, entries_, named, synced);
    // Put back, but perhaps not on the disk: the journal stays for the next recovery.
    if (synced)
        Remove();
    else
        journal_.Close();
}

bool JournalWriter::Remove() {
    // True with no journal, so a writer can call this for a set that never had one.
    if (!journal_.Valid()) return true;
    TraceFileStep(FileStep::Clean, path_);
    ::unlink(path_.c_str());
    // The lock is held until the name is gone and the folder synced, so no recovery takes the
    // journal while it is being removed.
    const bool synced = SyncFinishedFolder(base_);
    journal_.Close();
    return synced;
}

}  // namespace shared
