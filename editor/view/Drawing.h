// The perspective and plan projections and the two wire-frame drawers (polygon model and
// edit model); in the plan view they draw over the grid and show the scale (PlanGrid).
// Drawing fills ScreenPnts, which picking relies on, and the counters. World points are
// metres, screen points twips of the view.
#pragma once

#include <functional>
#include <optional>

#include "editor/scene/CadModul.h"
#include "editor/view/Canvas.h"
#include "editor/view/ViewControls.h"

namespace quobix {

struct ScreenPoint {
    float x = 0, y = 0;  // twips
};

// sx, sy, cx, cy of one picture. In the plan view (plan) sx and sy are twips per metre and
// planX, planZ the world point at (cx, cy).
struct Projection {
    double sx = 0, sy = 0;
    double cx = 0, cy = 0;
    bool plan = false;
    double planX = 0, planZ = 0;
};

Projection MakeProjection(const SceneView& view, const EditorSettings& settings,
                          const Canvas& canvas);
// The plan view: x to the right, z up the screen, y ignored; never behind the eye.
// The perspective view: nullopt when the point lies behind the eye (V.z <= -ViewDist) or when its
// screen position does not fit a Single (overflow, non-finite input); such a step is skipped. Turns
// the point with the view's rotation cache.
std::optional<ScreenPoint> ProjectPoint(SceneView& view, const Projection& proj,
                                        const D3DVECTOR& point);

// The plan view's world point (height 0) under the screen point x, y (twips); proj must be a
// plan projection.
D3DVECTOR PlanPointAt(const Projection& proj, double x, double y);

// Both drawers draw with the copy pen and leave the pen state as they found it. They read
// the scene and the selection, write ScreenPnts and the scene centre of the view, and the
// counters and rubber-band corner of the window's controls.
void DrawPolygonModel(const SceneContent& scene, const Selection& sel, SceneView& view,
                      const EditorSettings& settings, Ui& ui, Canvas& canvas,
                      ViewControls& controls);
void DrawEditModel(const SceneContent& scene, const Selection& sel, SceneView& view,
                   const EditorSettings& settings, Ui& ui, Canvas& canvas, ViewControls& controls);

// "Polygon model" (mode 0) and "Edit model" (mode 1); leaving the preview puts
// the saved view back. unloadPreview is called on every switch.
void SwitchViewMode(SceneView& sceneView, Listener& app, ViewControls& view, ViewKind mode,
                    const std::function<void()>& unloadPreview);

// Keypad "+" / "-": PPM times or divided by 1.1, rounded, at least one step, kept in
// 1 ... 32767; Redraw.
void ZoomIn(EditorSettings& settings, Listener& app);
void ZoomOut(EditorSettings& settings, Listener& app);

}  // namespace quobix
