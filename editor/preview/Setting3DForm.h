// The dialog "3D settings" without any toolkit: the render device label, the
// resolution list filled from ModeList, and the intensity of the indirect (ambient)
// light, 0 ... 1. OK rebuilds the device only for a different resolution (unloading
// and reloading a showing preview around it) and applies the intensity. The main
// window owns the model; Rv3d and the forms service outlive it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/preview/Rv3d.h"
#include "editor/scene/CadModul.h"
#include "editor/ui/Forms.h"
#include "editor/ui/NumberFormat.h"

namespace quobix {

inline constexpr const char* HardwareCaption = "Render-Device: Hardware";
inline constexpr const char* SoftwareCaption = "Render-Device: Software";
inline constexpr const char* ResolutionCaption = "Resolution:";
inline constexpr const char* IntensityCaption = "Intensity of the indirect lightning (0 to 1):";

class Setting3DForm {
  public:
    static constexpr std::string_view Caption = "3D settings";
    static constexpr int IndLightMaxLength = 3;

    // settingsClosed: the main window's note that no settings dialog is open; closing sets it.
    Setting3DForm(CadModul& cad, const Services& svc, Forms& forms, Rv3d& rv3d,
                  bool& settingsClosed, ParseNumber parse = ParseNumberAnyDecimal,
                  FormatNumber format = FormatNumberPoint);

    // The indirect light intensity; the main window sets it to 1 at start.
    float ActIntens = 1;
    // The Resolut index selected when the dialog was last activated.
    Integer OldResIndex = -1;

    bool loaded = false;
    std::string RenderDev;             // caption of the device label
    std::vector<std::string> Resolut;  // "W x H" per ModeList pair
    int ResolutIndex = -1;             // selected entry, -1 none
    std::string IndLight;              // text of the intensity box

    // First opening: the device label and the resolution list.
    void Load();
    // Each showing (loads first if needed): selects Resolution, shows ActIntens.
    void Activate();
    // "OK".
    void AcceptClick();
    // "Cancel".
    void CancelClick();
    // The dialog's close box.
    void QueryUnload();

  private:
    void SelectResolution();
    void Close();

    CadModul& cad_;
    const Services& svc_;
    Forms& forms_;
    Rv3d& rv3d_;
    bool& settingsClosed_;
    ParseNumber parse_;
    FormatNumber format_;
};

}  // namespace quobix
