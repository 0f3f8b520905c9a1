// Where the author's eye is in the world and which way it looks, from the view's
// position, rotation and scene centre (the inverse of the projection's first two
// steps), and the heading of that look in the game's sense: the look along (0, 0, 1)
// turned about y by the heading, so 0 faces +z and a positive heading turns to -x.
#pragma once

#include "editor/scene/CadModul.h"

namespace quobix {

struct ViewEye {
    D3DVECTOR position;   // metres, world
    D3DVECTOR direction;  // unit, world
    float heading = 0;    // radians, 0 ... 2 pi
};

// The scene centre is the view's own (computed by the drawers); invalid means the origin.
// In the plan view the eye stands at the player's eye height over the view's centre
// (PlanX, PlanZ), looking up the screen (+z, heading 0).
ViewEye EyeOfView(const SceneView& view);

}  // namespace quobix
