/*
 * Applies a rotation and a mirroring to the selected polygons, and holds the dialog logic that
 * collects both. DoItClick turns the ticked boxes into an angle vector and a factor vector and
 * passes them to RotateMirrorSelection. That function rewrites the vertices through MapSelection,
 * and Changed follows once they are done.
 */
#include "editor/modelling/RotateMirror.h"

#include <utility>

#include "editor/scene/Geometry.h"
#include "shared/math/RoundedConstants.h"

namespace quobix {

void RotateMirrorSelection(SceneContent& scene, Selection& sel, SceneView& view,
                           const D3DVECTOR& angles, const D3DVECTOR& mirror) {
    MapSelection(scene, sel, view, [&](D3DVERTEX& vertex, const D3DVECTOR& c) {
        // The rotated copy is what gets scaled, so mirroring acts on the turned position; swapping
        // the two steps would give another result for most angles.
        ScaleAbout(vertex, RotatePoint(view.RotCache, CopyVector(vertex), c, angles), c, mirror);
    });
}

RotateMirror::RotateMirror(CadModul& cad, const Services& svc, Forms& forms, ParseNumber parse)
    : AxisForm(cad, svc, forms, FormId::RotateMirror, std::move(parse)) {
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
    const auto degrees = ReadTicked(RotCheck, Dreh, 0);
    if (!degrees) return;
    float angle[3];
    float mirror[3];
    for (int i = 0; i < 3; ++i) {
        angle[i] = RotCheck[i].checked ? static_cast<float>((*degrees)[i] * shared::DegToRadRounded)
                                       : 0.0f;
        // Factor -1 flips the offset from the centre: with centre 2, coordinate 5 becomes 2 - 3 =
        // -1.
        mirror[i] = MirrCheck[i].checked ? -1.0f : 1.0f;
    }
    RotateMirrorSelection(cad_.Scene, cad_.Sel, cad_.View, MakeVector(angle[0], angle[1], angle[2]),
                          MakeVector(mirror[0], mirror[1], mirror[2]));
    Changed();
}

}  // namespace quobix
