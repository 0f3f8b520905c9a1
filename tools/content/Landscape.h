// The default playing field as an editable scene: a floor over the whole field,
// walls round it seen from inside, with a window at each bonus place, low brick
// walls, crates, two pillars with lamps, four trees, and the point lights above. Units: metres, y
// up, floor at y = 0. The scene is built into a CadModul the caller owns.
#pragma once

#include <vector>

#include "editor/scene/CadModul.h"
#include "shared/rules/GameRules.h"

namespace content {

using quobix::CadModul;
using quobix::D3DVECTOR;
using quobix::Integer;

// Floor rectangle; it holds the free-spot range x 4 .. 54, z 10 .. 60 with room for a
// player's collision size around it.
constexpr float FloorMinX = 2, FloorMaxX = 56, FloorMinZ = 8, FloorMaxZ = 62;
constexpr Integer FloorCells = 24;                     // polygons along each side of the floor
constexpr float WallHeight = 4, WallThickness = 0.5f;  // thickness of the brick walls

// The two bonus places of the game; the west wall has a window at each.
using shared::BonusPlaces;
constexpr float WindowHalfWidth = 1, WindowBottom = 1, WindowTop = 3;

// Attenuation of the lamps, 1 / (a0 + a2 x distance squared): pools of light a few
// metres wide that fade into the indirect light, never brighter than colour / a0.
constexpr float LampAttenuation0 = 15, LampAttenuation2 = 2.5f;

// One generated object: polygons first .. first + count - 1, around centre.
struct Part {
    enum class Kind { Floor, Wall, Block, Tube };
    Kind kind;
    Integer first;
    Integer count;
    D3DVECTOR centre;
};

// Appends the landscape's polygons (unselected, every one with texture and material
// of the Catalogue) and lights to the scene; returns its parts in table order.
std::vector<Part> BuildLandscape(CadModul& cad, const quobix::Services& svc);

}  // namespace content
