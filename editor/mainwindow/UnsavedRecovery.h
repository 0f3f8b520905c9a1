// Unsaved edits kept in a recovery file, so that an editor ended by a signal, a crash or a
// kill loses little: while the scene is unsaved the file is written every minute and every
// 50 changes, and once more when a signal ends the program; it is removed once the scene
// is saved or its edits are discarded on purpose, and offered back at the next start.
// The file (scene, list files, document name) is written with the shared safe replace.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editor/scene/CadModul.h"
#include "editor/scene/Services.h"

namespace quobix {

inline constexpr const char* RestoreQuestionText =
    "The editor was ended with unsaved changes. Restore them?";

// $XDG_STATE_HOME/quobix/unsaved.rec (else ~/.local/state), else under the cache folder
// ($XDG_CACHE_HOME, else ~/.cache); only absolute folders count. Empty when none is known.
std::filesystem::path RecoveryFilePath(const char* xdgStateHome, const char* xdgCacheHome,
                                       const char* home);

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
    // now: a monotonic clock in seconds. An empty file turns everything off.
    UnsavedRecovery(CadModul& cad, const Services& svc, std::filesystem::path file,
                    std::function<double()> now, RecoveryTimes times = {});

    // At the start: a recovery file that is there is offered (Yes/No, no icon). Yes puts
    // its scene in place, unsaved, under its document's name; No removes the file. Until
    // this ran nothing is written or removed.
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

    const std::filesystem::path& File() const { return file_; }
    // Successful writes so far (for tests).
    int Writes() const { return writes_; }

  private:
    void Decide();
    bool Write();
    void Remove();
    void Restore(const RecoveredScene& recovered);

    CadModul& cad_;
    const Services& svc_;
    std::filesystem::path file_;
    std::function<double()> now_;
    RecoveryTimes times_;
    bool offered_ = false;
    bool offering_ = false;
    int pending_ = 0;          // changes since the last write
    double firstPending_ = 0;  // when the first of them was made
    int writes_ = 0;
};

}  // namespace quobix
