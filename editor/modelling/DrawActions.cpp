/*
 * Turns clicks in the plan view into floors, boxes, walls and doorways. StartDrawTool empties the
 * picked points and arms a click action; the handlers entered by RegisterDrawClickActions then
 * receive the collected positions, build quads from them with the settings of that moment and hand
 * them to AddDrawnQuads, or to CutDoorway for a doorway. A finished shape ends in Rearm, so the
 * tool can be used again at once. DrawToolOverlay reads the same click and selection state to draw
 * the instruction and the unfinished chain.
 */
#include "editor/modelling/DrawActions.h"

#include <vector>

#include "editor/modelling/DoorwayCut.h"
#include "editor/modelling/DrawTools.h"
#include "editor/scene/Geometry.h"
#include "editor/view/ClickActions.h"
#include "editor/view/Drawing.h"

namespace quobix {

namespace {

using Points = std::vector<D3DVECTOR>;

// Compares exactly, without a tolerance, and leaves the height out, since the tools work on the
// floor plan.
bool SameFloorSpot(const D3DVECTOR& p, const D3DVECTOR& q) {
    return p.x == q.x && p.z == q.z;
}

// Ready for the next use: no collected points, the picture again.
void Rearm(CadModul& cad, const Services& svc) {
    cad.Sel.PickPntsCnt = 0;
    cad.Click.MouseIsDown = false;
    svc.app.UpdateMenus();
    svc.app.Redraw();
}

void AddChain(CadModul& cad, const Services& svc, const Points& points, bool closed) {
    const std::vector<DrawQuad> quads =
        WallChainQuads(points, closed, cad.Settings.WallHeight, cad.Settings.WallThickness);
    // A chain with too few distinct points gives no quads and is dropped without a message; the
    // tool is rearmed either way.
    if (!quads.empty()) AddDrawnQuads(cad, svc, quads, DrawnKind::Wall);
    Rearm(cad, svc);
}

void AddArea(CadModul& cad, const Services& svc, const std::vector<DrawQuad>& quads,
             DrawnKind kind) {
    if (quads.empty())
        svc.ui.Message(DrawAreaMessage, Buttons::Ok, Icon::Information);
    else
        AddDrawnQuads(cad, svc, quads, kind);
    // Runs after a refusal too, so the two bad corners do not count towards the next area.
    Rearm(cad, svc);
}

}  // namespace

void StartDrawTool(ClickState& click, Selection& sel, SceneView& view, const Services& svc,
                   ClickCode::Code code) {
    // Codes without an instruction are not drawing tools and leave the click state, the selection
    // and the view as they are.
    if (!DrawToolInstruction(code)) return;
    sel.PickPntsCnt = 0;
    view.PlanView = true;
    StartClickAction(click, svc, code, code == ClickCode::DrawWalls ? MaxPickPnts : 2);
}

const char* DrawToolInstruction(ClickCode::Code code) {
    switch (code) {
        case ClickCode::DrawFloor:
            return DrawFloorMessage;
        case ClickCode::DrawWalls:
            return DrawWallsMessage;
        case ClickCode::DrawBox:
            return DrawBoxMessage;
        case ClickCode::DrawDoorway:
            return DrawDoorwayMessage;
        default:
            return nullptr;
    }
}

// The handlers hold cad and svc by reference, so both must live as long as the table.
void RegisterDrawClickActions(ClickActionTable& actions, CadModul& cad, const Services& svc) {
    using R = ClickActionResult;
    ClickActionHandler floor;
    floor.pointsUsed = 2;
    floor.acceptsPositions = true;
    floor.run = [&cad, &svc](const Points& p) {
        AddArea(cad, svc, FloorQuads(p[0], p[1], cad.Settings.GridStep), DrawnKind::Floor);
        return R::Open;
    };
    actions.Register(ClickCode::DrawFloor, floor);

    ClickActionHandler box;
    box.pointsUsed = 2;
    box.acceptsPositions = true;
    box.run = [&cad, &svc](const Points& p) {
        AddArea(cad, svc, BoxQuads(p[0], p[1], cad.Settings.BoxHeight), DrawnKind::Box);
        return R::Open;
    };
    actions.Register(ClickCode::DrawBox, box);

    ClickActionHandler walls;
    walls.acceptsPositions = true;
    walls.showsChain = true;
    // A full table of points ends the chain as Enter would.
    walls.run = [&cad, &svc](const Points& p) {
        AddChain(cad, svc, p, false);
        return R::Open;
    };
    walls.onPoint = [&cad, &svc](const Points& p) {
        const std::size_t n = p.size();
        if (n < 2) return;
        // Taking the count back drops the newest point, so the second of two clicks on one spot
        // adds nothing to the chain.
        if (SameFloorSpot(p[n - 1], p[n - 2])) {
            --cad.Sel.PickPntsCnt;  // a segment without length
            return;
        }
        // The repeated first point only signals the end and is cut off. Clicks A, B, C, A give the
        // closed chain A, B, C; A, B, A leaves two points, which become one open wall.
        if (!SameFloorSpot(p[n - 1], p[0])) return;
        const Points chain(p.begin(), p.end() - 1);
        AddChain(cad, svc, chain, chain.size() >= 3);
    };
    walls.finish = [&cad, &svc](const Points& p) { AddChain(cad, svc, p, false); };
    actions.Register(ClickCode::DrawWalls, walls);

    ClickActionHandler doorway;
    doorway.pointsUsed = 2;
    doorway.acceptsPositions = true;
    doorway.run = [&cad, &svc](const Points& p) {
        CutDoorway(cad, svc, p[0], p[1], cad.Settings.DoorHeight);
        Rearm(cad, svc);
        return R::Open;
    };
    actions.Register(ClickCode::DrawDoorway, doorway);
}

void DrawToolOverlay(CadModul& cad, const ClickActionTable& actions, Canvas& canvas) {
    if (cad.Click.ClickMode != ClickKind::Action) return;
    if (const char* text = DrawToolInstruction(cad.Click.ClickAction)) {
        constexpr float margin = 6, lineHeight = 18;  // pixels
        canvas.Text(margin * canvas.TwipsPerPixelX(),
                    canvas.HeightTwips() - (margin + lineHeight) * canvas.TwipsPerPixelY(), text,
                    Black);
    }
    if (cad.Sel.PickPntsCnt < 2) return;
    const ClickActionHandler* handler = actions.Find(cad.Click.ClickAction);
    if (!handler || !handler->showsChain || !CollectedPointsValid(cad.Scene, cad.Sel)) return;
    const Points points = CollectedPositions(cad.Scene, cad.Sel);
    const Projection proj = MakeProjection(cad.View, cad.Settings, canvas);
    std::vector<Segment> segments;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const auto a = ProjectPoint(cad.View, proj, points[k]);
        const auto b = ProjectPoint(cad.View, proj, points[k + 1]);
        // A segment with an end that has no projection is left out, while the others are still
        // drawn.
        if (a && b) segments.push_back({a->x, a->y, b->x, b->y});
    }
    if (!segments.empty()) canvas.Lines(segments, Red);
}

}  // namespace quobix
