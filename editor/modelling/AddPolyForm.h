// The object choice "Add object": fifteen options in four frames, one chosen across all,
// leading either to the size dialog (by size, options 0-7) or to a click action that
// collects corners in the view (options 8-14). Owned by the application; it holds the
// controls' state and drives the other dialogs through Forms.
#pragma once

#include <array>
#include <string>

#include "editor/scene/CadModul.h"
#include "editor/ui/Forms.h"

namespace quobix {

class AddPolyForm {
  public:
    struct Option {
        std::string caption;
        bool value = false;
        bool enabled = true;
    };
    struct Frame {
        std::string caption;
        bool enabled = true;
    };

    static constexpr int OptionCount = 15;
    static constexpr int FirstClickOption = 8;

    AddPolyForm(CadModul& cad, const Services& svc, Forms& forms);

    static constexpr std::string_view Caption = "Add object";
    std::array<Option, OptionCount> Auswahl;
    // Outer frames: by size (options 0-7) and SecFr (options 8-14).
    Frame SizeFr{"Add an object by definig its size"};
    Frame SecFr{"Add an object by clicking on existing polygons"};
    // Inner frames "Standard objects" and "Geometric objects" of each outer frame.
    Frame SizeFr1{"Standard objects"}, SizeFr2{"Geometric objects"};
    Frame SecFr1{"Standard objects"}, SecFr2{"Geometric objects"};
    std::string okCaption = "OK", diCrCaption = "Direct Creator", cancelCaption = "Cancel";

    // The frame an option lies in: 0 SizeFr1, 1 SizeFr2, 2 SecFr1, 3 SecFr2.
    static int InnerFrameOf(int option);

    // The first chosen option; 0 when none is.
    int Choice() const;

    void Activate();
    void AuswahlClick(int index);
    // Enter on an option acts as "OK".
    void AuswahlEnter(int index);
    void OkClick();
    void DiCrClick();
    void CancelClick();

  private:
    CadModul& cad_;
    const Services& svc_;
    Forms& forms_;
};

// The click action of a by-clicking option (8-14): its code, points and extra prompt.
struct ClickRoute {
    Long action;
    Integer points;
    const char* prompt;  // nullptr: none
};
ClickRoute ClickRouteOf(int option);

}  // namespace quobix
