/*
 * Sets the starting state of the scene's parts and does the elementary edits on the polygon table.
 * Polys and Selected are parallel tables whose first PolyCnt entries count, so adding, copying and
 * deleting write both at the same index. The edits also clear the Saved flag, and those that add
 * polygons drop the cached scene centre.
 */
#include "editor/scene/CadModul.h"

#include "shared/math/Rotation.h"

namespace quobix {

CadModul::CadModul(Integer twipsPerPixel) {
    StartSettings(View, Settings, twipsPerPixel);
    // RotatePoint uses this matrix unchanged when the angles match the cached ones, so it has to
    // start as a valid rotation.
    View.RotCache.Matrix = shared::IdentityMatrix();
}

void StartSettings(SceneView& view, EditorSettings& settings, Integer twipsPerPixel) {
    settings = EditorSettings{};
    view.ViewDist = StartViewDist;
    view.TwipsPerPixel = twipsPerPixel;
    // 20 and 2 pixels expressed in twips: at 15 twips per pixel the limits are 300 and 30.
    settings.MaxClickDiff = 20.0f * twipsPerPixel;
    settings.MinClickDiff = 2.0f * twipsPerPixel;
}

void DeselectAll(const SceneContent& scene, Selection& sel) {
    for (int i = 0; i < scene.PolyCnt; ++i)
        sel.Selected[i] = 0;
    sel.SelPolyCnt = 0;
    sel.SelCentreValid = false;
    sel.MoveTarget = ButtonTarget::View;
    sel.RotTarget = ButtonTarget::View;
}

void ResetInteraction(const SceneContent& scene, Selection& sel, ClickState& click) {
    DeselectAll(scene, sel);
    sel.PickPntsCnt = 0;
    click.ClickMode = ClickKind::SelectPolygons;
    sel.MoveTarget = ButtonTarget::View;
    sel.RotTarget = ButtonTarget::View;
}

// The count goes up without looking at the old flag, so selecting a polygon twice would count it
// twice. Setting NearPntsCnt to 0 marks the near points as not built.
void SelectPoly(Selection& sel, Integer index) {
    sel.Selected[index] = 1;
    ++sel.SelPolyCnt;
    sel.SelCentreValid = false;
    sel.MoveTarget = ButtonTarget::Selection;
    sel.RotTarget = ButtonTarget::Selection;
    sel.NearPntsCnt = 0;
}

void AddPoly(CadModul& cad, const Services& svc, const D3DVECTOR& p, const D3DVECTOR& q,
             const D3DVECTOR& r, const D3DVECTOR& s, bool keepUnselected, Long visibility) {
    Poly poly;
    // Two triangles, p q r and r s p, share the diagonal from p to r. The fourth corner s is
    // therefore vertex 4, and p and r are each stored twice.
    const D3DVECTOR corners[6] = {p, q, r, r, s, p};
    for (int v = 0; v < 6; ++v) {
        poly.Vertex[v] = D3DVERTEX{corners[v].x, corners[v].y, corners[v].z, 0, 0, 0, 0, 0};
    }
    poly.Visibility = visibility;
    if (cad.Scene.PolyCnt < MaxPolys) {
        const Integer index = cad.Scene.PolyCnt;
        cad.Scene.Polys[index] = poly;
        cad.Sel.Selected[index] = 0;
        ++cad.Scene.PolyCnt;
        if (!keepUnselected) SelectPoly(cad.Sel, index);
        cad.Doc.Saved = false;
        cad.View.SceneCentreValid = false;
    } else if (!cad.Sel.PolyLimitShown) {
        svc.ui.Message(MaxPolysMessage, Buttons::Ok, Icon::Information);
        cad.Sel.PolyLimitShown = true;
    }
    svc.app.UpdateMenus();
}

bool AddPolyTold(CadModul& cad, const Services& svc, const D3DVECTOR& p, const D3DVECTOR& q,
                 const D3DVECTOR& r, const D3DVECTOR& s, bool keepUnselected, Long visibility,
                 bool& reported) {
    const Integer before = cad.Scene.PolyCnt;
    const bool shownBefore = cad.Sel.PolyLimitShown;
    AddPoly(cad, svc, p, q, r, s, keepUnselected, visibility);
    if (cad.Scene.PolyCnt != before) return true;
    // If the message had not been shown before, AddPoly has just shown it. This line covers the
    // case where AddPoly stayed silent, once per command.
    if (shownBefore && !reported) svc.ui.Message(MaxPolysMessage, Buttons::Ok, Icon::Information);
    reported = true;
    return false;
}

void CopyPoly(SceneContent& scene, Selection& sel, SceneView& view, DocumentState& doc,
              Integer index, bool keepUnselected, const D3DVECTOR& offset) {
    if (scene.PolyCnt >= MaxPolys || index < 0 || index >= scene.PolyCnt) return;  // caller's duty
    Poly copy = scene.Polys[index];
    for (auto& v : copy.Vertex) {
        v.x += offset.x;
        v.y += offset.y;
        v.z += offset.z;
    }
    sel.Selected[scene.PolyCnt] = keepUnselected ? 0 : 1;
    if (!keepUnselected) ++sel.SelPolyCnt;
    scene.Polys[scene.PolyCnt] = copy;
    ++scene.PolyCnt;
    view.SceneCentreValid = false;
    doc.Saved = false;
}

void DeletePoly(SceneContent& scene, Selection& sel, DocumentState& doc, Integer index) {
    if (index < 0 || index >= scene.PolyCnt) return;
    // Later entries move down one place in both tables: deleting 1 of 4 polygons moves 2 to 1 and
    // 3 to 2. Indices held above the deleted one are then stale, so several deletions have to run
    // from the last to the first.
    for (int i = index + 1; i < scene.PolyCnt; ++i) {
        scene.Polys[i - 1] = scene.Polys[i];
        sel.Selected[i - 1] = sel.Selected[i];
    }
    --scene.PolyCnt;
    doc.Saved = false;
}

void FlipVisibility(SceneContent& scene, DocumentState& doc, Integer index) {
    // Only 2 and 3 are exchanged; another value stays as it is.
    Long& vis = scene.Polys[index].Visibility;
    if (vis == 3)
        vis = 2;
    else if (vis == 2)
        vis = 3;
    doc.Saved = false;
}

}  // namespace quobix
