// The "Stretch / compress" dialog without a toolkit: per axis a check box and a
// factor box. OK scales the selected polygons about SelCentre. Owned by the host
// for the whole run.
#pragma once

#include <array>
#include <string>

#include "editor/scene/CadModul.h"
#include "editor/ui/FormControls.h"
#include "editor/ui/Forms.h"
#include "editor/ui/NumberFormat.h"

namespace quobix {

// v = SelCentre + factors * (v - SelCentre), component by component, for every vertex
// of the selected polygons.
void StretchSelection(SceneContent& scene, Interaction& sel, SceneView& view,
                      const D3DVECTOR& factors);

class Stretch {
  public:
    struct CheckBox {
        std::string caption;
        bool checked = false;
    };

    Stretch(CadModul& cad, Forms& forms, ParseNumber parse = ParseNumberAnyDecimal);

    const std::string Caption = "Stretch / compress";
    std::array<CheckBox, 3> Check;
    std::array<TextBox, 3> Stret;
    const std::string DoItCaption = "OK";
    const std::string CancelCaption = "Cancel";

    // Ticks the three boxes and sets their factors to "1".
    void Activate();
    // Reads the ticked factors; a bad one is reported and nothing changes.
    void DoItClick();
    void CancelClick();

  private:
    CadModul& cad_;
    Forms& forms_;
    ParseNumber parse_;
};

}  // namespace quobix
