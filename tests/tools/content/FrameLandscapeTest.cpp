// Home on the shipped landscape: the whole field seen from above at an angle.
#include <gtest/gtest.h>

#include <memory>

#include "editor/view/Navigation.h"
#include "support/FakeUi.h"
#include "support/FramedView.h"
#include "support/RecordingCanvas.h"
#include "tools/content/Landscape.h"

namespace content {
namespace {

// Builds the landscape directly, without writing or opening a file, and frames it at two values of
// PPM.
TEST(FrameLandscapeTest, TheShippedLandscapeIsFramedWholeFromAbove) {
    quobix::test::FakeUi ui;
    quobix::test::CountingListener app;
    quobix::Services svc{ui, app, "/tmp/none"};
    auto cad = std::make_unique<quobix::CadModul>();
    BuildLandscape(*cad, svc);
    ASSERT_GT(cad->Scene.PolyCnt, 100);
    quobix::test::RecordingCanvas canvas;
    // The scene and view are not rebuilt between the passes, so the second framing starts from the
    // view the first one left and must still come out right.
    for (quobix::Integer ppm : {100, 30}) {
        // Names the PPM value in failures reported from inside ExpectFramed.
        SCOPED_TRACE(ppm);
        cad->Settings.PPM = ppm;
        quobix::FrameScene(cad->Scene, cad->Sel, cad->View, cad->Settings, svc.app, canvas);
        quobix::test::ExpectFramed(*cad, canvas, ppm);
    }
}

}  // namespace
}  // namespace content
