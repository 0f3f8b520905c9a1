// "Draw doorway": two points on the outer line of a drawn wall (as the plan view's grid
// gives them, read at height 0) cut an opening from the floor up to the door height out
// of that wall. The wall is found from its polygons: standing faces on the line through
// the points turn their front away from the wall (the outer face), and the nearest
// parallel faces behind it that turn their front the other way (the inner face) give the
// thickness. Every polygon of the wall's slab that reaches into the opening is split
// along its edges (the two sides and the door height) and the part inside dropped; the
// two jambs and the lintel's underside close the wall again. A door as high as the wall
// or higher cuts it through. Metres, y up.
#pragma once

#include "editor/scene/CadModul.h"

namespace quobix {

inline constexpr const char* DoorwayPointsMessage =
    "Please click two different points on the outer line of a wall.";
inline constexpr const char* DoorwayNotOnWallMessage =
    "The two points do not lie on one wall. Please click two points on the outer line of a "
    "drawn wall, away from its corners.";

// Cuts the opening between a and b of doorHeight; false (a message shown, nothing
// changed) when the points do not lie on one wall or the pieces would not fit.
bool CutDoorway(CadModul& cad, const Services& svc, const D3DVECTOR& a, const D3DVECTOR& b,
                float doorHeight);

}  // namespace quobix
