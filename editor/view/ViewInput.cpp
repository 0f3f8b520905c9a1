/*
 * Turns mouse and key events of the view into changes of the selection, the picked corners, the
 * click mode and the zoom. A press stores its point, goes to the plan drag first and otherwise
 * picks a corner at once in the point and action modes, while polygons are selected only on
 * release. In between, moves draw the rubber band from the stored down point to the last corner.
 * Press, move and release therefore depend on each other through MouseIsDown, the Down and Last
 * points and the canvas's invert pen.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/view/ClickActions.h"
#include "editor/view/Drawing.h"
#include "editor/view/Navigation.h"
#include "editor/view/OutlinePicking.h"
#include "editor/view/Picking.h"
#include "editor/view/PlanDrag.h"
#include "editor/view/PlanSnap.h"

namespace quobix {
namespace {

// A mouse position rounded to whole twips.
Long ToTwips(float v) {
    // A NaN would pass through std::clamp unchanged, and casting it to an integer is undefined, so
    // it has to be caught here.
    if (!std::isfinite(v)) return 0;
    // Halves round away from zero: 12.5 gives 13 and -12.5 gives -13.
    const double r = std::round(static_cast<double>(v));
    constexpr double lo = std::numeric_limits<Long>::min();
    constexpr double hi = std::numeric_limits<Long>::max();
    return static_cast<Long>(std::clamp(r, lo, hi));
}

// Appends a picked corner; a full table takes no more.
bool AppendPick(Selection& sel, const PntRef& ref) {
    if (sel.PickPntsCnt < 0) sel.PickPntsCnt = 0;
    // Tested before the write, so the highest index used is MaxPickPnts - 1; false tells
    // PickForAction not to run the action.
    if (sel.PickPntsCnt >= MaxPickPnts) return false;
    sel.PickPnts[sel.PickPntsCnt] = ref;
    ++sel.PickPntsCnt;
    return true;
}

// A hit replaces the picked corners, or joins them while Ctrl is down. A miss clears them and
// gives the buttons back to the view, but with Ctrl it leaves both as they are, so a slip does not
// lose a collection.
void PickForEditing(CadModul& cad, const ViewControls& view, Long x, Long y) {
    const PntRef ref =
        PickPoint(cad.Scene, cad.Sel, cad.View, cad.Settings, x, y, PickFromUnselected);
    if (ref.PolyNr != -1) {
        if (cad.Click.CtrlDown) {
            AppendPick(cad.Sel, ref);
        } else {
            cad.Sel.PickPnts[0] = ref;
            cad.Sel.PickPntsCnt = 1;
        }
        // Both point modes share ClickKind::PickPoints; only the mode index tells them apart.
        const ButtonTarget target =
            view.ModeIndex == 2 ? ButtonTarget::PointsExtended : ButtonTarget::Points;
        cad.Sel.MoveTarget = target;
        cad.Sel.RotTarget = target;
    } else if (!cad.Click.CtrlDown) {
        cad.Sel.PickPntsCnt = 0;
        cad.Sel.MoveTarget = ButtonTarget::View;
        cad.Sel.RotTarget = ButtonTarget::View;
    }
    cad.Sel.NearPntsCnt = 0;
}

// A corner in reach; else, in the plan view and for an action that takes them, a position.
void PickForAction(CadModul& cad, Listener& app, const ClickActionTable& actions,
                   const Canvas& canvas, Long x, Long y) {
    const PntRef ref = PickPoint(cad.Scene, cad.Sel, cad.View, cad.Settings, x, y,
                                 ClickActionPickFrom(cad.Sel, cad.Click));
    if (ref.PolyNr != -1) {
        // The action is run after each corner that was stored, not just after a last one. With a
        // full table nothing runs, and the return below still keeps the click from being taken as
        // a position.
        if (AppendPick(cad.Sel, ref)) RunClickAction(cad.Scene, cad.Sel, cad.Click, app, actions);
        return;
    }
    const ClickActionHandler* handler = actions.Find(cad.Click.ClickAction);
    // The null test has to come before acceptsPositions, since an action code may have no handler
    // in the table.
    if (!cad.View.PlanView || !handler || !handler->acceptsPositions) return;
    const D3DVECTOR pos =
        PlanClickPosition(cad.Scene, cad.Sel, cad.View, cad.Settings, canvas, x, y);
    if (AppendPosition(cad.Sel, pos)) RunClickAction(cad.Scene, cad.Sel, cad.Click, app, actions);
}

// Clicked polygon (by its centre, else by the outline under the click): a selected one
// is taken out of the selection, another one added. Without the last selected polygon
// the buttons act on the view again, and the near points, found for the old selection,
// are looked for anew on the next move.
void ToggleClicked(const SceneContent& scene, Selection& sel, const SceneView& view,
                   const EditorSettings& settings, const Canvas& canvas, Long x, Long y) {
    const Integer i = PickPolyAt(scene, view, settings, canvas, x, y);
    // Must precede the lookup, as -1 is no index into Selected.
    if (i == -1) return;
    if (sel.Selected[i] == 1) {
        sel.Selected[i] = 0;
        // The count follows the flag so that both keep agreeing. Taking one of three polygons out
        // leaves 2 and the buttons stay on the selection; taking the last one out leaves 0 and
        // they return to the view.
        --sel.SelPolyCnt;
        sel.SelCentreValid = false;
        const ButtonTarget target =
            sel.SelPolyCnt > 0 ? ButtonTarget::Selection : ButtonTarget::View;
        sel.MoveTarget = target;
        sel.RotTarget = target;
        sel.NearPntsCnt = 0;
    } else {
        SelectPoly(sel, i);
    }
}

}  // namespace

void ViewMouseDown(CadModul& cad, const Services& svc, ViewControls& view, Canvas& canvas,
                   const MouseEvent& e, const ClickActionTable& actions) {
    if (cad.View.ViewMode == ViewKind::Preview) return;
    if (e.doubleClick) {
        // Its first press was a click of its own; the second one only ends an open-ended
        // collection (a chain of walls).
        if (FinishClickAction(cad.Scene, cad.Sel, cad.Click, actions)) svc.app.Redraw();
        return;
    }
    const Long x = ToTwips(e.x);
    const Long y = ToTwips(e.y);
    view.DownX = view.LastX = x;
    view.DownY = view.LastY = y;
    cad.Click.MouseIsDown = true;
    // Called once the down point and MouseIsDown are set; a press it takes picks no corner.
    if (PlanDragDown(cad, view, canvas, x, y)) return;

    if (cad.Click.ClickMode == ClickKind::PickPoints) {
        PickForEditing(cad, view, x, y);
    } else if (cad.Click.ClickMode == ClickKind::Action) {
        PickForAction(cad, svc.app, actions, canvas, x, y);
    }

    svc.app.UpdateMenus();
    if (cad.Click.ClickMode != ClickKind::SelectPolygons) svc.app.Redraw();
    // Inverted drawing lets the band be erased by drawing it again. The pen is also set after a
    // corner pick, where no band follows; the next move then turns it off.
    if (cad.Click.ClickMode != ClickKind::Action) canvas.SetInvertPen(true);
}

void ViewMouseMove(const ClickState& click, const SceneView& sceneView, Listener& app,
                   ViewControls& view, Canvas& canvas, const MouseEvent& e) {
    if (sceneView.ViewMode == ViewKind::Preview) return;
    const bool rubberBand = click.MouseIsDown && click.ClickMode == ClickKind::SelectPolygons;
    // Reached after a corner pick, or when Escape cancelled a band half drawn; the redraw wipes
    // what is left of it.
    if (canvas.InvertPen() && !rubberBand) {
        canvas.SetInvertPen(false);
        app.Redraw();
    }
    if (!rubberBand) return;
    const Long x = ToTwips(e.x);
    const Long y = ToTwips(e.y);
    const auto dx = static_cast<float>(view.DownX), dy = static_cast<float>(view.DownY);
    // The first rectangle repeats the old band and so inverts it away, the second draws the new
    // one. With the press at (100, 100), the last corner at (300, 200) and the mouse at (320,
    // 240), the first ends at (300, 200) and the second at (320, 240).
    canvas.Rectangle(dx, dy, static_cast<float>(view.LastX), static_cast<float>(view.LastY), Black);
    canvas.Rectangle(dx, dy, static_cast<float>(x), static_cast<float>(y), Black);
    // Stored only after drawing, because the next move must repeat exactly this rectangle to erase
    // it.
    view.LastX = x;
    view.LastY = y;
}

void ViewMouseUp(CadModul& cad, const Services& svc, ViewControls& view, Canvas& canvas,
                 const MouseEvent& e) {
    if (cad.View.ViewMode == ViewKind::Preview) return;
    canvas.SetInvertPen(false);
    // A release without a press of its own ends here, such as the one after a double click, whose
    // second press leaves MouseIsDown unset.
    if (PlanDragUp(cad, svc, view) || !cad.Click.MouseIsDown) return;
    cad.Click.MouseIsDown = false;
    if (cad.Click.ClickMode != ClickKind::SelectPolygons) return;

    const Long x = ToTwips(e.x);
    const Long y = ToTwips(e.y);
    if (!cad.Click.CtrlDown) DeselectAll(cad.Scene, cad.Sel);
    // Read after the deselection, so that clearing the old selection does not look like a change
    // made by the rectangle.
    const Integer before = cad.Sel.SelPolyCnt;
    if ((x != view.DownX || y != view.DownY) && cad.Scene.PolyCnt > 0)
        SelectInRect(cad.Scene, cad.Sel, cad.View, svc, view.DownX, view.DownY, x, y);
    // A band that caught nothing new counts as a click at the release point, so a slight slip of
    // the mouse still toggles a polygon.
    if (cad.Sel.SelPolyCnt == before)
        ToggleClicked(cad.Scene, cad.Sel, cad.View, cad.Settings, canvas, x, y);

    svc.app.UpdateMenus();
    svc.app.Redraw();
}

void ViewKeyDown(CadModul& cad, Listener& app, ViewControls& /*view*/, ViewKey key) {
    // Cleared for each key, even in the preview, and set again only by Ctrl itself; another key
    // pressed while Ctrl is held thus ends the adding.
    cad.Click.CtrlDown = false;
    if (cad.View.ViewMode == ViewKind::Preview) return;
    switch (key) {
        case ViewKey::Enter:
            // Unlike Escape, Enter keeps the click mode and the current action and only empties
            // the selection and the picks.
            DeselectAll(cad.Scene, cad.Sel);
            cad.Sel.PickPntsCnt = 0;
            app.UpdateMenus();
            app.Redraw();
            break;
        case ViewKey::Ctrl:
            cad.Click.CtrlDown = true;
            break;
        case ViewKey::Escape:
            // Also cancels a press in progress: its release selects nothing.
            cad.Click.MouseIsDown = false;
            DeselectAll(cad.Scene, cad.Sel);
            cad.Sel.PickPntsCnt = 0;
            cad.Click.ClickMode = ClickKind::SelectPolygons;
            cad.Sel.MoveTarget = ButtonTarget::View;
            cad.Sel.RotTarget = ButtonTarget::View;
            cad.Click.ClickAction = 0;
            app.UpdateMenus();
            app.Redraw();
            break;
        case ViewKey::PadPlus:
        case ViewKey::Plus:
            // The plan has a zoom of its own about its centre; the other views change the scale in
            // the settings.
            if (PlanShown(cad.View))
                PlanZoomCentre(cad.View, app, PlanZoomStep);
            else
                ZoomIn(cad.Settings, app);
            break;
        case ViewKey::PadMinus:
        case ViewKey::Minus:
            if (PlanShown(cad.View))
                PlanZoomCentre(cad.View, app, 1 / PlanZoomStep);
            else
                ZoomOut(cad.Settings, app);
            break;
        case ViewKey::Home:  // framed by the main window, which knows the view's size
            break;
        case ViewKey::Other:
            break;
    }
}

void ViewKeyUp(ClickState& click, ViewControls& /*view*/, ViewKey key) {
    // Works in the preview too, so a Ctrl released there does not stay down.
    if (key == ViewKey::Ctrl) click.CtrlDown = false;
}

void WahlmodusChange(const SceneContent& scene, Selection& sel, ClickState& click, Listener& app,
                     ViewControls& view, int index) {
    if (index < 0 || index > 2) return;
    view.ModeIndex = index;
    // While the box is not live only the index is stored; selection, picks and click mode stay
    // untouched.
    if (!view.ModeComboLive) return;
    DeselectAll(scene, sel);
    sel.PickPntsCnt = 0;
    // A running action keeps its click mode: changing the box drops its picks but does not end it.
    if (click.ClickMode != ClickKind::Action)
        click.ClickMode = index == 0 ? ClickKind::SelectPolygons : ClickKind::PickPoints;
    app.UpdateMenus();
    app.Redraw();
}

}  // namespace quobix
