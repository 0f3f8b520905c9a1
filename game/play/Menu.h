// The main menu's model: four lines chosen with the arrow keys (one line per press,
// held keys latch) and Return or the pad's Enter, and the texts it draws.
#pragma once

#include <array>
#include <vector>

#include "game/play/Movement.h"
#include "game/play/Texts.h"

namespace bolto {

inline constexpr std::array<const char*, 4> MenuLines{"Start a new game", "Highscore", "Credits",
                                                      "Exit game"};
inline constexpr int MenuStartGame = 0;
inline constexpr int MenuHighscore = 1;
inline constexpr int MenuCredits = 2;
inline constexpr int MenuExit = 3;

struct MainMenu {
    int selected = 0;
    bool latch = false;
    bool redraw = true;

    // One pass over the keyboard state: moves the selection and returns the chosen
    // line, or -1. Sets `redraw` when the selection moved.
    int Step(const KeyState& keys);
    // The four lines, the selected one red. Clears `redraw`.
    std::vector<ScreenText> Draw(const ScreenSize& screen);
};

}  // namespace bolto
