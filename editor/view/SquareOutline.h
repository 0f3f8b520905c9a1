// The outline of the area that squares of one half side cover around a set of points
// in the x-z plane: what stops a mover of that half side at collision points, drawn
// as one line around overlapping squares. Metres.
#pragma once

#include <span>
#include <vector>

#include "shared/math/Records.h"

namespace quobix {

struct XzSegment {
    float x1 = 0, z1 = 0, x2 = 0, z2 = 0;
};

// Pieces of the squares' sides that border no other square; points closer than a
// millimetre count as one. Each side of the union comes out once.
std::vector<XzSegment> SquaresOutline(std::span<const shared::D3DVECTOR> centres, float r);

}  // namespace quobix
