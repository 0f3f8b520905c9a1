/*
 * Holds the choice of a new object and starts what follows it. OK hides the dialog, then branches
 * on the chosen option: the by-size ones open EditPosForm, the others look up a click route and
 * start collecting points in the view. Either way points picked earlier are dropped and the move
 * and rotate buttons act on the view again.
 */
#include "editor/modelling/AddPolyForm.h"

#include "editor/view/ClickActions.h"

namespace quobix {
namespace {

// The position is the option number. Entries 8-14 repeat the by-size captions without the wall,
// and ClickRouteOf's cases depend on this order.
constexpr const char* OptionCaptions[AddPolyForm::OptionCount] = {
    "Add a single polygon", "Add a floor",    "Add a wall",      "Add a curvature",
    "Add a cuboid",         "Add a pyramid",  "Add a cylinder",  "Add a ball",
    "Add a single polygon", "Add a floor",    "Add a curvature", "Add a cuboid",
    "Add a pyramid",        "Add a cylinder", "Add a ball",
};

constexpr const char* CornersPrompt =
    "Please select two points to define the coordinates of the corners left, lower and right, "
    "upper.";

}  // namespace

// The default covers option 14 but also catches any other number, so callers must pass 8-14 only.
ClickRoute ClickRouteOf(int option) {
    switch (option) {
        case 8:
            return {ClickCode::AddSinglePolygon, 4, nullptr};
        case 9:
            return {ClickCode::AddFloor, 4, nullptr};
        case 10:
            return {ClickCode::AddCurvature, 4, nullptr};
        case 11:
            return {ClickCode::AddCuboid, 2, CornersPrompt};
        case 12:
            return {ClickCode::AddPyramid, 5,
                    "Please select five points. The first four are for the base and the last is "
                    "the top of the pyramid."};
        case 13:
            return {ClickCode::AddCylinder, 2, CornersPrompt};
        default:
            return {ClickCode::AddBall, 2,
                    "Please select two points. The first is the midpoint of the ball and the "
                    "second is any point on the surface of the ball."};
    }
}

AddPolyForm::AddPolyForm(CadModul& cad, const Services& svc, Forms& forms)
    : cad_(cad), svc_(svc), forms_(forms) {
    for (int i = 0; i < OptionCount; ++i)
        Auswahl[i].caption = OptionCaptions[i];
    Auswahl[0].value = true;
}

// For example, 3 gives 0, 4 gives 1, 10 gives 2 and 11 gives 3.
int AddPolyForm::InnerFrameOf(int option) {
    if (option < 4) return 0;
    if (option < 8) return 1;
    if (option < 11) return 2;
    return 3;
}

int AddPolyForm::Choice() const {
    for (int i = 0; i < OptionCount; ++i)
        if (Auswahl[i].value) return i;
    return 0;
}

// Click options need existing polygons, so an empty scene disables them. A chosen click option
// falls back to option 0 on every activation, even when the scene has polygons.
void AddPolyForm::Activate() {
    const bool clickable = cad_.Scene.PolyCnt > 0;
    SecFr.enabled = SecFr1.enabled = SecFr2.enabled = clickable;
    bool clickChosen = false;
    for (int i = FirstClickOption; i < OptionCount; ++i) {
        Auswahl[i].enabled = clickable;
        clickChosen = clickChosen || Auswahl[i].value;
    }
    if (clickChosen) AuswahlClick(0);
}

void AddPolyForm::AuswahlClick(int index) {
    // An index out of range leaves the choice as it was; a valid one clears all others, keeping
    // exactly one chosen.
    if (index < 0 || index >= OptionCount) return;
    for (int i = 0; i < OptionCount; ++i)
        Auswahl[i].value = (i == index);
}

// The index is ignored: what counts is the option currently chosen.
void AddPolyForm::AuswahlEnter(int) {
    OkClick();
}

void AddPolyForm::OkClick() {
    const int choice = Choice();
    forms_.HideForm(FormId::AddPolyForm);
    cad_.Sel.MoveTarget = ButtonTarget::View;
    cad_.Sel.RotTarget = ButtonTarget::View;
    if (choice < FirstClickOption) {
        cad_.Click.ClickMode = ClickKind::SelectPolygons;
        cad_.Sel.PickPntsCnt = 0;
        forms_.ShowForm(FormId::EditPosForm);
        return;
    }
    // Option 12, for instance, yields AddPyramid with 5 points, so the general text asks for 5
    // points and the route's own prompt then explains their order.
    const ClickRoute route = ClickRouteOf(choice);
    cad_.Sel.PickPntsCnt = 0;
    StartClickAction(cad_.Click, svc_, route.action, route.points,
                     "Please select " + std::to_string(route.points) +
                         " points in the 3d scene to define the coordinates.",
                     Icon::Information);
    if (route.prompt) svc_.ui.Message(route.prompt, Buttons::Ok, Icon::Information);
    svc_.app.UpdateMenus();
    svc_.app.Redraw();
}

void AddPolyForm::DiCrClick() {
    forms_.HideForm(FormId::AddPolyForm);
    forms_.ShowForm(FormId::DirectCr);
}

void AddPolyForm::CancelClick() {
    forms_.HideForm(FormId::AddPolyForm);
}

}  // namespace quobix
