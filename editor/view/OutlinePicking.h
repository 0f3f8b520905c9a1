// The polygon under a click when no projected centre is near it: the front-most polygon
// whose outline, as the view projects it, holds the click. The click's ray from the eye
// is met with each of the polygon's two triangles in front of the eye, so a corner behind
// the eye counts only with the part of the polygon that is in view. In the plan view the ray
// comes straight down, so the top-most polygon under the click is taken. Twips, metres.
#pragma once

#include <optional>

#include "editor/scene/CadModul.h"
#include "editor/view/Canvas.h"
#include "editor/view/Drawing.h"

namespace quobix {

// Depth of the ray's hit before which nothing is taken (metres from the eye).
inline constexpr double OutlineNearDepth = 1e-3;

// -1 when no polygon's outline holds the click.
Integer PickPolyUnder(const SceneContent& scene, const SceneView& view, const Projection& proj,
                      Long x, Long y);

// The centre rule of PickPoly first; when it finds nothing, PickPolyUnder.
Integer PickPolyAt(const SceneContent& scene, const SceneView& view, const EditorSettings& settings,
                   const Canvas& canvas, Long x, Long y);

}  // namespace quobix
