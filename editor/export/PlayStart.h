// Where a play-test starts the player from: the start kept by Bolto > "Set play start
// here" when there is one, else the author's eye. The kept start is the eye's place and
// heading at the command; New and Open drop it.
#pragma once

#include "editor/scene/CadModul.h"
#include "editor/view/ViewEye.h"

namespace quobix {

// The kept start as an eye (position and heading; the direction follows the heading),
// else the view's eye.
ViewEye PlayStartEye(const DocumentState& doc, const SceneView& view);

// "Set play start here": keeps the eye's place and heading; Redraw shows it.
void BOSetPlayStart(DocumentState& doc, const SceneView& view, Listener& app);

}  // namespace quobix
