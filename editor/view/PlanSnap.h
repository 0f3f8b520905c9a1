// Where a click of a click action lands in the plan view when no corner is in reach: the
// first collected point when the click is within reach of it (so a chain can be closed),
// else a position at height 0, the nearest grid point of GridStep with "Snap to grid",
// the exact point under the click without it. Ties: a click exactly half-way between two
// grid lines rounds away from zero (x 0.5 with step 1 gives 1, -0.5 gives -1); equally near
// corners go to the lower polygon index (PickPoint's rule). Positions in twips of the view.
#pragma once

#include "editor/scene/CadModul.h"
#include "editor/view/Canvas.h"

namespace quobix {

// The grid point of step nearest to p at height 0; p itself (at height 0) for a step
// that is not positive.
D3DVECTOR NearestGridPoint(const D3DVECTOR& p, float step);

// The position the click at x, y gives in the plan view (view.PlanView must be on),
// reading the collected points of sel.
D3DVECTOR PlanClickPosition(const SceneContent& scene, const Selection& sel, SceneView& view,
                            const EditorSettings& settings, const Canvas& canvas, Long x, Long y);

// Appends a position entry (PolyNr PickedPosition) to the collected points; false when
// the table is full.
bool AppendPosition(Selection& sel, const D3DVECTOR& position);

}  // namespace quobix
