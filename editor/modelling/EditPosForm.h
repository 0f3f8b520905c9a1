// The size dialog "Specify the size": seven boxes (sizes in metres, the two polygon
// counts, the radius) that finish both routes of "Add object". It reads the boxes used
// by the chosen object, checks the counts and calls one generator of PasteModul, with
// corners placed at the origin (by size) or on the collected corners (by clicking).
// Owned by the application beside the AddPolyForm whose choice it reads.
#pragma once

#include <array>
#include <string>

#include "editor/modelling/AddPolyForm.h"
#include "editor/scene/CadModul.h"
#include "editor/ui/FormControls.h"
#include "editor/ui/Forms.h"
#include "editor/ui/NumberFormat.h"
#include "editor/view/ClickActionTable.h"

namespace quobix {

inline constexpr const char* InputsNotCorrectMessage = "Min. one of the inputs is not correct.";
inline constexpr const char* CurvatureCountMessage =
    "Please enter a even number for the polygons in width and min. 4.";
inline constexpr const char* CylinderCountMessage =
    "Please enter for the number of polygons in width min. 6.";
inline constexpr const char* BallCountMessage =
    "Please enter for the number of polygons in width and for the number of polygons in lenght "
    "min. 6.";

class EditPosForm {
  public:
    struct Label {
        std::string caption;
        bool enabled = true;
    };

    static constexpr int BoxCount = 7;
    // Box numbers: W, L, H, h, a, b, R.
    enum Box { Width, Length, Height, BeginHeight, CountA, CountB, Radius };

    EditPosForm(CadModul& cad, const Services& svc, Forms& forms, const AddPolyForm& addPoly,
                ParseNumber parse = ParseNumberAnyDecimal);

    static constexpr std::string_view Caption = "Specify the size";
    std::string frameCaption = "Specify the size (in meters):";
    std::array<Label, BoxCount> TextLabels;
    std::array<TextBox, BoxCount> PositionsBox;
    std::string okCaption = "OK", cancelCaption = "Cancel";

    Integer ObjType = 0;
    std::array<bool, BoxCount> BoxUsed{};

    // The box that has the focus when the dialog opens; -1 when none is enabled.
    int FocusBox() const;

    void Activate();
    void OkClick();
    void CancelClick();

  private:
    struct Values {
        float w = 0, l = 0, h = 0, begin = 0, r = 0;
        Integer a = 0, b = 0;
    };
    // Added: go on to close the dialog; Refused: nothing added, stay open;
    // Failed: the ball generator's arithmetic failed, to be reported; stay open.
    enum class Outcome { Added, Refused, Failed };

    bool ReadBoxes(Values& v) const;
    // Count checks of the curvature (3), cylinder (6) and ball (7); false after the message.
    bool CountsFit(int object, const Values& v);
    Outcome AddBySize(const Values& v);
    Outcome AddByClicking(const Values& v);

    CadModul& cad_;
    const Services& svc_;
    Forms& forms_;
    const AddPolyForm& addPoly_;
    ParseNumber parse_;
};

// Actions 2-7, and codes nobody else handles, open the size dialog, which reads the
// collected corners and ends the action itself.
void RegisterModellingClickActions(ClickActionTable& actions, Forms& forms);

}  // namespace quobix
