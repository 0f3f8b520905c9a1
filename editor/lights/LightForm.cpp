/*
 * Edits the lights of the scene, one at a time, through plain control records that a window
 * mirrors. ShowLight copies a light into the boxes, StoreLight copies the boxes back, and
 * UpdateLightForm then enables or blanks controls by light count and type. The order matters:
 * UpdateLightForm reads LightTyp, which ShowLight sets, and StoreLight writes all boxes at once,
 * so they must already show the light being stored. Positions and directions can also be clicked
 * in the scene: the form hides, a click action leaves its result in cad_.Results, and the next
 * Activate takes it from there.
 */
#include "editor/lights/LightForm.h"

#include <algorithm>
#include <cmath>

#include "editor/lights/LightTemplate.h"
#include "editor/view/ClickActions.h"
#include "shared/math/RoundedConstants.h"

namespace quobix {
namespace {

// Degrees to radians and back with the rounded pi of the light editor.
const float DegToRad = static_cast<float>(shared::DegToRadPi3_1415);
// Calculates in double and narrows once at the end, so the value shown in the box carries little
// rounding error.
float RadToDeg(float radians) {
    return static_cast<float>(double(radians) * 180 / shared::Pi3_1415);
}

constexpr const char* ColourLabels[3] = {
    "Red (0.0 - 255.0):", "Green (0.0 - 255.0):", "Blue (0.0 - 255.0):"};
constexpr const char* OtherLabels[11] = {"x - coordinat:",
                                         "y - coordinat:",
                                         "z - coordinat:",
                                         "x - delta:",
                                         "y - delta:",
                                         "z - delta:",
                                         "Max. range of the light in meters:",
                                         "Reduction of the light:",
                                         "Angel phi:",
                                         "Angel theta:",
                                         "Reduction of the light from phi to theta:"};

// Boxes hidden by a light type: position and its range and attenuation, direction,
// and the spot angles.
constexpr int PositionBoxes[5] = {6, 7, 8, 12, 13};
constexpr int DirectionBoxes[3] = {9, 10, 11};
constexpr int SpotBoxes[3] = {14, 15, 16};

}  // namespace

LightForm::LightForm(CadModul& cad, const Services& svc, Forms& forms, ParseNumber parse,
                     FormatNumber format)
    : cad_(cad), svc_(svc), forms_(forms), parse_(std::move(parse)), format_(std::move(format)) {
    // The two colour groups share three captions: boxes 1 and 4 both get the green one.
    for (int i = 0; i < 6; ++i)
        Laber[i].caption = ColourLabels[i % 3];
    for (int i = 6; i < InpCnt; ++i)
        Laber[i].caption = OtherLabels[i - 6];
    Frames[ColorFrame].caption = "Light color";
    Frames[SpecularFrame].caption = "Specular light color";
    Frames[PositionFrame].caption = "Position";
    Frames[DirectionFrame].caption = "Direction";
    // TypLive is lowered around a change of LightTyp by the form itself, so that LightTypClick
    // does not take it for a choice of the user and reset the light.
    TypLive = false;
    LightTyp.index = 0;
    TypLive = true;
    UpdateLightForm();
}

std::optional<float> LightForm::Number(int box) const {
    const auto value = parse_(Inp[box].text);
    if (!value) return std::nullopt;
    const auto single = static_cast<float>(*value);
    // A number beyond the range of float, such as 1e39, becomes infinite and counts as no number,
    // so it does not reach the scene.
    if (!std::isfinite(single)) return std::nullopt;
    return single;
}

void LightForm::Activate() {
    // With light index 5 shown and a new scene of 3 lights, the clamp gives 2; from -1 it gives 0,
    // so the first light appears.
    if (cad_.Scene.LightCnt > 0) {
        // After New or Open the light shown last may no longer exist.
        CurLight = std::clamp<Integer>(CurLight, 0, cad_.Scene.LightCnt - 1);
        ShowLight(CurLight);
    } else {
        CurLight = -1;
    }
    UpdateLightForm();
    // Comes last because it stores all boxes: they must show the current light before the picked
    // values are put in.
    TakePickResults();
}

void LightForm::TakePickResults() {
    // The zero vector stands for "nothing picked". Both results are set back to it after use, even
    // when no light is there to take them, so that a later activation does not apply a pick again.
    const D3DVECTOR none{0, 0, 0};
    if (cad_.Results.LightPickPos != none && Valid(CurLight)) {
        Inp[6].text = format_(cad_.Results.LightPickPos.x);
        Inp[7].text = format_(cad_.Results.LightPickPos.y);
        Inp[8].text = format_(cad_.Results.LightPickPos.z);
        StoreLight(CurLight);
    }
    cad_.Results.LightPickPos = none;
    if (cad_.Results.LightPickDir != none && Valid(CurLight)) {
        Inp[9].text = format_(cad_.Results.LightPickDir.x);
        Inp[10].text = format_(cad_.Results.LightPickDir.y);
        Inp[11].text = format_(cad_.Results.LightPickDir.z);
        StoreLight(CurLight);
    }
    cad_.Results.LightPickDir = none;
}

void LightForm::NewLightClick() {
    if (cad_.Scene.LightCnt >= MaxLights) {
        svc_.ui.Message(MaxLightsMessage, Buttons::Ok, Icon::Information);
        return;
    }
    // Lights 0 to LightCnt - 1 are in use, so LightCnt is the first free slot. The check above
    // keeps it below MaxLights.
    cad_.Scene.Lights[cad_.Scene.LightCnt] = LightTemplate();
    cad_.Scene.LightOn[cad_.Scene.LightCnt] = true;
    CurLight = cad_.Scene.LightCnt;
    ++cad_.Scene.LightCnt;
    ShowLight(CurLight);
    cad_.Doc.Saved = false;
    UpdateLightForm();
}

void LightForm::DelLightClick() {
    if (!Valid(CurLight)) return;
    // Any answer other than Yes leaves the scene as it was.
    if (svc_.ui.Message(DeleteLightQuestion, Buttons::YesNo, Icon::None) != Answer::Yes) return;
    // Closes the gap, moving the on/off flags along with the lights. Deleting index 1 of 4 moves 2
    // to 1 and 3 to 2, and the light before the deleted one, index 0, is shown next.
    for (int i = CurLight; i < cad_.Scene.LightCnt - 1; ++i) {
        cad_.Scene.Lights[i] = cad_.Scene.Lights[i + 1];
        cad_.Scene.LightOn[i] = cad_.Scene.LightOn[i + 1];
    }
    --cad_.Scene.LightCnt;
    if (cad_.Scene.LightCnt == 0)
        CurLight = -1;
    else if (CurLight > 0)
        --CurLight;
    else
        CurLight = 0;
    // With no light left CurLight is -1 and this does nothing; UpdateLightForm then blanks the
    // boxes.
    ShowLight(CurLight);
    cad_.Doc.Saved = false;
    UpdateLightForm();
}

// Does not store the light shown before: its boxes were written back as they were edited. Callers
// pass an index that exists.
void LightForm::Show(Integer index) {
    CurLight = index;
    ShowLight(CurLight);
    UpdateLightForm();
}

void LightForm::FirstLightClick() {
    if (cad_.Scene.LightCnt > 0) Show(0);
}

void LightForm::PrevLightClick() {
    // At the first light this shows the same light again instead of wrapping round; NextLightClick
    // does likewise at the last one.
    if (cad_.Scene.LightCnt > 0) Show(CurLight > 0 ? CurLight - 1 : CurLight);
}

void LightForm::NextLightClick() {
    if (cad_.Scene.LightCnt > 0) Show(CurLight < cad_.Scene.LightCnt - 1 ? CurLight + 1 : CurLight);
}

void LightForm::LastLightClick() {
    if (cad_.Scene.LightCnt > 0) Show(cad_.Scene.LightCnt - 1);
}

void LightForm::LightCounterKeyUp() {
    const auto value = parse_(LightCounter.text);
    if (!value) return;
    // The counter is 1-based and fractions are cut: 2.7 becomes 2 and shows index 1. Text that is
    // no number, or a number outside 1 to LightCnt, leaves the shown light alone.
    const double number = std::floor(*value);
    if (number < 1 || number > cad_.Scene.LightCnt) return;
    Show(static_cast<Integer>(number - 1));
}

void LightForm::LightTypClick() {
    if (!TypLive || !Valid(CurLight)) return;
    // Resets the light and then stores the boxes over it. Boxes hidden for the old type are empty,
    // so those members keep the template's values: going from directional to spotlight gives the
    // template's range of 100, while the typed colours and direction stay.
    cad_.Scene.Lights[CurLight] = LightTemplate();
    cad_.Scene.LightOn[CurLight] = true;
    StoreLight(CurLight);
    ShowLight(CurLight);
    cad_.Doc.Saved = false;
    UpdateLightForm();
}

void LightForm::LightStateMouseUp() {
    StoreLight(CurLight);
}

void LightForm::InpKeyUp(int /*box*/) {
    if (!Valid(CurLight)) return;
    // Writes all boxes, not just the edited one, since a change of phi can also correct theta.
    StoreLight(CurLight);
    cad_.Doc.Saved = false;
}

void LightForm::SetPosClick() {
    // The form gets out of the way so that the user can click in the scene. The action registered
    // for this code shows it again.
    forms_.HideForm(FormId::LightForm);
    cad_.Doc.Saved = false;
    StartClickAction(cad_.Click, svc_, ClickCode::LightPosition, 1, SetPosMessage,
                     Icon::Information);
}

void LightForm::SetDirClick() {
    forms_.HideForm(FormId::LightForm);
    cad_.Doc.Saved = false;
    // Two points are needed because the direction is the difference between them.
    StartClickAction(cad_.Click, svc_, ClickCode::LightDirection, 2, SetDirMessage,
                     Icon::Information);
}

void LightForm::AcceptClick() {
    StoreLight(CurLight);
    forms_.HideForm(FormId::LightForm);
    svc_.app.Redraw();
}

void LightForm::Unload() {
    StoreLight(CurLight);
    forms_.HideForm(FormId::LightForm);
    svc_.app.Redraw();
}

void LightForm::ShowLight(Integer index) {
    if (!Valid(index)) return;
    const D3DLIGHT7& light = cad_.Scene.Lights[index];
    TypLive = false;
    // A type outside 1 to 3 leaves the entry of the combo box as it is.
    if (light.dltType >= 1 && light.dltType <= 3) LightTyp.index = light.dltType - 1;
    TypLive = true;
    // The order must match the box numbers 0 to 16, since the loop below goes by index. The angles
    // are turned into degrees here and back into radians in StoreLight.
    const float values[InpCnt] = {
        light.dcvAmbient.r,  light.dcvAmbient.g,   light.dcvAmbient.b,    light.dcvSpecular.r,
        light.dcvSpecular.g, light.dcvSpecular.b,  light.dvPosition.x,    light.dvPosition.y,
        light.dvPosition.z,  light.dvDirection.x,  light.dvDirection.y,   light.dvDirection.z,
        light.dvRange,       light.dvAttenuation1, RadToDeg(light.dvPhi), RadToDeg(light.dvTheta),
        light.dvFalloff};
    for (int i = 0; i < InpCnt; ++i)
        Inp[i].text = format_(values[i]);
    LightState.checked = cad_.Scene.LightOn[index];
}

void LightForm::StoreLight(Integer index) {
    if (!Valid(index)) return;
    // Angles first, corrected in the boxes so that 0 <= theta <= phi <= 180.
    float p = Number(14).value_or(0);
    const float t = Number(15).value_or(0);
    if (p < 0) {
        Inp[14].text = format_(0);
        p = 0;
    } else if (p > 180) {
        Inp[14].text = format_(180);
        p = 180;
    }
    // Theta is checked against the corrected phi: 200 and 190 typed for phi and theta become 180
    // and 180. The corrections go into the boxes, from which the angles are read again below.
    if (t < 0)
        Inp[15].text = format_(0);
    else if (t > p)
        Inp[15].text = format_(p);

    D3DLIGHT7& light = cad_.Scene.Lights[index];
    light.dltType = LightTyp.index + 1;
    // A box without a number leaves its member unchanged. This keeps the values behind blanked
    // boxes and those of a box that is empty while being edited.
    const auto take = [this](int box, float& member) {
        if (const auto value = Number(box)) member = *value;
    };
    take(0, light.dcvAmbient.r);
    take(1, light.dcvAmbient.g);
    take(2, light.dcvAmbient.b);
    // There are no boxes for the diffuse colour; it follows the light colour.
    light.dcvDiffuse = light.dcvAmbient;
    take(3, light.dcvSpecular.r);
    take(4, light.dcvSpecular.g);
    take(5, light.dcvSpecular.b);
    take(6, light.dvPosition.x);
    take(7, light.dvPosition.y);
    take(8, light.dvPosition.z);
    take(9, light.dvDirection.x);
    take(10, light.dvDirection.y);
    take(11, light.dvDirection.z);
    take(12, light.dvRange);
    take(13, light.dvAttenuation1);
    if (const auto phi = Number(14)) light.dvPhi = *phi * DegToRad;
    if (const auto theta = Number(15)) light.dvTheta = *theta * DegToRad;
    take(16, light.dvFalloff);
    cad_.Scene.LightOn[index] = LightState.checked;
}

void LightForm::UpdateLightForm() {
    const bool any = cad_.Scene.LightCnt > 0;
    if (any) {
        LightCounter.text = std::to_string(CurLight + 1);
        InfoLabel.caption = "of " + std::to_string(cad_.Scene.LightCnt) + " selected.";
    } else {
        LightCounter.text = "<N/A>";
        InfoLabel.caption = "selected.";
    }

    // First everything is switched by whether there is a light; the blocks below only take away
    // from that, so they must come later.
    for (Control* c :
         {&DelLight, &FirstLight, &PrevLight, &NextLight, &LastLight, &InfoLabel, &SetPos, &SetDir})
        c->enabled = any;
    LightCounter.enabled = any;
    LightTyp.enabled = any;
    LightState.enabled = any;
    for (auto& frame : Frames)
        frame.enabled = any;
    for (int i = 0; i < InpCnt; ++i) {
        Laber[i].enabled = any;
        Inp[i].enabled = any;
        // Without a light the boxes show nothing rather than a deleted light.
        if (!any) Inp[i].text.clear();
    }
    if (!any) LightState.checked = false;

    if (any) {
        // Blanks the boxes as well as disabling them, which is what makes StoreLight pass over
        // their members.
        const auto hide = [this](const auto& boxes) {
            for (int i : boxes) {
                Laber[i].enabled = false;
                Inp[i].enabled = false;
                Inp[i].text.clear();
            }
        };
        // Index 2, directional, has no position and index 0, point, no direction. Index 1, the
        // spotlight, keeps all boxes.
        if (LightTyp.index == 2) {
            Frames[PositionFrame].enabled = false;
            SetPos.enabled = false;
            hide(PositionBoxes);
        } else if (LightTyp.index == 0) {
            Frames[DirectionFrame].enabled = false;
            SetDir.enabled = false;
            hide(DirectionBoxes);
        }
        if (LightTyp.index != 1) hide(SpotBoxes);
    }

    // Without polygons the scene offers nothing to click on.
    if (cad_.Scene.PolyCnt == 0) {
        SetPos.enabled = false;
        SetDir.enabled = false;
    }
}

// The handlers keep references to results and forms, so both must live as long as the table can
// call them. Each stores its result before showing the form, so that the activation that follows
// finds it.
void RegisterLightClickActions(ClickActionTable& actions, ClickResults& results, Forms& forms) {
    actions.Register(ClickCode::LightPosition, 1,
                     [&results, &forms](const std::vector<D3DVECTOR>& p) {
                         results.LightPickPos = p[0];
                         forms.ShowForm(FormId::LightForm);
                         return ClickActionResult::Done;
                     });
    actions.Register(ClickCode::LightDirection, 2,
                     [&results, &forms](const std::vector<D3DVECTOR>& p) {
                         // The difference is not normalised: from (1,0,2) to (4,0,6) it is
                         // (3,0,4).
                         results.LightPickDir = {p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z};
                         forms.ShowForm(FormId::LightForm);
                         return ClickActionResult::Done;
                     });
}

}  // namespace quobix
