// Click actions: a command sets ClickMode Action, the action code and the number of
// points; the view collects picked corners and calls RunClickAction after each one,
// which runs the handler the owning subsystem registered in the ClickActionTable.
// The view's own actions (1, 9, 10, 13, 14) are here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/scene/CadModul.h"
#include "editor/view/ClickActionCodes.h"
#include "editor/view/ClickActionTable.h"

namespace quobix {

// Starts action code needing points: ClickMode Action, the instruction message (OK button)
// when not empty, UpdateMenus. Points already picked stay and count as collected.
void StartClickAction(ClickState& click, const Services& svc, Long code, Integer points,
                      std::string_view message = {}, Icon icon = Icon::None);

// Which polygons a click may pick a corner from while action code collects
// (the wanted Selected value for PickPoint).
Long ClickActionPickFrom(const Selection& sel, const ClickState& click);

void EditGetLen(ClickState& click, const Services& svc);
void EditGetCoord(ClickState& click, const Services& svc);

// The positions of the collected corners, in the order they were clicked; an entry whose
// PolyNr is PickedPosition gives its stored position.
std::vector<D3DVECTOR> CollectedPositions(const SceneContent& scene, const Selection& sel);

// Runs the action once PickPntsCnt reaches PickPntsNeeded: the positions of the
// collected corners go to the code's handler; with no handler the action waits.
// Before that, each new corner goes to the handler's point check, when it has one.
void RunClickAction(const SceneContent& scene, Selection& sel, ClickState& click, Listener& app,
                    const ClickActionTable& actions);

// False when a collected corner names a polygon or vertex that is not there (deleted
// meanwhile) or a position entry lies outside the table.
bool CollectedPointsValid(const SceneContent& scene, const Selection& sel);

// Enter or a double-click: hands the collected positions to the running action's finish
// handler. False when the action has none (the key or click then does what it always did).
bool FinishClickAction(const SceneContent& scene, Selection& sel, const ClickState& click,
                       const ClickActionTable& actions);

// The view's actions: a single polygon on four corners, connecting polygons and
// points, the length and the coordinates; all but the two connections take positions.
void RegisterViewClickActions(ClickActionTable& actions, CadModul& cad, const Services& svc);

// A distance for a message: up to 15 significant digits, no trailing zeros ("5", "1.5").
std::string FormatDistance(double value);

}  // namespace quobix
