/*
 * Moves the editor's settings between the scene's Settings and the text boxes of a dialog.
 * Activate fills the boxes from the current values, and OkClick parses all of them, checks them
 * and only then writes them back, so a rejected entry leaves every setting as it was. Cancelling
 * needs no restoring because nothing is written before that point. OK, Cancel and the unload event
 * each set the shared settingsClosed flag, which tells its owner that the dialog is finished.
 */
#include "editor/mainwindow/SettingForm.h"

#include <cmath>
#include <limits>
#include <optional>

namespace quobix {

namespace {

// The rows must follow the box indices (PPM, MoveDiff, ...), since OkClick reads the last field by
// index. That field marks boxes that must hold a number above zero; the two button steps are
// exempt, so they may be zero or negative.
constexpr std::array<SettingBoxInfo, SettingForm::BoxCount> kBoxes{{
    {"PPM", "General", "Pixel per 1 meter:", true},
    {"MoveDiff", "Move", "Position buttons: meter of movement per click:", false},
    {"RotateDiff", "Move", "Rotation buttons: degree of rotation per click:", false},
    {"MaxMovDiff", "Distances at movement", "Max. distance to points of movement:", true},
    {"MaxXMovDiff", "Distances at movement", "Max. distance to points of extended movement:", true},
    {"MaxClickDiff", "Distances at selection", "Max. distance to select a polygon:", true},
    {"MinClickDiff", "Distances at selection", "Min. distance to select a polygon:", true},
    {"WallHeight", "Plan view", "Wall height (meter):", true},
    {"WallThickness", "Plan view", "Wall thickness (meter):", true},
    {"BoxHeight", "Plan view", "Box height (meter):", true},
    {"DoorHeight", "Plan view", "Door height (meter):", true},
}};

// The entry of GridSteps nearest to step.
int GridStepIndexOf(float step) {
    // The strict comparison keeps the earlier entry when two are equally near. A step that isn't
    // in the list is shown as its nearest neighbour, and OK then stores that neighbour.
    int best = 0;
    for (int i = 1; i < SettingForm::GridStepCount; ++i)
        if (std::fabs(GridSteps[i] - step) < std::fabs(GridSteps[best] - step)) best = i;
    return best;
}

constexpr double MaxSingle = std::numeric_limits<float>::max();

// A number that fits a Single, or nothing.
std::optional<float> AsSingle(std::optional<double> value) {
    // The range is tested before the cast because converting a double beyond the float range is
    // undefined. 1e39, for example, is refused, as the largest float is about 3.4e38.
    if (!value || std::fabs(*value) > MaxSingle) return std::nullopt;
    return static_cast<float>(*value);
}

// PPM as the Integer it becomes (half to even), kept in 1 ... 32767.
std::optional<Integer> AsPPM(std::optional<double> value) {
    if (!value) return std::nullopt;
    // Rounding comes before the range test, so the limits apply to the stored value: 0.5 becomes 0
    // and is refused, 2.5 becomes 2, and 32767.4 is still accepted as 32767.
    const double rounded = std::nearbyint(*value);
    if (rounded < 1 || rounded > 32767) return std::nullopt;
    return static_cast<Integer>(rounded);
}

}  // namespace

const std::array<SettingBoxInfo, SettingForm::BoxCount>& SettingForm::Boxes() {
    return kBoxes;
}

SettingForm::SettingForm(CadModul& cad, const Services& svc, Forms& forms, bool& settingsClosed,
                         ParseNumber parse, FormatNumber format)
    : cad_(cad),
      svc_(svc),
      forms_(forms),
      settingsClosed_(settingsClosed),
      parse_(std::move(parse)),
      format_(std::move(format)) {}

// Overwrites all box texts, so edits left from a cancelled visit don't reappear. PPM is an integer
// and bypasses the number formatter that the other boxes use.
void SettingForm::Activate() {
    boxes[PPM].text = std::to_string(cad_.Settings.PPM);
    boxes[MoveDiff].text = format_(cad_.Settings.MoveDiff);
    boxes[RotateDiff].text = format_(cad_.Settings.RotateDiff);
    boxes[MaxMovDiff].text = format_(cad_.Settings.MaxMovDiff);
    boxes[MaxXMovDiff].text = format_(cad_.Settings.MaxXMovDiff);
    boxes[MaxClickDiff].text = format_(cad_.Settings.MaxClickDiff);
    boxes[MinClickDiff].text = format_(cad_.Settings.MinClickDiff);
    boxes[WallHeight].text = format_(cad_.Settings.WallHeight);
    boxes[WallThickness].text = format_(cad_.Settings.WallThickness);
    boxes[BoxHeight].text = format_(cad_.Settings.BoxHeight);
    boxes[DoorHeight].text = format_(cad_.Settings.DoorHeight);
    for (int i = 0; i < GridStepCount; ++i)
        gridStepItems[i] = format_(GridSteps[i]);
    gridStepIndex = GridStepIndexOf(cad_.Settings.GridStep);
}

void SettingForm::OkClick() {
    std::array<std::optional<double>, BoxCount> values;
    for (int i = 0; i < BoxCount; ++i)
        values[i] = parse_(boxes[i].text);

    // PPM has its own test because a number can be above zero and still round to 0 or exceed the
    // integer limit.
    bool valid = AsPPM(values[PPM]).has_value();
    for (int i = 0; i < BoxCount; ++i) {
        if (!kBoxes[i].checked) continue;
        const auto single = AsSingle(values[i]);
        // The test is made on the float and not on the parsed double, so a tiny entry such as
        // 1e-50, which becomes 0 as a float, is refused too.
        valid = valid && single && *single > 0;
    }
    // The form stays open with the texts as typed and settingsClosed_ untouched, so the user can
    // correct the entry.
    if (!valid) {
        svc_.ui.Message(InvalidNumberMessage, Buttons::Ok, Icon::Information);
        return;
    }

    cad_.Settings.PPM = *AsPPM(values[PPM]);
    // Destinations in box order. The PPM slot is null because that value is an integer already
    // stored above, which is why the loop below starts at MoveDiff.
    float* const singles[BoxCount] = {nullptr,
                                      &cad_.Settings.MoveDiff,
                                      &cad_.Settings.RotateDiff,
                                      &cad_.Settings.MaxMovDiff,
                                      &cad_.Settings.MaxXMovDiff,
                                      &cad_.Settings.MaxClickDiff,
                                      &cad_.Settings.MinClickDiff,
                                      &cad_.Settings.WallHeight,
                                      &cad_.Settings.WallThickness,
                                      &cad_.Settings.BoxHeight,
                                      &cad_.Settings.DoorHeight};
    // For the unchecked boxes, text that can't be parsed gets this far; it is skipped and the old
    // setting stays.
    for (int i = MoveDiff; i < BoxCount; ++i)
        if (const auto single = AsSingle(values[i])) *singles[i] = *single;
    // An index outside the list, such as -1 for no selection, leaves the grid step unchanged.
    if (gridStepIndex >= 0 && gridStepIndex < GridStepCount)
        cad_.Settings.GridStep = GridSteps[gridStepIndex];

    forms_.HideForm(FormId::SettingForm);
    settingsClosed_ = true;
    // Comes after all settings are stored, so the drawing uses the new values.
    svc_.app.Redraw();
}

void SettingForm::CancelClick() {
    settingsClosed_ = true;
    forms_.HideForm(FormId::SettingForm);
}

// Only reports the end of the dialog; unlike CancelClick it doesn't hide the form itself, and the
// typed texts are not applied.
void SettingForm::QueryUnload() {
    settingsClosed_ = true;
}

}  // namespace quobix
