// The position and rotation buttons, their resets, the near-move check box and the
// list of near points that follow a move. Button index i: 0 "x +", 1 "x -",
// 2 "y +", 3 "y -", 4 "z +", 5 "z -".
#pragma once

#include "editor/scene/CadModul.h"
#include "editor/view/ViewState.h"

namespace quobix {

void MoveButtClick(CadModul& cad, ViewState& view, int i);
void RotateButtClick(CadModul& cad, ViewState& view, int i);
void PosResetClick(CadModul& cad);
void RotResetClick(CadModul& cad);
void NearMoveCheckClick(CadModul& cad);

void BuildNearPnts(CadModul& cad);
// The same as loops over every vertex for every corner or picked point; the reference
// the fast one is checked against.
void BuildNearPntsPlain(CadModul& cad);
void MoveSelPolys(CadModul& cad, const D3DVECTOR& delta, bool withNear);
void MoveNearPnts(CadModul& cad, const D3DVECTOR& delta);

}  // namespace quobix
