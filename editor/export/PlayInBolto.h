// "Play in Bolto" (F5): the scene played in the real game within seconds, without a
// single click. The level's points come from the scene (field corners from its x-z
// bounds, collision points from its walls, the three starts placed from the author's
// eye), the map checks that matter are asked about, a play folder of ours is made from
// the game folder with this scene as its level, and the game is started on it with
// `--folder <play folder> --play`. The game folder itself is never written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editor/export/GameFolder.h"
#include "editor/export/GameLauncher.h"
#include "editor/export/GameLevel.h"
#include "editor/scene/CadModul.h"
#include "shared/rules/MapChecks.h"

namespace quobix {

inline constexpr const char* GameProgramName = "bolto";

// The level F5 plays: every point worked out from the scene and the view, the player's
// start from the kept start when the document has one.
struct PlayLevel {
    MapPoints points;
    std::vector<shared::MapProblem> problems;  // those that cost more than the bonus
};
PlayLevel PlayLevelOfScene(const SceneContent& scene, const SceneView& view,
                           const DocumentState& doc);

// "Bolto will not play this map as expected:" with one line per problem, "Play anyway?".
std::string PlayProblemsQuestion(const std::vector<std::string>& problems);

class PlayInBolto {
  public:
    // launcher may be null (no way to start programs): F5 then says so.
    PlayInBolto(CadModul& cad, const Services& svc, GameDirMemory& memory, GameLauncher* launcher,
                std::filesystem::path playFolder);

    // F5: stops the last play-test's game, checks, asks, writes the play folder, starts.
    void Play();

    const std::filesystem::path& PlayFolder() const { return playFolder_; }

  private:
    // The game folder: the last chosen in this run, else "bolto" beside the editor's
    // program folder, else the one the user picks; empty when there is none.
    std::filesystem::path FindGameFolder();

    CadModul& cad_;
    const Services& svc_;
    GameDirMemory& memory_;
    GameLauncher* launcher_;
    std::filesystem::path playFolder_;
};

}  // namespace quobix
