// Entering the preview, the third view mode: the message about polygons it will not
// draw, the editor view kept for later, the camera's start place, the interaction
// reset, then loading and the first frame. Leaving is SwitchViewMode (view/Drawing.h)
// with Rv3d::UnloadPreview. World in metres, angles in radians.
#pragma once

#include "editor/preview/Rv3d.h"
#include "editor/scene/CadModul.h"
#include "editor/view/Canvas.h"
#include "editor/view/ViewControls.h"

namespace quobix {

inline constexpr const char* IncompletePolygonsMessage =
    "Not every polygon has a valid texture and material assigned. These polygons won't be "
    "rendered.";

inline constexpr D3DVECTOR PreviewStartPos{0, 5, -5};

// "Preview (via DirectX 7)". Chosen again while the preview shows, it reloads the
// lists and the vertices but keeps the editor view saved on the first entry.
void EnterPreview(const SceneContent& scene, Selection& sel, ClickState& click,
                  SceneView& sceneView, const Services& svc, ViewControls& view, Canvas& canvas,
                  Rv3d& rv3d);

}  // namespace quobix
