// The game's map rules that the game plays by and the editor checks and builds for:
// the movers' and the shot's half sides, the heights, the free-spot range, the bonus
// places, the square test and the collision core over a field and its points. x-z
// plane, metres.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "shared/math/MapShapes.h"
#include "shared/math/Records.h"

namespace shared {

// Half sides of the blocking squares.
inline constexpr float PlayerHalfSide = 2.0f;  // the player, and every free spot
inline constexpr float BotHalfSide = 1.5f;
inline constexpr float ShotHalfSide = 0.4f;
inline constexpr float BonusHalfSide = 1.0f;
inline constexpr float PickupReach = 1.0f;

// Heights above the floor.
inline constexpr float EyeHeight = 2.8f;         // the player's eye over its feet
inline constexpr float FiringEyeHeight = 2.85f;  // on the frames the muzzle flashes
inline constexpr float ShotBandBottom = 0;       // a shot ends leaving this band
inline constexpr float ShotBandTop = 3;
inline constexpr float BotTop = 3;             // the bot is hit below this
inline constexpr float CollisionPointTop = 6;  // a collision point stops shots below this
inline constexpr float WeaponStartHeight = 1;  // the MG lies this high at its start

// The game's table of collision points holds at most this many.
inline constexpr std::size_t MaxCollisionPoints = 10000;

// The two places a shot passes for the window bonus, both at this x.
inline constexpr float BonusPlaceX = 3.5f;
inline constexpr std::array<D3DVECTOR, 2> BonusPlaces{D3DVECTOR{BonusPlaceX, 0, 12.5f},
                                                      D3DVECTOR{BonusPlaceX, 0, 57.5f}};

// Where the game looks for free spots on a field that covers it.
inline constexpr XzRect FreeSpotRange{4, 54, 10, 60};
// FreeSpot gives up after this many tries and keeps the previous place.
inline constexpr int FreeSpotTries = 10000;

// The field (as Size.dat holds it) with the points of Collission.dat, as the game
// holds them.
struct GameField : XzRect {
    std::vector<D3DVECTOR> CollPnts;  // CollCnt = CollPnts.size()
};

// The field of two opposite corners in any order.
XzRect FieldOfCorners(const D3DVECTOR& a, const D3DVECTOR& b);

// The field shrunk by r on every side: where a mover of half side r may stand.
XzRect Shrunk(const XzRect& field, float r);

// Strictly inside the square of half side r around c (x and z only).
bool InSquare(const D3DVECTOR& p, const D3DVECTOR& c, float r);

// Which axes of the step old -> now are free (true) or blocked (false).
struct MoveMask {
    bool mx = true;
    bool mz = true;
    bool Free() const { return mx && mz; }
};

// The square of half side r around c narrows the mask of the step old -> now; a step
// never ends inside a square that does not hold old. From a square that holds old: an
// axis is blocked only when the step brings the mover nearer the centre on it (on the
// centre line every step is free). Entering from outside: an axis is blocked when its
// single-axis move lands inside, for a point only when the step itself lands inside;
// a step whose end alone lands inside is blocked on the axis that reaches the square
// last (both on its corner), so the mover slides along the side it meets.
void CheckPoint(MoveMask& m, const D3DVECTOR& c, const D3DVECTOR& old, const D3DVECTOR& now,
                float r);
void CheckMover(MoveMask& m, const D3DVECTOR& c, const D3DVECTOR& old, const D3DVECTOR& now,
                float r);

// The step against the field's edges (the field shrunk by r), the points and then the
// squares of the movers given (the player, the living bot).
MoveMask CheckMove(const XzRect& field, std::span<const D3DVECTOR> points, const D3DVECTOR& old,
                   const D3DVECTOR& now, float r, std::span<const D3DVECTOR> movers = {});

// A free spot by the game's test: inside the field shrunk by the player's half side
// and inside no square of the player's half side around the points or the movers.
bool IsFreeSpot(const XzRect& field, std::span<const D3DVECTOR> points, const D3DVECTOR& spot,
                std::span<const D3DVECTOR> movers = {});

// Where FreeSpot draws its places: the fixed range within the field shrunk by the
// player's half side, or that shrunk field where they do not meet; nullopt when the
// field is too small for any place.
std::optional<XzRect> FreeSpotArea(const XzRect& field);

}  // namespace shared
