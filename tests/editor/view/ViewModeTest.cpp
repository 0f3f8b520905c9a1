/*
 * Checks how zooming changes the editor's scale and how switching view modes changes its view,
 * using a fake UI and a listener that counts. The zoom cases replay a string of keys on a start
 * scale, then compare the final PPM and the redraw count. The mode tests call SwitchViewMode on
 * known poses and check which pose remains and how often the unload callback and listener ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "editor/view/Drawing.h"
#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeUi;

class ViewModeTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    // Takes ui and app, so both must be declared above it: members are initialised in declaration
    // order.
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    ViewControls view;
};

struct ZoomCase {
    Integer start;
    std::string keys;  // '+' zooms in, '-' out
    Integer result;
};

void PrintTo(const ZoomCase& c, std::ostream* os) {
    *os << c.start << " " << c.keys;
}

class ZoomTest : public ViewModeTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomTest, RoundsAndKeepsPpmInRange) {
    const ZoomCase zc = GetParam();
    cad->Settings.PPM = zc.start;
    for (char key : zc.keys)
        key == '+' ? ZoomIn(cad->Settings, svc.app) : ZoomOut(cad->Settings, svc.app);
    EXPECT_EQ(cad->Settings.PPM, zc.result);
    // One redraw per key is expected even when the scale is already at its limit, as for 32767
    // with "+".
    EXPECT_EQ(app.redraws, static_cast<int>(zc.keys.size()));
}

// The results fit a factor of 1.1 with rounding: 100 goes to 110, 121, then 133. Where rounding
// would stand still, the scale moves by one instead: 5 / 1.1 rounds back to 5, so 4 is expected.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomTest,
                         ::testing::Values(ZoomCase{100, "+", 110}, ZoomCase{100, "+-", 100},
                                           ZoomCase{100, "+++", 133}, ZoomCase{100, "-", 91},
                                           ZoomCase{30000, "+", 32767}, ZoomCase{32767, "+", 32767},
                                           ZoomCase{1, "-", 1}, ZoomCase{0, "+", 1},
                                           // Small scales still change on every key.
                                           ZoomCase{1, "++++", 5}, ZoomCase{5, "+", 6},
                                           ZoomCase{5, "-", 4}, ZoomCase{3, "---", 1},
                                           ZoomCase{6, "-", 5}));

TEST_F(ViewModeTest, LeavingThePreviewPutsTheSavedViewBack) {
    cad->View.ViewMode = ViewKind::Preview;
    cad->View.ViewPos = {7, 8, 9};
    cad->View.ViewRot = {1, 2, 3};
    view.SavedViewPos = {0, 1, -4};
    view.SavedViewRot = {0.5f, 0, 0};
    int unloads = 0;

    SwitchViewMode(cad->View, svc.app, view, ViewKind::EditModel, [&] { ++unloads; });

    EXPECT_EQ(cad->View.ViewMode, ViewKind::EditModel);
    EXPECT_EQ(cad->View.ViewPos, (D3DVECTOR{0, 1, -4}));
    EXPECT_EQ(cad->View.ViewRot, (D3DVECTOR{0.5f, 0, 0}));
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(app.updates, 1);
    EXPECT_EQ(app.redraws, 1);
}

TEST_F(ViewModeTest, SwitchingBetweenTheModelsKeepsTheView) {
    // Differs from the view a fresh CadModul starts with, so that a reset would show.
    cad->View.ViewPos = {7, 8, 9};
    int unloads = 0;

    SwitchViewMode(cad->View, svc.app, view, ViewKind::EditModel, [&] { ++unloads; });
    SwitchViewMode(cad->View, svc.app, view, ViewKind::PolygonModel, [&] { ++unloads; });

    EXPECT_EQ(cad->View.ViewMode, ViewKind::PolygonModel);
    EXPECT_EQ(cad->View.ViewPos, (D3DVECTOR{7, 8, 9}));
    EXPECT_EQ(unloads, 2);  // also when the preview was not shown
    EXPECT_EQ(app.redraws, 2);
}

}  // namespace
}  // namespace quobix
