#include "editor/surfaces/ListFormParts.h"

#include <cmath>

namespace quobix::lists {

bool DialogCancelled(std::string_view chosen, std::string_view pattern) {
    return chosen.empty() || chosen.ends_with(pattern);
}

std::optional<std::int16_t> CounterIndex(const ParseNumber& parse, std::string_view text,
                                         std::int16_t count) {
    const auto value = parse(text);
    if (!value) return std::nullopt;
    const double n = std::floor(*value);
    if (!(n >= 1 && n <= count)) return std::nullopt;
    return static_cast<std::int16_t>(n - 1);
}

std::string InfoText(std::int16_t count) {
    if (count <= 0) return "selected.";
    return "of " + std::to_string(count) + " selected.";
}

std::string SaveFailedMessage(std::string_view path) {
    return "The file " + std::string(path) + " could not be saved. The previous version was kept.";
}

OpenReport ReportListRead(std::string_view path, shared::ListStatus status, std::size_t taken,
                          std::int16_t declared, std::size_t line, std::string_view plural,
                          std::int16_t limit) {
    const std::string file(path);
    const std::string what(plural);
    switch (status) {
        case shared::ListStatus::Ok:
            return {};
        case shared::ListStatus::CannotOpen:
            return {OpenOutcome::Refused, "The file " + file + " could not be opened.",
                    Icon::Critical};
        case shared::ListStatus::BadCount:
            return {OpenOutcome::Refused,
                    "The file " + file + " is not a list of " + what +
                        ": its first line does not hold their number. Nothing was opened.",
                    Icon::Critical};
        case shared::ListStatus::EndedEarly:
        case shared::ListStatus::BadValue:
            return {OpenOutcome::Taken,
                    "The file " + file + " is incomplete or damaged (line " + std::to_string(line) +
                        "). Only the " + std::to_string(taken) + " " + what +
                        " that were read completely were opened.",
                    Icon::Information};
        case shared::ListStatus::AboveLimit:
            return {OpenOutcome::Taken,
                    "The file " + file + " holds " + std::to_string(declared) + " " + what +
                        ", more than the editor can hold (" + std::to_string(limit) +
                        "). Only the first " + std::to_string(taken) + " " + what + " were opened.",
                    Icon::Information};
    }
    return {};
}

}  // namespace quobix::lists
