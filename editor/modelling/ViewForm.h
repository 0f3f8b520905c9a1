// The "Set visibility" dialog without a toolkit: three options for the side that is
// drawn, "Change visibility" to turn the selection over, "Done" and "Cancel".
// Owned by the host for the whole run.
#pragma once

#include <array>
#include <string>

#include "editor/scene/CadModul.h"
#include "editor/ui/Forms.h"

namespace quobix {

class ViewForm {
  public:
    struct Option {
        std::string caption;
        bool value = false;
    };

    ViewForm(CadModul& cad, const Services& svc, Forms& forms);

    static constexpr std::string_view Caption = "Set visibility";
    // 0 front only (Visibility 3), 1 back only (2), 2 both sides (1).
    std::array<Option, 3> ViewOption;
    const std::string ViewChangeCaption = "Change visibility";
    const std::string AcceptCaption = "Done";
    const std::string CancelCaption = "Cancel";

    // Chooses the option matching the selection's common visibility, none when mixed.
    void Activate();
    void ViewOptionClick(int index);
    void AcceptClick();
    void ViewChangeClick();
    void CancelClick();

  private:
    void Finish();

    CadModul& cad_;
    const Services& svc_;
    Forms& forms_;
};

// Visibility value of option index 0..2 and back; -1 when there is none.
Long OptionVisibility(int index);
int VisibilityOption(Long visibility);

}  // namespace quobix
