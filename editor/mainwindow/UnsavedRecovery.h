// Unsaved edits kept in a recovery file, so that an editor ended by a signal, a crash or a
// kill loses little: while the scene is unsaved the file is written every minute and every
// 50 changes, and once more when a signal ends the program; it is removed once the scene
// is saved or its edits are discarded on purpose, and offered back at the next start.
// Each running editor has a file of its own in the recovery folder, beside a lock file it
// holds (flock) while it runs: a file whose lock can be taken is one a gone editor left,
// and only such a file is offered. Written with the shared safe replace.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editor/scene/CadModul.h"
#include "editor/scene/Services.h"
#include "shared/files/Descriptor.h"

namespace quobix {

inline constexpr const char* RestoreQuestionText =
    "The editor was ended with unsaved changes. Restore them?";

// $XDG_STATE_HOME/quobix (else ~/.local/state/quobix), else quobix in the cache folder
// ($XDG_CACHE_HOME); only absolute folders count. Empty when none is known.
std::filesystem::path RecoveryFolder(const char* xdgStateHome, const char* xdgCacheHome,
                                     const char* home);
// Recovery files are "unsaved-<id>.rec", their locks "unsaved-<id>.lock".
inline constexpr std::string_view RecoveryPrefix = "unsaved-";
inline constexpr std::string_view RecoverySuffix = ".rec";
inline constexpr std::string_view RecoveryLockSuffix = ".lock";

// The recovery file's text of the scene and its document.
std::string RecoveryText(const SceneContent& scene, const DocumentState& doc);

// What a recovery file holds; nullopt when the text is no whole recovery file.
struct RecoveredScene {
    std::string docFile, texFile, matFile;
    std::optional<DocumentState::PartRead> partRead;
    std::string objectText, lightText;
};
std::optional<RecoveredScene> ParseRecoveryText(std::string_view text);

struct RecoveryTimes {
    double seconds = 60;  // since the first change not yet in the file
    int changes = 50;
};

class UnsavedRecovery {
  public:
    // now: a monotonic clock in seconds. An empty folder turns everything off.
    UnsavedRecovery(CadModul& cad, const Services& svc, std::filesystem::path folder,
                    std::function<double()> now, RecoveryTimes times = {});
    ~UnsavedRecovery();
    UnsavedRecovery(const UnsavedRecovery&) = delete;
    UnsavedRecovery& operator=(const UnsavedRecovery&) = delete;

    // At the start: takes this editor's lock, then offers the files gone editors left,
    // newest first (Yes/No, no icon). Yes puts that scene in place, unsaved, under its
    // document's name, and the file becomes this editor's; No removes it and asks about
    // the next. Until this ran nothing is written or removed.
    void Offer();
    // The end of a user event; changed: the scene changed in it. A saved scene has no
    // recovery file; an unsaved one is written after `changes` changes.
    void StepEnded(bool changed);
    // Called now and then: writes when a change is older than `seconds`.
    void Tick();
    // The program is ended by a signal: an unsaved scene is written now. False when the
    // write failed.
    bool WriteNow();
    // The program ends with the scene saved or its edits given up on purpose.
    void Discard();

    // This editor's recovery file (empty without a folder).
    const std::filesystem::path& File() const { return file_; }
    // Successful writes so far (for tests).
    int Writes() const { return writes_; }

  private:
    // True when the file's scene was taken.
    bool Decide(const std::filesystem::path& file);
    bool Write();
    void Remove();
    void Restore(const RecoveredScene& recovered);

    CadModul& cad_;
    const Services& svc_;
    std::filesystem::path folder_;
    std::filesystem::path file_, lockFile_;  // this editor's
    shared::Descriptor lock_;
    std::function<double()> now_;
    RecoveryTimes times_;
    bool offered_ = false;
    bool offering_ = false;
    int pending_ = 0;          // changes since the last write
    double firstPending_ = 0;  // when the first of them was made
    int writes_ = 0;
    bool present_ = false;  // this editor's file may be there
};

}  // namespace quobix
