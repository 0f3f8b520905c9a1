// The position and rotation buttons, their resets, the near-move check box and the
// list of near points that follow a move. Button index i: 0 "x +", 1 "x -",
// 2 "y +", 3 "y -", 4 "z +", 5 "z -". In the plan view the buttons acting on the view move
// it by one grid step ("x", "z") or zoom it ("y +" out, "y -" in), the rotation buttons leave
// it as it is, and with "Snap to grid" the selection and picked points move by GridStep.
#pragma once

#include "editor/scene/CadModul.h"
#include "editor/view/ViewControls.h"

namespace quobix {

void MoveButtClick(CadModul& cad, const Services& svc, ViewControls& view, int i);
void RotateButtClick(CadModul& cad, Listener& app, ViewControls& view, int i);
void PosResetClick(SceneView& sceneView, Listener& app);
void RotResetClick(SceneView& sceneView, Listener& app);
void NearMoveCheckClick(Selection& sel);

// Fills NearPnts from the scene around the selection or the picked points.
void BuildNearPnts(const SceneContent& scene, Selection& sel, const EditorSettings& settings,
                   Ui& ui);
// The same as loops over every vertex for every corner or picked point; the reference
// the fast one is checked against.
void BuildNearPntsPlain(const SceneContent& scene, Selection& sel, const EditorSettings& settings,
                        Ui& ui);
void MoveSelPolys(SceneContent& scene, const Selection& sel, SceneView& view, DocumentState& doc,
                  const D3DVECTOR& delta, bool withNear);
void MoveNearPnts(SceneContent& scene, const Selection& sel, SceneView& view, DocumentState& doc,
                  const D3DVECTOR& delta);

}  // namespace quobix
