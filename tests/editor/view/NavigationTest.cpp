/*
 * Drives the wheel, the zoom keys, the middle-button drag and the framing of the scene, and checks
 * the view and scale they leave. In the normal view the wheel and keys change PPM and a drag
 * shifts ViewPos to keep the scene under the pointer; in the preview the wheel and drag act as
 * clicks of the position buttons instead. A drag runs as down, moves, up, and keeps its state in
 * the view controls between the calls. The framing tests call FrameScene directly, since the Home
 * key on the view does not frame.
 */
#include "editor/view/Navigation.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/view/Drawing.h"
#include "editor/view/Picking.h"
#include "support/FakeUi.h"
#include "support/FramedView.h"
#include "support/RecordingCanvas.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeUi;
using test::RecordingCanvas;

class NavigationTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    RecordingCanvas canvas;  // 15 twips per pixel
    ViewControls view;

    // A middle-button drag from (x, y) by (dx, dy) pixels, in one move.
    void Drag(float x, float y, float dx, float dy) {
        // Pointer positions are in twips, hence the factor 15 on pixel values.
        ViewPanDown(cad->Click, view, canvas, {x * 15, y * 15});
        ViewPanMove(*cad, svc, view, canvas, {(x + dx) * 15, (y + dy) * 15});
        ViewPanUp(view);
    }
};

TEST_F(NavigationTest, WheelAndMainKeysZoomExactlyAsTheKeypad) {
    // The small values are those where a tenth is about half a unit or less and rounding decides
    // the step; the large ones lie at the top of the range. The keypad result is the reference, so
    // the test asks for agreement and not for a certain value.
    for (Integer start : {100, 1, 2, 5, 6, 91, 32000, 32767}) {
        for (int direction : {+1, -1}) {
            SCOPED_TRACE(testing::Message() << start << " " << direction);
            cad->Settings.PPM = start;
            ViewKeyDown(*cad, svc.app, view, direction > 0 ? ViewKey::PadPlus : ViewKey::PadMinus);
            const Integer keypad = cad->Settings.PPM;
            // Each way of zooming changes PPM, so the start value is put back before the next one
            // is tried.
            cad->Settings.PPM = start;
            ViewWheel(*cad, svc, view, direction);
            EXPECT_EQ(cad->Settings.PPM, keypad);
            cad->Settings.PPM = start;
            ViewKeyDown(*cad, svc.app, view, direction > 0 ? ViewKey::Plus : ViewKey::Minus);
            EXPECT_EQ(cad->Settings.PPM, keypad);
        }
    }
    cad->Settings.PPM = 100;
    ViewWheel(*cad, svc, view, 1);
    EXPECT_EQ(cad->Settings.PPM, 110);
    ViewWheel(*cad, svc, view, 1);
    EXPECT_EQ(cad->Settings.PPM, 121);
    // Goes from 121 to 110 and on to 100, undoing the two steps above.
    ViewWheel(*cad, svc, view, -2);  // two notches in one turn: two steps
    EXPECT_EQ(cad->Settings.PPM, 100);
    ViewKeyDown(*cad, svc.app, view, ViewKey::Minus);
    // 100 / 1.1 is 90.9, rounded to 91.
    EXPECT_EQ(cad->Settings.PPM, 91);
}

TEST_F(NavigationTest, InThePreviewTheWheelIsTheZButtonsAndTheKeysDoNothing) {
    cad->View.ViewMode = ViewKind::Preview;
    cad->View.ViewPos = {0, 5, -5};
    ViewWheel(*cad, svc, view, 2);
    // Two notches are two clicks of 0.25: -5 + 0.5 = -4.5.
    EXPECT_FLOAT_EQ(cad->View.ViewPos.z, -4.5f);
    ViewWheel(*cad, svc, view, -1);
    EXPECT_FLOAT_EQ(cad->View.ViewPos.z, -4.75f);
    EXPECT_EQ(cad->Settings.PPM, 100);
    // One redraw for each notch, 2 + 1, not for each call.
    EXPECT_EQ(app.redraws, 3);
    ViewKeyDown(*cad, svc.app, view, ViewKey::Plus);
    ViewKeyDown(*cad, svc.app, view, ViewKey::Home);
    EXPECT_EQ(cad->Settings.PPM, 100);
    EXPECT_FLOAT_EQ(cad->View.ViewPos.y, 5);
}

TEST_F(NavigationTest, MiddleDragCarriesThePlaneOfPpmPixelsPerMetreWithThePointer) {
    cad->View.ViewPos = {0, 0, -5};
    const D3DVECTOR point{0.5f, -0.25f, -5};  // on the plane V.z = 0, ViewDist before the eye
    for (Integer ppm : {100, 250}) {
        SCOPED_TRACE(ppm);
        cad->Settings.PPM = ppm;
        const Projection proj = MakeProjection(cad->View, cad->Settings, canvas);
        const auto before = ProjectPoint(cad->View, proj, point);
        // The second scale starts where the first drag left the view, so the shift is measured
        // from here and not from the origin.
        const D3DVECTOR pos = cad->View.ViewPos;
        Drag(300, 200, 150, -50);
        // The view goes against the pointer so that the scene goes with it: 150 pixels to the
        // right at 100 pixels per metre take x down by 1.5, at 250 by 0.6. Screen y grows
        // downwards, so the drag up by 50 pixels lowers the view.
        EXPECT_FLOAT_EQ(cad->View.ViewPos.x, pos.x - 150.0f / ppm);
        EXPECT_FLOAT_EQ(cad->View.ViewPos.y, pos.y - 50.0f / ppm);
        EXPECT_FLOAT_EQ(cad->View.ViewPos.z, pos.z);
        const auto after =
            ProjectPoint(cad->View, MakeProjection(cad->View, cad->Settings, canvas), point);
        ASSERT_TRUE(before && after);
        // On this plane one metre is PPM pixels, so the point must travel as far as the pointer
        // did, 150 * 15 = 2250 twips.
        EXPECT_NEAR(after->x - before->x, 150 * 15, 0.5);
        EXPECT_NEAR(after->y - before->y, -50 * 15, 0.5);
    }
}

TEST_F(NavigationTest, MiddleDragInThePreviewStepsAsTheXAndYButtons) {
    cad->View.ViewMode = ViewKind::Preview;
    cad->View.ViewPos = {0, 5, -5};
    ViewPanDown(cad->Click, view, canvas, {0, 0});
    // 45 pixels to the right: two clicks of "x -", 5 pixels kept for later.
    ViewPanMove(*cad, svc, view, canvas, {45 * 15, 0});
    EXPECT_FLOAT_EQ(cad->View.ViewPos.x, -0.5f);
    EXPECT_EQ(app.redraws, 2);
    // The 15 new pixels and the 5 kept make 20, enough for one more click.
    ViewPanMove(*cad, svc, view, canvas, {60 * 15, 0});
    EXPECT_FLOAT_EQ(cad->View.ViewPos.x, -0.75f);
    // 25 pixels down: one click of "y +"; back up 25: one of "y -".
    ViewPanMove(*cad, svc, view, canvas, {60 * 15, 25 * 15});
    EXPECT_FLOAT_EQ(cad->View.ViewPos.y, 5.25f);
    // The way down left 5 pixels over, and 5 - 25 = -20 is exactly one click back.
    ViewPanMove(*cad, svc, view, canvas, {60 * 15, 0});
    EXPECT_FLOAT_EQ(cad->View.ViewPos.y, 5.0f);
    ViewPanUp(view);
    // After the button is released, a move of any length is ignored.
    ViewPanMove(*cad, svc, view, canvas, {900 * 15, 0});
    EXPECT_FLOAT_EQ(cad->View.ViewPos.x, -0.75f);
}

TEST_F(NavigationTest, WheelAndMiddleDragWaitWhileTheLeftButtonDrawsARubberBand) {
    const D3DVECTOR pos = cad->View.ViewPos;
    // Stands for a left-button drag in progress; neither input may shift the picture under it.
    cad->Click.MouseIsDown = true;
    Drag(100, 100, 50, 50);
    ViewWheel(*cad, svc, view, 1);
    EXPECT_EQ(cad->View.ViewPos, pos);
    EXPECT_EQ(cad->Settings.PPM, 100);
    EXPECT_EQ(app.redraws, 0);
}

TEST_F(NavigationTest, FrameShowsASinglePlateFarFromTheOriginFromAbove) {
    AddPoly(*cad, svc, {500, 0, -800}, {500, 0, -790}, {510, 0, -790}, {510, 0, -800}, true, 3);
    for (Integer ppm : {100, 20, 400}) {
        SCOPED_TRACE(ppm);
        cad->Settings.PPM = ppm;
        // Put back for each scale, so that no round starts from the view the framing before it
        // set.
        cad->View.ViewPos = {3, 4, 5};
        cad->View.ViewRot = {0.5f, 1, 2};
        FrameScene(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.app, canvas);
        test::ExpectFramed(*cad, canvas, ppm);
        // The eye is above the plate and before it, looking down.
        EXPECT_GT(cad->View.ViewPos.y, -1);
    }
    EXPECT_EQ(app.redraws, 3);
}

TEST_F(NavigationTest, FrameOfAnEmptySceneIsTheResetButtonsView) {
    cad->View.ViewPos = {3, 4, 5};
    cad->View.ViewRot = {0.5f, 1, 2};
    FrameScene(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.app, canvas);
    // The same values that PosResetClick and RotResetClick give.
    EXPECT_EQ(cad->View.ViewPos, (D3DVECTOR{0, 0, -5}));
    EXPECT_EQ(cad->View.ViewRot, (D3DVECTOR{0, 0, 0}));
}

TEST_F(NavigationTest, HomeOnTheViewItselfLeavesTheFramingToTheMainWindow) {
    cad->View.ViewPos = {3, 4, 5};
    // ViewKeyDown gets no canvas, which FrameScene needs, so the key must leave the view untouched
    // here.
    ViewKeyDown(*cad, svc.app, view, ViewKey::Home);
    EXPECT_EQ(cad->View.ViewPos, (D3DVECTOR{3, 4, 5}));
}

}  // namespace
}  // namespace quobix
