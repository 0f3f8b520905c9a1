// The shape of the two dialogs that change the selected polygons axis by axis, "Rotate /
// mirror" and "Stretch / compress": per axis a check box and a number box, OK and Cancel.
// OK reads the ticked boxes; a bad number is told and nothing changes.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "editor/scene/CadModul.h"
#include "editor/scene/Geometry.h"
#include "editor/ui/FormControls.h"
#include "editor/ui/Forms.h"
#include "editor/ui/NumberFormat.h"

namespace quobix {

// Runs `map`(vertex, SelCentre) on every vertex of the selected polygons, finding the
// centre first when it is not known; the scene's centre is found anew afterwards.
template <class Map>
void MapSelection(SceneContent& scene, Selection& sel, SceneView& view, Map map);

// vertex = c + factors * (v - c), component by component.
inline void ScaleAbout(D3DVERTEX& vertex, const D3DVECTOR& v, const D3DVECTOR& c,
                       const D3DVECTOR& factors) {
    vertex.x = c.x + factors.x * (v.x - c.x);
    vertex.y = c.y + factors.y * (v.y - c.y);
    vertex.z = c.z + factors.z * (v.z - c.z);
}

class AxisForm {
  public:
    struct CheckBox {
        std::string caption;
        bool checked = false;
    };

    AxisForm(const AxisForm&) = delete;
    AxisForm& operator=(const AxisForm&) = delete;

    const std::string DoItCaption = "OK";
    const std::string CancelCaption = "Cancel";

    void CancelClick();

  protected:
    AxisForm(CadModul& cad, const Services& svc, Forms& forms, FormId form, ParseNumber parse);

    // The numbers of the ticked boxes (each fitting a Single), `unticked` for the others;
    // nothing after telling the user about a box that holds no such number.
    std::optional<std::array<double, 3>> ReadTicked(const std::array<CheckBox, 3>& checks,
                                                    const std::array<TextBox, 3>& boxes,
                                                    double unticked);
    // After a change of the selection: hides the dialog, the scene is unsaved and shown anew.
    void Changed();

    CadModul& cad_;
    const Services& svc_;
    Forms& forms_;

  private:
    FormId form_;
    ParseNumber parse_;
};

template <class Map>
void MapSelection(SceneContent& scene, Selection& sel, SceneView& view, Map map) {
    if (!sel.SelCentreValid) CalcCentre(scene, sel, view, BoundsOf::Selection, BoundsPoint::Middle);
    const D3DVECTOR c = sel.SelCentre;
    for (int i = 0; i < scene.PolyCnt; ++i) {
        if (sel.Selected[i] != 1) continue;
        for (auto& vertex : scene.Polys[i].Vertex)
            map(vertex, c);
    }
    view.SceneCentreValid = false;
}

}  // namespace quobix
