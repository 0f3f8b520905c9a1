// Picking and selection in screen space against the ScreenPnts of the last picture,
// and the view's mouse, key and edit-mode box handling. Positions are twips of the
// view; the mouse-down and last points live in ViewControls.
#pragma once

#include "editor/scene/CadModul.h"
#include "editor/view/Canvas.h"
#include "editor/view/ClickActionTable.h"
#include "editor/view/ViewControls.h"

namespace quobix {

// Reads the projected corners of the last picture.
Integer PickPoly(const SceneContent& scene, const SceneView& view, const EditorSettings& settings,
                 Long x, Long y);
// The Selected value of the polygons PickPoint takes corners from.
inline constexpr Long PickFromUnselected = 0;
inline constexpr Long PickFromSelected = 1;
// PolyNr -1 when nothing (or an already picked corner) is found.
PntRef PickPoint(const SceneContent& scene, const Selection& sel, const SceneView& view,
                 const EditorSettings& settings, Long x, Long y, Long wanted);
// Hourglass meanwhile; UpdateMenus at the end.
void SelectInRect(const SceneContent& scene, Selection& sel, const SceneView& view,
                  const Services& svc, Long x1, Long y1, Long x2, Long y2);

void EditSelectAll(const SceneContent& scene, Selection& sel, Listener& app);
void EditSelectAllNotReady(const SceneContent& scene, Selection& sel, Listener& app);

struct MouseEvent {
    float x = 0, y = 0;        // twips
    bool doubleClick = false;  // the second press of a double-click
};

// Plus and Minus: the main keyboard's "+" and "-", zooming as the keypad's do; Home: the
// whole scene framed (the main window does it, FrameScene).
enum class ViewKey { Other, Enter, Ctrl, Escape, PadPlus, PadMinus, Plus, Minus, Home };

// The rubber band is drawn on the canvas with the invert pen; a corner collected for a
// click action runs the action's handler from actions. In the plan view a click with no
// corner in reach collects a position for an action that takes them (PlanSnap.h). The
// second press of a double-click only ends an open-ended collection (FinishClickAction).
void ViewMouseDown(CadModul& cad, const Services& svc, ViewControls& view, Canvas& canvas,
                   const MouseEvent& e, const ClickActionTable& actions);
void ViewMouseMove(const ClickState& click, const SceneView& sceneView, Listener& app,
                   ViewControls& view, Canvas& canvas, const MouseEvent& e);
void ViewMouseUp(CadModul& cad, const Services& svc, ViewControls& view, Canvas& canvas,
                 const MouseEvent& e);
void ViewKeyDown(CadModul& cad, Listener& app, ViewControls& view, ViewKey key);
// The caller gives the view the keyboard focus after any key comes up.
void ViewKeyUp(ClickState& click, ViewControls& view, ViewKey key);
// The user picked entry index in Wahlmodus (also stored as view.ModeIndex).
void WahlmodusChange(const SceneContent& scene, Selection& sel, ClickState& click, Listener& app,
                     ViewControls& view, int index);

}  // namespace quobix
