#include "editor/modelling/RotateMirror.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "editor/scene/Geometry.h"
#include "shared/RoundedConstants.h"

namespace quobix {

namespace {

constexpr const char* InvalidNumber = "You have entered a invalid number.";

}  // namespace

void RotateMirrorSelection(SceneContent& scene, Interaction& sel, SceneView& view,
                           const D3DVECTOR& angles, const D3DVECTOR& mirror) {
    if (!sel.SelCentreValid) CalcCentre(scene, sel, view, 1, 0);
    const D3DVECTOR c = sel.SelCentre;
    for (int i = 0; i < scene.PolyCnt; ++i) {
        if (sel.Selected[i] != 1) continue;
        for (auto& vertex : scene.Polys[i].Vertex) {
            const D3DVECTOR v = RotatePoint(view.RotCache, CopyVector(vertex), c, angles);
            vertex.x = c.x + mirror.x * (v.x - c.x);
            vertex.y = c.y + mirror.y * (v.y - c.y);
            vertex.z = c.z + mirror.z * (v.z - c.z);
        }
    }
    view.SceneCentreValid = false;
}

RotateMirror::RotateMirror(CadModul& cad, Forms& forms, ParseNumber parse)
    : cad_(cad), forms_(forms), parse_(std::move(parse)) {
    const char* axes[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        RotCheck[i].caption = std::string("Rotate around the ") + axes[i] + " axis,";
        MirrCheck[i].caption = std::string("Mirror at the ") + axes[i] + " axis.";
    }
}

void RotateMirror::Activate() {
    for (int i = 0; i < 3; ++i) {
        RotCheck[i].checked = false;
        MirrCheck[i].checked = false;
        Dreh[i].text.clear();
    }
}

void RotateMirror::DoItClick() {
    float angle[3] = {0, 0, 0};
    float mirror[3] = {1, 1, 1};
    for (int i = 0; i < 3; ++i) {
        if (RotCheck[i].checked) {
            const std::optional<double> degrees = parse_(Dreh[i].text);
            // An angle must fit a Single like every typed value.
            if (!degrees || !(std::fabs(*degrees) <= FLT_MAX)) {
                cad_.ui.Message(InvalidNumber, Buttons::Ok, Icon::Information);
                return;
            }
            angle[i] = static_cast<float>(*degrees * shared::DegToRadRounded);
        }
        if (MirrCheck[i].checked) mirror[i] = -1;
    }
    RotateMirrorSelection(cad_.Scene, cad_.Sel, cad_.View, MakeVector(angle[0], angle[1], angle[2]),
                          MakeVector(mirror[0], mirror[1], mirror[2]));
    forms_.HideForm(FormId::RotateMirror);
    cad_.Doc.Saved = false;
    cad_.app.UpdateMenus();
    cad_.app.Redraw();
}

void RotateMirror::CancelClick() {
    forms_.HideForm(FormId::RotateMirror);
}

}  // namespace quobix
