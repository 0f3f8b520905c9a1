#include <cmath>

#include "editor/view/Drawing.h"

namespace quobix {
namespace {

constexpr double ZoomFactor = 1.1;

// step (+1 or -1) is taken when the rounding would give the old scale back, so that
// small scales (below 5 for "+", 5 and below for "-") still change on every key.
void SetZoom(CadModul& cad, double ppm, int step) {
    double rounded = std::round(ppm);
    if (rounded == cad.Settings.PPM) rounded += step;
    if (!(rounded >= 1)) {
        cad.Settings.PPM = 1;
    } else if (rounded > 32767) {
        cad.Settings.PPM = 32767;
    } else {
        cad.Settings.PPM = static_cast<Integer>(rounded);
    }
    cad.app.Redraw();
}

}  // namespace

void SwitchViewMode(CadModul& cad, ViewState& view, ViewKind mode,
                    const std::function<void()>& unloadPreview) {
    if (mode != ViewKind::PolygonModel && mode != ViewKind::EditModel) return;
    if (cad.View.ViewMode == ViewKind::Preview) {
        cad.View.ViewPos = view.SavedViewPos;
        cad.View.ViewRot = view.SavedViewRot;
    }
    cad.View.ViewMode = mode;
    cad.app.UpdateMenus();
    if (unloadPreview) unloadPreview();
    cad.app.Redraw();
}

void ZoomIn(CadModul& cad) {
    SetZoom(cad, cad.Settings.PPM * ZoomFactor, +1);
}

void ZoomOut(CadModul& cad) {
    SetZoom(cad, cad.Settings.PPM / ZoomFactor, -1);
}

}  // namespace quobix
