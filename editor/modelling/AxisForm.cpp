/*
 * The shared steps of the axis dialogs: ReadTicked validates the input before a change, and
 * Changed closes the dialog and refreshes the editor after it.
 */
#include "editor/modelling/AxisForm.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace quobix {

AxisForm::AxisForm(CadModul& cad, const Services& svc, Forms& forms, FormId form, ParseNumber parse)
    : cad_(cad), svc_(svc), forms_(forms), form_(form), parse_(std::move(parse)) {}

std::optional<std::array<double, 3>> AxisForm::ReadTicked(const std::array<CheckBox, 3>& checks,
                                                          const std::array<TextBox, 3>& boxes,
                                                          double unticked) {
    // With `unticked` 1 and only the second box ticked, holding 2, the result is 1, 2, 1; as
    // factors for ScaleAbout, the 1s keep x and z.
    std::array<double, 3> values{unticked, unticked, unticked};
    for (int i = 0; i < 3; ++i) {
        if (!checks[i].checked) continue;
        // The negated comparison below refuses NaN as well, since any comparison with NaN is
        // false.
        const std::optional<double> value = parse_(boxes[i].text);
        // A value must fit a Single like every typed value, or the vertices turn infinite.
        if (!value || !(std::fabs(*value) <= FLT_MAX)) {
            svc_.ui.Message("You have entered a invalid number.", Buttons::Ok, Icon::Information);
            return std::nullopt;
        }
        values[i] = *value;
    }
    return values;
}

void AxisForm::Changed() {
    forms_.HideForm(form_);
    cad_.Doc.Saved = false;
    svc_.app.UpdateMenus();
    svc_.app.Redraw();
}

void AxisForm::CancelClick() {
    forms_.HideForm(form_);
}

}  // namespace quobix
