/*
 * Stores click-action handlers in a map by action code, plus one optional fallback. Find prefers
 * the code's own handler and returns a pointer into the table, which stays good until that entry
 * is replaced.
 */
#include "editor/view/ClickActionTable.h"

#include <utility>

namespace quobix {

void ClickActionTable::Register(ClickCode::Code code, int pointsUsed, ClickActionRun run,
                                ClickPointCheck onPoint) {
    handlers_[code] =
        ClickActionHandler{pointsUsed, std::move(run), std::move(onPoint), false, {}, false};
}

void ClickActionTable::Register(ClickCode::Code code, ClickActionHandler handler) {
    handlers_[code] = std::move(handler);
}

void ClickActionTable::AcceptPositions(ClickCode::Code code) {
    // An unknown code is ignored, so this must follow Register; registering the code again
    // replaces the flag too.
    if (auto found = handlers_.find(code); found != handlers_.end())
        found->second.acceptsPositions = true;
}

void ClickActionTable::RegisterOther(ClickActionRun run) {
    other_ = ClickActionHandler{0, std::move(run), {}, false, {}, false};
}

const ClickActionHandler* ClickActionTable::Find(ClickCode::Code code) const {
    if (auto found = handlers_.find(code); found != handlers_.end()) return &found->second;
    return other_ ? &*other_ : nullptr;
}

}  // namespace quobix
