// The editor settings dialog "Settings" without any toolkit: eleven boxes in five
// frames and the plan view's grid step as a choice, filled from the settings when the
// dialog is shown, checked and taken over by OK. Numbers are read and written through the injected
// number format; the selection distances are twips of the view. The main window owns the model.
#pragma once

#include <array>
#include <iterator>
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
    enum Box {
        PPM,
        MoveDiff,
        RotateDiff,
        MaxMovDiff,
        MaxXMovDiff,
        MaxClickDiff,
        MinClickDiff,
        WallHeight,
        WallThickness,
        BoxHeight,
        DoorHeight
    };
    static constexpr int BoxCount = 11;
    static const std::array<SettingBoxInfo, BoxCount>& Boxes();
    static constexpr std::array<const char*, 5> Frames{"General", "Move", "Distances at movement",
                                                       "Distances at selection", "Plan view"};
    // The frame beside the others, its grid step choice above its boxes.
    static constexpr const char* PlanFrame = "Plan view";
    static constexpr const char* GridStepLabel = "Grid step (meter):";
    static constexpr int GridStepCount = static_cast<int>(std::size(GridSteps));

    // settingsClosed: the main window's note that no settings dialog is open; closing sets it.
    SettingForm(CadModul& cad, const Services& svc, Forms& forms, bool& settingsClosed,
                ParseNumber parse = ParseNumberAnyDecimal, FormatNumber format = FormatNumberPoint);

    std::array<TextBox, BoxCount> boxes;
    // The grid step choice "GridStep": the entries of GridSteps as numbers, and the one chosen.
    std::array<std::string, GridStepCount> gridStepItems;
    int gridStepIndex = 0;

    // Fills the boxes and the grid step choice from the settings.
    void Activate();
    // Checks the nine checked boxes, takes over all eleven and the grid step, hides the
    // dialog and redraws.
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
