/*
 * Turns a plan-view click into a floor position and stores such positions among the collected
 * points. The first collected point is tried before the grid, so a click near it returns exactly
 * that point and can close a chain.
 */
#include "editor/view/PlanSnap.h"

#include <cmath>

#include "editor/scene/Geometry.h"
#include "editor/view/ClickActions.h"
#include "editor/view/Drawing.h"

namespace quobix {

namespace {

float SnapCoordinate(float value, float step) {
    // A value of 2.6 with step 0.5 is 5.2 steps, rounded to 5, so 2.5.
    const double snapped = std::round(static_cast<double>(value) / step) * step;
    return snapped == 0 ? 0.0f : static_cast<float>(snapped);  // no -0
}

}  // namespace

D3DVECTOR NearestGridPoint(const D3DVECTOR& p, float step) {
    if (!(step > 0)) return {p.x, 0, p.z};
    return {SnapCoordinate(p.x, step), 0, SnapCoordinate(p.z, step)};
}

D3DVECTOR PlanClickPosition(const SceneContent& scene, const Selection& sel, SceneView& view,
                            const EditorSettings& settings, const Canvas& canvas, Long x, Long y) {
    const Projection proj = MakeProjection(view, settings, canvas);
    // Validity is tested first because front() needs at least one collected position.
    if (sel.PickPntsCnt > 0 && CollectedPointsValid(scene, sel)) {
        const D3DVECTOR first = CollectedPositions(scene, sel).front();
        if (const auto s = ProjectPoint(view, proj, first)) {
            // Computed in double so that squaring large twip distances cannot overflow an integer.
            const double dx = s->x - static_cast<double>(x), dy = s->y - static_cast<double>(y);
            const double reach = settings.MaxClickDiff;
            if (dx * dx + dy * dy < reach * reach) return first;
        }
    }
    const D3DVECTOR under = PlanPointAt(proj, static_cast<double>(x), static_cast<double>(y));
    return view.SnapToGrid ? NearestGridPoint(under, settings.GridStep) : under;
}

bool AppendPosition(Selection& sel, const D3DVECTOR& position) {
    if (sel.PickPntsCnt < 0) sel.PickPntsCnt = 0;
    if (sel.PickPntsCnt >= MaxPickPnts) return false;
    const Integer n = sel.PickPntsCnt;
    sel.PickPos[n] = position;
    // The last field repeats the slot number, linking this entry to its position in PickPos.
    sel.PickPnts[n] = PntRef{PickedPosition, 0, n};
    ++sel.PickPntsCnt;
    return true;
}

}  // namespace quobix
