#include "editor/view/Navigation.h"

#include <algorithm>
#include <cmath>

#include "editor/scene/Geometry.h"
#include "editor/view/Drawing.h"
#include "editor/view/Moving.h"
#include "shared/math/Rotation.h"

namespace quobix {
namespace {

constexpr Long PreviewViewMode = 2;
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
        if (cad.View.ViewMode == PreviewViewMode)
            MoveButtClick(cad, view, MoveZPlus);
        else
            ZoomIn(cad);
    }
    for (; notches < 0; ++notches) {
        if (cad.View.ViewMode == PreviewViewMode)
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

    if (cad.View.ViewMode == PreviewViewMode) {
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

void FrameScene(CadModul& cad, const Canvas& canvas) {
    SceneView& v = cad.View;
    if (cad.Scene.PolyCnt <= 0) {
        v.ViewPos = {0, 0, -5};
        v.ViewRot = {0, 0, 0};
        cad.app.Redraw();
        return;
    }
    CalcCentre(cad.Scene, cad.Sel, v, 0, 0);
    const D3DVECTOR c = v.SceneCentre;
    v.ViewRot = {FrameLookDown, 0, 0};
    const D3DMATRIX m = shared::RotationMatrix(v.ViewRot);
    const Projection proj = MakeProjection(v, cad.Settings, canvas);
    // Corners stay within this share of half the view from its centre.
    constexpr double Margin = 0.9;
    constexpr double MinDepth = 0.1;  // metres before the eye
    const double spanX = std::max(proj.cx * Margin, 1.0), spanY = std::max(proj.cy * Margin, 1.0);
    const double dist = v.ViewDist;
    double back = -1e30;  // how far ViewPos sits before the centre along the view's z
    for (int i = 0; i < cad.Scene.PolyCnt; ++i) {
        for (const D3DVERTEX& p : cad.Scene.Polys[i].Vertex) {
            const D3DVECTOR q = shared::TransformVector({p.x - c.x, p.y - c.y, p.z - c.z}, m);
            // Depth before the eye q.z + back + dist must reach what the corner needs.
            const double need = std::max(
                {std::fabs(q.x) * proj.sx / spanX, std::fabs(q.y) * proj.sy / spanY, MinDepth});
            back = std::max(back, need - dist - q.z);
        }
    }
    if (!std::isfinite(back)) back = 0;
    v.ViewPos = {c.x, c.y, static_cast<float>(c.z - back)};
    cad.app.Redraw();
}

}  // namespace quobix
