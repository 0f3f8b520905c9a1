/*
 * Stateless helpers that turn the raw input and the read results of a list form into decisions and
 * message texts. ReportListRead takes its first sentence from ProblemText and adds what was kept;
 * its outcome tells the caller whether to replace the list it holds. Indices are 0-based in the
 * code and 1-based in what the user types and reads. No function here keeps state, so they can be
 * called in any order.
 */
#include "editor/surfaces/ListFormParts.h"

#include <cmath>

namespace quobix::lists {

bool DialogCancelled(std::string_view chosen, std::string_view pattern) {
    // The end is compared, not the whole text, so a pattern behind a folder is caught too:
    // "Lists\*.mat" counts as cancelled, "Lists\a.mat" does not. An empty pattern would make every
    // choice look cancelled.
    return chosen.empty() || chosen.ends_with(pattern);
}

std::optional<std::int16_t> CounterIndex(const ParseNumber& parse, std::string_view text,
                                         std::int16_t count) {
    const auto value = parse(text);
    if (!value) return std::nullopt;
    const double n = std::floor(*value);
    // The negated range test also rejects NaN, for which both comparisons are false. It must stay
    // before the cast, which is undefined for numbers that don't fit. With count 5, a parsed 3.7
    // becomes 3 and gives index 2, while 0.9 becomes 0 and gives nothing.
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

std::string ProblemText(std::string_view path, shared::ListStatus status, std::int16_t declared,
                        std::size_t line, std::string_view plural, std::int16_t limit) {
    const std::string file = "The file " + std::string(path);
    const std::string what(plural);
    switch (status) {
        case shared::ListStatus::Ok:
            return {};
        case shared::ListStatus::CannotOpen:
            return file + " could not be opened.";
        case shared::ListStatus::BadCount:
            return file + " is not a list of " + what +
                   ": its first line does not hold their number.";
        // Both cases share one text, and they are the ones that use the line number; declared and
        // limit matter for AboveLimit alone.
        case shared::ListStatus::EndedEarly:
        case shared::ListStatus::BadValue:
            return file + " is incomplete or damaged (line " + std::to_string(line) + ").";
        case shared::ListStatus::AboveLimit:
            return file + " holds " + std::to_string(declared) + " " + what +
                   ", more than the editor can hold (" + std::to_string(limit) + ").";
    }
    return {};
}

std::string BadNamesText(std::string_view path, const std::vector<std::int16_t>& indices,
                         const std::function<std::string(std::int16_t)>& nameOf) {
    constexpr std::size_t MaxListed = 5;
    std::string listed;
    for (std::size_t k = 0; k < indices.size() && k < MaxListed; ++k) {
        if (k > 0) listed += ", ";
        listed += "texture " + std::to_string(indices[k] + 1) + " (\"" + nameOf(indices[k]) + "\")";
    }
    // With 7 indices the loop lists five and this adds " and 2 more".
    if (indices.size() > MaxListed)
        listed += " and " + std::to_string(indices.size() - MaxListed) + " more";
    return "The file " + std::string(path) +
           " names bitmaps that are not plain file names of the Quobix\\Textures folder: " +
           listed + ".";
}

OpenReport ReportListRead(std::string_view path, shared::ListStatus status, std::size_t taken,
                          std::int16_t declared, std::size_t line, std::string_view plural,
                          std::int16_t limit) {
    const std::string problem = ProblemText(path, status, declared, line, plural, limit);
    const std::string what(plural);
    switch (status) {
        case shared::ListStatus::Ok:
            // The default report means Taken with no message, so the caller replaces its list
            // silently.
            return {};
        case shared::ListStatus::CannotOpen:
            return {OpenOutcome::Refused, problem, Icon::Critical};
        case shared::ListStatus::BadCount:
            return {OpenOutcome::Refused, problem + " Nothing was opened.", Icon::Critical};
        case shared::ListStatus::EndedEarly:
        case shared::ListStatus::BadValue:
            return {OpenOutcome::Taken,
                    problem + " Only the " + std::to_string(taken) + " " + what +
                        " that were read completely were opened.",
                    Icon::Information};
        case shared::ListStatus::AboveLimit:
            return {
                OpenOutcome::Taken,
                problem + " Only the first " + std::to_string(taken) + " " + what + " were opened.",
                Icon::Information};
    }
    return {};
}

}  // namespace quobix::lists
