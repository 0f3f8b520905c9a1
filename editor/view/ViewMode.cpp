#include <cmath>

#include "editor/view/Drawing.h"

namespace quobix {
namespace {

constexpr double ZoomFactor = 1.1;

// step (+1 or -1) is taken when the rounding would give the old scale back, so that
// small scales (below 5 for "+", 5 and below for "-") still change on every key.
void SetZoom(EditorSettings& settings, Listener& app, double ppm, int step) {
    double rounded = std::round(ppm);
    if (rounded == settings.PPM) rounded += step;
    if (!(rounded >= 1)) {
        settings.PPM = 1;
    } else if (rounded > 32767) {
        settings.PPM = 32767;
    } else {
        settings.PPM = static_cast<Integer>(rounded);
    }
    app.Redraw();
}

}  // namespace

void SwitchViewMode(SceneView& sceneView, Listener& app, ViewControls& view, ViewKind mode,
                    const std::function<void()>& unloadPreview) {
    if (mode != ViewKind::PolygonModel && mode != ViewKind::EditModel) return;
    if (sceneView.ViewMode == ViewKind::Preview) {
        sceneView.ViewPos = view.SavedViewPos;
        sceneView.ViewRot = view.SavedViewRot;
    }
    sceneView.ViewMode = mode;
    app.UpdateMenus();
    if (unloadPreview) unloadPreview();
    app.Redraw();
}

void ZoomIn(EditorSettings& settings, Listener& app) {
    SetZoom(settings, app, settings.PPM * ZoomFactor, +1);
}

void ZoomOut(EditorSettings& settings, Listener& app) {
    SetZoom(settings, app, settings.PPM / ZoomFactor, -1);
}

}  // namespace quobix
