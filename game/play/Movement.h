// The player's walking and looking, the collision squares of the field that serve the
// player, the bot and free-spot searches, and the random helpers. x-z plane only;
// speeds in metres per second, times from the round's FrameTime.
#pragma once

#include <cstdint>

#include "game/play/Round.h"
#include "game/play/RoundObjects.h"
#include "game/runtime/Services.h"
#include "shared/RoundedConstants.h"

namespace bolto {

inline constexpr float WalkSpeed = 6;
inline constexpr float PlayerSize = 2.0f;  // half side of the player's squares
inline constexpr float MouseTurn = shared::FullTurn6_283 / 1024;
// FreeSpot gives up after this many tries.
inline constexpr int FreeSpotTries = 10000;

// Angle added to the view's heading for the arrow keys (and W, A, S, D) held, or -1
// for none.
float KeyAngle(const KeyState& keys);

// Strictly inside the square of half side r around c (x and z only).
bool InSquare(const D3DVECTOR& p, const D3DVECTOR& c, float r);

// Which axes of the step old -> now are free (true) or blocked (false).
struct MoveMask {
    bool mx = true;
    bool mz = true;
    bool Free() const { return mx && mz; }
};
// Against the field's edges, the collision points, and when asked the player and the
// living bot.
MoveMask CheckMove(const Round& round, const D3DVECTOR& old, const D3DVECTOR& now, float r,
                   bool withPlayer, bool withBot);

// Walks by the arrow keys along dir (the view direction); slides along a free axis.
// True when Escape is down: the caller waits for its release and ends the round.
bool MovePlayer(Round& round, const KeyState& keys, const D3DVECTOR& dir, RoundObjects& objects);

// The player's mouse: sensitivity times MouseTurn per count, and the vertical look
// inverted. The defaults turn by MouseTurn exactly.
struct MouseFeel {
    float sensitivity = 1;
    bool invert = false;
};

// Turns the view by relative mouse counts; pitch stays in -1 .. 1, yaw in 0 .. 6.283.
void MouseLook(Round& round, std::int32_t dx, std::int32_t dy, const MouseFeel& feel = {});

// low + uniform [0, 1) * (high - low).
float RandomRange(const Uniform& random, float low, float high);

// A random place (x, 0, z) with x in 4 .. 54 and z in 10 .. 60 free for the player's
// square; `previous` when none was found in FreeSpotTries tries.
D3DVECTOR FreeSpot(const Round& round, const Uniform& random, const D3DVECTOR& previous);

}  // namespace bolto
