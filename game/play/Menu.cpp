/*
 * Moves the menu's selection from key states and lays out its four lines, the selected one in red.
 * Step returns the chosen index, or -1 while nothing is confirmed.
 */
#include "game/play/Menu.h"

namespace bolto {

int MainMenu::Step(const KeyState& keys) {
    const bool up = IsKeyDown(keys, KeyUp), down = IsKeyDown(keys, KeyDown);
    if (up) {
        // The latch makes a held key move one line only.
        if (!latch && selected > 0) {
            --selected;
            redraw = true;
        }
        latch = true;
    }
    // Both keys must be up to release it, so pressing one while the other is held moves nothing.
    if (!up && !down) latch = false;
    if (down) {
        if (!latch && selected < 3) {
            ++selected;
            redraw = true;
        }
        latch = true;
    }
    if (IsKeyDown(keys, KeyReturn) || IsKeyDown(keys, KeyPadEnter)) return selected;
    return -1;
}

std::vector<ScreenText> MainMenu::Draw(const ScreenSize& screen) {
    std::vector<ScreenText> lines;
    for (int i = 0; i < 4; ++i)
        lines.push_back({CenterX(std::char_traits<char>::length(MenuLines[i]), screen),
                         RowY(i, 4, 40, screen), MenuLines[i], i == selected ? Red : Black});
    redraw = false;
    return lines;
}

}  // namespace bolto
