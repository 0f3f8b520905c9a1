// Collision points generated from a scene's walls, so that walls stop the player and
// shots without clicking: every standing polygon that reaches from the floor to above
// knee height gets points along its foot. Input is plain corners; metres, y up.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "shared/math/Records.h"
#include "shared/rules/GameRules.h"

namespace shared {

// The four corners of one polygon, c0 .. c3.
using PolyCorners = std::array<D3DVECTOR, 4>;

inline constexpr double WallPointSpacing = 0.7;  // at most this far apart along a foot
inline constexpr double WallPointMinGap = 0.35;  // nearer to an earlier point: dropped
inline constexpr float WallFootBelow = 0.5f;     // a wall starts below this height
inline constexpr float WallTopAbove = 1.0f;      // and reaches above this one
inline constexpr float WallMaxTiltDegrees = 10;  // its plane this near to vertical

// The plane through the corners (Newell's normal) lies within 10 degrees of vertical.
bool IsStanding(const PolyCorners& corners);

// A standing polygon reaching from below 0.5 m to above 1 m.
bool IsWall(const PolyCorners& corners);

struct WallPoints {
    std::vector<D3DVECTOR> points;  // y 0, in polygon order along each foot
    std::size_t wanted = 0;         // how many there would be without the cap
    bool cut = false;               // the cap left some out
};

// Points along each wall's foot, the segment between its two corners farthest apart
// in x-z, both ends included, evenly at most WallPointSpacing apart; a point nearer
// than WallPointMinGap to an earlier one is dropped; at most `cap` points.
WallPoints GenerateWallPoints(std::span<const PolyCorners> polys, std::size_t cap);

}  // namespace shared
