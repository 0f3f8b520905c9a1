/*
 * Turns wheel notches, middle-button drags and framing requests into changes of the view. Which
 * values change depends on the mode: the preview goes through MoveButtClick, the plan view changes
 * PlanX, PlanZ and PlanPPM, and the wire-frame models use ZoomIn, ZoomOut and ViewPos. A drag runs
 * from ViewPanDown through ViewPanMove to ViewPanUp, with the last pointer place and the unused
 * pixels kept in ViewControls. FrameScene and FramePlan work out a view from the corners of the
 * scene instead of from the present one.
 */
#include "editor/view/Navigation.h"

#include <algorithm>
#include <cmath>

#include "editor/scene/Geometry.h"
#include "editor/view/Drawing.h"
#include "editor/view/Moving.h"
#include "shared/math/Rotation.h"

namespace quobix {
namespace {

// These must agree with AxisVector in Moving.cpp: i / 2 is the axis, even is plus.
constexpr int MoveXPlus = 0, MoveXMinus = 1, MoveYPlus = 2, MoveYMinus = 3;
constexpr int MoveZPlus = 4, MoveZMinus = 5;

// Whole steps of PreviewPanPixels in rest (pixels); what is left stays for later.
int TakeSteps(float& rest) {
    // trunc rounds towards zero, so both directions behave alike: 47 gives 2 steps and leaves 7,
    // -47 gives -2 and leaves -7.
    const float steps = std::trunc(rest / PreviewPanPixels);
    rest -= steps * PreviewPanPixels;
    return static_cast<int>(steps);
}

}  // namespace

double ClampPlanPPM(double ppm) {
    // Tested first because std::clamp would hand a NaN straight back.
    if (!std::isfinite(ppm)) return MaxPlanPPM;
    return std::clamp(ppm, MinPlanPPM, MaxPlanPPM);
}

bool PlanShown(const SceneView& view) {
    return view.PlanView && view.ViewMode != ViewKind::Preview;
}

void PlanZoomAt(SceneView& view, const Canvas& canvas, double factor, float x, float y) {
    // Taken before PlanPPM changes, as the point under the pointer has to be found at the old
    // zoom.
    const Projection before = MakeProjection(view, EditorSettings{}, canvas);
    const double ppm = ClampPlanPPM(view.PlanPPM * factor);
    // At the zoom limit nothing may shift, so the centre stays too.
    if (ppm == view.PlanPPM) return;
    view.PlanPPM = ppm;
    const double sx = ppm * canvas.TwipsPerPixelX(), sy = ppm * canvas.TwipsPerPixelY();
    // The point under the pointer in double (PlanPointAt gives its Single copy).
    const double ux = before.planX + (x - before.cx) / before.sx;
    const double uz = before.planZ - (y - before.cy) / before.sy;
    // Solves the projection for the centre that puts the same point under the pointer. Zooming
    // from 1500 to 1875 twips per metre with the pointer 1500 twips right of the centre: the point
    // is 1 m from the old centre, must be 0.8 m from the new one, so PlanX grows by 0.2.
    view.PlanX = ux - (x - before.cx) / sx;
    view.PlanZ = uz + (y - before.cy) / sy;
}

void PlanZoomCentre(SceneView& view, Listener& app, double factor) {
    // The view's centre shows (PlanX, PlanZ) at any zoom.
    view.PlanPPM = ClampPlanPPM(view.PlanPPM * factor);
    app.Redraw();
}

void ViewWheelAt(CadModul& cad, const Services& svc, ViewControls& view, const Canvas& canvas,
                 const MouseEvent& at, int notches) {
    if (!PlanShown(cad.View)) {
        ViewWheel(cad, svc, view, notches);
        return;
    }
    if (cad.Click.MouseIsDown || notches == 0) return;
    // All notches go into one factor and one redraw: 2 notches give 1.5625, -1 gives 0.8.
    PlanZoomAt(cad.View, canvas, std::pow(PlanZoomStep, notches), at.x, at.y);
    svc.app.Redraw();
}

// In the preview each notch is a full button click, so it acts on whatever MoveTarget is set, not
// only on the view.
void ViewWheel(CadModul& cad, const Services& svc, ViewControls& view, int notches) {
    if (cad.Click.MouseIsDown) return;  // a new picture would leave the rubber band behind
    for (; notches > 0; --notches) {
        if (cad.View.ViewMode == ViewKind::Preview)
            MoveButtClick(cad, svc, view, MoveZPlus);
        else
            ZoomIn(cad.Settings, svc.app);
    }
    for (; notches < 0; ++notches) {
        if (cad.View.ViewMode == ViewKind::Preview)
            MoveButtClick(cad, svc, view, MoveZMinus);
        else
            ZoomOut(cad.Settings, svc.app);
    }
}

void ViewPanDown(const ClickState& click, ViewControls& view, const Canvas& /*canvas*/,
                 const MouseEvent& e) {
    if (click.MouseIsDown) return;
    view.Panning = true;
    view.PanX = e.x;
    view.PanY = e.y;
    // Pixels left over from an earlier drag must not count towards the first step of this one.
    view.PanRestX = view.PanRestY = 0;
}

void ViewPanMove(CadModul& cad, const Services& svc, ViewControls& view, const Canvas& canvas,
                 const MouseEvent& e) {
    if (!view.Panning) return;
    const float dx = (e.x - view.PanX) / canvas.TwipsPerPixelX();
    const float dy = (e.y - view.PanY) / canvas.TwipsPerPixelY();
    // Each event is measured from the one before, so the place is stored even when the move is
    // then ignored.
    view.PanX = e.x;
    view.PanY = e.y;
    if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0)) return;

    if (cad.View.ViewMode == ViewKind::Preview) {
        // The picture follows the pointer: to the right is "x -", down is "y +".
        view.PanRestX += dx;
        view.PanRestY += dy;
        // Counts towards zero from either side: 45 pixels to the right make two "x -" clicks and
        // leave 5 for the next event.
        for (int steps = TakeSteps(view.PanRestX); steps != 0; steps += steps > 0 ? -1 : 1)
            MoveButtClick(cad, svc, view, steps > 0 ? MoveXMinus : MoveXPlus);
        for (int steps = TakeSteps(view.PanRestY); steps != 0; steps += steps > 0 ? -1 : 1)
            MoveButtClick(cad, svc, view, steps > 0 ? MoveYPlus : MoveYMinus);
        return;
    }
    if (PlanShown(cad.View)) {
        // The world point under the pointer stays under it.
        cad.View.PlanX -= dx / cad.View.PlanPPM;
        // z grows up the screen while twips grow downwards, hence the plus: 50 pixels down at 100
        // pixels per metre add 0.5 to PlanZ.
        cad.View.PlanZ += dy / cad.View.PlanPPM;
        svc.app.Redraw();
        return;
    }
    // A PPM of zero or less would divide by zero or reverse the drag.
    const float ppm = cad.Settings.PPM > 0 ? static_cast<float>(cad.Settings.PPM) : 1.0f;
    cad.View.ViewPos.x -= dx / ppm;
    cad.View.ViewPos.y += dy / ppm;
    svc.app.Redraw();
}

void ViewPanUp(ViewControls& view) {
    view.Panning = false;
}

void FrameScene(const SceneContent& scene, Selection& sel, SceneView& view,
                const EditorSettings& settings, Listener& app, const Canvas& canvas) {
    if (PlanShown(view)) {
        FramePlan(scene, view, app, canvas);
        return;
    }
    SceneView& v = view;
    if (scene.PolyCnt <= 0) {
        v.ViewPos = {0, 0, -5};
        v.ViewRot = {0, 0, 0};
        app.Redraw();
        return;
    }
    CalcCentre(scene, sel, v, BoundsOf::All, BoundsPoint::Middle);
    const D3DVECTOR c = v.SceneCentre;
    v.ViewRot = {FrameLookDown, 0, 0};
    const D3DMATRIX m = shared::RotationMatrix(v.ViewRot);
    const Projection proj = MakeProjection(v, settings, canvas);
    // Corners stay within this share of half the view from its centre.
    constexpr double Margin = 0.9;
    constexpr double MinDepth = 0.1;  // metres before the eye
    const double spanX = std::max(proj.cx * Margin, 1.0), spanY = std::max(proj.cy * Margin, 1.0);
    const double dist = v.ViewDist;
    // Starts below what any ordinary corner needs, so the first one sets it.
    double back = -1e30;  // how far ViewPos sits before the centre along the view's z
    for (int i = 0; i < scene.PolyCnt; ++i) {
        for (const D3DVERTEX& p : scene.Polys[i].Vertex) {
            // Corners are taken relative to the centre and turned as the view will show them,
            // since the rotation goes about SceneCentre.
            const D3DVECTOR q = shared::TransformVector({p.x - c.x, p.y - c.y, p.z - c.z}, m);
            // Depth before the eye q.z + back + dist must reach what the corner needs.
            const double need = std::max(
                {std::fabs(q.x) * proj.sx / spanX, std::fabs(q.y) * proj.sy / spanY, MinDepth});
            // The most demanding corner decides. With a needed depth of 1, dist = 5 and q.z = -2,
            // back must be at least -2; a negative value puts ViewPos.z beyond the centre.
            back = std::max(back, need - dist - q.z);
        }
    }
    if (!std::isfinite(back)) back = 0;
    v.ViewPos = {c.x, c.y, static_cast<float>(c.z - back)};
    app.Redraw();
}

void FramePlan(const SceneContent& scene, SceneView& view, Listener& app, const Canvas& canvas) {
    double minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool any = false;
    for (int i = 0; i < scene.PolyCnt; ++i) {
        for (const D3DVERTEX& p : scene.Polys[i].Vertex) {
            if (!std::isfinite(p.x) || !std::isfinite(p.z)) continue;
            // The first finite corner replaces the zeros, which would otherwise pull the origin
            // into the bounds.
            minX = any ? std::min<double>(minX, p.x) : p.x;
            maxX = any ? std::max<double>(maxX, p.x) : p.x;
            minZ = any ? std::min<double>(minZ, p.z) : p.z;
            maxZ = any ? std::max<double>(maxZ, p.z) : p.z;
            any = true;
        }
    }
    if (!any) {
        minX = minZ = -EmptyPlanSide / 2;
        maxX = maxZ = EmptyPlanSide / 2;
    }
    view.PlanX = (minX + maxX) / 2;
    view.PlanZ = (minZ + maxZ) / 2;
    // Half the view in pixels, less the margin, over half the span in metres.
    const double halfW = canvas.WidthTwips() / canvas.TwipsPerPixelX() / 2 * PlanFrameMargin;
    const double halfH = canvas.HeightTwips() / canvas.TwipsPerPixelY() / 2 * PlanFrameMargin;
    double ppm = MaxPlanPPM;
    // A span of zero is skipped to avoid dividing by it; the smaller scale wins. A scene of 20 by
    // 10 m in a view of 800 by 600 pixels allows 360 / 10 = 36 and 270 / 5 = 54, so PlanPPM
    // becomes 36.
    if (maxX > minX) ppm = std::min(ppm, halfW / ((maxX - minX) / 2));
    if (maxZ > minZ) ppm = std::min(ppm, halfH / ((maxZ - minZ) / 2));
    view.PlanPPM = ClampPlanPPM(ppm);
    app.Redraw();
}

}  // namespace quobix
