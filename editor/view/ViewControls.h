// State of the main window's controls that the view logic reads and writes:
// the edit-mode box, the near-move check box, the counters, the rotation buttons,
// the mouse points of a drag, the view saved on entering the preview and whether a
// settings dialog is open. Owned by the main window's model (not the scene's SceneView).
#pragma once

#include <string>

#include "editor/scene/CadModul.h"

namespace quobix {

struct ViewControls {
    // Wahlmodus: 0 "Edit polygons", 1 "Edit points", 2 "Edit points extended".
    int ModeIndex = 0;
    bool ModeEnabled = true;
    // False while the model sets the edit-mode box itself: the change is not the user's.
    bool ModeComboLive = true;
    // False while the settings or the preview settings dialog is open.
    bool SettingsClosed = true;
    bool NearMoveChecked = false;
    bool NearMoveEnabled = true;
    bool RotButtonEnabled[6] = {true, true, true, true, true, true};
    // Captions of PolyCount, SelPolyCount, LightCount.
    std::string PolyCount = "0", SelPolyCount = "0", LightCount = "0";

    // Mouse-down point and last rubber-band corner, twips.
    Long DownX = 0, DownY = 0, LastX = 0, LastY = 0;

    // A drag with the middle button: its last point (twips) and, in the preview, the
    // pixels not yet taken as a button step.
    bool Panning = false;
    float PanX = 0, PanY = 0;
    float PanRestX = 0, PanRestY = 0;

    // A drag of the selection in the plan view (PlanDrag): how far it has moved it so far,
    // and the scene's move notes when it began.
    bool Dragging = false;
    D3DVECTOR DragMoved{0, 0, 0};
    int DragNotes = 0;

    D3DVECTOR SavedViewPos = StartViewPos;
    D3DVECTOR SavedViewRot{0, 0, 0};
};

}  // namespace quobix
