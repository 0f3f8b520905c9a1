#include "editor/preview/PreviewEntry.h"

namespace quobix {

void EnterPreview(CadModul& cad, ViewState& view, Canvas& canvas, Rv3d& rv3d) {
    for (Integer i = 0; i < cad.PolyCnt; ++i) {
        const Poly& poly = cad.Polys[static_cast<std::size_t>(i)];
        if (poly.TexIndex < 0 || poly.MatIndex < 0) {
            cad.ui.Message(IncompletePolygonsMessage, Buttons::Ok, Icon::Information);
            break;
        }
    }

    if (cad.ViewMode == 2) {
        rv3d.UnloadPreview();
    } else {
        view.SavedViewPos = cad.ViewPos;
        view.SavedViewRot = cad.ViewRot;
    }
    cad.ViewPos = PreviewStartPos;
    cad.ViewRot = {0, 0, 0};
    cad.ViewMode = 2;

    ResetInteraction(cad);
    cad.ClickAction = 0;
    cad.app.UpdateMenus();

    // Every repaint renders again, so nothing of the wire frame is kept.
    canvas.Clear();

    rv3d.LoadPreview();
    cad.app.Redraw();
}

}  // namespace quobix
