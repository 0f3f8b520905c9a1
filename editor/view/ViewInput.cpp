#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/view/ClickActions.h"
#include "editor/view/Drawing.h"
#include "editor/view/Picking.h"

namespace quobix {
namespace {

constexpr Long PreviewMode = 2;

// A mouse position rounded to whole twips.
Long ToTwips(float v) {
    if (!std::isfinite(v)) return 0;
    const double r = std::round(static_cast<double>(v));
    constexpr double lo = std::numeric_limits<Long>::min();
    constexpr double hi = std::numeric_limits<Long>::max();
    return static_cast<Long>(std::clamp(r, lo, hi));
}

// Appends a picked corner; a full table takes no more.
bool AppendPick(CadModul& cad, const PntRef& ref) {
    if (cad.PickPntsCnt < 0) cad.PickPntsCnt = 0;
    if (cad.PickPntsCnt >= MaxPickPnts) return false;
    cad.PickPnts[cad.PickPntsCnt] = ref;
    ++cad.PickPntsCnt;
    return true;
}

void PickForEditing(CadModul& cad, const ViewState& view, Long x, Long y) {
    const PntRef ref = PickPoint(cad, x, y, 0);
    if (ref.PolyNr != -1) {
        if (cad.CtrlDown) {
            AppendPick(cad, ref);
        } else {
            cad.PickPnts[0] = ref;
            cad.PickPntsCnt = 1;
        }
        const Long target = view.ModeIndex == 2 ? 3 : 2;
        cad.MoveTarget = target;
        cad.RotTarget = target;
    } else if (!cad.CtrlDown) {
        cad.PickPntsCnt = 0;
        cad.MoveTarget = 0;
        cad.RotTarget = 0;
    }
    cad.NearPntsCnt = 0;
}

void PickForAction(CadModul& cad, const ClickActionTable& actions, Long x, Long y) {
    const PntRef ref = PickPoint(cad, x, y, ClickActionPickFrom(cad));
    if (ref.PolyNr != -1 && AppendPick(cad, ref)) RunClickAction(cad, actions);
}

// Clicked polygon: a selected one is taken out of the selection, another one added.
// Without the last selected polygon the buttons act on the view again, and the near
// points, found for the old selection, are looked for anew on the next move.
void ToggleClicked(CadModul& cad, Long x, Long y) {
    const Integer i = PickPoly(cad, x, y);
    if (i == -1) return;
    if (cad.Polys[i].Selected == 1) {
        cad.Polys[i].Selected = 0;
        --cad.SelPolyCnt;
        cad.SelCentreValid = false;
        const Long target = cad.SelPolyCnt > 0 ? 1 : 0;
        cad.MoveTarget = target;
        cad.RotTarget = target;
        cad.NearPntsCnt = 0;
    } else {
        SelectPoly(cad, i);
    }
}

}  // namespace

void ViewMouseDown(CadModul& cad, ViewState& view, Canvas& canvas, const MouseEvent& e,
                   const ClickActionTable& actions) {
    if (cad.ViewMode == PreviewMode) return;
    const Long x = ToTwips(e.x);
    const Long y = ToTwips(e.y);
    view.DownX = view.LastX = x;
    view.DownY = view.LastY = y;
    cad.MouseIsDown = true;

    if (cad.ClickMode == 2) {
        PickForEditing(cad, view, x, y);
    } else if (cad.ClickMode == 3) {
        PickForAction(cad, actions, x, y);
    }

    cad.app.UpdateMenus();
    if (cad.ClickMode != 1) cad.app.Redraw();
    if (cad.ClickMode != 3) canvas.SetInvertPen(true);
}

void ViewMouseMove(CadModul& cad, ViewState& view, Canvas& canvas, const MouseEvent& e) {
    if (cad.ViewMode == PreviewMode) return;
    const bool rubberBand = cad.MouseIsDown && cad.ClickMode == 1;
    if (canvas.InvertPen() && !rubberBand) {
        canvas.SetInvertPen(false);
        cad.app.Redraw();
    }
    if (!rubberBand) return;
    const Long x = ToTwips(e.x);
    const Long y = ToTwips(e.y);
    const auto dx = static_cast<float>(view.DownX), dy = static_cast<float>(view.DownY);
    canvas.Rectangle(dx, dy, static_cast<float>(view.LastX), static_cast<float>(view.LastY), Black);
    canvas.Rectangle(dx, dy, static_cast<float>(x), static_cast<float>(y), Black);
    view.LastX = x;
    view.LastY = y;
}

void ViewMouseUp(CadModul& cad, ViewState& view, Canvas& canvas, const MouseEvent& e) {
    if (cad.ViewMode == PreviewMode) return;
    canvas.SetInvertPen(false);
    if (!cad.MouseIsDown) return;
    cad.MouseIsDown = false;
    if (cad.ClickMode != 1) return;

    const Long x = ToTwips(e.x);
    const Long y = ToTwips(e.y);
    if (!cad.CtrlDown) DeselectAll(cad);
    const Integer before = cad.SelPolyCnt;
    if ((x != view.DownX || y != view.DownY) && cad.PolyCnt > 0)
        SelectInRect(cad, view.DownX, view.DownY, x, y);
    if (cad.SelPolyCnt == before) ToggleClicked(cad, x, y);

    cad.app.UpdateMenus();
    cad.app.Redraw();
}

void ViewKeyDown(CadModul& cad, ViewState& /*view*/, ViewKey key) {
    cad.CtrlDown = false;
    if (cad.ViewMode == PreviewMode) return;
    switch (key) {
        case ViewKey::Enter:
            DeselectAll(cad);
            cad.PickPntsCnt = 0;
            cad.app.UpdateMenus();
            cad.app.Redraw();
            break;
        case ViewKey::Ctrl:
            cad.CtrlDown = true;
            break;
        case ViewKey::Escape:
            // Also cancels a press in progress: its release selects nothing.
            cad.MouseIsDown = false;
            DeselectAll(cad);
            cad.PickPntsCnt = 0;
            cad.ClickMode = 1;
            cad.MoveTarget = 0;
            cad.RotTarget = 0;
            cad.ClickAction = 0;
            cad.app.UpdateMenus();
            cad.app.Redraw();
            break;
        case ViewKey::PadPlus:
            ZoomIn(cad);
            break;
        case ViewKey::PadMinus:
            ZoomOut(cad);
            break;
        case ViewKey::Other:
            break;
    }
}

void ViewKeyUp(CadModul& cad, ViewState& /*view*/, ViewKey key) {
    if (key == ViewKey::Ctrl) cad.CtrlDown = false;
}

void WahlmodusChange(CadModul& cad, ViewState& view, int index) {
    if (index < 0 || index > 2) return;
    view.ModeIndex = index;
    if (!cad.ModeComboLive) return;
    DeselectAll(cad);
    cad.PickPntsCnt = 0;
    if (cad.ClickMode != 3) cad.ClickMode = index == 0 ? 1 : 2;
    cad.app.UpdateMenus();
    cad.app.Redraw();
}

}  // namespace quobix
