/*
 * Carries a click action from its start to its end. StartClickAction puts the code and the needed
 * point count into ClickState; as corners arrive in Selection, RunClickAction checks them, turns
 * them into world positions and passes them to the handler from the table. A handler that returns
 * Done sends the view back to polygon selection, while Open leaves the state as the handler set
 * it. Open-ended collections finish through FinishClickAction instead. Stored corners are indexes
 * into the scene, so they are validated before positions are read.
 */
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
    // Fixed notation stays short inside this range and fits the buffer; outside it, 1e20 for
    // example would need 21 digits. Infinity also leaves here, but NaN fails both comparisons and
    // goes on to to_chars.
    if (size < 1e-5f || size >= 1e15f) return shared::FormatSingle(value);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc{}) return shared::FormatSingle(value);
    return std::string(buffer, end);
}

// Back to polygon selection; the selection stays.
void EndClickAction(Selection& sel, ClickState& click, Listener& app) {
    click.ClickMode = ClickKind::SelectPolygons;
    click.ClickAction = 0;
    sel.PickPntsCnt = 0;
    app.UpdateMenus();
    app.Redraw();
}

}  // namespace

// Collected points whose polygon no longer exists (deleted meanwhile).
bool CollectedPointsValid(const SceneContent& scene, const Selection& sel) {
    for (int n = 0; n < sel.PickPntsCnt; ++n) {
        const PntRef& ref = sel.PickPnts[n];
        // For a position entry VertNr is an index into PickPos, not a triangle vertex, so the
        // polygon ranges below do not apply to it.
        if (ref.PolyNr == PickedPosition) {
            if (ref.VertNr < 0 || ref.VertNr >= MaxPickPnts) return false;
            continue;
        }
        // A polygon holds two triangles of three vertices, hence TriNr 0 to 1 and VertNr 0 to 2.
        if (ref.PolyNr < 0 || ref.PolyNr >= scene.PolyCnt || ref.TriNr < 0 || ref.TriNr > 1 ||
            ref.VertNr < 0 || ref.VertNr > 2)
            return false;
    }
    return true;
}

namespace {

void ConnectPolygons(SceneContent& scene, Selection& sel, SceneView& view, DocumentState& doc,
                     const D3DVECTOR& d) {
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        if (sel.Selected[i] == 1) MovePoly(scene, view, doc, i, d);
    }
    // The selection has moved, so its centre is worked out again.
    CalcCentre(scene, sel, view, BoundsOf::Selection, BoundsPoint::Middle);
}

void ConnectPoints(SceneContent& scene, const Selection& sel, DocumentState& doc,
                   const D3DVECTOR& from, const D3DVECTOR& d) {
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        if (sel.Selected[i] != 1) continue;
        // v runs over the six stored vertices: v / 3 is the triangle and v % 3 the vertex in it,
        // so v = 4 becomes triangle 1, vertex 1. Both triangles are tested because a corner they
        // share is stored in each.
        for (int v = 0; v < 6; ++v) {
            if (IsNear(CopyVector(scene.Polys[i].Vertex[v]), from, 0))
                MovePoint(scene, doc, PntRef{i, Integer(v / 3), Integer(v % 3)}, d);
        }
    }
}

}  // namespace

// Indexes are used unchecked here, so callers run CollectedPointsValid first. The result is a copy
// that later changes to the scene do not touch. A negative count gives an empty list.
std::vector<D3DVECTOR> CollectedPositions(const SceneContent& scene, const Selection& sel) {
    std::vector<D3DVECTOR> p(std::size_t(std::max<Integer>(sel.PickPntsCnt, 0)));
    for (std::size_t n = 0; n < p.size(); ++n) {
        const PntRef& ref = sel.PickPnts[n];
        if (ref.PolyNr == PickedPosition)
            p[n] = sel.PickPos[ref.VertNr];
        else
            p[n] = CopyVector(scene.Polys[ref.PolyNr].Vertex[VertexIndex(ref)]);
    }
    return p;
}

void StartClickAction(ClickState& click, const Services& svc, Long code, Integer points,
                      std::string_view message, Icon icon) {
    click.ClickMode = ClickKind::Action;
    click.ClickAction = code;
    click.PickPntsNeeded = points;
    if (!message.empty()) svc.ui.Message(message, Buttons::Ok, icon);
    svc.app.UpdateMenus();
}

// The two connections take their first point from the selection and the second from an unselected
// polygon, because the selected part is then moved from the first point to the second.
Long ClickActionPickFrom(const Selection& sel, const ClickState& click) {
    switch (click.ClickAction) {
        case ClickCode::MapTexture:
            return PickFromSelected;
        case ClickCode::ConnectPolygons:
        case ClickCode::ConnectPoints:
            return sel.PickPntsCnt == 0 ? PickFromSelected : PickFromUnselected;
        default:
            return PickFromUnselected;
    }
}

void EditGetLen(ClickState& click, const Services& svc) {
    StartClickAction(click, svc, ClickCode::GetLength, 2,
                     "Please select two points to get their distance.");
}

void EditGetCoord(ClickState& click, const Services& svc) {
    StartClickAction(click, svc, ClickCode::GetCoordinates, 1,
                     "Please select a point to see its coordinates.");
}

void RunClickAction(const SceneContent& scene, Selection& sel, ClickState& click, Listener& app,
                    const ClickActionTable& actions) {
    // Some points are there but not all: only the point check runs. It may lower PickPntsCnt, so
    // nothing after it relies on the count.
    if (sel.PickPntsCnt < click.PickPntsNeeded && sel.PickPntsCnt > 0) {
        const ClickActionHandler* handler = actions.Find(click.ClickAction);
        if (handler && handler->onPoint && CollectedPointsValid(scene, sel))
            handler->onPoint(CollectedPositions(scene, sel));
        return;
    }
    // An action that needs 0 points passes this test with nothing collected and runs at once.
    if (sel.PickPntsCnt != click.PickPntsNeeded) return;
    if (!CollectedPointsValid(scene, sel)) {
        // The scene changed under the collected points: collect them again.
        sel.PickPntsCnt = 0;
        app.UpdateMenus();
        app.Redraw();
        return;
    }
    // Taken before the handler runs: ConnectPoints compares every vertex with p[0] while it moves
    // them, which works because p[0] is a copy and stays put.
    const std::vector<D3DVECTOR> p = CollectedPositions(scene, sel);
    click.MouseIsDown = false;

    const ClickActionHandler* handler = actions.Find(click.ClickAction);
    // The mode and the collected points are kept here, so the action stays open.
    if (!handler || !handler->run) return;
    // The count needed comes from whoever started the action, pointsUsed from the handler.
    // GetLength started with 1 point would otherwise read p[1] past the end of the list.
    if (p.size() < std::size_t(handler->pointsUsed)) {
        // Started with too few points for what it does: nothing to carry out.
        EndClickAction(sel, click, app);
        return;
    }
    if (handler->run(p) == ClickActionResult::Done) EndClickAction(sel, click, app);
}

// The handlers keep references to cad and svc, so both must outlive the table. AcceptPositions
// comes last because it changes only entries that are already registered.
void RegisterViewClickActions(ClickActionTable& actions, CadModul& cad, const Services& svc) {
    using R = ClickActionResult;
    actions.Register(ClickCode::AddSinglePolygon, 4, [&cad, &svc](const std::vector<D3DVECTOR>& p) {
        bool reported = false;
        AddPolyTold(cad, svc, p[0], p[1], p[2], p[3], true, 3, reported);
        return R::Done;
    });
    actions.Register(ClickCode::ConnectPolygons, 2, [&cad](const std::vector<D3DVECTOR>& p) {
        // The shift is p[1] - p[0], which brings the first clicked corner onto the second: from x
        // = 2 to x = 5 the selection moves by 3.
        ConnectPolygons(cad.Scene, cad.Sel, cad.View, cad.Doc, Difference(p[0], p[1]));
        return R::Done;
    });
    actions.Register(ClickCode::ConnectPoints, 2, [&cad](const std::vector<D3DVECTOR>& p) {
        ConnectPoints(cad.Scene, cad.Sel, cad.Doc, p[0], Difference(p[0], p[1]));
        return R::Done;
    });
    actions.Register(ClickCode::GetLength, 2, [&svc](const std::vector<D3DVECTOR>& p) {
        svc.ui.Message("The distance between the two points is " +
                           FormatDistance(std::sqrt(DistSq(p[0], p[1]))) + " meters.",
                       Buttons::Ok, Icon::Information);
        return R::Done;
    });
    actions.Register(ClickCode::GetCoordinates, 1, [&svc](const std::vector<D3DVECTOR>& p) {
        svc.ui.Message("The coordinates of this point are: x: " + FormatCoordinate(p[0].x) +
                           ", y: " + FormatCoordinate(p[0].y) + ", z: " + FormatCoordinate(p[0].z),
                       Buttons::Ok, Icon::None);
        return R::Done;
    });
    for (ClickCode::Code code :
         {ClickCode::AddSinglePolygon, ClickCode::GetLength, ClickCode::GetCoordinates})
        actions.AcceptPositions(code);
}

bool FinishClickAction(const SceneContent& scene, Selection& sel, const ClickState& click,
                       const ClickActionTable& actions) {
    if (click.ClickMode != ClickKind::Action) return false;
    const ClickActionHandler* handler = actions.Find(click.ClickAction);
    if (!handler || !handler->finish) return false;
    // With stale points the count drops to 0 and finish still runs, so a finish handler must cope
    // with an empty list.
    if (!CollectedPointsValid(scene, sel)) sel.PickPntsCnt = 0;
    handler->finish(CollectedPositions(scene, sel));
    return true;
}

std::string FormatDistance(double value) {
    char buffer[64];
    // Fifteen digits hide the rounding noise of a double: 0.1 + 0.2 gives "0.3", not
    // "0.30000000000000004".
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (ec != std::errc{}) return "0";
    return std::string(buffer, end);
}

}  // namespace quobix
