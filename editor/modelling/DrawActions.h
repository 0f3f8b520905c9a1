// The drawing tools as click actions: "Draw floor", "Draw walls", "Draw box" and "Draw
// doorway" (Create 3d szene). Each turns the plan view on, takes positions in it, adds its
// polygons as one step and stays armed for the next use until Esc; "Draw walls" collects a
// chain until Enter, a double-click or a click on its first point. The sizes are read from
// the settings at each use. A tool's instruction stands in the view while it is armed
// (no box to close: a yard is drawn in few actions).
#pragma once

#include "editor/scene/CadModul.h"
#include "editor/view/Canvas.h"
#include "editor/view/ClickActionTable.h"

namespace quobix {

inline constexpr const char* DrawFloorMessage = "Please click two opposite corners of the floor.";
inline constexpr const char* DrawWallsMessage =
    "Please click the corners of the walls one after another. Enter or a double-click ends "
    "the walls, a click on the first corner closes them. Esc ends the drawing.";
inline constexpr const char* DrawBoxMessage = "Please click two opposite corners of the box.";
inline constexpr const char* DrawDoorwayMessage =
    "Please click two points on the outer line of a wall: the doorway is cut between them.";

// Starts the tool of code (ClickCode::DrawFloor ... DrawDoorway) in the plan view; points
// picked before do not count.
void StartDrawTool(ClickState& click, Selection& sel, SceneView& view, const Services& svc,
                   ClickCode::Code code);

// The instruction of the tool of code; nullptr for other codes.
const char* DrawToolInstruction(ClickCode::Code code);

void RegisterDrawClickActions(ClickActionTable& actions, CadModul& cad, const Services& svc);

// Drawn over the picture while a tool is armed: its instruction at the view's foot and,
// while a chain is collected (an action whose handler shows it), the segments between its
// points so far.
void DrawToolOverlay(CadModul& cad, const ClickActionTable& actions, Canvas& canvas);

}  // namespace quobix
