// The full-screen menu loop after ENTER: the four lines over the background picture,
// a round started from it, the highscore and the credits, each waiting for Escape.
// Draws through the Screen service only; every loop pumps the events, reads the
// keyboard and presents again on each pass, and ends when the program is asked to quit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/play/FileWriter.h"
#include "game/runtime/Services.h"
#include "shared/Device.h"

namespace bolto {

// A round as the menu starts it: the game's LoadObjects and StartLevel, then RunGame.
class RoundStarter {
  public:
    virtual ~RoundStarter() = default;
    // Loads the objects and the level; false when the program has to end (the message
    // was shown).
    virtual bool Load(bool firstGame) = 0;
    // Plays the round; its final score.
    virtual std::int16_t Run() = 0;
};

struct MenuContext {
    Services& services;
    FileWriter& writer;
    RoundStarter& round;
    std::filesystem::path programFolder;
    std::string name;  // the player's name, Windows-1252 bytes
    // Data/Background.bmp; the screens show white where there is none.
    std::optional<shared::RgbaImage> background;
};

enum class MenuEnd { Exit, Quit, Fatal };

// Runs until "Exit game", a quit or a fatal load failure.
MenuEnd RunMainMenu(MenuContext& context);

}  // namespace bolto
