/*
 * Turns the document's kept start, or failing that the view's eye, into the eye a play-test starts
 * from.
 */
#include "editor/export/PlayStart.h"

#include "shared/math/Rotation.h"

namespace quobix {

ViewEye PlayStartEye(const DocumentState& doc, const SceneView& view) {
    if (!doc.PlayStart) return EyeOfView(view);
    ViewEye eye;
    eye.position = doc.PlayStart->position;
    eye.heading = doc.PlayStart->heading;
    // Only the y angle is passed, so the direction is level; heading 0 gives {0, 0, 1}.
    eye.direction = shared::RotateVector({0, 0, 1}, {0, eye.heading, 0});
    return eye;
}

void BOSetPlayStart(DocumentState& doc, const SceneView& view, Listener& app) {
    const ViewEye eye = EyeOfView(view);
    doc.PlayStart = DocumentState::KeptStart{eye.position, eye.heading};
    app.UpdateMenus();
    app.Redraw();
}

}  // namespace quobix
