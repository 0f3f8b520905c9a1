// The click actions of the export chain: the collision points (15), the three start
// points with the two look angles (16), then the map's two corners (17), which go to
// SaveAsBO::SaveBoltoMap. Cancel in a look-angle box leaves the chain like Cancel in
// the count box: nothing is written, back to polygon selection.
#pragma once

#include <functional>

#include "editor/export/SaveAsBO.h"
#include "editor/scene/CadModul.h"
#include "editor/view/ClickActionTable.h"

namespace quobix {

// What action 17 does with the two corners.
using SaveBoltoMapRun = std::function<void(const D3DVECTOR& leftFront, const D3DVECTOR& rightBack)>;

void RegisterExportClickActions(ClickActionTable& actions, CadModul& cad,
                                SaveBoltoMapRun saveBoltoMap);
// The chain ending in form.SaveBoltoMap with the collected points.
void RegisterExportClickActions(ClickActionTable& actions, CadModul& cad, SaveAsBO& form);

}  // namespace quobix
