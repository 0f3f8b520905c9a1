#include "editor/preview/PreviewEntry.h"

namespace quobix {

void EnterPreview(CadModul& cad, ViewState& view, Canvas& canvas, Rv3d& rv3d) {
    for (Integer i = 0; i < cad.Scene.PolyCnt; ++i) {
        const Poly& poly = cad.Scene.Polys[static_cast<std::size_t>(i)];
        if (poly.TexIndex < 0 || poly.MatIndex < 0) {
            cad.ui.Message(IncompletePolygonsMessage, Buttons::Ok, Icon::Information);
            break;
        }
    }

    if (cad.View.ViewMode == ViewKind::Preview) {
        rv3d.UnloadPreview();
    } else {
        view.SavedViewPos = cad.View.ViewPos;
        view.SavedViewRot = cad.View.ViewRot;
    }
    cad.View.ViewPos = PreviewStartPos;
    cad.View.ViewRot = {0, 0, 0};
    cad.View.ViewMode = ViewKind::Preview;

    ResetInteraction(cad.Scene, cad.Sel);
    cad.Sel.ClickAction = 0;
    cad.app.UpdateMenus();

    // Every repaint renders again, so nothing of the wire frame is kept.
    canvas.Clear();

    rv3d.LoadPreview();
    cad.app.Redraw();
}

}  // namespace quobix
