#include "editor/modelling/Stretch.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "editor/scene/Geometry.h"

namespace quobix {

void StretchSelection(SceneContent& scene, Interaction& sel, SceneView& view,
                      const D3DVECTOR& factors) {
    if (!sel.SelCentreValid) CalcCentre(scene, sel, view, 1, 0);
    const D3DVECTOR c = sel.SelCentre;
    for (int i = 0; i < scene.PolyCnt; ++i) {
        if (sel.Selected[i] != 1) continue;
        for (auto& v : scene.Polys[i].Vertex) {
            v.x = c.x + factors.x * (v.x - c.x);
            v.y = c.y + factors.y * (v.y - c.y);
            v.z = c.z + factors.z * (v.z - c.z);
        }
    }
    view.SceneCentreValid = false;
}

Stretch::Stretch(CadModul& cad, Forms& forms, ParseNumber parse)
    : cad_(cad), forms_(forms), parse_(std::move(parse)) {
    const char* axes[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i)
        Check[i].caption = std::string("Stretch the ") + axes[i] + " axis with factor";
}

void Stretch::Activate() {
    for (int i = 0; i < 3; ++i) {
        Check[i].checked = true;
        Stret[i].text = "1";
    }
}

void Stretch::DoItClick() {
    float factor[3] = {1, 1, 1};
    for (int i = 0; i < 3; ++i) {
        if (!Check[i].checked) continue;
        const std::optional<double> value = parse_(Stret[i].text);
        // A factor beyond a Single would turn the vertices into infinities.
        if (!value || !(std::fabs(*value) <= FLT_MAX)) {
            cad_.ui.Message("You have entered a invalid number.", Buttons::Ok, Icon::Information);
            return;
        }
        factor[i] = static_cast<float>(*value);
    }
    StretchSelection(cad_.Scene, cad_.Sel, cad_.View, MakeVector(factor[0], factor[1], factor[2]));
    forms_.HideForm(FormId::Stretch);
    cad_.Doc.Saved = false;
    cad_.app.UpdateMenus();
    cad_.app.Redraw();
}

void Stretch::CancelClick() {
    forms_.HideForm(FormId::Stretch);
}

}  // namespace quobix
