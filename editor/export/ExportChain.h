// The click actions of the export chain: the collision points (15), the three start
// points with the two look angles (16), then the map's two corners (17), which go to
// SaveAsBO::SaveBoltoMap. Each map check runs as soon as its points are known: a start
// too close to a collision point right after that start is picked (Yes picks it again),
// the field's checks after the second corner (Yes picks the corners again); what the
// user kept is not asked again at the end. Cancel in a look-angle box leaves the chain
// like Cancel in the count box: nothing is written, back to polygon selection.
#pragma once

#include <functional>

#include "editor/export/SaveAsBO.h"
#include "editor/scene/CadModul.h"
#include "editor/view/ClickActionTable.h"

namespace quobix {

// What action 17 does with the two corners.
using SaveBoltoMapRun = std::function<void(const D3DVECTOR& leftFront, const D3DVECTOR& rightBack)>;

void RegisterExportClickActions(ClickActionTable& actions, ClickResults& results, Selection& sel,
                                ClickState& click, const Services& svc, ExportChecks& checks,
                                SaveBoltoMapRun saveBoltoMap);
// The chain ending in form.SaveBoltoMap with the collected points.
void RegisterExportClickActions(ClickActionTable& actions, ClickResults& results, Selection& sel,
                                ClickState& click, const Services& svc, SaveAsBO& form);

// The question after a pick: the problems, one a line, then the tail ("Pick it again?").
std::string PickAgainQuestion(const std::vector<std::string>& problems, const char* tail);

}  // namespace quobix
