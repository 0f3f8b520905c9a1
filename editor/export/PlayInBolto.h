// "Play in Bolto" (F5): the scene played in the real game within seconds, without a
// single click. The level's points come from the scene (field corners from its x-z
// bounds, collision points from its walls, the three starts placed from the author's
// eye), the map checks that matter are asked about, a play folder of ours is made from
// the game folder with this scene as its level, and the game is started on it with
// `--folder <play folder> --play --follow`. While that game runs, F5 leaves it running
// and hands it the scene as a new level through its standard input (LiveLevels.h), one
// load at a time: a scene asked for meanwhile waits, a newer one replaces it. The game
// folder itself is never written.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/export/GameFolder.h"
#include "editor/export/GameLauncher.h"
#include "editor/export/GameLevel.h"
#include "editor/scene/CadModul.h"
#include "shared/rules/MapChecks.h"

namespace quobix {

inline constexpr const char* GameProgramName = "bolto";
// How long a running game may take to answer a load before F5 starts it anew, seconds.
inline constexpr double LoadAnswerWait = 10.0;
// How to get a game where F5 found none.
inline constexpr const char* NoGameHelp =
    " Build the game with \"./run editor\" or \"./run build\" in the folder of the sources.";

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

    // F5: checks and asks; then hands the scene to the running game of the last F5, or
    // (no such game) stops any other, writes the play folder and starts the game on it.
    // A refused or declined F5 changes nothing.
    void Play();

    const std::filesystem::path& PlayFolder() const { return playFolder_; }
    // A monotonic clock in seconds (the steady clock unless set).
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // The level the running game was told to load and has not answered yet, "" for none.
    std::string LoadUnderWay() const { return live_ ? live_->loading : std::string(); }

  private:
    // The game started by the last fresh F5, while it runs.
    struct LiveGame {
        std::filesystem::path program;
        int lastNumber = 0;     // of the last level folder written
        std::string loading;    // told to load, not answered yet
        double loadSentAt = 0;  // when, by clock_
        std::string waiting;    // written meanwhile, told once the game has answered
        bool deaf = false;      // it no longer reads its input
    };

    // The game folder: the last chosen in this run, else "bolto" beside the editor's
    // program folder, else the one the user picks; empty when there is none.
    std::filesystem::path FindGameFolder();
    // A fresh play folder from gameDir with the level, and the game started on it.
    void StartGame(const std::filesystem::path& gameDir, const std::filesystem::path& program,
                   const PlayLevel& level);
    // The level written as a new level folder and told to the running game (or kept
    // waiting); false when the game no longer reads, so it has to start anew.
    bool HandToGame(const PlayLevel& level);
    bool SendLoad(const std::string& name);
    void GameLine(const std::string& line);
    void GameEnded(const GameEnd& end);
    double Now() const;

    CadModul& cad_;
    const Services& svc_;
    GameDirMemory& memory_;
    GameLauncher* launcher_;
    std::filesystem::path playFolder_;
    std::optional<LiveGame> live_;
    std::function<double()> clock_;
};

}  // namespace quobix
