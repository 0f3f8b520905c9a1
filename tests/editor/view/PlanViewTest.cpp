// The plan view's picture: the projection from above, the grid under the models with its
// thinning, the scale text, and the game data drawn from above.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "editor/view/Drawing.h"
#include "editor/view/GameDataDrawing.h"
#include "editor/view/PlanGrid.h"
#include "support/FakeUi.h"
#include "support/RecordingCanvas.h"

namespace quobix {
namespace {

using test::RecordingCanvas;

// PlanX 0.5, PlanZ 0.5, 12 px per metre on 800 x 600 pixels (15 twips each): the world
// point (x, z) lies at pixel (400 + 12 (x - 0.5), 300 - 12 (z - 0.5)).
class PlanViewTest : public ::testing::Test {
  protected:
    PlanViewTest() {
        cad->View.PlanView = true;
        cad->View.PlanX = 0.5;
        cad->View.PlanZ = 0.5;
    }
    void Draw() {
        DrawPolygonModel(cad->Scene, cad->Sel, cad->View, cad->Settings, ui, canvas, controls);
    }
    std::size_t CountOf(Colour colour) const { return canvas.LinesOf(colour).size(); }

    test::FakeUi ui;
    test::CountingListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    RecordingCanvas canvas;
    ViewControls controls;
};

TEST_F(PlanViewTest, AGridPointLandsOnItsPixelAndOnItsGridLines) {
    struct Size {
        int w, h;  // pixels
    };
    const Size sizes[] = {{800, 600}, {801, 601}};
    const double zooms[] = {12, 40};
    const D3DVECTOR points[] = {{0, 0, 0}, {1, 0, 1}, {-3, 0, 2}, {7, 0, -5}, {-6, 2.5f, -9}};
    for (const Size& size : sizes) {
        for (const double ppm : zooms) {
            SCOPED_TRACE(testing::Message() << size.w << " x " << size.h << " at " << ppm);
            canvas.width = size.w * 15.0f;
            canvas.height = size.h * 15.0f;
            cad->View.PlanPPM = ppm;
            cad->View.PlanX = 2;
            cad->View.PlanZ = -3;
            Draw();
            const Projection proj = MakeProjection(cad->View, cad->Settings, canvas);
            const double cx = std::round(size.w / 2.0), cy = std::round(size.h / 2.0);
            for (const D3DVECTOR& p : points) {
                const auto at = ProjectPoint(cad->View, proj, p);
                ASSERT_TRUE(at);
                // Whole pixels: the centre is one, and the point a whole number of them away.
                EXPECT_EQ(at->x / 15, cx + (p.x - 2) * ppm) << p.x;
                EXPECT_EQ(at->y / 15, cy - (p.z + 3) * ppm) << p.z;
                const D3DVECTOR back = PlanPointAt(proj, at->x, at->y);
                EXPECT_FLOAT_EQ(back.x, p.x);
                EXPECT_FLOAT_EQ(back.z, p.z);
                EXPECT_EQ(back.y, 0);
                // A vertical and a horizontal grid line go through it.
                int vertical = 0, horizontal = 0;
                for (const auto& [s, colour] : canvas.AllLines()) {
                    vertical +=
                        s.x1 == at->x && s.x2 == at->x && s.y1 == 0 && s.y2 == canvas.height;
                    horizontal +=
                        s.y1 == at->y && s.y2 == at->y && s.x1 == 0 && s.x2 == canvas.width;
                }
                EXPECT_EQ(vertical, 1);
                EXPECT_EQ(horizontal, 1);
            }
        }
    }
}

TEST_F(PlanViewTest, TheGridHasThinStrongAndAxisLinesUnderTheModel) {
    AddPoly(*cad, svc, {0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}, true, 3);
    Draw();
    // x from -32.83 to 33.83: 66 lines, the axis and 12 fifths among them; z from -24.5 to
    // 25.5: 50 lines, the axis and 9 fifths.
    EXPECT_EQ(CountOf(GridThinColour), 53u + 40u);
    EXPECT_EQ(CountOf(GridStrongColour), 12u + 9u);
    ASSERT_EQ(CountOf(GridAxisZColour), 1u);
    ASSERT_EQ(CountOf(GridAxisXColour), 1u);
    EXPECT_EQ(canvas.LinesOf(GridAxisZColour)[0].x1, (400 - 6) * 15);  // x = 0
    EXPECT_EQ(canvas.LinesOf(GridAxisXColour)[0].y1, (300 + 6) * 15);  // z = 0
    // Every grid batch comes before the model's lines.
    ASSERT_GE(canvas.batches.size(), 5u);
    for (std::size_t b = 0; b < 4; ++b)
        EXPECT_FALSE(canvas.batches[b].colour == Blue) << b;
    EXPECT_EQ(canvas.batches.back().colour, Blue);
    EXPECT_EQ(canvas.batches.back().lines.size(), 4u);
}

TEST_F(PlanViewTest, DenseGridLinesGiveWayToEveryFifth) {
    const struct {
        float step;
        double ppm;
        double spacing;  // metres between the lines drawn
        bool thin;       // thin lines among them
    } cases[] = {
        {1, 12, 1, true},       {1, 4, 1, true},      {1, 3.9, 5, false},
        {1, 0.8, 5, false},     {1, 0.79, 25, false}, {0.25, 12, 1.25, false},
        {0.25, 16, 0.25, true}, {5, 0.1, 125, false}, {2, 2, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " m at " << c.ppm);
        cad->Settings.GridStep = c.step;
        cad->View.PlanPPM = c.ppm;
        Draw();
        const Projection proj = MakeProjection(cad->View, cad->Settings, canvas);
        EXPECT_DOUBLE_EQ(GridLineSpacing(proj, canvas, c.step), c.spacing);
        EXPECT_EQ(CountOf(GridThinColour) > 0, c.thin);
        // Neighbouring vertical lines are the spacing apart, never closer than 4 pixels.
        std::vector<float> xs;
        for (const auto& [s, colour] : canvas.AllLines())
            if (!(colour == Blue) && s.x1 == s.x2) xs.push_back(s.x1);
        std::sort(xs.begin(), xs.end());
        ASSERT_GE(xs.size(), 2u);
        for (std::size_t i = 1; i < xs.size(); ++i) {
            EXPECT_NEAR((xs[i] - xs[i - 1]) / 15, c.spacing * c.ppm, 1e-3);
            EXPECT_GE((xs[i] - xs[i - 1]) / 15, MinGridPixels - 1e-3);
        }
    }
}

TEST_F(PlanViewTest, TheScaleIsShownInTheTopLeftCorner) {
    Draw();
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, "1 m = 12 px");
    EXPECT_EQ(canvas.texts[0].x, ScaleTextMargin * 15);
    EXPECT_EQ(canvas.texts[0].y, ScaleTextMargin * 15);
    EXPECT_EQ(PlanScaleText(15), "1 m = 15 px");
    EXPECT_EQ(PlanScaleText(18.75), "1 m = 18.75 px");
    EXPECT_EQ(PlanScaleText(9.6), "1 m = 9.6 px");
    EXPECT_EQ(PlanScaleText(0.1), "1 m = 0.1 px");
    EXPECT_EQ(PlanScaleText(1.0 / 3), "1 m = 0.33 px");

    // The perspective view has neither the grid nor the scale.
    cad->View.PlanView = false;
    Draw();
    EXPECT_TRUE(canvas.texts.empty());
    EXPECT_EQ(CountOf(GridThinColour) + CountOf(GridStrongColour), 0u);
}

TEST_F(PlanViewTest, TheEditModelKeepsItsLightsAndAxesSeenFromAbove) {
    D3DLIGHT7 light{};
    light.dltType = shared::D3DLIGHT_POINT;
    light.dvPosition = {10.5f, 4, -4.5f};
    cad->Scene.Lights[0] = light;
    cad->Scene.LightCnt = 1;
    DrawEditModel(cad->Scene, cad->Sel, cad->View, cad->Settings, ui, canvas, controls);
    ASSERT_EQ(canvas.circles.size(), 1u);
    EXPECT_EQ(canvas.circles[0].x, (400 + 120) * 15);
    EXPECT_EQ(canvas.circles[0].y, (300 + 60) * 15);
    // The x and z axes 10 m long from the origin; the y axis is seen end on.
    const auto axes = canvas.LinesOf(Black);
    ASSERT_EQ(axes.size(), 3u);
    EXPECT_EQ(axes[0].x2, (400 - 6 + 120) * 15);
    EXPECT_EQ(axes[2].y2, (300 + 6 - 120) * 15);
}

TEST_F(PlanViewTest, GameDataIsDrawnFromAbove) {
    GameDataPicture data;
    data.field = {0, 40, 0, 20};
    DrawGameData(cad->View, cad->Settings, canvas, data);
    const auto field = canvas.LinesOf(FieldColour);
    ASSERT_EQ(field.size(), 4u);
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Segment& s : field) {
        minX = std::min({minX, s.x1, s.x2});
        maxX = std::max({maxX, s.x1, s.x2});
        minY = std::min({minY, s.y1, s.y2});
        maxY = std::max({maxY, s.y1, s.y2});
    }
    EXPECT_EQ(minX, (400 - 6) * 15);
    EXPECT_EQ(maxX, (400 - 6 + 480) * 15);
    EXPECT_EQ(maxY, (300 + 6) * 15);
    EXPECT_EQ(minY, (300 + 6 - 240) * 15);
}

}  // namespace
}  // namespace quobix
