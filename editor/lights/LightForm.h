// The light editor "Add / edit directional light sources" as a toolkit-free form:
// one light of cad.Scene.Lights at a time in 17 boxes (colours as typed in 0-255 units,
// metres, angles in degrees), written back at every key release. The host creates
// it once, shows it through Forms and calls Activate each time it becomes active.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editor/scene/CadModul.h"
#include "editor/ui/FormControls.h"
#include "editor/ui/Forms.h"
#include "editor/ui/NumberFormat.h"
#include "editor/view/ClickActionTable.h"

namespace quobix {

inline constexpr const char* MaxLightsMessage =
    "The maximum number of light sources is reached. You are not able to add a new one.";
inline constexpr const char* DeleteLightQuestion =
    "Do you really want to delete the actual selected light source?";
inline constexpr const char* SetPosMessage =
    "Please select the position of the light source by clicking on a point in the 3d scene.";
inline constexpr const char* SetDirMessage =
    "Please select two points. The first is the position of the light source and the second "
    "point defines which direction the light has.";

class LightForm {
  public:
    static constexpr std::string_view Caption = "Add / edit directional light sources";
    struct Control {
        std::string caption;
        bool enabled = true;
    };
    struct ComboBox {
        int index = 0;
        bool enabled = true;
    };
    struct CheckBox {
        std::string caption;
        bool checked = false;
        bool enabled = true;
    };

    // Inp and Laber: 0-2 light colour, 3-5 specular colour, 6-8 position, 9-11
    // direction, 12 range, 13 attenuation 1, 14 phi, 15 theta, 16 falloff.
    static constexpr int InpCnt = 17;
    enum FrameIndex { ColorFrame, SpecularFrame, PositionFrame, DirectionFrame, FrameCnt };
    // Entries 0, 1, 2 of LightTyp are the light types 1, 2, 3.
    static constexpr const char* LightTypEntries[3] = {"Pointlight", "Spotlight",
                                                       "Directional light"};

    // Runs the form's Load: LightTyp shows entry 0.
    LightForm(CadModul& cad, const Services& svc, Forms& forms,
              ParseNumber parse = ParseNumberAnyDecimal, FormatNumber format = FormatNumberPoint);

    std::array<TextBox, InpCnt> Inp;
    std::array<Control, InpCnt> Laber;
    std::array<Control, FrameCnt> Frames;
    Control NewLight{"Add new light source"};
    Control DelLight{"Delete actual light source"};
    Control FirstLight{"<<"}, PrevLight{"<"}, NextLight{">"}, LastLight{">>"};
    TextBox LightCounter;
    Control InfoLabel;
    ComboBox LightTyp;
    CheckBox LightState{"Switched on"};
    Control SetPos{"Set position by clicking"};
    Control SetDir{"Set direction by clicking"};
    Control Accept{"Done"};

    Integer CurLight = -1;  // light shown, -1 none
    bool TypLive = true;    // false while the form itself sets LightTyp

    void Activate();
    void NewLightClick();
    void DelLightClick();
    void FirstLightClick();
    void PrevLightClick();
    void NextLightClick();
    void LastLightClick();
    void LightCounterKeyUp();
    // LightTyp.index has been changed by the user.
    void LightTypClick();
    // LightState.checked has been changed by the user.
    void LightStateMouseUp();
    void InpKeyUp(int box);
    void SetPosClick();
    void SetDirClick();
    void AcceptClick();
    // The window's close box.
    void Unload();

    void ShowLight(Integer index);
    void StoreLight(Integer index);
    void UpdateLightForm();

  private:
    bool Valid(Integer index) const { return index >= 0 && index < cad_.Scene.LightCnt; }
    // The box as a Single; nullopt when it holds no number.
    std::optional<float> Number(int box) const;
    void Show(Integer index);
    void TakePickResults();

    CadModul& cad_;
    const Services& svc_;
    Forms& forms_;
    ParseNumber parse_;
    FormatNumber format_;
};

// Click actions 11 and 12: the clicked position (LightPickPos) or the direction from
// the first to the second corner (LightPickDir), then the light editor shows again.
void RegisterLightClickActions(ClickActionTable& actions, ClickResults& results, Forms& forms);

}  // namespace quobix
