// Pieces shared by the texture and the material list editor: control state, the
// file-dialog cancel test, the counter box, and the messages about a list file that
// could not be read completely. Counts and indices are Integers; paths are bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/ui/FormControls.h"
#include "editor/ui/NumberFormat.h"
#include "editor/ui/Ui.h"
#include "shared/formats/ListFiles.h"

namespace quobix::lists {

struct Control {
    std::string caption;
    bool enabled = true;
};

// A file dialog was cancelled when it gives nothing or still the pattern itself.
bool DialogCancelled(std::string_view chosen, std::string_view pattern);

// The index a counter box asks for: its number rounded down, when 1 <= n <= count.
std::optional<std::int16_t> CounterIndex(const ParseNumber& parse, std::string_view text,
                                         std::int16_t count);

// "of N selected." or "selected." for an empty list.
std::string InfoText(std::int16_t count);

std::string SaveFailedMessage(std::string_view path);

// What is wrong with a list file, as the first sentence of a message; empty when the
// list was read completely. `plural` names the entries ("textures").
std::string ProblemText(std::string_view path, shared::ListStatus status, std::int16_t declared,
                        std::size_t line, std::string_view plural, std::int16_t limit);

// The first sentence about bitmap names that are not plain file names: the entries
// (0-based indices, shown 1-based) with their names, at most five of them.
std::string BadNamesText(std::string_view path, const std::vector<std::int16_t>& indices,
                         const std::function<std::string(std::int16_t)>& nameOf);

// What Open does with a list it read; `plural` names the entries ("textures").
enum class OpenOutcome {
    Refused,  // nothing could be read: keep the list held so far
    Taken,    // take the entries read (all, or as many as were complete)
};
struct OpenReport {
    OpenOutcome outcome = OpenOutcome::Taken;
    std::string message;  // empty when there is nothing to tell
    Icon icon = Icon::Information;
};
OpenReport ReportListRead(std::string_view path, shared::ListStatus status, std::size_t taken,
                          std::int16_t declared, std::size_t line, std::string_view plural,
                          std::int16_t limit);

}  // namespace quobix::lists
