// The full-screen menu loop after ENTER: the four lines over the background picture,
// a game started from it, the highscore and the credits, each waiting for Escape.
// Draws through the Screen service only; every loop pumps the events, reads the
// keyboard, redraws what changed, then sleeps until the next event (presenting again
// after it), and ends when the program is asked to quit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/runtime/Services.h"
#include "shared/render/Device.h"

namespace bolto {

// A game as the menu starts it: loading, level start and the round.
class RoundStarter {
  public:
    virtual ~RoundStarter() = default;
    // The game's score; nullopt when the objects could not be loaded (the message was
    // shown) and the program has to end.
    virtual std::optional<std::int16_t> Play() = 0;
    // A still screen's look at the editor's channel: true when a level came in that a
    // round should start on at once.
    virtual bool TakeLevel() { return false; }
};

struct MenuContext {
    Services& services;
    RoundStarter& round;
    std::filesystem::path programFolder;
    std::string name;  // the player's name, Windows-1252 bytes
    // Data/Background.bmp; the screens show white where there is none.
    std::optional<shared::RgbaImage> background;
    // Straight into a game, as if "Start a new game" was chosen, without drawing the
    // menu, the background or the loading line first; the menu follows after the
    // game's highscore. A level from the editor on a still screen does the same.
    bool startAtOnce = false;
    // Reads the background when a screen first needs it and `background` is empty.
    std::function<std::optional<shared::RgbaImage>()> loadBackground;
};

enum class MenuEnd { Exit, Quit, Fatal };

// Runs until "Exit game", a quit or a fatal load failure.
MenuEnd RunMainMenu(MenuContext& context);

}  // namespace bolto
