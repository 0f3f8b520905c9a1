/*
 * Lets the user set or turn over the visible side of the selected polygons. Activate derives the
 * shown option from the selection, ViewOptionClick keeps one option set, and AcceptClick writes
 * the chosen value back. The two free functions translate between option index and stored
 * visibility, and both changing buttons end in Finish.
 */
#include "editor/modelling/ViewForm.h"

#include "editor/modelling/GeometryOps.h"

namespace quobix {

Long OptionVisibility(int index) {
    constexpr Long values[3] = {3, 2, 1};
    return index >= 0 && index < 3 ? values[index] : -1;
}

int VisibilityOption(Long visibility) {
    // Searches through OptionVisibility, so the table there is the single place that defines the
    // mapping.
    for (int i = 0; i < 3; ++i)
        if (OptionVisibility(i) == visibility) return i;
    return -1;
}

ViewForm::ViewForm(CadModul& cad, const Services& svc, Forms& forms)
    : cad_(cad), svc_(svc), forms_(forms) {
    ViewOption[0].caption = "Only visible on the front side";
    ViewOption[1].caption = "Only visible on the back side";
    ViewOption[2].caption = "Visible on both sides (not recommended)";
}

void ViewForm::Activate() {
    for (auto& option : ViewOption)
        option.value = false;
    bool any = false, mixed = false;
    Long common = 0;
    // The first selected polygon sets the common value; the first one that differs ends the scan,
    // as with visibilities 3, 3, 2.
    for (int i = 0; i < cad_.Scene.PolyCnt && !mixed; ++i) {
        const Poly& poly = cad_.Scene.Polys[i];
        if (cad_.Sel.Selected[i] != 1) continue;
        if (!any) {
            common = poly.Visibility;
            any = true;
        } else if (poly.Visibility != common) {
            mixed = true;
        }
    }
    if (!any || mixed) return;
    const int option = VisibilityOption(common);
    if (option >= 0) ViewOption[option].value = true;
}

void ViewForm::ViewOptionClick(int index) {
    for (int i = 0; i < 3; ++i)
        ViewOption[i].value = (i == index);
}

void ViewForm::AcceptClick() {
    // Valid visibilities are positive, so -1 means no option is set and the polygons keep their
    // own values, as after opening on a mixed selection.
    Long value = -1;
    for (int i = 0; i < 3 && value < 0; ++i)
        if (ViewOption[i].value) value = OptionVisibility(i);
    if (value > 0) {
        for (int i = 0; i < cad_.Scene.PolyCnt; ++i)
            if (cad_.Sel.Selected[i] == 1) cad_.Scene.Polys[i].Visibility = value;
    }
    Finish();
}

void ViewForm::ViewChangeClick() {
    ChangeVisibility(cad_.Scene, cad_.Sel, cad_.Doc);
    Finish();
}

void ViewForm::CancelClick() {
    forms_.HideForm(FormId::ViewForm);
}

void ViewForm::Finish() {
    forms_.HideForm(FormId::ViewForm);
    cad_.Doc.Saved = false;
    svc_.app.Redraw();
}

}  // namespace quobix
