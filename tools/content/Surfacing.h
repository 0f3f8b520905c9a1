// Texture, material and texture coordinates for a run of polygons just generated:
// box mapping in world metres (the bitmap repeats every tileU x tileV metres), the
// whole bitmap on every polygon, or wrapped around an upright axis. Only TexIndex,
// MatIndex and tu, tv are written.
#pragma once

#include "editor/scene/CadModul.h"

namespace content {

using quobix::CadModul;
using quobix::Integer;

struct Surface {
    Integer tex = -1;
    Integer mat = -1;
};

// Polygons first .. PolyCnt-1: each projected along the main axis of its normal.
void LayBoxMapped(quobix::SceneContent& scene, Integer first, Surface surface, float tileU,
                  float tileV);

// Polygons first .. PolyCnt-1: each gets the whole bitmap, upright as generated.
void LayWhole(quobix::SceneContent& scene, Integer first, Surface surface);

// Polygons first .. PolyCnt-1 of a tube around the upright axis through (cx, cz): the
// bitmap goes `repeats` times around and repeats every tileV metres upwards.
void LayAround(quobix::SceneContent& scene, Integer first, Surface surface, float cx, float cz,
               int repeats, float tileV);

}  // namespace content
