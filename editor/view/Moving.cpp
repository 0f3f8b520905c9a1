#include "editor/view/Moving.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/scene/Geometry.h"
#include "editor/scene/VertexGrid.h"
#include "shared/RoundedConstants.h"

namespace quobix {
namespace {

// Degrees to radians as the rotation buttons have always done it.
constexpr double DegToRad = shared::DegToRadRounded;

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

bool ValidRef(const CadModul& cad, const PntRef& ref) {
    return ref.PolyNr >= 0 && ref.PolyNr < cad.Scene.PolyCnt && ref.TriNr >= 0 && ref.TriNr <= 1 &&
           ref.VertNr >= 0 && ref.VertNr <= 2;
}

D3DVECTOR VertexPos(const CadModul& cad, const PntRef& ref) {
    return CopyVector(cad.Scene.Polys[ref.PolyNr].Vertex[VertexIndex(ref)]);
}

// Collects NearPnts entries: no reference twice, at most MaxNearPnts entries.
class NearList {
  public:
    explicit NearList(CadModul& cad) : cad_(cad), seen_(std::size_t(cad.Scene.PolyCnt) * 6, false) {
        for (int n = 0; n < cad_.Sel.NearPntsCnt; ++n) {
            const PntRef& ref = cad_.Sel.NearPnts[n].Pnt;
            if (ValidRef(cad_, ref)) seen_[Slot(ref)] = true;
        }
    }

    void Add(Integer polyNr, int vertex, float weight) {
        const PntRef ref{polyNr, Integer(vertex / 3), Integer(vertex % 3)};
        const std::size_t slot = Slot(ref);
        if (seen_[slot] || cad_.Sel.NearPntsCnt >= MaxNearPnts) return;
        seen_[slot] = true;
        cad_.Sel.NearPnts[cad_.Sel.NearPntsCnt] = NearPnt{ref, weight};
        ++cad_.Sel.NearPntsCnt;
    }

  private:
    static std::size_t Slot(const PntRef& ref) {
        return std::size_t(ref.PolyNr) * 6 + std::size_t(VertexIndex(ref));
    }

    CadModul& cad_;
    std::vector<bool> seen_;
};

void AddNearSelection(CadModul& cad, NearList& list) {
    const double r = cad.Settings.MaxMovDiff;
    for (Integer i = 0; i < cad.Scene.PolyCnt; ++i) {
        if (cad.Sel.Selected[i] != 1) continue;
        for (Integer k = 0; k < 4; ++k) {
            const D3DVECTOR corner = CornerPos(cad.Scene, i, k);
            for (Integer l = 0; l < cad.Scene.PolyCnt; ++l) {
                if (cad.Sel.Selected[l] != 0) continue;
                for (int v = 0; v < 6; ++v) {
                    if (IsNear(CopyVector(cad.Scene.Polys[l].Vertex[v]), corner, r))
                        list.Add(l, v, 1);
                }
            }
        }
    }
}

float NearWeight(bool extended, const D3DVECTOR& vertex, const D3DVECTOR& pos, double rSq) {
    return extended ? float(1 - DistSq(vertex, pos) / rSq) : 1.0f;
}

void AddNearPicked(CadModul& cad, NearList& list, bool extended) {
    const double r = extended ? cad.Settings.MaxXMovDiff : cad.Settings.MaxMovDiff;
    const double rSq = r * r;
    for (int p = 0; p < cad.Sel.PickPntsCnt; ++p) {
        const PntRef& picked = cad.Sel.PickPnts[p];
        if (!ValidRef(cad, picked)) continue;
        const D3DVECTOR pos = VertexPos(cad, picked);
        for (Integer l = 0; l < cad.Scene.PolyCnt; ++l) {
            if (cad.Sel.Selected[l] != 0) continue;
            for (int v = 0; v < 6; ++v) {
                const D3DVECTOR vertex = CopyVector(cad.Scene.Polys[l].Vertex[v]);
                if (IsNear(vertex, pos, r)) list.Add(l, v, NearWeight(extended, vertex, pos, rSq));
            }
        }
    }
}

// The points the near lists are looked for around, in the order of the loops above.
std::vector<D3DVECTOR> NearQueries(const CadModul& cad) {
    std::vector<D3DVECTOR> queries;
    if (cad.Sel.MoveTarget == 1) {
        for (Integer i = 0; i < cad.Scene.PolyCnt; ++i) {
            if (cad.Sel.Selected[i] != 1) continue;
            for (Integer k = 0; k < 4; ++k)
                queries.push_back(CornerPos(cad.Scene, i, k));
        }
    } else {
        for (int p = 0; p < cad.Sel.PickPntsCnt; ++p)
            if (ValidRef(cad, cad.Sel.PickPnts[p]))
                queries.push_back(VertexPos(cad, cad.Sel.PickPnts[p]));
    }
    return queries;
}

double Extent(double extent, const D3DVECTOR& p) {
    if (!VertexGrid::Finite(p)) return extent;
    return std::max(
        {extent, std::fabs(double(p.x)), std::fabs(double(p.y)), std::fabs(double(p.z))});
}

// The loops above through a grid of the unselected vertices: every query point takes its
// candidates in table order, as the loop over the polygons would. False when no grid fits.
bool AddNearByGrid(CadModul& cad, NearList& list) {
    const bool extended = cad.Sel.MoveTarget == 3;
    const double r = extended ? cad.Settings.MaxXMovDiff : cad.Settings.MaxMovDiff;
    const double rSq = r * r;
    const std::vector<D3DVECTOR> queries = NearQueries(cad);
    double extent = 0;
    for (const D3DVECTOR& q : queries)
        extent = Extent(extent, q);
    for (Integer l = 0; l < cad.Scene.PolyCnt; ++l) {
        if (cad.Sel.Selected[l] != 0) continue;
        for (const auto& v : cad.Scene.Polys[l].Vertex)
            extent = Extent(extent, CopyVector(v));
    }
    VertexGrid grid;
    if (!grid.Init(VertexGrid::ReachOfDoubleTest(r), extent)) return false;
    for (Integer l = 0; l < cad.Scene.PolyCnt; ++l) {
        if (cad.Sel.Selected[l] != 0) continue;
        for (int v = 0; v < 6; ++v)
            grid.Insert(l * 6 + v, CopyVector(cad.Scene.Polys[l].Vertex[v]));
    }
    std::vector<int> candidates;
    for (const D3DVECTOR& pos : queries) {
        if (cad.Sel.NearPntsCnt >= MaxNearPnts) break;
        candidates.clear();
        grid.Candidates(pos, candidates);
        std::sort(candidates.begin(), candidates.end());
        for (const int slot : candidates) {
            const D3DVECTOR vertex = CopyVector(cad.Scene.Polys[slot / 6].Vertex[slot % 6]);
            if (IsNear(vertex, pos, r))
                list.Add(Integer(slot / 6), slot % 6, NearWeight(extended, vertex, pos, rSq));
        }
    }
    return true;
}

void StartNearList(CadModul& cad) {
    if (cad.Sel.MoveTarget == 1 || cad.Sel.NearPntsCnt < 0) cad.Sel.NearPntsCnt = 0;
}

void EndNearList(CadModul& cad) {
    if (cad.Sel.NearPntsCnt == 0) cad.Sel.NearPntsCnt = -1;
}

}  // namespace

void MoveButtClick(CadModul& cad, ViewState& view, int i) {
    if (i < 0 || i > 5) return;
    const D3DVECTOR delta = AxisVector(i, cad.Settings.MoveDiff);
    switch (cad.Sel.MoveTarget) {
        case 0:
            cad.View.ViewPos.x += delta.x;
            cad.View.ViewPos.y += delta.y;
            cad.View.ViewPos.z += delta.z;
            break;
        case 1:
            // The list is only used with the box checked, and clicking the box drops it.
            if (view.NearMoveChecked && cad.Sel.NearPntsCnt == 0) BuildNearPnts(cad);
            cad.Sel.SelCentre.x += delta.x;
            cad.Sel.SelCentre.y += delta.y;
            cad.Sel.SelCentre.z += delta.z;
            MoveSelPolys(cad, delta, view.NearMoveChecked);
            break;
        case 2:
        case 3:
            if (cad.Sel.NearPntsCnt == 0) BuildNearPnts(cad);
            MoveNearPnts(cad, delta);
            break;
        default:
            break;
    }
    cad.app.Redraw();
}

void RotateButtClick(CadModul& cad, ViewState& /*view*/, int i) {
    if (i < 0 || i > 5) return;
    const double a = double(cad.Settings.RotateDiff) * DegToRad * ((i % 2 == 0) ? 1 : -1);
    const int axis = i / 2;
    if (cad.Sel.RotTarget == 0) {
        float& component = axis == 0   ? cad.View.ViewRot.x
                           : axis == 1 ? cad.View.ViewRot.y
                                       : cad.View.ViewRot.z;
        component = float(component + a);
    } else if (cad.Sel.RotTarget == 1) {
        if (!cad.Sel.SelCentreValid) CalcCentre(cad.Scene, cad.Sel, cad.View, 1, 0);
        const D3DVECTOR angles = AxisVector(axis * 2, float(a));
        for (Integer p = 0; p < cad.Scene.PolyCnt; ++p) {
            Poly& poly = cad.Scene.Polys[p];
            if (cad.Sel.Selected[p] != 1) continue;
            for (auto& v : poly.Vertex) {
                const D3DVECTOR turned =
                    RotatePoint(cad.View.RotCache, CopyVector(v), cad.Sel.SelCentre, angles);
                v.x = turned.x;
                v.y = turned.y;
                v.z = turned.z;
            }
        }
        cad.View.SceneCentreValid = false;
        cad.Doc.Saved = false;
    }
    cad.app.Redraw();
}

void PosResetClick(CadModul& cad) {
    cad.View.ViewPos = {0, 0, -5};
    cad.app.Redraw();
}

void RotResetClick(CadModul& cad) {
    cad.View.ViewRot = {0, 0, 0};
    cad.app.Redraw();
}

void NearMoveCheckClick(CadModul& cad) {
    cad.Sel.NearPntsCnt = 0;
}

void BuildNearPnts(CadModul& cad) {
    BusyCursor busy(cad.ui);
    StartNearList(cad);
    NearList list(cad);
    const bool known = cad.Sel.MoveTarget >= 1 && cad.Sel.MoveTarget <= 3;
    if (known && !AddNearByGrid(cad, list)) {
        if (cad.Sel.MoveTarget == 1)
            AddNearSelection(cad, list);
        else
            AddNearPicked(cad, list, cad.Sel.MoveTarget == 3);
    }
    EndNearList(cad);
}

void BuildNearPntsPlain(CadModul& cad) {
    BusyCursor busy(cad.ui);
    StartNearList(cad);
    NearList list(cad);
    switch (cad.Sel.MoveTarget) {
        case 1:
            AddNearSelection(cad, list);
            break;
        case 2:
            AddNearPicked(cad, list, false);
            break;
        case 3:
            AddNearPicked(cad, list, true);
            break;
        default:
            break;
    }
    EndNearList(cad);
}

void MoveSelPolys(CadModul& cad, const D3DVECTOR& delta, bool withNear) {
    for (Integer i = 0; i < cad.Scene.PolyCnt; ++i) {
        if (cad.Sel.Selected[i] == 1) MovePoly(cad.Scene, cad.View, cad.Doc, i, delta);
    }
    if (withNear) MoveNearPnts(cad, delta);
    cad.View.SceneCentreValid = false;
    cad.Doc.Saved = false;
}

void MoveNearPnts(CadModul& cad, const D3DVECTOR& delta) {
    for (int n = 0; n < cad.Sel.NearPntsCnt; ++n) {
        const NearPnt& entry = cad.Sel.NearPnts[n];
        // Polygons deleted since the list was built have no vertices to move.
        if (!ValidRef(cad, entry.Pnt)) continue;
        D3DVERTEX& v = cad.Scene.Polys[entry.Pnt.PolyNr].Vertex[VertexIndex(entry.Pnt)];
        v.x += delta.x * entry.Weight;
        v.y += delta.y * entry.Weight;
        v.z += delta.z * entry.Weight;
    }
    cad.View.SceneCentreValid = false;
    cad.Doc.Saved = false;
}

}  // namespace quobix
