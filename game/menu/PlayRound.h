// The round as the menu starts it, over the game's rules: LoadObjects and StartLevel,
// then RunGame with the services, the device module and the program folder.
#pragma once

#include <filesystem>

#include "game/menu/GameMenu.h"
#include "game/runtime/Rv3d.h"
#include "game/runtime/Services.h"

namespace bolto {

class PlayRound final : public RoundStarter {
  public:
    PlayRound(Services& services, Rv3d& rv3d, std::filesystem::path programFolder);
    bool Load(bool firstGame) override;
    std::int16_t Run() override;

  private:
    Services& services_;
    Rv3d& rv3d_;
    std::filesystem::path programFolder_;
};

}  // namespace bolto
