// Getting around the view with the mouse, the Home key and "Frame scene". In the wire-frame models
// the wheel zooms as the keypad's "+" and "-" do, one step per notch, and a drag with the middle
// button moves ViewPos in the screen's plane so that the plane drawn at PPM pixels per metre (V.z =
// 0, ViewDist before the eye) follows the pointer: dx pixels to the right take ViewPos.x down by dx
// / PPM metres, dy pixels down take ViewPos.y up by dy / PPM. In the preview the wheel is the
// position buttons "z +" / "z -" and the drag the "x" and "y" buttons, one click of MoveDiff per
// PreviewPanPixels pixels. Positions are twips of the view.
#pragma once

#include "editor/scene/CadModul.h"
#include "editor/view/Canvas.h"
#include "editor/view/Picking.h"
#include "editor/view/ViewControls.h"

namespace quobix {

inline constexpr float PreviewPanPixels = 20;

// notches > 0: away from the user (zoom in, "z +"). Both wait while the left button draws
// a rubber band.
void ViewWheel(CadModul& cad, const Services& svc, ViewControls& view, int notches);
void ViewPanDown(const ClickState& click, ViewControls& view, const Canvas& canvas,
                 const MouseEvent& e);
void ViewPanMove(CadModul& cad, const Services& svc, ViewControls& view, const Canvas& canvas,
                 const MouseEvent& e);
void ViewPanUp(ViewControls& view);
// The look-down angle of a framed view: the rotation about x, radians (35 degrees).
inline constexpr float FrameLookDown = 0.6108652f;
// Home and "Frame scene": the whole scene seen from above at FrameLookDown, looking
// towards its centre, every corner inside the view; only ViewPos and ViewRot change
// (PPM stays). An empty scene gets the position and rotation of the "Reset" buttons.
void FrameScene(const SceneContent& scene, Selection& sel, SceneView& view,
                const EditorSettings& settings, Listener& app, const Canvas& canvas);

}  // namespace quobix
