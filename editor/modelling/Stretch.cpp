/*
 * Scales the selected polygons about their centre with one factor per axis, and holds the dialog
 * logic that reads those factors. DoItClick stops without touching the scene when ReadTicked
 * yields nothing. Otherwise StretchSelection rewrites the vertices and Changed follows.
 */
#include "editor/modelling/Stretch.h"

#include <utility>

namespace quobix {

void StretchSelection(SceneContent& scene, Selection& sel, SceneView& view,
                      const D3DVECTOR& factors) {
    MapSelection(scene, sel, view, [&](D3DVERTEX& v, const D3DVECTOR& c) {
        ScaleAbout(v, CopyVector(v), c, factors);
    });
}

Stretch::Stretch(CadModul& cad, const Services& svc, Forms& forms, ParseNumber parse)
    : AxisForm(cad, svc, forms, FormId::Stretch, std::move(parse)) {
    const char* axes[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i)
        Check[i].caption = std::string("Stretch the ") + axes[i] + " axis with factor";
}

void Stretch::Activate() {
    for (int i = 0; i < 3; ++i) {
        // A ticked axis with factor 1 keeps its size, whereas factor 2 about centre 1 moves
        // coordinate 4 to 7.
        Check[i].checked = true;
        Stret[i].text = "1";
    }
}

void Stretch::DoItClick() {
    const auto factors = ReadTicked(Check, Stret, 1);
    if (!factors) return;
    const auto& f = *factors;
    StretchSelection(
        cad_.Scene, cad_.Sel, cad_.View,
        MakeVector(static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2])));
    Changed();
}

}  // namespace quobix
