// Records which dialogs were shown and hidden, in order.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "editor/ui/Forms.h"

namespace quobix::test {

// Keeps two views of the same calls: a log that gains an entry per call and the set of forms open
// now, so a form shown twice is logged twice yet one hide closes it.
class FakeForms : public Forms {
  public:
    std::vector<std::pair<FormId, bool>> calls;  // (form, shown)
    std::set<FormId> visible;

    void ShowForm(FormId id) override {
        calls.emplace_back(id, true);
        visible.insert(id);
    }
    void HideForm(FormId id) override {
        calls.emplace_back(id, false);
        visible.erase(id);
    }
    bool IsFormVisible(FormId id) const override { return visible.count(id) != 0; }
    // Hides are skipped, so show, hide, show of one form gives 2.
    int Shown(FormId id) const {
        int n = 0;
        for (const auto& c : calls)
            n += (c.first == id && c.second);
        return n;
    }
};

}  // namespace quobix::test
