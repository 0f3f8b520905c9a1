// The player's walking and looking, the collision squares of the field that serve the
// player, the bot and free-spot searches, and the random helpers. x-z plane only;
// speeds in metres per second, times from the round's FrameTime.
#pragma once

#include <cstdint>

#include "game/play/Round.h"
#include "game/play/RoundObjects.h"
#include "game/runtime/Services.h"
#include "shared/math/RoundedConstants.h"
#include "shared/rules/GameRules.h"

namespace bolto {

inline constexpr float WalkSpeed = 6;
inline constexpr float MouseTurn = shared::FullTurn6_283 / 1024;
using shared::FreeSpotTries;
using shared::InSquare;
using shared::MoveMask;
using shared::PlayerHalfSide;

// Angle added to the view's heading for the arrow keys (and W, A, S, D) held, or -1
// for none.
float KeyAngle(const KeyState& keys);

// The shared collision core over the round's field and points, and when asked the
// player's and the living bot's squares.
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

// A random place (x, 0, z) in the field's FreeSpotArea free for the player's square
// (and clear of the player); `previous` when none was found in FreeSpotTries tries.
D3DVECTOR FreeSpot(const Round& round, const Uniform& random, const D3DVECTOR& previous);

}  // namespace bolto
