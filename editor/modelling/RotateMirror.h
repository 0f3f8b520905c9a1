// The "Rotate / mirror" dialog without a toolkit: three rotation check boxes with
// their angle boxes (degrees) and three mirror check boxes. OK turns and mirrors the
// selected polygons about SelCentre. Owned by the host for the whole run.
#pragma once

#include <array>
#include <string>

#include "editor/modelling/AxisForm.h"

namespace quobix {

// Turns every vertex of the selected polygons about SelCentre by angles (radians,
// about x, then y, then z), then mirrors it where mirror is -1 (component by component).
void RotateMirrorSelection(SceneContent& scene, Selection& sel, SceneView& view,
                           const D3DVECTOR& angles, const D3DVECTOR& mirror);

class RotateMirror : public AxisForm {
  public:
    RotateMirror(CadModul& cad, const Services& svc, Forms& forms,
                 ParseNumber parse = ParseNumberAnyDecimal);

    static constexpr std::string_view Caption = "Rotate / mirror";
    std::array<CheckBox, 3> RotCheck;
    std::array<TextBox, 3> Dreh;
    const std::string DegreeLabel = "degree.";
    const std::string MirrorFrame = "Mirror";
    std::array<CheckBox, 3> MirrCheck;

    // Clears the six check boxes and the angle texts.
    void Activate();
    // Reads the ticked angles; a bad one is reported and nothing changes.
    void DoItClick();
};

}  // namespace quobix
