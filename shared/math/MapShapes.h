// The plain shapes of a game map, in metres: an axis-parallel rectangle of the x-z
// plane (the playing field, the range of free spots) and the three starts.
#pragma once

#include "shared/math/Records.h"

namespace shared {

// An axis-parallel rectangle of the x-z plane, bounds included.
struct XzRect {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool Empty() const { return !(minX <= maxX && minZ <= maxZ); }
    friend bool operator==(const XzRect&, const XzRect&) = default;
};

// Where the player, the weapon (the MG) and the bot start.
struct Starts {
    D3DVECTOR player;
    D3DVECTOR weapon;
    D3DVECTOR bot;
    friend bool operator==(const Starts&, const Starts&) = default;
};

}  // namespace shared
