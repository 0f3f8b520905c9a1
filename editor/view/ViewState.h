// State of the main window's controls that the view logic reads and writes:
// the edit-mode box, the near-move check box, the counters, the rotation buttons,
// the mouse points of a drag, the view saved on entering the preview, and the
// hooks through which click actions hand over to other subsystems. Owned by the
// main window's model.
#pragma once

#include <functional>
#include <string>

#include "editor/scene/CadModul.h"

namespace quobix {

struct ClickActionHooks {
    // Actions 2-7 (and unknown codes): show the size dialog, which reads PickPnts.
    std::function<void()> ShowSizeDialog;
    // Action 8: lay the texture over the selection from three points.
    std::function<void(const D3DVECTOR& p0, const D3DVECTOR& p1, const D3DVECTOR& p2)> MapTexTotal;
    // Actions 11 and 12: show the light dialog again.
    std::function<void()> ShowLightDialog;
    // Action 17: hand the collected map points to the export.
    std::function<void(const D3DVECTOR& leftFront, const D3DVECTOR& rightBack)> SaveBoltoMap;
};

struct ViewState {
    // Wahlmodus: 0 "Edit polygons", 1 "Edit points", 2 "Edit points extended".
    int ModeIndex = 0;
    bool ModeEnabled = true;
    bool NearMoveChecked = false;
    bool NearMoveEnabled = true;
    bool RotButtonEnabled[6] = {true, true, true, true, true, true};
    // Captions of PolyCount, SelPolyCount, LightCount.
    std::string PolyCount = "0", SelPolyCount = "0", LightCount = "0";

    // Mouse-down point and last rubber-band corner, twips.
    Long DownX = 0, DownY = 0, LastX = 0, LastY = 0;

    D3DVECTOR SavedViewPos{0, 2, -5};
    D3DVECTOR SavedViewRot{0, 0, 0};

    ClickActionHooks Hooks;
};

}  // namespace quobix
