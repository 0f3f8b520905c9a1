/*
 * Carries the "3D settings" dialog's state between its controls and Rv3d. Activate fills the
 * fields from the device in use, and AcceptClick takes them back: first the resolution, then the
 * ambient light, because a rebuilt device starts with full ambient. All three ways out end in
 * Close.
 */
#include "editor/preview/Setting3DForm.h"

#include <algorithm>

namespace quobix {

Setting3DForm::Setting3DForm(CadModul& cad, const Services& svc, Forms& forms, Rv3d& rv3d,
                             bool& settingsClosed, ParseNumber parse, FormatNumber format)
    : cad_(cad),
      svc_(svc),
      forms_(forms),
      rv3d_(rv3d),
      settingsClosed_(settingsClosed),
      parse_(std::move(parse)),
      format_(std::move(format)) {}

// Runs once, as Activate checks loaded. For a device that is neither hardware nor software the
// label stays empty.
void Setting3DForm::Load() {
    loaded = true;
    if (rv3d_.DevGuid == HalDevice)
        RenderDev = HardwareCaption;
    else if (rv3d_.DevGuid == RgbDevice)
        RenderDev = SoftwareCaption;
    else
        RenderDev.clear();
    Resolut.clear();
    for (const ModePair& mode : rv3d_.ModeList)
        Resolut.push_back(ModeText(mode));
}

void Setting3DForm::Activate() {
    if (!loaded) Load();
    SelectResolution();
    IndLight = format_(ActIntens);
}

// Gives -1 when Resolution isn't in the list; AcceptClick then rebuilds for any entry that gets
// chosen.
void Setting3DForm::SelectResolution() {
    const auto found = std::find(rv3d_.ModeList.begin(), rv3d_.ModeList.end(), rv3d_.Resolution);
    ResolutIndex =
        found == rv3d_.ModeList.end() ? -1 : static_cast<int>(found - rv3d_.ModeList.begin());
    OldResIndex = static_cast<Integer>(ResolutIndex);
}

void Setting3DForm::AcceptClick() {
    const bool preview = cad_.View.ViewMode == ViewKind::Preview;
    const bool validIndex =
        ResolutIndex >= 0 && static_cast<std::size_t>(ResolutIndex) < rv3d_.ModeList.size();
    if (validIndex && ResolutIndex != OldResIndex) {
        rv3d_.Resolution = rv3d_.ModeList[static_cast<std::size_t>(ResolutIndex)];
        // Unloading needs the old device, so it comes before the rebuild. Loading follows even
        // when Reinit3D returns false, since the old resolution may be back.
        if (preview) rv3d_.UnloadPreview();
        rv3d_.Reinit3D(OldResIndex);
        if (preview) rv3d_.LoadPreview();
        // The list shows the resolution in use, also when the old one came back.
        SelectResolution();
    }

    if (const auto value = parse_(IndLight)) {
        float intensity = static_cast<float>(*value);
        // Written as a negation so that NaN, which fails every comparison, becomes 0 as well. A
        // typed 1.7 ends up as 1.
        if (!(intensity >= 0)) intensity = 0;
        if (intensity > 1) intensity = 1;
        ActIntens = intensity;
    }
    // A text that is not a number keeps ActIntens; a rebuilt device gets it back too.
    rv3d_.SetAmbient(ActIntens);
    Close();
    // The view under the closing dialog is painted again.
    if (preview) svc_.app.Redraw();
}

void Setting3DForm::CancelClick() {
    Close();
}

void Setting3DForm::QueryUnload() {
    Close();
}

void Setting3DForm::Close() {
    settingsClosed_ = true;
    forms_.HideForm(FormId::Setting3DForm);
}

}  // namespace quobix
