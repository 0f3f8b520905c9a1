#include "editor/modelling/GeometryOps.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "editor/modelling/PasteModul.h"
#include "editor/scene/Geometry.h"
#include "editor/view/ClickActions.h"

namespace quobix {

namespace {

constexpr const char* DensityQuestion =
    "Notice: If you change the polygon density, the texture which is assigned to the "
    "representative polygon will be deleted. Continue?";
constexpr const char* ConnectNearNotice =
    "Notice: If there are many polygons selected, it could be that this operation will take "
    "a lot of time.";
constexpr const char* ConnectNearPrompt =
    "Please enter the max. distance between two points which should be connected:";
constexpr const char* ConnectNearDone = "All points in the selected area were connected.";
constexpr const char* ConnectClickMessage =
    "Please select first a point of a selected polygon and then a point of a not selected "
    "polygon.";

void StartConnect(DocumentState& doc, ClickState& click, const Services& svc, Long code) {
    doc.Saved = false;
    StartClickAction(click, svc, code, 2, ConnectClickMessage, Icon::Information);
}

// Positions compare exactly, as DistSq(a, b) <= 0 does.
bool SamePosition(const D3DVERTEX& a, const D3DVERTEX& b) {
    return b.x - a.x == 0 && b.y - a.y == 0 && b.z - a.z == 0;
}

// DistinctPositions(poly) <= 2, stopping at the third distinct position.
bool AtMostTwoPositions(const Poly& poly) {
    int distinct = 0;
    for (int v = 0; v < 6; ++v) {
        bool seen = false;
        for (int w = 0; w < v && !seen; ++w)
            seen = SamePosition(poly.Vertex[v], poly.Vertex[w]);
        if (!seen && ++distinct > 2) return false;
    }
    return true;
}

// The bounding box of every polygon, (0, 0, 0) twice for none.
struct Box {
    D3DVECTOR lo{0, 0, 0}, hi{0, 0, 0};
    bool Finite() const {
        for (const float c : {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z})
            if (!std::isfinite(c)) return false;
        return true;
    }
};

Box SceneBox(const SceneContent& scene) {
    Box box;
    bool first = true;
    for (int i = 0; i < scene.PolyCnt; ++i)
        for (const auto& v : scene.Polys[i].Vertex) {
            if (first) {
                box.lo = box.hi = CopyVector(v);
                first = false;
                continue;
            }
            if (v.x < box.lo.x) box.lo.x = v.x;
            if (v.y < box.lo.y) box.lo.y = v.y;
            if (v.z < box.lo.z) box.lo.z = v.z;
            if (v.x > box.hi.x) box.hi.x = v.x;
            if (v.y > box.hi.y) box.hi.y = v.y;
            if (v.z > box.hi.z) box.hi.z = v.z;
        }
    return box;
}

}  // namespace

int DistinctPositions(const Poly& poly) {
    int distinct = 0;
    for (int v = 0; v < 6; ++v) {
        const D3DVECTOR here = CopyVector(poly.Vertex[v]);
        bool seen = false;
        for (int w = 0; w < v && !seen; ++w)
            seen = DistSq(here, CopyVector(poly.Vertex[w])) <= 0;
        if (!seen) ++distinct;
    }
    return distinct;
}

void EditSzeneOptimize(SceneContent& scene, Selection& sel, SceneView& view, DocumentState& doc,
                       Listener& app) {
    const Integer deleted =
        DeletePolysWhere(scene, sel, doc, [&sel](const Poly& poly, Long selected) {
            if (!AtMostTwoPositions(poly)) return false;
            // Only reachable with a selection through code; keep the count right anyway.
            if (selected == 1) --sel.SelPolyCnt;
            return true;
        });
    if (deleted > 0) {
        // Picked and near points name polygons by index, which the deletion shifted.
        sel.PickPntsCnt = 0;
        sel.NearPntsCnt = 0;
    }
    const Box box = SceneBox(scene);
    const D3DVECTOR low = box.lo;
    for (int i = 0; i < scene.PolyCnt; ++i) {
        for (auto& v : scene.Polys[i].Vertex) {
            v.x -= low.x;
            v.y -= low.y;
            v.z -= low.z;
        }
    }
    sel.SelCentreValid = false;
    doc.Saved = false;
    // Subtracting the minimum keeps the order of the coordinates, so the box becomes
    // (0, hi - lo) exactly; a box that is not finite is measured again.
    if (box.Finite()) {
        const D3DVECTOR size{box.hi.x - low.x, box.hi.y - low.y, box.hi.z - low.z};
        view.SceneCentre = D3DVECTOR{size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
        view.SceneCentreValid = true;
    } else {
        CalcCentre(scene, sel, view, BoundsOf::All, BoundsPoint::Middle);
    }
    // Fewer polygons (perhaps none) change what the menus offer.
    if (deleted) app.UpdateMenus();
    app.Redraw();
}

void EditSzenePolyDen(CadModul& cad, const Services& svc) {
    if (svc.ui.Message(DensityQuestion, Buttons::YesNo, Icon::None) != Answer::Yes) return;
    // Each split appends four quarters before its polygon goes: refuse what would not fit
    // rather than lose polygons half way.
    if (cad.Scene.PolyCnt + 3 * cad.Sel.SelPolyCnt + 1 > MaxPolys) {
        svc.ui.Message(MaxPolysMessage, Buttons::Ok, Icon::Information);
        return;
    }
    // The split polygons go first, in one pass; their quarters are then appended in the
    // order of splitting from the last polygon to the first, as splitting each in place
    // and deleting it would leave them.
    struct Split {
        D3DVECTOR c0, c1, c2, c3;
        Long visibility;
    };
    std::vector<Split> splits;
    splits.reserve(std::size_t(cad.Sel.SelPolyCnt));
    for (int i = cad.Scene.PolyCnt - 1; i >= 0; --i) {
        if (cad.Sel.Selected[i] != 1) continue;
        const auto index = static_cast<Integer>(i);
        splits.push_back(Split{CornerPos(cad.Scene, index, 0), CornerPos(cad.Scene, index, 1),
                               CornerPos(cad.Scene, index, 2), CornerPos(cad.Scene, index, 3),
                               cad.Scene.Polys[i].Visibility});
    }
    cad.Sel.SelPolyCnt -= DeletePolysWhere(
        cad.Scene, cad.Sel, cad.Doc, [](const Poly&, Long selected) { return selected == 1; });
    for (const Split& s : splits)
        AddPlate(cad, svc, s.c0, s.c1, s.c2, s.c3, 2, 2, s.visibility);
    cad.Doc.Saved = false;
    svc.app.Redraw();
}

void EditSzeneConnNearPoint(SceneContent& scene, const Selection& sel, DocumentState& doc,
                            const Services& svc, const ParseNumber& parse,
                            const FormatNumber& format) {
    svc.ui.Message(ConnectNearNotice, Buttons::Ok, Icon::Information);
    const std::optional<std::string> answer = svc.ui.Input(ConnectNearPrompt, {}, format(0.1f));
    if (!answer || answer->empty()) return;
    const std::optional<double> distance = parse(*answer);
    if (!distance || !(*distance > 0) || *distance > FLT_MAX) {
        svc.ui.Message("Invalid!", Buttons::Ok, Icon::Critical);
        return;
    }
    ConnectNearPoints(scene, sel, doc, svc.ui, static_cast<float>(*distance));
    svc.app.Redraw();
    svc.ui.Message(ConnectNearDone, Buttons::Ok, Icon::Information);
}

void EditSzeneConnPoint(DocumentState& doc, ClickState& click, const Services& svc) {
    StartConnect(doc, click, svc, ClickCode::ConnectPoints);
}

void EditSzeneConnPoly(DocumentState& doc, ClickState& click, const Services& svc) {
    StartConnect(doc, click, svc, ClickCode::ConnectPolygons);
}

void ChangeVisibility(SceneContent& scene, const Selection& sel, DocumentState& doc) {
    for (int i = 0; i < scene.PolyCnt; ++i)
        if (sel.Selected[i] == 1) FlipVisibility(scene, doc, static_cast<Integer>(i));
    doc.Saved = false;
}

}  // namespace quobix
