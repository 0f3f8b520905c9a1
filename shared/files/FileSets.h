// Sets of files replaced together, in a program folder (the editor's or the game's) or
// in one folder of their own: the journal that lets the next one to touch the folder
// finish or roll back a set a kill interrupted, and that recovery. A journal is outside
// input: recovery acts only on the helpers of the targets it names (in the folder or its
// four sub-folders, by name), and renames or deletes a file only when its size and hash
// are those the journal recorded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/files/ContentDigest.h"
#include "shared/files/Descriptor.h"

namespace shared {

// Names of the helpers beside a target, and of journals in a program folder.
inline constexpr std::string_view SavingSuffix = ".~saving";
inline constexpr std::string_view OldSuffix = ".~old";
inline constexpr std::string_view JournalPrefix = ".~fileset-";
inline constexpr std::string_view JournalSuffix = ".journal";

// Data, Materials, Objects or Textures, in any case.
bool IsKnownSubFolder(std::string_view name);
bool IsHelperName(std::string_view name);  // ends with one of the helper suffixes

// The folder a set's journal lies in: the program folder holding the targets'
// sub-folders when every target lies directly in a known sub-folder (a real folder, not
// a link) of that same folder; else the one folder every target lies in; empty when the
// targets lie in several folders otherwise (such a set gets no journal).
std::filesystem::path SetBase(const std::vector<std::filesystem::path>& targets);

// One target of a set: "<sub-folder>/<name>" inside the program folder, or "<name>"
// (folder empty) in the set's own folder.
struct SetEntry {
    bool removal = false;  // removed by the set, else written
    bool existed = false;  // the target was there before the set
    std::string folder;
    std::string name;
    Digest written{};  // the new file (from the commit on)
    Digest kept{};     // the old file kept aside (from the commit on, when it existed)
    friend bool operator==(const SetEntry&, const SetEntry&) = default;
};

// Prepared: helpers are being made, no target touched yet. Committed: every helper is
// complete and on the disk; targets are being replaced (those that existed first).
// Undoing: the writer failed after the commit and puts every target back. RollingBack
// and Finishing: a recovery's decision, on the disk before it acts on it, so a recovery
// killed half-way is taken up by the next one to the same end.
enum class SetPhase { Prepared, Committed, Undoing, RollingBack, Finishing };

// The largest journal recovery reads; a bigger file is no journal of ours.
inline constexpr std::int64_t JournalMaxBytes = 4 << 20;

struct Journal {
    SetPhase phase = SetPhase::Prepared;
    std::vector<SetEntry> entries;
    bool complete = false;  // the end line was read
};
std::string JournalText(SetPhase phase, const std::vector<SetEntry>& entries);
// Entries read as far as they read; entries naming anything but a bare name in a known
// sub-folder are dropped.
Journal ParseJournal(std::string_view text);

// The writer's side: the journal of one set, locked (flock) from its first write to its
// removal, so no recovery takes the set of a live writer. Each phase is written to a new
// file, locked before it has any content and renamed over the journal; the lock of the
// phase before is let go only then.
class JournalWriter {
  public:
    JournalWriter() = default;
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;
    // Writes the journal in phase `phase` and puts it in place, the journal synced before
    // and the set's folder after. False when any step failed.
    bool Write(const std::filesystem::path& base, SetPhase phase,
               const std::vector<SetEntry>& entries);
    // Puts every target of a committed set back as it was (the journal says so first,
    // so a kill meanwhile is undone by the next recovery), then removes the journal.
    // baseFd: the set's folder, locked by the caller.
    void Undo(int baseFd);
    // Removes the journal after the set is complete or undone, syncs the folder and lets
    // the lock go; false when the folder's sync failed.
    bool Remove();
    bool Active() const { return journal_.Valid(); }
    // The phase of the journal in place (when Active); a Write that failed after putting
    // its journal in place (its folder did not sync) has that phase too.
    SetPhase Phase() const { return phase_; }

  private:
    std::filesystem::path base_;
    std::filesystem::path path_;
    std::vector<SetEntry> entries_;
    SetPhase phase_ = SetPhase::Prepared;
    Descriptor journal_;  // holds the lock
};

enum class SetOutcome { RolledBack, Finished };
struct RecoveredSet {
    SetOutcome outcome = SetOutcome::RolledBack;
    std::vector<std::filesystem::path> targets;  // base / folder / name of each entry
};

// Finishes (every target that existed already replaced) or rolls back (any not yet)
// each set of `base` whose journal no live writer holds, then removes its helpers and
// the journal. The decision is written to the journal and synced before any target is
// touched. Journals still locked, not regular files or too big are left alone; no link
// is followed. Holds the folder's SetLock meanwhile; a folder another writer keeps
// locked past a short wait is left for later (nothing recovered).
std::vector<RecoveredSet> RecoverFileSets(const std::filesystem::path& base);

// RecoverFileSets over the folder of sets that holds `file` (see SetBase), then our
// helpers beside their targets in the file's own folder are removed (as at a start).
std::vector<RecoveredSet> RecoverFolderOf(const std::filesystem::path& file);

// At a program's start: RecoverFileSets, then in each of the four sub-folders every
// "<name>.~saving" and "<name>.~old" that is a regular file beside its regular target
// <name> is removed. Nothing else is touched and no link is followed.
std::vector<RecoveredSet> CleanProgramFolder(const std::filesystem::path& programFolder);

// The same two steps for a folder whose SetLock the caller holds (`baseFd`): recovery of
// base's journals, and the helpers of `folders` (base itself or its sub-folders, by
// path) removed.
std::vector<RecoveredSet> RecoverLockedFolder(int baseFd, const std::filesystem::path& base);
void CleanLockedHelpers(int baseFd, const std::filesystem::path& base,
                        const std::vector<std::filesystem::path>& folders);

}  // namespace shared
