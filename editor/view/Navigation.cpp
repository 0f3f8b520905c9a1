#include "editor/view/Navigation.h"

#include <cmath>

#include "editor/view/Drawing.h"
#include "editor/view/Moving.h"

namespace quobix {
namespace {

constexpr Long PreviewMode = 2;
constexpr int MoveXPlus = 0, MoveXMinus = 1, MoveYPlus = 2, MoveYMinus = 3;
constexpr int MoveZPlus = 4, MoveZMinus = 5;

// Whole steps of PreviewPanPixels in rest (pixels); what is left stays for later.
int TakeSteps(float& rest) {
    const float steps = std::trunc(rest / PreviewPanPixels);
    rest -= steps * PreviewPanPixels;
    return static_cast<int>(steps);
}

}  // namespace

void ViewWheel(CadModul& cad, ViewState& view, int notches) {
    if (cad.Sel.MouseIsDown) return;  // a new picture would leave the rubber band behind
    for (; notches > 0; --notches) {
        if (cad.View.ViewMode == PreviewMode)
            MoveButtClick(cad, view, MoveZPlus);
        else
            ZoomIn(cad);
    }
    for (; notches < 0; ++notches) {
        if (cad.View.ViewMode == PreviewMode)
            MoveButtClick(cad, view, MoveZMinus);
        else
            ZoomOut(cad);
    }
}

void ViewPanDown(CadModul& cad, ViewState& view, const Canvas& /*canvas*/, const MouseEvent& e) {
    if (cad.Sel.MouseIsDown) return;
    view.Panning = true;
    view.PanX = e.x;
    view.PanY = e.y;
    view.PanRestX = view.PanRestY = 0;
}

void ViewPanMove(CadModul& cad, ViewState& view, const Canvas& canvas, const MouseEvent& e) {
    if (!view.Panning) return;
    const float dx = (e.x - view.PanX) / canvas.TwipsPerPixelX();
    const float dy = (e.y - view.PanY) / canvas.TwipsPerPixelY();
    view.PanX = e.x;
    view.PanY = e.y;
    if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0)) return;

    if (cad.View.ViewMode == PreviewMode) {
        // The picture follows the pointer: to the right is "x -", down is "y +".
        view.PanRestX += dx;
        view.PanRestY += dy;
        for (int steps = TakeSteps(view.PanRestX); steps != 0; steps += steps > 0 ? -1 : 1)
            MoveButtClick(cad, view, steps > 0 ? MoveXMinus : MoveXPlus);
        for (int steps = TakeSteps(view.PanRestY); steps != 0; steps += steps > 0 ? -1 : 1)
            MoveButtClick(cad, view, steps > 0 ? MoveYPlus : MoveYMinus);
        return;
    }
    const float ppm = cad.Settings.PPM > 0 ? static_cast<float>(cad.Settings.PPM) : 1.0f;
    cad.View.ViewPos.x -= dx / ppm;
    cad.View.ViewPos.y += dy / ppm;
    cad.app.Redraw();
}

void ViewPanUp(ViewState& view) {
    view.Panning = false;
}

void ViewHome(CadModul& cad) {
    cad.View.ViewPos = {0, 0, -5};
    cad.View.ViewRot = {0, 0, 0};
    cad.app.Redraw();
}

}  // namespace quobix
