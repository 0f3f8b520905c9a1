// The scene as the game's level rules see it: its polygons as plain corners, the
// collision points generated from its walls, and the field its x-z bounds span.
// Metres; reads the scene content only.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "editor/scene/CadModul.h"
#include "shared/rules/WallPoints.h"

namespace quobix {

// Corners c0 .. c3 of every polygon in table order (vertices 0, 1, 2 and 4).
std::vector<shared::PolyCorners> SceneCorners(const SceneContent& scene);

// The points generated from the scene's walls, at most the room the game's table
// leaves beside `existing` other points.
shared::WallPoints SceneWallPoints(const SceneContent& scene, std::size_t existing = 0);

// The corners (smallest x, 0, smallest z) and (largest x, 0, largest z) of every
// vertex; both at the origin for an empty scene.
std::array<D3DVECTOR, 2> SceneFieldCorners(const SceneContent& scene);

}  // namespace quobix
