/*
 * Switches the editor into preview mode: it warns about incomplete polygons, saves the editor's
 * view, places the camera, resets the interaction, then loads and requests a redraw. The mode must
 * be tested before it is overwritten, since that test tells a first entry from a reload.
 */
#include "editor/preview/PreviewEntry.h"

namespace quobix {

void EnterPreview(const SceneContent& scene, Selection& sel, ClickState& click,
                  SceneView& sceneView, const Services& svc, ViewControls& view, Canvas& canvas,
                  Rv3d& rv3d) {
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        const Poly& poly = scene.Polys[static_cast<std::size_t>(i)];
        if (poly.TexIndex < 0 || poly.MatIndex < 0) {
            svc.ui.Message(IncompletePolygonsMessage, Buttons::Ok, Icon::Information);
            // One message covers the whole scene, so the scan ends at the first incomplete
            // polygon.
            break;
        }
    }

    // On a reload, ViewPos and ViewRot belong to the preview camera; saving them would lose the
    // editor's view.
    if (sceneView.ViewMode == ViewKind::Preview) {
        rv3d.UnloadPreview();
    } else {
        view.SavedViewPos = sceneView.ViewPos;
        view.SavedViewRot = sceneView.ViewRot;
    }
    sceneView.ViewPos = PreviewStartPos;
    sceneView.ViewRot = {0, 0, 0};
    sceneView.ViewMode = ViewKind::Preview;

    ResetInteraction(scene, sel, click);
    click.ClickAction = 0;
    svc.app.UpdateMenus();

    // Every repaint renders again, so nothing of the wire frame is kept.
    canvas.Clear();

    rv3d.LoadPreview();
    svc.app.Redraw();
}

}  // namespace quobix
