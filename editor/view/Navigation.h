// Getting around the view with the mouse, the Home key and "Frame scene". In the wire-frame models
// the wheel zooms as the keypad's "+" and "-" do, one step per notch, and a drag with the middle
// button moves ViewPos in the screen's plane so that the plane drawn at PPM pixels per metre (V.z =
// 0, ViewDist before the eye) follows the pointer: dx pixels to the right take ViewPos.x down by dx
// / PPM metres, dy pixels down take ViewPos.y up by dy / PPM. In the preview the wheel is the
// position buttons "z +" / "z -" and the drag the "x" and "y" buttons, one click of MoveDiff per
// PreviewPanPixels pixels. In the plan view the wheel zooms about the pointer, the drag moves the
// plan with the pointer and Home frames the scene from above; only PlanX, PlanZ and PlanPPM
// change there. Positions are twips of the view.
#pragma once

#include "editor/scene/CadModul.h"
#include "editor/view/Canvas.h"
#include "editor/view/Picking.h"
#include "editor/view/ViewControls.h"

namespace quobix {

inline constexpr float PreviewPanPixels = 20;

// The plan view's zoom: PlanPPM times or divided by PlanZoomStep per notch or key, kept in
// MinPlanPPM ... MaxPlanPPM.
inline constexpr double PlanZoomStep = 1.25;
inline constexpr double MinPlanPPM = 0.1;
inline constexpr double MaxPlanPPM = 2000;
// ppm kept in MinPlanPPM ... MaxPlanPPM (a non-finite value: the maximum).
double ClampPlanPPM(double ppm);
// The square an empty scene is framed with in the plan view, metres.
inline constexpr double EmptyPlanSide = 40;

// True when the wire-frame models are drawn as the plan (not in the preview).
bool PlanShown(const SceneView& view);

// notches > 0: away from the user (zoom in, "z +"). Both wait while the left button draws
// a rubber band. at: the pointer, about which the plan view zooms.
void ViewWheel(CadModul& cad, const Services& svc, ViewControls& view, int notches);
void ViewWheelAt(CadModul& cad, const Services& svc, ViewControls& view, const Canvas& canvas,
                 const MouseEvent& at, int notches);
// PlanPPM times factor (clamped), the world point under x, y (twips) kept where it is.
void PlanZoomAt(SceneView& view, const Canvas& canvas, double factor, float x, float y);
// The same about the view's centre; Redraw.
void PlanZoomCentre(SceneView& view, Listener& app, double factor);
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
// In the plan view: FramePlan.
void FrameScene(const SceneContent& scene, Selection& sel, SceneView& view,
                const EditorSettings& settings, Listener& app, const Canvas& canvas);

// PlanX, PlanZ at the middle of the corners' x-z bounds, PlanPPM so that every corner lies
// within PlanFrameMargin of half the view from its centre; an empty scene: the square of
// EmptyPlanSide around the origin. Redraw.
inline constexpr double PlanFrameMargin = 0.9;
void FramePlan(const SceneContent& scene, SceneView& view, Listener& app, const Canvas& canvas);

}  // namespace quobix
