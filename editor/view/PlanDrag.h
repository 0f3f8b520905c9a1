// Dragging the selection with the left button in the plan view: a press on a selected
// polygon in "Edit polygons" (no click action, no Ctrl) moves the selection live in x-z
// by the pointer's travel since the press, in whole grid steps with "Snap to grid" (else
// exactly), through MoveSelPolys, so the whole drag is one move note for the undo
// history. A press elsewhere stays the rubber band. Twips, metres.
#pragma once

#include "editor/scene/CadModul.h"
#include "editor/view/Canvas.h"
#include "editor/view/ViewControls.h"

namespace quobix {

// At the press (view.DownX/DownY set): true when the press starts a drag.
bool PlanDragDown(CadModul& cad, ViewControls& view, const Canvas& canvas, Long x, Long y);
// The pointer at x, y (twips): the selection follows; Redraw when it moved.
void PlanDragMove(CadModul& cad, const Services& svc, ViewControls& view, const Canvas& canvas,
                  float x, float y);
// Ends a drag; true when it moved the selection (the release then selects nothing).
bool PlanDragUp(CadModul& cad, const Services& svc, ViewControls& view);

}  // namespace quobix
