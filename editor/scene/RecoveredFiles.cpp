/*
 * Collects recovered file sets in order of arrival and turns them into one message when a path is
 * asked about. TakeNote compares the path and its light file with each set's targets, removes the
 * sets that match, and words the message by the last one's outcome.
 */
#include "editor/scene/RecoveredFiles.h"

#include <algorithm>
#include <system_error>

#include "shared/formats/ObjectFormat.h"

namespace quobix {
namespace {

namespace fs = std::filesystem;

// One spelling for a path whose file may be gone: the folders resolved, the name kept.
fs::path Spelled(const fs::path& path) {
    std::error_code ec;
    // A bare name has an empty parent, so "." stands in for it. With the error code an
    // unresolvable folder doesn't throw; the path is then tidied as text.
    const fs::path folder =
        fs::weakly_canonical(path.parent_path().empty() ? "." : path.parent_path(), ec);
    return ec ? path.lexically_normal() : folder / path.filename();
}

}  // namespace

// Appended without merging: two sets may name the same file, and TakeNote needs the later one
// behind the earlier.
void RecoveredFiles::Add(std::vector<shared::RecoveredSet> sets) {
    sets_.insert(sets_.end(), std::make_move_iterator(sets.begin()),
                 std::make_move_iterator(sets.end()));
}

void RecoveredFiles::RecoverFolderOf(const std::string& path) {
    Add(shared::RecoverFolderOf(path));
}

std::optional<std::string> RecoveredFiles::TakeNote(const std::string& path) {
    const fs::path object = Spelled(path);
    const fs::path lights = Spelled(shared::LightFilePath(path));
    std::optional<shared::SetOutcome> outcome;
    // The iterator advances only past sets that are kept, because erase already returns the next
    // one.
    for (auto it = sets_.begin(); it != sets_.end();) {
        const bool holds =
            std::any_of(it->targets.begin(), it->targets.end(), [&](const fs::path& t) {
                const fs::path target = Spelled(t);
                return target == object || target == lights;
            });
        if (!holds) {
            ++it;
            continue;
        }
        // The last set of the file decides what it holds now.
        outcome = it->outcome;
        it = sets_.erase(it);
    }
    if (!outcome) return std::nullopt;
    return *outcome == shared::SetOutcome::Finished ? FinishedMessage(path)
                                                    : RolledBackMessage(path);
}

std::string RolledBackMessage(const std::string& path) {
    return "The last save of " + path +
           " was cut short. Its files were put back as they were before that save.";
}

std::string FinishedMessage(const std::string& path) {
    return "The last save of " + path +
           " was cut short after every file was written. That save was completed.";
}

}  // namespace quobix
