// Collision points generated from a scene's walls, so that walls stop the player and
// shots without clicking. A wall is judged by its columns: the standing polygons over one
// foot line together, so that a wall made of rows, or with a window, counts as a whole.
// Input is plain corners; metres, y up.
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

inline constexpr double WallPointSpacing = 0.7;     // at most this far apart along a foot
inline constexpr double WallPointMinGap = 0.35;     // nearer to an earlier point: dropped
inline constexpr float WallFootBelow = 0.5f;        // a wall starts below this height
inline constexpr float WallTopAbove = 1.0f;         // and reaches above this one
inline constexpr float WallMaxTiltDegrees = 10;     // its plane this near to vertical
inline constexpr double WallLineTolerance = 0.01;   // feet this near to a line lie on it
inline constexpr double WallLineAngle = 0.002;      // and this parallel to it (the sine)
inline constexpr float WallJoinTolerance = 0.001f;  // heights and ends this near touch

// The plane through the corners (Newell's normal) lies within 10 degrees of vertical.
bool IsStanding(const PolyCorners& corners);

// A standing polygon that reaches from below 0.5 m to above 1 m on its own.
bool IsWall(const PolyCorners& corners);

struct WallPoints {
    std::vector<D3DVECTOR> points;  // y 0, wall by wall, each along its foot line
    std::size_t wanted = 0;         // how many there would be without the cap
    bool cut = false;               // the cap left some out
};

// A standing polygon's foot is the segment between its two corners farthest apart in
// x-z. Standing polygons whose feet lie on one line are one wall (in the order of its
// first polygon); at each place along the line the height ranges of the polygons there
// are joined where they touch or overlap, and the wall stands there when one joined
// range reaches from below WallFootBelow to above WallTopAbove; so a gap (a window, a
// door) is open unless what is left there still does (a sill above 1 m closes it). Each
// stretch where the wall stands gets points, both ends included, evenly at most WallPointSpacing
// apart; a point nearer than WallPointMinGap to an earlier one is dropped; at most `cap` points.
WallPoints GenerateWallPoints(std::span<const PolyCorners> polys, std::size_t cap);

}  // namespace shared
