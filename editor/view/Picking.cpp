/*
 * Finds polygons and corners by their projected screen points and changes the selection for whole
 * groups of polygons. The two pick functions only read: they walk the polygon table once, compare
 * squared distances with the squared click limits and answer with index -1 when nothing is in
 * reach. The group functions write the Selection and then notify the listener. Screen tests read
 * view.ScreenPnts at each index below scene.PolyCnt, so the projection must already match the
 * scene.
 */
#include "editor/view/Picking.h"

#include <algorithm>

namespace quobix {
namespace {

struct Centre {
    double x = 0, y = 0;
};

// Mean of the polygon's four projected corners.
Centre ScreenCentre(const SceneView& view, Integer index) {
    // The cast turns the whole sum into double, so the mean keeps its fraction: 0, 10, 10 and 1
    // give 5.25.
    const ScreenPoly& s = view.ScreenPnts[index];
    return Centre{(static_cast<double>(s.x[0]) + s.x[1] + s.x[2] + s.x[3]) / 4,
                  (static_cast<double>(s.y[0]) + s.y[1] + s.y[2] + s.y[3]) / 4};
}

double DistSq2(double x, double y, double px, double py) {
    const double dx = x - px;
    const double dy = y - py;
    return dx * dx + dy * dy;
}

double Squared(float v) {
    return static_cast<double>(v) * v;
}

// Corners 0..2 are (TriNr 0, VertNr k), corner 3 is (TriNr 1, VertNr 1).
PntRef CornerRef(Integer index, int corner) {
    if (corner == 3) return PntRef{index, 1, 1};
    return PntRef{index, 0, static_cast<Integer>(corner)};
}

bool IsPicked(const Selection& sel, const PntRef& ref) {
    // Capped so that a larger count never reads beyond MaxPickPnts entries; a negative count skips
    // the loop.
    const int count = std::min<int>(sel.PickPntsCnt, MaxPickPnts);
    for (int n = 0; n < count; ++n) {
        if (sel.PickPnts[n] == ref) return true;
    }
    return false;
}

void SelectWhere(const SceneContent& scene, Selection& sel, Listener& app,
                 bool (*wanted)(const Poly&)) {
    DeselectAll(scene, sel);
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        if (wanted(scene.Polys[i])) SelectPoly(sel, i);
    }
    app.UpdateMenus();
    app.Redraw();
}

}  // namespace

// The nearest centre wins, but one closer than MinClickDiff ends the search at once. With limits
// 100 and 20, centres at distances 60, 40, 15 and 5 give the third: 15 is under 20, so the fourth
// is not looked at.
Integer PickPoly(const SceneContent& scene, const SceneView& view, const EditorSettings& settings,
                 Long x, Long y) {
    const double maxSq = Squared(settings.MaxClickDiff);
    const double minSq = Squared(settings.MinClickDiff);
    Integer candidate = -1;
    double best = 0;
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        const Centre c = ScreenCentre(view, i);
        const double d = DistSq2(x, y, c.x, c.y);
        if (!(d < maxSq)) continue;
        // Only a strictly smaller distance replaces the candidate, so equally near centres go to
        // the lower index.
        if (candidate != -1 && !(d < best)) continue;
        candidate = i;
        if (d < minSq) break;
        best = d;
    }
    return candidate;
}

PntRef PickPoint(const SceneContent& scene, const Selection& sel, const SceneView& view,
                 const EditorSettings& settings, Long x, Long y, Long wanted) {
    const double maxSq = Squared(settings.MaxClickDiff);
    const double minSq = Squared(settings.MinClickDiff);
    const PntRef none{-1, 0, 0};
    PntRef candidate = none;
    double best = 0;
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        if (sel.Selected[i] != wanted) continue;
        const ScreenPoly& s = view.ScreenPnts[i];
        for (int k = 0; k < 4; ++k) {
            const double d = DistSq2(x, y, s.x[k], s.y[k]);
            if (!(d < maxSq) || (candidate.PolyNr != -1 && !(d < best))) continue;
            candidate = CornerRef(i, k);
            best = d;
            // This leaves the corner loop only; later polygons are still compared and need a
            // strictly smaller distance to win.
            if (d < minSq) break;
        }
    }
    // Tested after the search: when the nearest corner is already picked the answer is none, not
    // the second nearest.
    if (candidate.PolyNr != -1 && IsPicked(sel, candidate)) return none;
    return candidate;
}

void SelectInRect(const SceneContent& scene, Selection& sel, const SceneView& view,
                  const Services& svc, Long x1, Long y1, Long x2, Long y2) {
    BusyCursor busy(svc.ui);
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    // Selecting one polygon does not change whether another one is inside, so
    // marking and selecting happen in the same walk through the table.
    // The screen points come first: the polygon table is touched only inside the band.
    // Polygons are marked and counted in the walk; SelectPoly on the last one found does
    // the rest of the bookkeeping once.
    Integer last = -1;
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        const Centre c = ScreenCentre(view, i);
        if (!(c.x >= left && c.x <= right && c.y >= top && c.y <= bottom)) continue;
        if (sel.Selected[i] != 0) continue;
        // Each new hit settles the one before it: with hits 2, 5 and 9, polygons 2 and 5 are
        // marked here and 9 is left for SelectPoly.
        if (last >= 0) {
            sel.Selected[last] = 1;
            ++sel.SelPolyCnt;
        }
        last = i;
    }
    if (last >= 0) SelectPoly(sel, last);
    svc.app.UpdateMenus();
}

void EditSelectAll(const SceneContent& scene, Selection& sel, Listener& app) {
    SelectWhere(scene, sel, app, [](const Poly&) { return true; });
}

void EditSelectAllNotReady(const SceneContent& scene, Selection& sel, Listener& app) {
    SelectWhere(scene, sel, app,
                [](const Poly& p) { return p.TexIndex == -1 || p.MatIndex == -1; });
}

}  // namespace quobix
