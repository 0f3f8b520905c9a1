#include "editor/view/ClickActions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

#include "editor/scene/Geometry.h"
#include "editor/view/Picking.h"
#include "shared/text/TextValues.h"

namespace quobix {
namespace {

D3DVECTOR Difference(const D3DVECTOR& from, const D3DVECTOR& to) {
    return {to.x - from.x, to.y - from.y, to.z - from.z};
}

// Shortest text that reads back as the value, without an exponent for everyday sizes.
std::string FormatCoordinate(float value) {
    if (value == 0) return "0";  // also for -0
    const float size = std::fabs(value);
    if (size < 1e-5f || size >= 1e15f) return shared::FormatSingle(value);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc{}) return shared::FormatSingle(value);
    return std::string(buffer, end);
}

// Back to polygon selection; the selection stays.
void EndClickAction(CadModul& cad) {
    cad.Sel.ClickMode = ClickKind::SelectPolygons;
    cad.Sel.ClickAction = 0;
    cad.Sel.PickPntsCnt = 0;
    cad.app.UpdateMenus();
    cad.app.Redraw();
}

// Collected points whose polygon no longer exists (deleted meanwhile).
bool PointsValid(const CadModul& cad) {
    for (int n = 0; n < cad.Sel.PickPntsCnt; ++n) {
        const PntRef& ref = cad.Sel.PickPnts[n];
        if (ref.PolyNr < 0 || ref.PolyNr >= cad.Scene.PolyCnt || ref.TriNr < 0 || ref.TriNr > 1 ||
            ref.VertNr < 0 || ref.VertNr > 2)
            return false;
    }
    return true;
}

void ConnectPolygons(CadModul& cad, const D3DVECTOR& d) {
    for (Integer i = 0; i < cad.Scene.PolyCnt; ++i) {
        if (cad.Sel.Selected[i] == 1) MovePoly(cad.Scene, cad.View, cad.Doc, i, d);
    }
    CalcCentre(cad.Scene, cad.Sel, cad.View, BoundsOf::Selection, BoundsPoint::Middle);
}

void ConnectPoints(CadModul& cad, const D3DVECTOR& from, const D3DVECTOR& d) {
    for (Integer i = 0; i < cad.Scene.PolyCnt; ++i) {
        if (cad.Sel.Selected[i] != 1) continue;
        for (int v = 0; v < 6; ++v) {
            if (IsNear(CopyVector(cad.Scene.Polys[i].Vertex[v]), from, 0))
                MovePoint(cad.Scene, cad.Doc, PntRef{i, Integer(v / 3), Integer(v % 3)}, d);
        }
    }
}

}  // namespace

std::vector<D3DVECTOR> CollectedPositions(const CadModul& cad) {
    std::vector<D3DVECTOR> p(std::size_t(std::max<Integer>(cad.Sel.PickPntsCnt, 0)));
    for (std::size_t n = 0; n < p.size(); ++n) {
        const PntRef& ref = cad.Sel.PickPnts[n];
        p[n] = CopyVector(cad.Scene.Polys[ref.PolyNr].Vertex[VertexIndex(ref)]);
    }
    return p;
}

void StartClickAction(CadModul& cad, Long code, Integer points, std::string_view message,
                      Icon icon) {
    cad.Sel.ClickMode = ClickKind::Action;
    cad.Sel.ClickAction = code;
    cad.Sel.PickPntsNeeded = points;
    if (!message.empty()) cad.ui.Message(message, Buttons::Ok, icon);
    cad.app.UpdateMenus();
}

Long ClickActionPickFrom(const Interaction& sel) {
    switch (sel.ClickAction) {
        case ClickCode::MapTexture:
            return PickFromSelected;
        case ClickCode::ConnectPolygons:
        case ClickCode::ConnectPoints:
            return sel.PickPntsCnt == 0 ? PickFromSelected : PickFromUnselected;
        default:
            return PickFromUnselected;
    }
}

void EditGetLen(CadModul& cad) {
    StartClickAction(cad, ClickCode::GetLength, 2,
                     "Please select two points to get their distance.");
}

void EditGetCoord(CadModul& cad) {
    StartClickAction(cad, ClickCode::GetCoordinates, 1,
                     "Please select a point to see its coordinates.");
}

void RunClickAction(CadModul& cad, const ClickActionTable& actions) {
    if (cad.Sel.PickPntsCnt < cad.Sel.PickPntsNeeded && cad.Sel.PickPntsCnt > 0) {
        const ClickActionHandler* handler = actions.Find(cad.Sel.ClickAction);
        if (handler && handler->onPoint && PointsValid(cad))
            handler->onPoint(CollectedPositions(cad));
        return;
    }
    if (cad.Sel.PickPntsCnt != cad.Sel.PickPntsNeeded) return;
    if (!PointsValid(cad)) {
        // The scene changed under the collected points: collect them again.
        cad.Sel.PickPntsCnt = 0;
        cad.app.UpdateMenus();
        cad.app.Redraw();
        return;
    }
    const std::vector<D3DVECTOR> p = CollectedPositions(cad);
    cad.Sel.MouseIsDown = false;

    const ClickActionHandler* handler = actions.Find(cad.Sel.ClickAction);
    if (!handler || !handler->run) return;
    if (p.size() < std::size_t(handler->pointsUsed)) {
        // Started with too few points for what it does: nothing to carry out.
        EndClickAction(cad);
        return;
    }
    if (handler->run(p) == ClickActionResult::Done) EndClickAction(cad);
}

void RegisterViewClickActions(ClickActionTable& actions, CadModul& cad) {
    using R = ClickActionResult;
    actions.Register(ClickCode::AddSinglePolygon, 4, [&cad](const std::vector<D3DVECTOR>& p) {
        bool reported = false;
        AddPolyTold(cad, p[0], p[1], p[2], p[3], true, 3, reported);
        return R::Done;
    });
    actions.Register(ClickCode::ConnectPolygons, 2, [&cad](const std::vector<D3DVECTOR>& p) {
        ConnectPolygons(cad, Difference(p[0], p[1]));
        return R::Done;
    });
    actions.Register(ClickCode::ConnectPoints, 2, [&cad](const std::vector<D3DVECTOR>& p) {
        ConnectPoints(cad, p[0], Difference(p[0], p[1]));
        return R::Done;
    });
    actions.Register(ClickCode::GetLength, 2, [&cad](const std::vector<D3DVECTOR>& p) {
        cad.ui.Message("The distance between the two points is " +
                           FormatDistance(std::sqrt(DistSq(p[0], p[1]))) + " meters.",
                       Buttons::Ok, Icon::Information);
        return R::Done;
    });
    actions.Register(ClickCode::GetCoordinates, 1, [&cad](const std::vector<D3DVECTOR>& p) {
        cad.ui.Message("The coordinates of this point are: x: " + FormatCoordinate(p[0].x) +
                           ", y: " + FormatCoordinate(p[0].y) + ", z: " + FormatCoordinate(p[0].z),
                       Buttons::Ok, Icon::None);
        return R::Done;
    });
}

std::string FormatDistance(double value) {
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (ec != std::errc{}) return "0";
    return std::string(buffer, end);
}

}  // namespace quobix
