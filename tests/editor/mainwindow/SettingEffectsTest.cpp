// What the values taken over by the settings dialog do in the editor: the step of
// the position buttons, the picking distance and the scale of the picture.
#include "editor/mainwindow/SettingForm.h"
#include "support/MainFormFixture.h"

namespace quobix::test {
namespace {

class SettingEffectsTest : public MainFormFixture {
  protected:
    // Opens the dialog, types text into one box and presses OK.
    void Take(SettingForm::Box box, const char* text) {
        form.Activate();
        form.boxes[box].text = text;
        form.OkClick();
        ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    }
    // Projected centre of polygon i in twips.
    std::pair<float, float> Centre(int i) const {
        float x = 0, y = 0;
        for (int k = 0; k < 4; ++k) {
            x += cad.View.ScreenPnts[i].x[k] / 4;
            y += cad.View.ScreenPnts[i].y[k] / 4;
        }
        return {x, y};
    }

    SettingForm form{cad, svc, forms, model->view.SettingsClosed};
};

TEST_F(SettingEffectsTest, NegativeMoveDiffMovesTheSelectionTheOtherWay) {
    AddSquares(1);
    SelectPoly(cad.Sel, 0);
    Take(SettingForm::MoveDiff, "-0.25");
    model->MoveButtClick(0);  // "x +"
    const float expected[6] = {-0.25f, -0.25f, 0.75f, 0.75f, 0.75f, -0.25f};
    for (int v = 0; v < 6; ++v)
        EXPECT_EQ(cad.Scene.Polys[0].Vertex[v].x, expected[v]) << v;
}

TEST_F(SettingEffectsTest, MaxClickDiffOf150TwipsPicksWithinTenPixels) {
    AddSquares(1);
    Take(SettingForm::MaxClickDiff, "150");
    const auto [x, y] = Centre(0);
    EXPECT_EQ(PickPoly(cad.Scene, cad.View, cad.Settings, static_cast<Long>(x + 9 * 15),
                       static_cast<Long>(y)),
              0);
    EXPECT_EQ(PickPoly(cad.Scene, cad.View, cad.Settings, static_cast<Long>(x + 11 * 15),
                       static_cast<Long>(y)),
              -1);
}

TEST_F(SettingEffectsTest, PPM150DrawsAtOneAndAHalfTimesTheScale) {
    AddSquares(1);
    model->Redraw();
    const float width100 = cad.View.ScreenPnts[0].x[2] - cad.View.ScreenPnts[0].x[0];
    Take(SettingForm::PPM, "150");
    EXPECT_EQ(cad.Settings.PPM, 150);
    const float width150 = cad.View.ScreenPnts[0].x[2] - cad.View.ScreenPnts[0].x[0];
    EXPECT_NEAR(width150, 1.5f * width100, 1.0f);
}

}  // namespace
}  // namespace quobix::test
