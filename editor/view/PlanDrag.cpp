/*
 * Moves the selected polygons with the pointer in the plan view, in three calls: press, any number
 * of moves, release. ViewControls carries the drag between them: whether it runs, the travel
 * already applied and the note count at its start. Each move works out the total travel since the
 * press and applies only the difference to what was applied before.
 */
#include "editor/view/PlanDrag.h"

#include <cmath>

#include "editor/view/Drawing.h"
#include "editor/view/Moving.h"
#include "editor/view/Navigation.h"
#include "editor/view/OutlinePicking.h"

namespace quobix {
namespace {

// A travel in metres as whole grid steps.
double InSteps(double travel, double step) {
    // A travel of 1.3 with step 0.5 is 2.6 steps, rounded to 3, so 1.5.
    return step > 0 ? std::round(travel / step) * step : travel;
}

}  // namespace

bool PlanDragDown(CadModul& cad, ViewControls& view, const Canvas& canvas, Long x, Long y) {
    // Cleared before the tests, so a refused press cannot continue an earlier drag.
    view.Dragging = false;
    if (!PlanShown(cad.View) || cad.Click.ClickMode != ClickKind::SelectPolygons ||
        view.ModeIndex != 0 || cad.Click.CtrlDown || cad.Sel.SelPolyCnt <= 0)
        return false;
    const Integer hit = PickPolyAt(cad.Scene, cad.View, cad.Settings, canvas, x, y);
    if (hit < 0 || cad.Sel.Selected[hit] != 1) return false;
    view.Dragging = true;
    view.DragMoved = {0, 0, 0};
    view.DragNotes = cad.Scene.MoveNotes;
    return true;
}

void PlanDragMove(CadModul& cad, const Services& svc, ViewControls& view, const Canvas& canvas,
                  float x, float y) {
    if (!view.Dragging) return;
    if (!cad.Click.MouseIsDown || !PlanShown(cad.View)) {  // Esc or a switch ended the press
        view.Dragging = false;
        return;
    }
    const Projection proj = MakeProjection(cad.View, cad.Settings, canvas);
    double dx = (x - view.DownX) / proj.sx;
    // Negated because y grows downwards on the view while z grows upwards.
    double dz = -(y - view.DownY) / proj.sy;
    // A zero scale would give infinity or NaN here, which must not reach the polygon coordinates.
    if (!std::isfinite(dx) || !std::isfinite(dz)) return;
    if (cad.View.SnapToGrid) {
        dx = InSteps(dx, cad.Settings.GridStep);
        dz = InSteps(dz, cad.Settings.GridStep);
    }
    const D3DVECTOR target{static_cast<float>(dx), 0, static_cast<float>(dz)};
    // Taken from the total, so rounding does not add up: a target of 1.5 after 1.0 moves by 0.5.
    const D3DVECTOR delta{target.x - view.DragMoved.x, 0, target.z - view.DragMoved.z};
    if (delta.x == 0 && delta.z == 0) return;
    if (view.NearMoveChecked && cad.Sel.NearPntsCnt == 0)
        BuildNearPnts(cad.Scene, cad.Sel, cad.Settings, svc.ui);
    cad.Sel.SelCentre.x += delta.x;
    cad.Sel.SelCentre.z += delta.z;
    MoveSelPolys(cad.Scene, cad.Sel, cad.View, cad.Doc, delta, view.NearMoveChecked);
    view.DragMoved = target;
    // The steps of one drag are one move by all of it.
    cad.Scene.MoveNotes = view.DragNotes + 1;
    cad.Scene.MovedBy = target;
    svc.app.Redraw();
}

bool PlanDragUp(CadModul& cad, const Services& svc, ViewControls& view) {
    if (!view.Dragging) return false;
    view.Dragging = false;
    // A drag brought back to its starting point counts as not moved.
    const bool moved = view.DragMoved.x != 0 || view.DragMoved.z != 0;
    if (moved) {
        cad.Click.MouseIsDown = false;
        svc.app.UpdateMenus();
        svc.app.Redraw();
    }
    return moved;
}

}  // namespace quobix
