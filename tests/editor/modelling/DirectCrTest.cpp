/*
 * Tests the editor that builds strips of points in three flat views and turns them into polygons
 * of the scene. A click adds a point, grabs one or moves the origin, depending on the mode, so
 * tests choose the mode with ActWorkClick before they click: 0 edits, 1 adds. Points are linked
 * into strips by the index in Next, where -1 ends a strip, and SetPointClick adds a polygon for
 * each link. Views 0, 1 and 2 show x-y, x-z and z-y in twips, and fakes stand in for messages,
 * forms, pictures and canvases.
 */
#include "editor/modelling/DirectCr.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/scene/Geometry.h"
#include "support/BmpBytes.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/RecordingCanvas.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeForms;
using test::FakeUi;
using test::RecordingCanvas;

constexpr Colour White{255, 255, 255};

// Records the calls instead of reading files, so a test can see which view was asked for what.
// Setting loadSucceeds to false plays a picture that cannot be loaded.
class FakePictures : public DcPictures {
  public:
    bool loadSucceeds = true;
    std::vector<std::pair<int, std::string>> loads;
    std::vector<int> drops;
    std::vector<std::pair<int, DcRect>> paints;

    bool Load(int view, const std::string& path) override {
        loads.emplace_back(view, path);
        return loadSucceeds;
    }
    void Drop(int view) override { drops.push_back(view); }
    void PaintBackground(int view, const DcRect& inner) override {
        paints.emplace_back(view, inner);
    }
};

class DirectCrTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    FakeForms forms;
    FakePictures pictures;
    Services svc{ui, app, "/tmp"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    // Built from the members above, which therefore have to be declared first.
    std::unique_ptr<DirectCr> dc = std::make_unique<DirectCr>(*cad, svc, forms, pictures);
    RecordingCanvas canvas[3];

    void SetUp() override {
        for (int v = 0; v < 3; ++v) {
            // The views are squares of 3000 twips, so their centre is at (1500, 1500). The model
            // is given the address of each canvas, and tests read the drawing from the same
            // objects.
            canvas[v].width = canvas[v].height = DcViewTwips;
            dc->SetCanvas(v, &canvas[v]);
        }
    }
    // A click and release at (x, y) twips in a view.
    void Click(int view, float x, float y) {
        // Press and release belong together: without the release, later mouse moves would still
        // drag a grabbed point.
        dc->PicBoxMouseDown(view, x, y);
        dc->PicBoxMouseUp(view);
    }
    // Adds the world points (a, b) of view 1 (x, z) in add mode.
    void AddInView1(float x, float z) {
        // Lets tests name points in metres: the place is worked out through the current scale and
        // refer point, so the click lands on the wanted point whatever these are.
        const DcPos at = dc->WorldToView(1, MakeVector(x, 0, z));
        Click(1, at.x, at.y);
    }
    // next is the index of the following point in the strip, or -1 for its end.
    void ExpectPoint(int i, D3DVECTOR p, Integer next) {
        EXPECT_FLOAT_EQ(dc->DcPnts[i].x, p.x) << i;
        EXPECT_FLOAT_EQ(dc->DcPnts[i].y, p.y) << i;
        EXPECT_FLOAT_EQ(dc->DcPnts[i].z, p.z) << i;
        EXPECT_EQ(dc->DcPnts[i].Next, next) << i;
    }
};

TEST_F(DirectCrTest, FirstCreationCentresReferPointsAndScalesFromPPM) {
    // 100 pixels per metre at 15 twips per pixel give 1500 twips per metre.
    EXPECT_EQ(dc->DcScale, 1500);
    // The refer point is the distance of the origin from the lower left corner in metres: half a
    // view is 1500 / 1500 = 1. The axis that a view does not show stays 0.
    EXPECT_EQ(dc->ReferPnt[0], MakeVector(1, 1, 0));
    EXPECT_EQ(dc->ReferPnt[1], MakeVector(1, 0, 1));
    EXPECT_EQ(dc->ReferPnt[2], MakeVector(0, 1, 1));
    EXPECT_EQ(dc->DcMode, 0);
    EXPECT_TRUE(dc->ActWork[0].value);
    EXPECT_FALSE(dc->ActWork[1].value);
    EXPECT_EQ(dc->DcSel, -1);
    EXPECT_EQ(dc->Heading[2], "Side elevation (right form the object):");
    EXPECT_EQ(dc->ActWork[1].caption, "Add new points");

    // Later changes of PPM do not reach it; a huge PPM is held at the Integer limit.
    cad->Settings.PPM = 200;
    EXPECT_EQ(dc->DcScale, 1500);
    cad->Settings.PPM = 32767;
    DirectCr big(*cad, svc, forms, pictures);
    // 32767 * 15 would be far beyond the Integer range, so the scale stops at 32767.
    EXPECT_EQ(big.DcScale, 32767);
}

// The model is built at the editor's start; the window is made when first shown.
TEST_F(DirectCrTest, PPMChangedBeforeTheFirstShowingReachesDcScale) {
    cad->Settings.PPM = 50;
    dc->Activate();
    // The first activation takes the scale afresh: 50 * 15 = 750. Half a view is then 1500 / 750 =
    // 2 m, hence the refer points of 2.
    EXPECT_EQ(dc->DcScale, 750);
    EXPECT_EQ(dc->ReferPnt[0], MakeVector(2, 2, 0));
    EXPECT_EQ(dc->ReferPnt[2], MakeVector(0, 2, 2));

    // Stands for an origin moved by the user. The second activation must keep it, and the scale
    // too, or points already drawn would shift in the views.
    dc->ReferPnt[1] = MakeVector(0.5f, 0, 0.5f);
    cad->Settings.PPM = 100;
    dc->Activate();
    EXPECT_EQ(dc->DcScale, 750);
    EXPECT_EQ(dc->ReferPnt[1], MakeVector(0.5f, 0, 0.5f));
}

TEST_F(DirectCrTest, ClickPositionGivesTheWorldPointOfEachView) {
    struct Case {
        int view;
        D3DVECTOR world;
    } cases[] = {
        {0, MakeVector(0.5f, 0.5f, 0)},
        {1, MakeVector(0.5f, 0, 0.5f)},
        {2, MakeVector(0, 0.5f, 0.5f)},
    };
    for (const auto& c : cases) {
        // Across, 2250 / 1500 = 1.5 m from the left edge; up, (3000 - 750) / 1500 = 1.5 m from the
        // lower edge. Less the refer point of 1, both give 0.5.
        const D3DVECTOR p = dc->ViewToWorld(c.view, 2250, 750);  // u = w = 1.5
        EXPECT_FLOAT_EQ(p.x, c.world.x) << c.view;
        EXPECT_FLOAT_EQ(p.y, c.world.y) << c.view;
        EXPECT_FLOAT_EQ(p.z, c.world.z) << c.view;
        // The way back must return the same twips, since drawing and grabbing rely on the two
        // conversions matching.
        const DcPos back = dc->WorldToView(c.view, p);
        EXPECT_FLOAT_EQ(back.x, 2250);
        EXPECT_FLOAT_EQ(back.y, 750);
    }
}

TEST_F(DirectCrTest, AddModeChainsPointsAndEscapeStartsANewStrip) {
    dc->ActWorkClick(1);
    AddInView1(0, 0);
    AddInView1(0.5f, 0);
    AddInView1(0.5f, 0.5f);
    // Ends the strip, so the next click starts a new one and point 2 keeps -1 as its next.
    dc->PicBoxKeyDown(1, DcKey::Escape);
    AddInView1(-0.5f, 0);
    AddInView1(-0.5f, -0.5f);

    ASSERT_EQ(dc->DcPntCnt, 5);
    ExpectPoint(0, MakeVector(0, 0, 0), 1);
    ExpectPoint(1, MakeVector(0.5f, 0, 0), 2);
    ExpectPoint(2, MakeVector(0.5f, 0, 0.5f), -1);
    ExpectPoint(3, MakeVector(-0.5f, 0, 0), 4);
    ExpectPoint(4, MakeVector(-0.5f, 0, -0.5f), -1);

    dc->SetPointClick();
    // Strips of three and two points have 2 + 1 = 3 links.
    ASSERT_EQ(cad->Scene.PolyCnt, 3);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 3);
    // The pairs 0-1, 1-2 and 3-4. There is no pair 2-3, because Escape parted the strips there.
    const int from[3] = {0, 1, 3}, to[3] = {1, 2, 4};
    for (int k = 0; k < 3; ++k) {
        const DcPnt& a = dc->DcPnts[from[k]];
        const DcPnt& b = dc->DcPnts[to[k]];
        const D3DVECTOR pa = MakeVector(a.x, a.y, a.z), pb = MakeVector(b.x, b.y, b.z);
        EXPECT_EQ(CornerPos(cad->Scene, k, 0), pa);
        EXPECT_EQ(CornerPos(cad->Scene, k, 1), pb);
        // A link becomes a polygon with the corners a, b, b, a: four corners in two places, with
        // no area.
        EXPECT_EQ(CornerPos(cad->Scene, k, 2), pb);
        EXPECT_EQ(CornerPos(cad->Scene, k, 3), pa);
        EXPECT_EQ(cad->Sel.Selected[k], 1);
        EXPECT_EQ(cad->Scene.Polys[k].Visibility, 3);
    }
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::DirectCr, false));
    EXPECT_GE(app.updates, 1);
    EXPECT_GE(app.redraws, 1);

    // The points stay: inserting again adds the segments again.
    dc->SetPointClick();
    EXPECT_EQ(cad->Scene.PolyCnt, 6);
}

TEST_F(DirectCrTest, InsertingAtThePolygonLimitTellsTheUserEachTimeAndStaysOpen) {
    dc->ActWorkClick(1);
    AddInView1(0, 0);
    AddInView1(1, 0);
    AddInView1(1, 1);
    // Leaves room for exactly one more polygon, while the strip above has two links.
    for (int i = 0; i < MaxPolys - 1; ++i)
        AddPoly(*cad, svc, {}, {}, {}, {}, true, 3);
    // The form has to be visible first, or the checks that it stays open would mean nothing.
    forms.ShowForm(FormId::DirectCr);

    dc->SetPointClick();  // one segment fits, the second meets the limit
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys);
    EXPECT_EQ(ui.Count(MaxPolysMessage), 1);
    EXPECT_TRUE(forms.IsFormVisible(FormId::DirectCr));

    dc->SetPointClick();  // PolyLimitShown is still set from the first insertion
    EXPECT_EQ(ui.Count(MaxPolysMessage), 2);
    EXPECT_TRUE(forms.IsFormVisible(FormId::DirectCr));
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys);
    // The points survive the failed insertion, so the user can make room and try again.
    EXPECT_EQ(dc->DcPntCnt, 3);
}

TEST_F(DirectCrTest, DeletingTheMiddlePointClosesTheStrip) {
    dc->ActWorkClick(1);
    AddInView1(0, 0);
    AddInView1(1, 0);
    AddInView1(1, 1);
    // Grabbing works in edit mode; in add mode the click would place a fourth point.
    dc->ActWorkClick(0);
    const DcPos middle = dc->WorldToView(1, MakeVector(1, 0, 0));
    Click(1, middle.x, middle.y);
    ASSERT_EQ(dc->DcSel, 1);

    dc->PicBoxKeyDown(1, DcKey::Delete);

    ASSERT_EQ(dc->DcPntCnt, 2);
    ExpectPoint(0, MakeVector(0, 0, 0), 1);
    // The former point 2 moves down to index 1, and the link of point 0 now leads to it. Links are
    // indices, so a deletion has to adjust them along with the table.
    ExpectPoint(1, MakeVector(1, 0, 1), -1);
    EXPECT_EQ(dc->DcSel, -1);
}

TEST_F(DirectCrTest, DeletingTheLastPointEndsTheStripBeforeIt) {
    dc->ActWorkClick(1);
    AddInView1(0, 0);
    AddInView1(1, 0);
    dc->DeletePoint(1);
    ASSERT_EQ(dc->DcPntCnt, 1);
    // The point before the deleted one must not keep a link to an index that is gone.
    EXPECT_EQ(dc->DcPnts[0].Next, -1);

    // Deleting without a grabbed point does nothing.
    dc->PicBoxKeyDown(0, DcKey::Delete);
    EXPECT_EQ(dc->DcPntCnt, 1);
}

TEST_F(DirectCrTest, EditModeGrabsWithin200TwipsEarlierPointWinsTies) {
    dc->ActWorkClick(1);
    AddInView1(0, 0);
    dc->PicBoxKeyDown(1, DcKey::Escape);
    // Escape made this a separate strip, so two points share one place and a click there is a tie.
    AddInView1(0, 0);  // same spot, later
    dc->ActWorkClick(0);
    const DcPos at = dc->WorldToView(1, MakeVector(0, 0, 0));
    struct Case {
        float dx, dy;
        // The reach is a straight distance and includes 200 itself. An offset of (150, 150) is
        // about 212 twips away and misses, although neither part exceeds 200.
        Integer sel;
    } cases[] = {{0, 0, 0}, {200, 0, 0}, {0, -200, 0}, {210, 0, -1}, {150, 150, -1}};
    for (const auto& c : cases) {
        Click(1, at.x + c.dx, at.y + c.dy);
        EXPECT_EQ(dc->DcSel, c.sel) << c.dx << "," << c.dy;
    }
}

TEST_F(DirectCrTest, DraggingMovesTheGrabbedPointInTheViewsAxes) {
    dc->ActWorkClick(1);
    Click(2, 1500, 1500);  // view 2: world (0, 0, 0)... z across, y up
    dc->ActWorkClick(0);
    dc->PicBoxMouseDown(2, 1500, 1500);
    ASSERT_EQ(dc->DcSel, 0);
    // The move is 150 twips right and 300 up: 150 / 1500 = 0.1 m and 300 / 1500 = 0.2 m. Twips
    // grow downwards, so the smaller y means up.
    dc->PicBoxMouseMove(2, 1650, 1200);  // 0.1 m across (z), 0.2 m up (y)
    ExpectPoint(0, MakeVector(0, 0.2f, 0.1f), -1);
    dc->PicBoxMouseUp(2);
    dc->PicBoxMouseMove(2, 3000, 3000);  // button up: nothing moves
    ExpectPoint(0, MakeVector(0, 0.2f, 0.1f), -1);

    // Held with nothing grabbed: nothing moves.
    dc->PicBoxMouseDown(2, 100, 100);
    dc->PicBoxMouseMove(2, 400, 400);
    ExpectPoint(0, MakeVector(0, 0.2f, 0.1f), -1);
}

TEST_F(DirectCrTest, ThePoint1001IsRefusedWithAMessage) {
    dc->ActWorkClick(1);
    // The press alone places the point, so no release is needed. All of them land on the same
    // spot, which add mode allows.
    for (int i = 0; i < MaxDcPnts; ++i)
        dc->PicBoxMouseDown(0, 1500, 1500);
    ASSERT_EQ(dc->DcPntCnt, MaxDcPnts);
    EXPECT_TRUE(ui.messages.empty());

    dc->PicBoxMouseDown(0, 100, 100);
    EXPECT_EQ(dc->DcPntCnt, MaxDcPnts);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    // The refused click must leave the links alone: the last point still ends the strip and the
    // one before it still leads to it.
    EXPECT_EQ(dc->DcPnts[MaxDcPnts - 1].Next, -1);
    EXPECT_EQ(dc->DcPnts[MaxDcPnts - 2].Next, MaxDcPnts - 1);
}

TEST_F(DirectCrTest, ChangeReferPointMarksItThenMovesTheOriginUnderTheClick) {
    dc->ActWorkClick(1);
    // Places one point at the world origin, to show later that moving the refer point does not
    // move points.
    Click(2, 1500, 1500);
    dc->BezPointClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Please click on any picture box to set the refer point (0, 0).");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(dc->DcMode, 2);
    for (int v = 0; v < 3; ++v) {
        ASSERT_FALSE(canvas[v].circles.empty()) << v;
        // The last circle is the mark drawn after BezPointClick; earlier drawing may have left
        // others before it.
        const auto& c = canvas[v].circles.back();
        EXPECT_EQ(c.colour, Yellow);
        EXPECT_FLOAT_EQ(c.radius, 100);
        EXPECT_FLOAT_EQ(c.x, 1500);  // the origin starts at every view's centre
        EXPECT_FLOAT_EQ(c.y, 1500);
    }

    // Here 0 / 1500 = 0 across and (3000 - 3000) / 1500 = 0 up, so the refer point becomes zero
    // and the origin sits in this corner.
    Click(2, 0, 3000);  // lower left corner of view 2
    EXPECT_EQ(dc->ReferPnt[2], MakeVector(0, 0, 0));
    EXPECT_EQ(dc->DcMode, 1);    // "Add new points" is chosen
    EXPECT_EQ(dc->DcPntCnt, 1);  // the click placed no point
    ExpectPoint(0, MakeVector(0, 0, 0), -1);
    const DcPos now = dc->WorldToView(2, MakeVector(0, 0, 0));
    EXPECT_FLOAT_EQ(now.x, 0);
    EXPECT_FLOAT_EQ(now.y, 3000);
}

TEST_F(DirectCrTest, OptionChangeAndDeleteAllEndTheStrip) {
    dc->ActWorkClick(1);
    Click(0, 1500, 1500);
    dc->ActWorkClick(1);  // a mode change ends the strip
    Click(0, 1600, 1500);
    EXPECT_EQ(dc->DcPnts[0].Next, -1);

    // Refusing keeps both points; the question is asked before anything is deleted.
    ui.answers = {Answer::No};
    dc->DelAllClick();
    EXPECT_EQ(dc->DcPntCnt, 2);
    EXPECT_EQ(ui.messages.back().text, "Do you really want to delete all points?");
    EXPECT_EQ(ui.messages.back().buttons, Buttons::YesNo);
    EXPECT_EQ(ui.messages.back().icon, Icon::None);

    ui.answers = {Answer::Yes};
    dc->DelAllClick();
    EXPECT_EQ(dc->DcPntCnt, 0);
    // With the points gone, an open strip would make the next click link from a point that no
    // longer exists.
    EXPECT_FALSE(dc->ChainOpen);
    Click(0, 1500, 1500);
    Click(0, 1600, 1500);
    // Add mode is still on after the deletion, and the new points count from 0 again.
    EXPECT_EQ(dc->DcPnts[0].Next, 1);
}

TEST_F(DirectCrTest, ChangePictureLoadsOrReportsAndSkipsWhenNothingChosen) {
    dc->BackgPicClick(1);  // cancelled
    // The dialog was opened with the pattern *.bmp as its file name. Getting the pattern back
    // means that no file was chosen, so nothing is loaded and no error is shown.
    ui.files = {"/plans/*.bmp"};
    dc->BackgPicClick(1);  // nothing chosen
    EXPECT_TRUE(pictures.loads.empty());
    ASSERT_EQ(ui.dialogs.size(), 2u);
    EXPECT_EQ(ui.dialogs[0].title, "Open a background picture");
    EXPECT_EQ(ui.dialogs[0].filter, "*.bmp");
    EXPECT_EQ(ui.dialogs[0].fileName, "*.bmp");
    EXPECT_EQ(ui.dialogs[0].kind, FileDialogRequest::Kind::Open);

    ui.files = {"/plans/front.bmp"};
    dc->BackgPicClick(1);
    ASSERT_EQ(pictures.loads.size(), 1u);
    EXPECT_EQ(pictures.loads[0], std::make_pair(1, std::string("/plans/front.bmp")));
    EXPECT_EQ(dc->PictureFile[1], "/plans/front.bmp");
    EXPECT_TRUE(ui.messages.empty());

    // A failed load also gives up the picture that was there: its name is cleared and the view
    // drops it.
    pictures.loadSucceeds = false;
    ui.files = {"/plans/broken.bmp"};
    dc->BackgPicClick(1);
    EXPECT_EQ(dc->PictureFile[1], "");
    EXPECT_EQ(pictures.drops, std::vector<int>{1});
    ASSERT_EQ(ui.messages.size(), 1u);
    // The line after the text names the picture.
    EXPECT_EQ(ui.messages[0].text, "Couldn't load the picture.\n/plans/broken.bmp");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
}

TEST_F(DirectCrTest, APictureAboveTheBitmapBoundIsNamedWithItsSize) {
    ::test::TempFolder folder;
    const auto path = folder / "huge.bmp";
    ::test::WriteText(path, ::test::RleBytes(8192, 4096, 4, 512));
    pictures.loadSucceeds = false;
    ui.files = {path.string()};
    dc->BackgPicClick(0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Couldn't load the picture.\n" + path.string() +
                                       " (8192 x 4096 pixels, more than 4096 x 4096)");
}

TEST_F(DirectCrTest, RedrawDrawsStripsInWhiteAndTheGrabbedPointInRed) {
    dc->ActWorkClick(1);
    Click(0, 1500, 1500);
    Click(0, 2250, 750);
    dc->ActWorkClick(0);
    Click(0, 2250, 750);  // grab point 1
    // Earlier clicks may have painted too; emptied so that the count of three belongs to this
    // Redraw.
    pictures.paints.clear();
    dc->Redraw();

    const RecordingCanvas& c = canvas[0];
    EXPECT_EQ(c.ops.front(), RecordingCanvas::Op::Clear);
    EXPECT_EQ(c.penWidth, 2);
    const std::vector<Segment> white = c.LinesOf(White);
    // Two points give two lines: one along the link, and one from the last point to itself, which
    // marks the end of the strip as a dot.
    ASSERT_EQ(white.size(), 2u);
    EXPECT_TRUE(test::SameSegment(white[0], {1500, 1500, 2250, 750}));
    EXPECT_TRUE(test::SameSegment(white[1], {2250, 750, 2250, 750}));
    ASSERT_EQ(c.circles.size(), 1u);
    EXPECT_EQ(c.circles[0].colour, Red);
    EXPECT_FLOAT_EQ(c.circles[0].x, 2250);
    EXPECT_FLOAT_EQ(c.circles[0].radius, 100);
    EXPECT_FALSE(c.LinesOf(Colour{160, 160, 160}).empty());  // axis arrows and letters

    // The background is painted 2 pixels in from each edge, for every view.
    ASSERT_EQ(pictures.paints.size(), 3u);
    // Two pixels of 15 twips are 30, and the far edge is 3000 - 30 = 2970.
    EXPECT_FLOAT_EQ(pictures.paints[0].second.left, 30);
    EXPECT_FLOAT_EQ(pictures.paints[0].second.bottom, 2970);
    // The same points seen in view 1 (x across, z up): both on z = 0.
    const std::vector<Segment> above = canvas[1].LinesOf(White);
    ASSERT_EQ(above.size(), 2u);
    // Both points were placed in view 0 and have z = 0, so from above the rising line lies flat at
    // the height of the origin, 1500.
    EXPECT_TRUE(test::SameSegment(above[0], {1500, 1500, 2250, 1500}));
}

}  // namespace
}  // namespace quobix
