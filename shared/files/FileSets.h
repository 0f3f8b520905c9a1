// Sets of files replaced together inside a program folder (the editor's or the game's):
// the journal that lets the next one to touch the folder finish or roll back a set a
// kill interrupted, and that recovery. A journal is outside input: recovery acts only on
// the helpers of the targets it names inside the folder's four sub-folders, by name.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/files/ReplaceFiles.h"

namespace shared {

// Names of the helpers beside a target, and of journals in a program folder.
inline constexpr std::string_view SavingSuffix = ".~saving";
inline constexpr std::string_view OldSuffix = ".~old";
inline constexpr std::string_view JournalPrefix = ".~fileset-";
inline constexpr std::string_view JournalSuffix = ".journal";

// Data, Materials, Objects or Textures, in any case.
bool IsKnownSubFolder(std::string_view name);
bool IsHelperName(std::string_view name);  // ends with one of the helper suffixes

// The program folder of a set: the folder holding the targets' sub-folders when every
// target lies directly in a known sub-folder (a real folder, not a link) of that same
// folder; empty otherwise (such a set gets no journal).
std::filesystem::path SetBase(const std::vector<std::filesystem::path>& targets);

// One target of a set: "<sub-folder>/<name>" inside the program folder.
struct SetEntry {
    bool removal = false;  // removed by the set, else written
    bool existed = false;  // the target was there before the set
    std::string folder;
    std::string name;
    friend bool operator==(const SetEntry&, const SetEntry&) = default;
};

// Prepared: helpers are being made, no target touched yet. Committed: every helper is
// complete and on the disk; targets are being replaced (those that existed first).
// Undoing: the writer failed after the commit and puts every target back.
enum class SetPhase { Prepared, Committed, Undoing };

struct Journal {
    SetPhase phase = SetPhase::Prepared;
    std::vector<SetEntry> entries;
    bool complete = false;  // the end line was read
};
std::string JournalText(SetPhase phase, const std::vector<SetEntry>& entries);
// Entries read as far as they read; entries naming anything but a bare name in a known
// sub-folder are dropped.
Journal ParseJournal(std::string_view text);

// The writer's side: the journal of one set, locked (flock) while the writer lives.
class JournalWriter {
  public:
    JournalWriter() = default;
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;
    // Writes, syncs and puts in place the journal in phase `phase`; false on failure.
    bool Write(const std::filesystem::path& base, SetPhase phase,
               const std::vector<SetEntry>& entries);
    // Puts every target of a committed set back as it was (the journal says so first,
    // so a kill meanwhile is undone by the next recovery), then removes the journal.
    void Undo();
    // Removes the journal after the set is complete or undone; syncs the folder.
    void Remove();
    bool Active() const { return fd_ >= 0; }

  private:
    std::filesystem::path base_;
    std::filesystem::path path_;
    std::vector<SetEntry> entries_;
    int fd_ = -1;
};

enum class SetOutcome { RolledBack, Finished };
struct RecoveredSet {
    SetOutcome outcome = SetOutcome::RolledBack;
    std::vector<std::filesystem::path> targets;  // base / folder / name of each entry
};

// Finishes (every target that existed already replaced) or rolls back (any not yet)
// each set of `base` whose journal no live writer holds, then removes its helpers and
// the journal. Journals still locked are left alone. Never follows a link.
std::vector<RecoveredSet> RecoverFileSets(const std::filesystem::path& base);

// RecoverFileSets over the program folder that holds `file` in one of its sub-folders;
// nothing when the file lies anywhere else (no set of it can have a journal).
std::vector<RecoveredSet> RecoverFolderOf(const std::filesystem::path& file);

// Every set this process recovered and nobody took yet (the editor tells the user of
// one when they open a file of it); taking empties the list.
std::vector<RecoveredSet> TakeRecoveredSets();

// Held by every ReplaceFiles call from its start to its end: a program that must end
// takes it, so a save in progress completes and none starts after it.
std::recursive_mutex& FileWriteLock();

// At a program's start: RecoverFileSets, then in each of the four sub-folders every
// "<name>.~saving" and "<name>.~old" that is a regular file beside its regular target
// <name> is removed. Nothing else is touched and no link is followed.
std::vector<RecoveredSet> CleanProgramFolder(const std::filesystem::path& programFolder);

}  // namespace shared
