// The editor settings dialog "Settings" without any toolkit: seven boxes in four
// frames, filled from the settings when the dialog is shown, checked and taken over
// by OK. Numbers are read and written through the injected number format; the
// selection distances are twips of the view. The main window owns the model.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "editor/scene/CadModul.h"
#include "editor/ui/FormControls.h"
#include "editor/ui/Forms.h"
#include "editor/ui/NumberFormat.h"

namespace quobix {

inline constexpr const char* InvalidNumberMessage = "You have entered a invalid number.";

struct SettingBoxInfo {
    const char* name;   // the box's name (and the setting's)
    const char* frame;  // caption of its frame
    const char* label;
    bool checked;  // must hold a number greater than 0
};

class SettingForm {
  public:
    static constexpr std::string_view Caption = "Settings";
    enum Box { PPM, MoveDiff, RotateDiff, MaxMovDiff, MaxXMovDiff, MaxClickDiff, MinClickDiff };
    static constexpr int BoxCount = 7;
    static const std::array<SettingBoxInfo, BoxCount>& Boxes();
    static constexpr std::array<const char*, 4> Frames{"General", "Move", "Distances at movement",
                                                       "Distances at selection"};

    // settingsClosed: the main window's note that no settings dialog is open; closing sets it.
    SettingForm(CadModul& cad, const Services& svc, Forms& forms, bool& settingsClosed,
                ParseNumber parse = ParseNumberAnyDecimal, FormatNumber format = FormatNumberPoint);

    std::array<TextBox, BoxCount> boxes;

    // Fills the boxes from the settings.
    void Activate();
    // Checks the five checked boxes, takes over all seven, hides the dialog and redraws.
    void OkClick();
    void CancelClick();
    // The dialog's close box.
    void QueryUnload();

  private:
    CadModul& cad_;
    const Services& svc_;
    Forms& forms_;
    bool& settingsClosed_;
    ParseNumber parse_;
    FormatNumber format_;
};

}  // namespace quobix
