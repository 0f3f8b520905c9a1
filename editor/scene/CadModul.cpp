#include "editor/scene/CadModul.h"

#include "shared/Rotation.h"

namespace quobix {

CadModul::CadModul(Ui& ui_, Listener& app_, std::filesystem::path programFolder,
                   Integer twipsPerPixel)
    : ui(ui_),
      app(app_),
      ProgramFolder(std::move(programFolder)),
      TwipsPerPixel(twipsPerPixel),
      MaxClickDiff(20.0f * twipsPerPixel),
      MinClickDiff(2.0f * twipsPerPixel) {
    RotCache.Matrix = shared::IdentityMatrix();
}

void DeselectAll(CadModul& cad) {
    for (int i = 0; i < cad.PolyCnt; ++i)
        cad.Polys[i].Selected = 0;
    cad.SelPolyCnt = 0;
    cad.SelCentreValid = false;
    cad.MoveTarget = 0;
    cad.RotTarget = 0;
}

void ResetInteraction(CadModul& cad) {
    DeselectAll(cad);
    cad.PickPntsCnt = 0;
    cad.ClickMode = 1;
    cad.MoveTarget = 0;
    cad.RotTarget = 0;
}

void SelectPoly(CadModul& cad, Integer index) {
    cad.Polys[index].Selected = 1;
    ++cad.SelPolyCnt;
    cad.SelCentreValid = false;
    cad.MoveTarget = 1;
    cad.RotTarget = 1;
    cad.NearPntsCnt = 0;
}

void AddPoly(CadModul& cad, const D3DVECTOR& p, const D3DVECTOR& q, const D3DVECTOR& r,
             const D3DVECTOR& s, bool keepUnselected, Long visibility) {
    Poly poly;
    const D3DVECTOR corners[6] = {p, q, r, r, s, p};
    for (int v = 0; v < 6; ++v) {
        poly.Vertex[v] = D3DVERTEX{corners[v].x, corners[v].y, corners[v].z, 0, 0, 0, 0, 0};
    }
    poly.Visibility = visibility;
    if (cad.PolyCnt < MaxPolys) {
        const Integer index = cad.PolyCnt;
        cad.Polys[index] = poly;
        ++cad.PolyCnt;
        if (!keepUnselected) SelectPoly(cad, index);
        cad.Saved = false;
        cad.SceneCentreValid = false;
    } else if (!cad.PolyLimitShown) {
        cad.ui.Message(MaxPolysMessage, Buttons::Ok, Icon::Information);
        cad.PolyLimitShown = true;
    }
    cad.app.UpdateMenus();
}

bool AddPolyTold(CadModul& cad, const D3DVECTOR& p, const D3DVECTOR& q, const D3DVECTOR& r,
                 const D3DVECTOR& s, bool keepUnselected, Long visibility, bool& reported) {
    const Integer before = cad.PolyCnt;
    const bool shownBefore = cad.PolyLimitShown;
    AddPoly(cad, p, q, r, s, keepUnselected, visibility);
    if (cad.PolyCnt != before) return true;
    if (shownBefore && !reported) cad.ui.Message(MaxPolysMessage, Buttons::Ok, Icon::Information);
    reported = true;
    return false;
}

void CopyPoly(CadModul& cad, Integer index, bool keepUnselected, const D3DVECTOR& offset) {
    if (cad.PolyCnt >= MaxPolys || index < 0 || index >= cad.PolyCnt) return;  // caller's duty
    Poly copy = cad.Polys[index];
    for (auto& v : copy.Vertex) {
        v.x += offset.x;
        v.y += offset.y;
        v.z += offset.z;
    }
    if (keepUnselected) {
        copy.Selected = 0;
    } else {
        copy.Selected = 1;
        ++cad.SelPolyCnt;
    }
    cad.Polys[cad.PolyCnt] = copy;
    ++cad.PolyCnt;
    cad.SceneCentreValid = false;
    cad.Saved = false;
}

void DeletePoly(CadModul& cad, Integer index) {
    if (index < 0 || index >= cad.PolyCnt) return;
    for (int i = index + 1; i < cad.PolyCnt; ++i)
        cad.Polys[i - 1] = cad.Polys[i];
    --cad.PolyCnt;
    cad.Saved = false;
}

void FlipVisibility(CadModul& cad, Integer index) {
    Long& vis = cad.Polys[index].Visibility;
    if (vis == 3)
        vis = 2;
    else if (vis == 2)
        vis = 3;
    cad.Saved = false;
}

}  // namespace quobix
