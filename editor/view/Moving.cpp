/*
 * Turns a click on a position or rotation button into a signed step along or about one axis and
 * applies it to the view, the selected polygons or the picked points. Unselected vertices close to
 * what moves can be pulled along: BuildNearPnts gathers them with a weight in NearPnts, and
 * MoveNearPnts shifts them by the weighted step. NearPntsCnt carries the state between clicks: 0
 * asks for a build before the next move that needs the list, -1 records a build that found
 * nothing. A list once built serves later clicks too, so its weights date from before the first
 * move.
 */
#include "editor/view/Moving.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/scene/Geometry.h"
#include "editor/scene/VertexGrid.h"
#include "editor/view/Navigation.h"
#include "shared/math/RoundedConstants.h"

namespace quobix {
namespace {

// Degrees to radians as the rotation buttons have always done it.
constexpr double DegToRad = shared::DegToRadRounded;

// i / 2 picks the axis and an even i the positive direction: i = 3 with amount 0.5 gives {0, -0.5,
// 0}.
D3DVECTOR AxisVector(int i, float amount) {
    const float s = (i % 2 == 0) ? amount : -amount;
    switch (i / 2) {
        case 0:
            return {s, 0, 0};
        case 1:
            return {0, s, 0};
        default:
            return {0, 0, s};
    }
}

// References are kept while the scene changes, so each one is checked against the present PolyCnt
// before it is used as an index. Two triangles of three vertices make the six entries of
// Poly::Vertex.
bool ValidRef(const SceneContent& scene, const PntRef& ref) {
    return ref.PolyNr >= 0 && ref.PolyNr < scene.PolyCnt && ref.TriNr >= 0 && ref.TriNr <= 1 &&
           ref.VertNr >= 0 && ref.VertNr <= 2;
}

// Does no range check of its own: ref must have passed ValidRef.
D3DVECTOR VertexPos(const SceneContent& scene, const PntRef& ref) {
    return CopyVector(scene.Polys[ref.PolyNr].Vertex[VertexIndex(ref)]);
}

// What the near lists are built from, and the interaction they are built into.
struct NearParts {
    // References only: the scene, selection and settings must outlive this struct and the NearList
    // made from it.
    const SceneContent& Scene;
    Selection& Sel;
    const EditorSettings& Settings;
};

// Collects NearPnts entries: no reference twice, at most MaxNearPnts entries.
class NearList {
  public:
    // Marks the entries already in NearPnts as seen, so a build that extends an existing list adds
    // none of them again. StartNearList must therefore have run before. Stale references are
    // skipped, as their slot could lie outside seen_.
    explicit NearList(const NearParts& parts)
        : parts_(parts), seen_(std::size_t(parts.Scene.PolyCnt) * 6, false) {
        for (int n = 0; n < parts_.Sel.NearPntsCnt; ++n) {
            const PntRef& ref = parts_.Sel.NearPnts[n].Pnt;
            if (ValidRef(parts_.Scene, ref)) seen_[Slot(ref)] = true;
        }
    }

    // The first call for a vertex wins: a later one with another weight is ignored, and once the
    // list is full new vertices are dropped. The order of the calls therefore decides both the
    // weights and which vertices get in.
    void Add(Integer polyNr, int vertex, float weight) {
        const PntRef ref{polyNr, Integer(vertex / 3), Integer(vertex % 3)};
        const std::size_t slot = Slot(ref);
        if (seen_[slot] || parts_.Sel.NearPntsCnt >= MaxNearPnts) return;
        seen_[slot] = true;
        parts_.Sel.NearPnts[parts_.Sel.NearPntsCnt] = NearPnt{ref, weight};
        ++parts_.Sel.NearPntsCnt;
    }

  private:
    // One number per vertex, six to a polygon: vertex 2 of polygon 3 has slot 20.
    static std::size_t Slot(const PntRef& ref) {
        return std::size_t(ref.PolyNr) * 6 + std::size_t(VertexIndex(ref));
    }

    const NearParts& parts_;
    std::vector<bool> seen_;
};

// Tests the six stored vertices of each unselected polygon against the four corners of each
// selected one, so the time grows with the product of both counts. Whatever is found gets the full
// weight 1.
void AddNearSelection(const NearParts& parts, NearList& list) {
    const double r = parts.Settings.MaxMovDiff;
    for (Integer i = 0; i < parts.Scene.PolyCnt; ++i) {
        if (parts.Sel.Selected[i] != 1) continue;
        for (Integer k = 0; k < 4; ++k) {
            const D3DVECTOR corner = CornerPos(parts.Scene, i, k);
            for (Integer l = 0; l < parts.Scene.PolyCnt; ++l) {
                if (parts.Sel.Selected[l] != 0) continue;
                for (int v = 0; v < 6; ++v) {
                    if (IsNear(CopyVector(parts.Scene.Polys[l].Vertex[v]), corner, r))
                        list.Add(l, v, 1);
                }
            }
        }
    }
}

// In the extended mode the weight falls with the square of the distance, from 1 at the picked
// point to 0 at the radius: with r = 2 a vertex 1 away gets 1 - 1/4 = 0.75. Otherwise the vertex
// follows the whole step.
float NearWeight(bool extended, const D3DVECTOR& vertex, const D3DVECTOR& pos, double rSq) {
    return extended ? float(1 - DistSq(vertex, pos) / rSq) : 1.0f;
}

// A picked point serves as a centre even when its own polygon is selected, but only vertices of
// unselected polygons enter the list. A vertex near several picked points keeps the weight from
// the first of them, not the largest.
void AddNearPicked(const NearParts& parts, NearList& list, bool extended) {
    const double r = extended ? parts.Settings.MaxXMovDiff : parts.Settings.MaxMovDiff;
    const double rSq = r * r;
    for (int p = 0; p < parts.Sel.PickPntsCnt; ++p) {
        const PntRef& picked = parts.Sel.PickPnts[p];
        if (!ValidRef(parts.Scene, picked)) continue;
        const D3DVECTOR pos = VertexPos(parts.Scene, picked);
        for (Integer l = 0; l < parts.Scene.PolyCnt; ++l) {
            if (parts.Sel.Selected[l] != 0) continue;
            for (int v = 0; v < 6; ++v) {
                const D3DVECTOR vertex = CopyVector(parts.Scene.Polys[l].Vertex[v]);
                if (IsNear(vertex, pos, r)) list.Add(l, v, NearWeight(extended, vertex, pos, rSq));
            }
        }
    }
}

// Calls f with every point the near lists are looked for around, in the order of the
// loops above.
template <typename F>
void ForEachNearQuery(const NearParts& parts, F&& f) {
    // The order here has to match AddNearSelection and AddNearPicked, because NearList keeps the
    // first weight and cuts off at MaxNearPnts.
    if (parts.Sel.MoveTarget == ButtonTarget::Selection) {
        for (Integer i = 0; i < parts.Scene.PolyCnt; ++i) {
            if (parts.Sel.Selected[i] != 1) continue;
            for (Integer k = 0; k < 4; ++k)
                f(CornerPos(parts.Scene, i, k));
        }
    } else {
        for (int p = 0; p < parts.Sel.PickPntsCnt; ++p)
            if (ValidRef(parts.Scene, parts.Sel.PickPnts[p]))
                f(VertexPos(parts.Scene, parts.Sel.PickPnts[p]));
    }
}

// The loops above through a grid of the unselected vertices: every query point takes its
// candidates in table order, as the loop over the polygons would. False when no grid fits.
bool AddNearByGrid(const NearParts& parts, NearList& list) {
    // Each return of false comes before the first list.Add, so the caller can fall back to the
    // plain loops with the list untouched.
    const bool extended = parts.Sel.MoveTarget == ButtonTarget::PointsExtended;
    const double r = extended ? parts.Settings.MaxXMovDiff : parts.Settings.MaxMovDiff;
    const double rSq = r * r;
    // Kept between builds: a move click builds the list again for the same scene size.
    thread_local VertexGrid grid;
    thread_local std::vector<int> candidates;
    if (!grid.Init(VertexGrid::ReachOfDoubleTest(r), parts.Scene.PolyCnt * 6)) return false;
    bool fits = true;
    // All query points are tried before any vertex is inserted, so a scene the grid can't take
    // costs little before the fallback.
    ForEachNearQuery(parts, [&](const D3DVECTOR& pos) { fits = fits && grid.Fits(pos); });
    if (!fits) return false;
    for (Integer l = 0; l < parts.Scene.PolyCnt; ++l) {
        if (parts.Sel.Selected[l] != 0) continue;
        // The number stored is the vertex's slot, l * 6 + v; the lookup below splits it again with
        // / 6 and % 6.
        for (int v = 0; v < 6; ++v)
            if (!grid.Insert(l * 6 + v, CopyVector(parts.Scene.Polys[l].Vertex[v]))) return false;
    }
    ForEachNearQuery(parts, [&](const D3DVECTOR& pos) {
        // With a full list Add would drop everything anyway, so the remaining lookups are spared.
        if (parts.Sel.NearPntsCnt >= MaxNearPnts) return;
        candidates.clear();
        grid.Candidates(pos, candidates);
        // Ascending slots mean polygon by polygon and vertex by vertex, the order of the plain
        // loops. Without the sort a list cut off at MaxNearPnts could hold other vertices than
        // theirs.
        std::sort(candidates.begin(), candidates.end());
        for (const int slot : candidates) {
            const D3DVECTOR vertex = CopyVector(parts.Scene.Polys[slot / 6].Vertex[slot % 6]);
            // The grid only narrows the choice; the same test as in the plain loops decides.
            if (IsNear(vertex, pos, r))
                list.Add(Integer(slot / 6), slot % 6, NearWeight(extended, vertex, pos, rSq));
        }
    });
    return true;
}

// The position buttons on the plan view: "x" and "z" move it one grid step as the viewer
// would move, "y +" lifts the viewer (zooms out), "y -" lowers it (zooms in).
void MovePlan(SceneView& view, const EditorSettings& settings, int i) {
    const double step = (i % 2 == 0) ? settings.GridStep : -settings.GridStep;
    switch (i / 2) {
        case 0:
            view.PlanX += step;
            break;
        case 1:
            // PlanPPM is pixels per metre, so zooming out divides: with a step of 1.25, 100
            // becomes 80 for i = 2 and 125 for i = 3.
            view.PlanPPM = ClampPlanPPM(view.PlanPPM * (i == 2 ? 1 / PlanZoomStep : PlanZoomStep));
            break;
        default:
            view.PlanZ += step;
            break;
    }
}

// A selection's list starts afresh, while the point modes extend what is there. The mark -1 has to
// become 0 first, since NearList::Add uses the count as an index.
void StartNearList(const NearParts& parts) {
    if (parts.Sel.MoveTarget == ButtonTarget::Selection || parts.Sel.NearPntsCnt < 0)
        parts.Sel.NearPntsCnt = 0;
}

// Without the mark -1 an empty result would look like a list not yet built, and each further click
// would search the scene again. Loops up to the count do nothing with -1.
void EndNearList(const NearParts& parts) {
    if (parts.Sel.NearPntsCnt == 0) parts.Sel.NearPntsCnt = -1;
}

}  // namespace

void MoveButtClick(CadModul& cad, const Services& svc, ViewControls& view, int i) {
    if (i < 0 || i > 5) return;
    const bool plan = PlanShown(cad.View);
    if (plan && cad.Sel.MoveTarget == ButtonTarget::View) {
        MovePlan(cad.View, cad.Settings, i);
        svc.app.Redraw();
        return;
    }
    // GridStep counts only in the plan view with snapping on; otherwise the step is MoveDiff.
    const float amount =
        plan && cad.View.SnapToGrid ? cad.Settings.GridStep : cad.Settings.MoveDiff;
    const D3DVECTOR delta = AxisVector(i, amount);
    switch (cad.Sel.MoveTarget) {
        case ButtonTarget::View:
            cad.View.ViewPos.x += delta.x;
            cad.View.ViewPos.y += delta.y;
            cad.View.ViewPos.z += delta.z;
            break;
        case ButtonTarget::Selection:
            // The list is only used with the box checked, and clicking the box drops it.
            if (view.NearMoveChecked && cad.Sel.NearPntsCnt == 0)
                BuildNearPnts(cad.Scene, cad.Sel, cad.Settings, svc.ui);
            // The centre travels with the polygons, so a later rotation turns them about their new
            // place without working it out again.
            cad.Sel.SelCentre.x += delta.x;
            cad.Sel.SelCentre.y += delta.y;
            cad.Sel.SelCentre.z += delta.z;
            MoveSelPolys(cad.Scene, cad.Sel, cad.View, cad.Doc, delta, view.NearMoveChecked);
            break;
        case ButtonTarget::Points:
        case ButtonTarget::PointsExtended:
            // The list must be built before the move, from the places the points have now.
            if (cad.Sel.NearPntsCnt == 0) BuildNearPnts(cad.Scene, cad.Sel, cad.Settings, svc.ui);
            MoveNearPnts(cad.Scene, cad.Sel, cad.View, cad.Doc, delta);
            break;
        default:
            break;
    }
    svc.app.Redraw();
}

void RotateButtClick(CadModul& cad, Listener& app, ViewControls& /*view*/, int i) {
    if (i < 0 || i > 5) return;
    // The plan is always seen from straight above.
    if (cad.Sel.RotTarget == ButtonTarget::View && PlanShown(cad.View)) return;
    // The sign is already in a: RotateDiff 90 with i = 1 gives about -1.5708 radians.
    const double a = double(cad.Settings.RotateDiff) * DegToRad * ((i % 2 == 0) ? 1 : -1);
    const int axis = i / 2;
    if (cad.Sel.RotTarget == ButtonTarget::View) {
        float& component = axis == 0   ? cad.View.ViewRot.x
                           : axis == 1 ? cad.View.ViewRot.y
                                       : cad.View.ViewRot.z;
        component = float(component + a);
    } else if (cad.Sel.RotTarget == ButtonTarget::Selection) {
        if (!cad.Sel.SelCentreValid)
            CalcCentre(cad.Scene, cad.Sel, cad.View, BoundsOf::Selection, BoundsPoint::Middle);
        // axis * 2 is always even, so AxisVector doesn't flip the sign a second time.
        const D3DVECTOR angles = AxisVector(axis * 2, float(a));
        for (Integer p = 0; p < cad.Scene.PolyCnt; ++p) {
            Poly& poly = cad.Scene.Polys[p];
            if (cad.Sel.Selected[p] != 1) continue;
            for (auto& v : poly.Vertex) {
                // Turned from a copy, because all three new coordinates depend on the old x, y and
                // z together.
                const D3DVECTOR turned =
                    RotatePoint(cad.View.RotCache, CopyVector(v), cad.Sel.SelCentre, angles);
                v.x = turned.x;
                v.y = turned.y;
                v.z = turned.z;
            }
        }
        // The turned corners change the scene's bounds, so the stored centre no longer holds.
        cad.View.SceneCentreValid = false;
        cad.Doc.Saved = false;
    }
    app.Redraw();
}

void PosResetClick(SceneView& sceneView, Listener& app) {
    sceneView.ViewPos = {0, 0, -5};
    app.Redraw();
}

void RotResetClick(SceneView& sceneView, Listener& app) {
    sceneView.ViewRot = {0, 0, 0};
    app.Redraw();
}

// Set to 0, not -1, so that the next move with the box checked searches again around the present
// places.
void NearMoveCheckClick(Selection& sel) {
    sel.NearPntsCnt = 0;
}

void BuildNearPnts(const SceneContent& scene, Selection& sel, const EditorSettings& settings,
                   Ui& ui) {
    const NearParts parts{scene, sel, settings};
    BusyCursor busy(ui);
    // Has to come before NearList is made, which reads the count and the entries.
    StartNearList(parts);
    // Only unselected polygons follow: with none, the list stays as it is.
    const bool anyUnselected =
        std::any_of(sel.Selected.begin(), sel.Selected.begin() + std::max<int>(scene.PolyCnt, 0),
                    [](Long s) { return s == 0; });
    if (!anyUnselected) {
        EndNearList(parts);
        return;
    }
    NearList list(parts);
    // The range test relies on the order of the ButtonTarget values. For a target outside it
    // nothing is looked up.
    const bool known =
        sel.MoveTarget >= ButtonTarget::Selection && sel.MoveTarget <= ButtonTarget::PointsExtended;
    if (known && !AddNearByGrid(parts, list)) {
        if (parts.Sel.MoveTarget == ButtonTarget::Selection)
            AddNearSelection(parts, list);
        else
            AddNearPicked(parts, list, sel.MoveTarget == ButtonTarget::PointsExtended);
    }
    EndNearList(parts);
}

// Goes through the same NearList as BuildNearPnts, so both must agree entry by entry, in order and
// weight.
void BuildNearPntsPlain(const SceneContent& scene, Selection& sel, const EditorSettings& settings,
                        Ui& ui) {
    const NearParts parts{scene, sel, settings};
    BusyCursor busy(ui);
    StartNearList(parts);
    NearList list(parts);
    switch (parts.Sel.MoveTarget) {
        case ButtonTarget::Selection:
            AddNearSelection(parts, list);
            break;
        case ButtonTarget::Points:
            AddNearPicked(parts, list, false);
            break;
        case ButtonTarget::PointsExtended:
            AddNearPicked(parts, list, true);
            break;
        default:
            break;
    }
    EndNearList(parts);
}

void MoveSelPolys(SceneContent& scene, const Selection& sel, SceneView& view, DocumentState& doc,
                  const D3DVECTOR& delta, bool withNear) {
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        if (sel.Selected[i] == 1) MovePoly(scene, view, doc, i, delta);
    }
    // MoveNotes goes up by one per call, not per polygon, and MovedBy holds the step of the latest
    // call.
    ++scene.MoveNotes;
    scene.MovedBy = delta;
    // The list was gathered from unselected polygons, so as long as the selection is unchanged no
    // vertex gets the step twice.
    if (withNear) MoveNearPnts(scene, sel, view, doc, delta);
    view.SceneCentreValid = false;
    doc.Saved = false;
}

void MoveNearPnts(SceneContent& scene, const Selection& sel, SceneView& view, DocumentState& doc,
                  const D3DVECTOR& delta) {
    for (int n = 0; n < sel.NearPntsCnt; ++n) {
        const NearPnt& entry = sel.NearPnts[n];
        // Polygons deleted since the list was built have no vertices to move.
        if (!ValidRef(scene, entry.Pnt)) continue;
        D3DVERTEX& v = scene.Polys[entry.Pnt.PolyNr].Vertex[VertexIndex(entry.Pnt)];
        // A weight of 0.75 turns a step of 0.5 into 0.375. The weight stays fixed over repeated
        // clicks, so the shares add up evenly.
        v.x += delta.x * entry.Weight;
        v.y += delta.y * entry.Weight;
        v.z += delta.z * entry.Weight;
    }
    view.SceneCentreValid = false;
    doc.Saved = false;
}

}  // namespace quobix
