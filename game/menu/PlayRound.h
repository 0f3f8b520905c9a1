// A game as the menu starts it, over the game's rules: StartGame with the game module's
// state (objects, round, first-game flag) kept for the program's life. The mouse feel
// of every round comes from the game folder's Data/Options.ini; a still screen takes
// levels from the editor's channel.
#pragma once

#include <filesystem>

#include "game/menu/GameMenu.h"
#include "game/play/Game.h"
#include "game/play/LiveLevel.h"
#include "game/play/Options.h"
#include "game/runtime/Rv3d.h"

namespace bolto {

class PlayRound final : public RoundStarter {
  public:
    PlayRound(Services& services, Rv3d& rv3d, std::filesystem::path programFolder)
        : services_(services), game_(rv3d, std::move(programFolder)) {
        const Options options = ReadOptions(game_.folder);
        game_.mouseFeel = MouseFeel{options.mouseSensitivity, options.invertMouse};
    }
    std::optional<std::int16_t> Play() override { return StartGame(game_, services_); }
    bool TakeLevel() override { return FollowOnStillScreen(game_, services_); }
    Game& TheGame() { return game_; }

  private:
    Services& services_;
    Game game_;
};

}  // namespace bolto
