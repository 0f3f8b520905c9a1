#include "editor/modelling/GeometryOps.h"

#include <cfloat>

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

void StartConnect(CadModul& cad, Long code) {
    cad.Saved = false;
    StartClickAction(cad, code, 2, ConnectClickMessage, Icon::Information);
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

void EditSzeneOptimize(CadModul& cad) {
    bool deleted = false;
    for (int i = cad.PolyCnt - 1; i >= 0; --i) {
        if (DistinctPositions(cad.Polys[i]) > 2) continue;
        // Only reachable with a selection through code; keep the count right anyway.
        if (cad.Polys[i].Selected == 1) --cad.SelPolyCnt;
        DeletePoly(cad, static_cast<Integer>(i));
        deleted = true;
    }
    if (deleted) {
        // Picked and near points name polygons by index, which the deletion shifted.
        cad.PickPntsCnt = 0;
        cad.NearPntsCnt = 0;
    }
    CalcCentre(cad, 0, 1);
    const D3DVECTOR low = cad.SceneCentre;
    for (int i = 0; i < cad.PolyCnt; ++i) {
        for (auto& v : cad.Polys[i].Vertex) {
            v.x -= low.x;
            v.y -= low.y;
            v.z -= low.z;
        }
    }
    cad.SelCentreValid = false;
    cad.Saved = false;
    CalcCentre(cad, 0, 0);
    // Fewer polygons (perhaps none) change what the menus offer.
    if (deleted) cad.app.UpdateMenus();
    cad.app.Redraw();
}

void EditSzenePolyDen(CadModul& cad) {
    if (cad.ui.Message(DensityQuestion, Buttons::YesNo, Icon::None) != Answer::Yes) return;
    // Each split appends four quarters before its polygon goes: refuse what would not fit
    // rather than lose polygons half way.
    if (cad.PolyCnt + 3 * cad.SelPolyCnt + 1 > MaxPolys) {
        cad.ui.Message(MaxPolysMessage, Buttons::Ok, Icon::Information);
        return;
    }
    for (int i = cad.PolyCnt - 1; i >= 0; --i) {
        if (cad.Polys[i].Selected != 1) continue;
        const auto index = static_cast<Integer>(i);
        const D3DVECTOR c0 = CornerPos(cad, index, 0);
        const D3DVECTOR c1 = CornerPos(cad, index, 1);
        const D3DVECTOR c2 = CornerPos(cad, index, 2);
        const D3DVECTOR c3 = CornerPos(cad, index, 3);
        AddPlate(cad, c0, c1, c2, c3, 2, 2, cad.Polys[i].Visibility);
        DeletePoly(cad, index);
        --cad.SelPolyCnt;
    }
    cad.Saved = false;
    cad.app.Redraw();
}

void EditSzeneConnNearPoint(CadModul& cad, const ParseNumber& parse, const FormatNumber& format) {
    cad.ui.Message(ConnectNearNotice, Buttons::Ok, Icon::Information);
    const std::optional<std::string> answer = cad.ui.Input(ConnectNearPrompt, {}, format(0.1f));
    if (!answer || answer->empty()) return;
    const std::optional<double> distance = parse(*answer);
    if (!distance || !(*distance > 0) || *distance > FLT_MAX) {
        cad.ui.Message("Invalid!", Buttons::Ok, Icon::Critical);
        return;
    }
    ConnectNearPoints(cad, static_cast<float>(*distance));
    cad.app.Redraw();
    cad.ui.Message(ConnectNearDone, Buttons::Ok, Icon::Information);
}

void EditSzeneConnPoint(CadModul& cad) {
    StartConnect(cad, ClickCode::ConnectPoints);
}

void EditSzeneConnPoly(CadModul& cad) {
    StartConnect(cad, ClickCode::ConnectPolygons);
}

void ChangeVisibility(CadModul& cad) {
    for (int i = 0; i < cad.PolyCnt; ++i)
        if (cad.Polys[i].Selected == 1) FlipVisibility(cad, static_cast<Integer>(i));
    cad.Saved = false;
}

}  // namespace quobix
