// One game from the menu's "Start a new game" to its score: loading, the level start
// and the frame loop. RunFrame is one frame (updates in their order, camera, drawing,
// HUD, present); RunGame repeats it until 90 seconds have passed, Escape was released
// or the program was asked to quit. Time comes from the monotonic clock only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/play/GameObjects.h"
#include "game/play/Movement.h"
#include "game/play/Round.h"
#include "game/runtime/Rv3d.h"
#include "game/runtime/Services.h"

namespace bolto {

// The game module's state for the program's life.
struct Game {
    Game(Rv3d& rv3dModule, std::filesystem::path programFolder)
        : rv3d(rv3dModule), folder(std::move(programFolder)), objects(rv3dModule) {}
    Rv3d& rv3d;
    std::filesystem::path folder;
    bool FirstGame = true;
    MouseFeel mouseFeel;  // from the player's options
    // Testing aids of the command line: the round's clock stopped (a round ends only
    // by Escape) and the bot held where it stands.
    bool ClockStopped = false;
    bool BotStill = false;
    // A level loaded from the editor's channel that no presented frame has shown yet.
    std::string LoadedReply;
    GameObjects objects;
    Round round;
};

// A frame's view direction: (0, 0, 1) turned by the view angles.
D3DVECTOR ViewDirection(const Round& round);

// Waits until Escape is down; each pass pumps the window messages, reads the keyboard,
// waits for the next event and presents again after it. False when the program was
// asked to quit meanwhile.
bool WaitEscape(Services& services);

// One frame; false when the round is over. With --follow it first takes the editor's
// level commands and answers "loaded <name>" once the frame showing it is presented.
bool RunFrame(Game& game, Services& services, double startTime);
// The frame's 3D scene and the HUD on top of it.
void DrawFrame(Game& game, Services& services, const D3DVECTOR& dir);
// With the clock stopped the time line stays at the round's start.
void DrawHud(const Round& round, Screen& screen, bool clockStopped = false);

// The frame loop of one round; the score reached, rounded down.
std::int16_t RunGame(Game& game, Services& services);

// Loading, level start, the round with the mouse acquired; FirstGame is False after
// it. nullopt when the objects could not be loaded: the message was shown and the
// program must end (Release3D).
std::optional<std::int16_t> StartGame(Game& game, Services& services);

}  // namespace bolto
