// The "Stretch / compress" dialog without a toolkit: per axis a check box and a
// factor box. OK scales the selected polygons about SelCentre. Owned by the host
// for the whole run.
#pragma once

#include <array>
#include <string>

#include "editor/modelling/AxisForm.h"

namespace quobix {

// v = SelCentre + factors * (v - SelCentre), component by component, for every vertex
// of the selected polygons.
void StretchSelection(SceneContent& scene, Selection& sel, SceneView& view,
                      const D3DVECTOR& factors);

class Stretch : public AxisForm {
  public:
    Stretch(CadModul& cad, const Services& svc, Forms& forms,
            ParseNumber parse = ParseNumberAnyDecimal);

    static constexpr std::string_view Caption = "Stretch / compress";
    std::array<CheckBox, 3> Check;
    std::array<TextBox, 3> Stret;

    // Ticks the three boxes and sets their factors to "1".
    void Activate();
    // Reads the ticked factors; a bad one is reported and nothing changes.
    void DoItClick();
};

}  // namespace quobix
