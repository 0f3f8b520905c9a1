// What the scene logic asks of the window after a change: refresh the menus and
// buttons from the state, and draw the current view. The main window implements it.
#pragma once

namespace quobix {

struct Listener {
    virtual void UpdateMenus() = 0;
    virtual void Redraw() = 0;
    virtual ~Listener() = default;
};

// For code and tests that need no window.
struct NullListener final : Listener {
    void UpdateMenus() override {}
    void Redraw() override {}
};

}  // namespace quobix
