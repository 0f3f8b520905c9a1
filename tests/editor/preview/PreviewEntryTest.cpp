// Entering and leaving the preview: the message about polygons it will not draw, the
// camera's start place, the interaction reset, and the editor view coming back.
#include "editor/preview/PreviewEntry.h"

#include <gtest/gtest.h>

#include "editor/view/Drawing.h"
#include "support/PreviewFixture.h"
#include "support/RecordingCanvas.h"

namespace quobix::test {
namespace {

// Adds entering and leaving to the preview fixture, with a device already started and a redraw
// hook that stands in for the main window.
class PreviewEntryTest : public PreviewFixture {
  protected:
    void SetUp() override {
        Start();
        // Frames are rendered only while the view mode is Preview, so a draw recorded after Enter
        // also shows that the mode was switched before the redraw was asked for.
        app.onRedraw = [this] {
            if (cad->View.ViewMode == ViewKind::Preview) rv3d->RenderPreview();
        };
    }
    void Enter() {
        EnterPreview(cad->Scene, cad->Sel, cad->Click, cad->View, svc, view, canvas, *rv3d);
    }
    // The callback releases what the preview loaded; SwitchViewMode decides whether to run it.
    void Leave(ViewKind mode) {
        SwitchViewMode(cad->View, svc.app, view, mode, [this] { rv3d->UnloadPreview(); });
    }

    ViewControls view;
    RecordingCanvas canvas;
};

TEST_F(PreviewEntryTest, IncompletePolygonsAreToldOnceAndNotDrawn) {
    TextureList({"a.bmp"});
    MaterialList(1);
    // An index of -1 means nothing is assigned: the second square lacks a material and the third a
    // texture. Two faulty polygons still give a single message.
    Square(0, 0);
    Square(0, -1, 3, 2);
    Square(-1, 0, 3, 4);
    Enter();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Not every polygon has a valid texture and material assigned. These polygons "
              "won't be rendered.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    ASSERT_EQ(Dev().DrawCount(), 1);
    EXPECT_EQ(Dev().draws[0].vertices[0], cad->Scene.Polys[0].Vertex[0]);
}

TEST_F(PreviewEntryTest, CompleteSceneEntersWithoutMessage) {
    // This test sets up no texture or material list, yet index 0 counts as assigned: the message
    // depends on the polygon's indices, not on what could be loaded.
    Square(0, 0);
    Enter();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Dev().DrawCount(), 1);
}

TEST_F(PreviewEntryTest, CameraStartsAtItsPlaceAndTheEditorViewComesBack) {
    cad->View.ViewPos = {1, 2, -7};
    cad->View.ViewRot = {0.3f, -0.2f, 0.1f};
    Enter();
    EXPECT_EQ(cad->View.ViewMode, ViewKind::Preview);
    EXPECT_EQ(cad->View.ViewPos, (D3DVECTOR{0, 5, -5}));
    EXPECT_EQ(cad->View.ViewRot, (D3DVECTOR{0, 0, 0}));
    EXPECT_EQ(app.redraws, 1);  // the first frame

    // The first pass leaves the preview and restores the saved view. The second switches between
    // two editor modes and must leave that view untouched.
    for (ViewKind mode : {ViewKind::EditModel, ViewKind::PolygonModel}) {
        Leave(mode);
        EXPECT_EQ(cad->View.ViewMode, mode);
        EXPECT_EQ(cad->View.ViewPos, (D3DVECTOR{1, 2, -7}));
        EXPECT_EQ(cad->View.ViewRot, (D3DVECTOR{0.3f, -0.2f, 0.1f}));
    }
}

TEST_F(PreviewEntryTest, ChoosingThePreviewAgainKeepsTheSavedEditorView) {
    TextureList({"a.bmp"});
    cad->View.ViewPos = {1, 2, -7};
    Enter();
    cad->View.ViewPos = {3, 5, -5};  // moved with the position buttons
    // Entering from within the preview resets the camera but must not save {3, 5, -5} as the
    // editor view, or leaving would no longer return to {1, 2, -7}.
    Enter();
    EXPECT_EQ(cad->View.ViewPos, (D3DVECTOR{0, 5, -5}));
    EXPECT_EQ(rv3d->PrevTexCnt, 1);
    EXPECT_EQ(Dev().textures.size(), 1u);  // the first load was released
    Leave(ViewKind::PolygonModel);
    EXPECT_EQ(cad->View.ViewPos, (D3DVECTOR{1, 2, -7}));
}

TEST_F(PreviewEntryTest, InteractionIsReset) {
    Square(0, 0);
    Square(0, 0, 3, 2);
    SelectPoly(cad->Sel, 0);
    // Each value is moved off its reset state first, so the checks after Enter cannot pass by
    // default.
    cad->Sel.MoveTarget = cad->Sel.RotTarget = ButtonTarget::Selection;
    cad->Click.ClickMode = ClickKind::Action;
    cad->Click.ClickAction = 8;
    cad->Sel.PickPntsCnt = 2;
    canvas.Lines(std::vector<Segment>{{0, 0, 10, 10}}, Blue);
    // Compared relatively, because the set-up may already have asked for updates.
    const int updates = app.updates;
    Enter();
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    // The per-polygon flag has to be cleared along with the count, or the two would disagree.
    EXPECT_EQ(cad->Sel.Selected[0], 0);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_EQ(cad->Click.ClickAction, 0);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
    EXPECT_EQ(cad->Sel.RotTarget, ButtonTarget::View);
    EXPECT_GT(app.updates, updates);
    EXPECT_TRUE(canvas.batches.empty());
    EXPECT_EQ(canvas.clears, 1);
}

TEST_F(PreviewEntryTest, LeavingReleasesTexturesAndSwitchesLightsOff) {
    TextureList({"a.bmp", "b.bmp"});
    cad->Scene.LightCnt = 2;
    cad->Scene.Lights[0] = cad->Scene.Lights[1] = shared::D3DLIGHT7{};
    cad->Scene.LightOn[0] = cad->Scene.LightOn[1] = true;
    Enter();
    ASSERT_EQ(Dev().textures.size(), 2u);
    Leave(ViewKind::EditModel);
    EXPECT_EQ(rv3d->PrevTexCnt, 0);
    EXPECT_EQ(rv3d->PrevMatCnt, 0);
    EXPECT_TRUE(Dev().textures.empty());
    EXPECT_FALSE(Dev().LightEnabled(0));
    EXPECT_FALSE(Dev().LightEnabled(1));
    // Releasing textures and switching lights off are device calls too, and must happen inside the
    // platform's use bracket.
    EXPECT_EQ(platform.callsOutsideUse, 0);
}

}  // namespace
}  // namespace quobix::test
