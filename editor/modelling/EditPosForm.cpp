/*
 * Adds an object to the scene from numbers typed into a dialog, in two ways. While polygons are
 * being selected, the object chosen in AddPolyForm is built from typed sizes, starting at the
 * origin; during an object click action the picked points give the outline and the boxes mainly
 * the polygon counts. Activate decides which boxes are in use and must run before OkClick, which
 * reads just those, checks them, builds the object and hides the dialog on success. After refused
 * input or a failure the dialog stays open.
 */
#include "editor/modelling/EditPosForm.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include "editor/modelling/PasteModul.h"
#include "editor/scene/Geometry.h"

namespace quobix {
namespace {

constexpr const char* LabelCaptions[EditPosForm::BoxCount] = {
    "Width:", "Lenght:", "Height:", "Begin height:", "Polygons in width:", "Polygons in lenght:",
    "Radius:"};

// Boxes used by the by-size objects 0-7 (W, L, H, h, a, b, R).
constexpr bool SizeBoxes[8][EditPosForm::BoxCount] = {
    {1, 1, 0, 1, 0, 0, 0},  // single polygon
    {1, 1, 0, 1, 1, 1, 0},  // floor
    {1, 0, 1, 1, 1, 1, 0},  // wall
    {1, 1, 1, 1, 1, 1, 0},  // curvature
    {1, 1, 1, 1, 1, 1, 0},  // cuboid
    {1, 1, 1, 1, 1, 1, 0},  // pyramid
    {1, 1, 1, 1, 1, 1, 0},  // cylinder
    {0, 0, 0, 1, 1, 1, 1},  // ball
};

bool IsObjectAction(Long action) {
    // Relies on the object codes forming one unbroken range from AddFloor to AddBall.
    return action >= ClickCode::AddFloor && action <= ClickCode::AddBall;
}

// Corners an object action reads from the collected points.
int PointsOf(Long action) {
    // No answer may exceed 5, the size of the array that AddByClicking fills.
    switch (action) {
        case ClickCode::AddCuboid:
        case ClickCode::AddCylinder:
        case ClickCode::AddBall:
            return 2;
        case ClickCode::AddPyramid:
            return 5;
        default:
            return 4;
    }
}

// Rounded to the nearest whole number, a half to the even neighbour.
double RoundHalfEven(double x) {
    const double low = std::floor(x);
    const double rest = x - low;
    if (rest > 0.5) return low + 1;
    if (rest < 0.5) return low;
    // 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3, which is odd, so the result is -2.
    return std::fmod(low, 2.0) == 0 ? low : low + 1;
}

}  // namespace

EditPosForm::EditPosForm(CadModul& cad, const Services& svc, Forms& forms,
                         const AddPolyForm& addPoly, ParseNumber parse)
    : cad_(cad), svc_(svc), forms_(forms), addPoly_(addPoly), parse_(std::move(parse)) {
    for (int i = 0; i < BoxCount; ++i)
        TextLabels[i].caption = LabelCaptions[i];
}

int EditPosForm::FocusBox() const {
    for (int i = 0; i < BoxCount; ++i)
        if (PositionsBox[i].enabled) return i;
    return -1;
}

void EditPosForm::Activate() {
    for (int i = 0; i < AddPolyForm::OptionCount; ++i) {
        // The index of the chosen option is the object number used in SizeBoxes, CountsFit and
        // AddBySize. With no option chosen ObjType keeps its earlier value.
        if (addPoly_.Auswahl[i].value) {
            ObjType = Integer(i);
            break;
        }
    }
    BoxUsed.fill(false);
    if (cad_.Click.ClickMode == ClickKind::SelectPolygons && ObjType >= 0 && ObjType < 8) {
        for (int i = 0; i < BoxCount; ++i)
            BoxUsed[i] = SizeBoxes[ObjType][i];
    } else if (cad_.Click.ClickMode == ClickKind::Action &&
               IsObjectAction(cad_.Click.ClickAction)) {
        // Clicked points already fix the outline, so just the counts are asked for, and for a
        // curvature also its height.
        BoxUsed[CountA] = BoxUsed[CountB] = true;
        BoxUsed[Height] = cad_.Click.ClickAction == ClickCode::AddCurvature;
    }
    for (int i = 0; i < BoxCount; ++i) {
        PositionsBox[i].enabled = BoxUsed[i];
        PositionsBox[i].text.clear();
        TextLabels[i].enabled = BoxUsed[i];
    }
}

bool EditPosForm::ReadBoxes(Values& v) const {
    // A box index has its target in exactly one of the two tables; a null in singles sends the
    // value to the whole-number branch.
    float* singles[BoxCount] = {&v.w, &v.l, &v.h, &v.begin, nullptr, nullptr, &v.r};
    Integer* integers[BoxCount] = {nullptr, nullptr, nullptr, nullptr, &v.a, &v.b, nullptr};
    for (int i = 0; i < BoxCount; ++i) {
        if (!BoxUsed[i]) continue;
        const std::optional<double> number = parse_(PositionsBox[i].text);
        if (!number || !std::isfinite(*number)) return false;
        if (singles[i]) {
            if (std::fabs(*number) > FLT_MAX) return false;
            *singles[i] = static_cast<float>(*number);
        } else {
            const double rounded = RoundHalfEven(*number);
            // Checked after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and
            // is refused.
            if (rounded < INT16_MIN || rounded > INT16_MAX) return false;
            *integers[i] = static_cast<Integer>(rounded);
        }
    }
    return true;
}

bool EditPosForm::CountsFit(int object, const Values& v) {
    const char* message = nullptr;
    // A curvature takes 4, 6, 8 and so on, while 2 and 5 are refused. Objects not named here have
    // no rule beyond OkClick's check for counts above zero.
    if (object == 3 && (v.a % 2 != 0 || v.a < 4))
        message = CurvatureCountMessage;
    else if (object == 6 && v.a < 6)
        message = CylinderCountMessage;
    else if (object == 7 && (v.a < 6 || v.b < 6))
        message = BallCountMessage;
    if (!message) return true;
    svc_.ui.Message(message, Buttons::Ok, Icon::Information);
    return false;
}

EditPosForm::Outcome EditPosForm::AddBySize(const Values& v) {
    if (ObjType < 0 || ObjType > 7) return Outcome::Refused;
    if (!CountsFit(ObjType, v)) return Outcome::Refused;
    // With a begin height of 1 and a height of 2, a solid reaches from y 1 to y 3.
    const float w = v.w, l = v.l, h = v.begin, top = v.begin + v.h;
    // Floor, curvature and single polygon lie on y = h; the solids stand on it.
    const D3DVECTOR p0{0, h, l}, p1{w, h, l}, p2{w, h, 0}, p3{0, h, 0};
    switch (ObjType) {
        case 0:
            AddPoly(cad_, svc_, p0, p1, p2, p3, false, 3);
            break;
        case 1:
            AddPlate(cad_, svc_, p0, p1, p2, p3, v.a, v.b, 3);
            break;
        case 2:
            AddPlate(cad_, svc_, {0, top, 0}, {w, top, 0}, {w, h, 0}, {0, h, 0}, v.a, v.b, 3);
            break;
        case 3:
            AddCurvature(cad_, svc_, p0, p1, p2, p3, v.a, v.b, v.h);
            break;
        case 4:
            AddCuboid(cad_, svc_, {0, h, 0}, {w, top, l}, v.a, v.b);
            break;
        case 5:
            AddPyramid(cad_, svc_, {0, h, 0}, {w, h, 0}, {w, h, l}, {0, h, l}, {w / 2, top, l / 2},
                       v.a, v.b);
            break;
        case 6:
            AddCylinder(cad_, svc_, {0, h, 0}, {w, top, l}, v.a, v.b);
            break;
        // A begin height of 1 and a radius of 0.5 put the centre at y 1.5. The absolute value
        // keeps the centre from sinking below the begin height when the radius is negative.
        case 7:
            // The ball rests on the begin height.
            if (!AddBall(cad_, svc_, {0, h + std::fabs(v.r), 0}, v.r, v.a, v.b))
                return Outcome::Failed;
            break;
    }
    cad_.Sel.MoveTarget = ButtonTarget::Selection;
    cad_.Sel.RotTarget = ButtonTarget::Selection;
    cad_.Click.ClickMode = ClickKind::SelectPolygons;
    return Outcome::Added;
}

EditPosForm::Outcome EditPosForm::AddByClicking(const Values& v) {
    const Long action = cad_.Click.ClickAction;
    const int needed = PointsOf(action);
    D3DVECTOR c[5];
    // A picked point refers to a polygon, triangle and vertex, which are checked against the scene
    // as it is now. The first one out of range ends the loop, so c is used only when all needed
    // corners are filled.
    bool pointsThere = cad_.Sel.PickPntsCnt >= needed;
    for (int n = 0; pointsThere && n < needed; ++n) {
        const PntRef& ref = cad_.Sel.PickPnts[n];
        pointsThere = ref.PolyNr >= 0 && ref.PolyNr < cad_.Scene.PolyCnt && ref.TriNr >= 0 &&
                      ref.TriNr <= 1 && ref.VertNr >= 0 && ref.VertNr <= 2;
        if (pointsThere) c[n] = CopyVector(cad_.Scene.Polys[ref.PolyNr].Vertex[VertexIndex(ref)]);
    }
    if (!pointsThere) {
        // The points were emptied or their polygons deleted while the dialog was open.
        svc_.ui.Message("Please select " + std::to_string(needed) +
                            " points in the 3d scene to define the coordinates.",
                        Buttons::Ok, Icon::Information);
        return Outcome::Refused;
    }
    // CountsFit goes by the object numbers of AddBySize. The floor is translated; the other codes
    // pass unchanged, so those of curvature, cylinder and ball must be 3, 6 and 7 for their rules
    // to apply.
    const int object = action == ClickCode::AddFloor ? 1 : int(action);
    if (!CountsFit(object, v)) return Outcome::Refused;
    switch (action) {
        case ClickCode::AddFloor:
            AddPlate(cad_, svc_, c[0], c[1], c[2], c[3], v.a, v.b, 2);
            break;
        case ClickCode::AddCurvature:
            AddCurvature(cad_, svc_, c[0], c[1], c[2], c[3], v.a, v.b, v.h);
            break;
        case ClickCode::AddCuboid:
            AddCuboid(cad_, svc_, c[0], c[1], v.a, v.b);
            break;
        case ClickCode::AddPyramid:
            AddPyramid(cad_, svc_, c[0], c[1], c[2], c[3], c[4], v.a, v.b);
            break;
        case ClickCode::AddCylinder:
            AddCylinder(cad_, svc_, c[0], c[1], v.a, v.b);
            break;
        case ClickCode::AddBall: {
            // The first point is the centre and the second lies on the surface: (0,0,0) and
            // (3,0,4) give a radius of 5.
            const float radius = static_cast<float>(std::sqrt(DistSq(c[0], c[1])));
            if (!AddBall(cad_, svc_, c[0], radius, v.a, v.b)) return Outcome::Failed;
            break;
        }
    }
    // Reached only on success. After a refusal or a failure the action and its points remain, so
    // OK can be pressed again with other numbers.
    cad_.Click.ClickMode = ClickKind::SelectPolygons;
    cad_.Click.ClickAction = 0;
    cad_.Sel.PickPntsCnt = 0;
    return Outcome::Added;
}

void EditPosForm::OkClick() {
    Values v;
    if (!ReadBoxes(v)) {
        svc_.ui.Message(InputsNotCorrectMessage, Buttons::Ok, Icon::Information);
        return;
    }
    cad_.Sel.PolyLimitShown = false;
    // Counts of zero or less end here without a message, and the dialog stays open.
    if ((BoxUsed[CountA] && v.a <= 0) || (BoxUsed[CountB] && v.b <= 0)) return;

    const Integer before = cad_.Scene.PolyCnt;
    Outcome outcome = Outcome::Refused;
    if (cad_.Click.ClickMode == ClickKind::SelectPolygons)
        outcome = AddBySize(v);
    else if (cad_.Click.ClickMode == ClickKind::Action && IsObjectAction(cad_.Click.ClickAction))
        outcome = AddByClicking(v);

    if (outcome == Outcome::Failed) {
        svc_.ui.Message(InputsNotCorrectMessage, Buttons::Ok, Icon::Information);
        // A failed attempt may already have added some polygons, and then the picture has to show
        // them.
        if (cad_.Scene.PolyCnt != before) svc_.app.Redraw();
        return;
    }
    if (outcome == Outcome::Refused) return;
    // The added polygons change the selection, so a centre worked out earlier no longer holds.
    cad_.Sel.SelCentreValid = false;
    forms_.HideForm(FormId::EditPosForm);
    svc_.app.UpdateMenus();
    svc_.app.Redraw();
}

// Goes back to the choice of objects and leaves the click mode and the picked points as they are.
void EditPosForm::CancelClick() {
    forms_.HideForm(FormId::EditPosForm);
    forms_.ShowForm(FormId::AddPolyForm);
}

void RegisterModellingClickActions(ClickActionTable& actions, Forms& forms) {
    // The click action itself adds nothing: it opens the dialog, and OkClick later builds from the
    // picked points. forms is held by reference and must outlive the table.
    const ClickActionRun showSizeDialog = [&forms](const std::vector<D3DVECTOR>&) {
        forms.ShowForm(FormId::EditPosForm);
        return ClickActionResult::Open;
    };
    for (ClickCode::Code code = ClickCode::AddFloor; code <= ClickCode::AddBall; ++code)
        actions.Register(code, 0, showSizeDialog);
    actions.RegisterOther(showSizeDialog);
}

}  // namespace quobix
