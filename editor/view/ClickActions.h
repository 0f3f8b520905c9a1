// Click actions: a command sets ClickMode 3, the action code and the number of
// points; the view collects picked corners and calls RunClickAction after each one.
// Actions that other subsystems carry out are handed over through ViewState::Hooks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/scene/CadModul.h"
#include "editor/view/ViewState.h"

namespace quobix {

// Starts action code needing points: ClickMode 3, the instruction message (OK button)
// when not empty, UpdateMenus. Points already picked stay and count as collected.
void StartClickAction(CadModul& cad, Long code, Integer points, std::string_view message = {},
                      Icon icon = Icon::None);

// Which polygons a click may pick a corner from while action code collects
// (the wanted Selected value for PickPoint).
Long ClickActionPickFrom(const CadModul& cad);

void EditGetLen(CadModul& cad);
void EditGetCoord(CadModul& cad);

void RunClickAction(CadModul& cad, ViewState& view);

// A distance for a message: up to 15 significant digits, no trailing zeros ("5", "1.5").
std::string FormatDistance(double value);

}  // namespace quobix
