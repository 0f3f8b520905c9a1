// The drawing tools in the real main window, driven by real mouse events in the plan
// view: the 40 x 40 m yard of a floor, a closed chain of four walls, a doorway and two
// boxes (build/screenshots/draw_yard_plan.png), and a chain ended by a double-click.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <memory>

#include "editor/export/SceneWalls.h"
#include "editor/mainwindow/qt/MainWindow.h"
#include "editor/modelling/DrawTools.h"
#include "editor/view/Drawing.h"
#include "support/ClosedSurface.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

namespace fs = std::filesystem;

class DrawToolsGuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window->UiService().SetUnattended(true);  // a message box would be answered with OK
        ASSERT_TRUE(window->Start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        window->Action(MenuItem::ViewPlan)->trigger();
        ASSERT_TRUE(cad().View.PlanView);
        cad().View.PlanX = 20;
        cad().View.PlanZ = 20;
        cad().View.PlanPPM = 8;
        window->Model().Redraw();
    }
    void TearDown() override {
        cad().Doc.Saved = true;
        window->close();
    }
    CadModul& cad() { return window->Model().cad(); }
    // The pixel of the world point (x, 0, z) in the view.
    QPoint Pixel(float x, float z) {
        const Projection proj = MakeProjection(cad().View, cad().Settings, window->Canvas());
        const auto s = ProjectPoint(cad().View, proj, {x, 0, z});
        return QPoint(static_cast<int>(std::lround(s->x / window->Canvas().TwipsPerPixelX())),
                      static_cast<int>(std::lround(s->y / window->Canvas().TwipsPerPixelY())));
    }
    void ClickAt(float x, float z) {
        QTest::mouseClick(window->View(), Qt::LeftButton, {}, Pixel(x, z));
    }
    void Key(Qt::Key key) { QTest::keyClick(window->View(), key); }
    void Shot(const char* name) {
        fs::create_directories(QB_SCREENSHOT_DIR);
        window->grab().save(QString(QB_SCREENSHOT_DIR) + "/" + name);
    }

    QApplication& app = ::test::QtApp();
    ::test::TempFolder folder;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(folder.Path());
};

TEST_F(DrawToolsGuiTest, TheYardIsDrawnInAFewClicks) {
    window->Action(MenuItem::BuildSzeneDrawFloor)->trigger();
    ClickAt(0, 0);
    ClickAt(40, 40);
    ASSERT_EQ(cad().Scene.PolyCnt, 1600);
    Key(Qt::Key_Escape);

    window->Action(MenuItem::BuildSzeneDrawWalls)->trigger();
    ClickAt(0, 0);
    ClickAt(40, 0);
    ClickAt(40, 40);
    ClickAt(0, 40);
    ClickAt(0, 0);  // closes the chain
    const std::size_t walls =
        WallChainQuads({{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}}, true, 3, 0.2f).size();
    ASSERT_EQ(std::size_t(cad().Scene.PolyCnt), 1600 + walls);
    Key(Qt::Key_Escape);

    window->Action(MenuItem::BuildSzeneDrawDoorway)->trigger();
    ClickAt(17, 0);
    ClickAt(23, 0);
    Key(Qt::Key_Escape);
    EXPECT_NE(std::size_t(cad().Scene.PolyCnt), 1600 + walls);

    window->Action(MenuItem::BuildSzeneDrawBox)->trigger();
    ClickAt(8, 14);
    ClickAt(12, 18);
    ClickAt(28, 14);
    ClickAt(32, 18);
    window->Model().Redraw();
    Shot("draw_yard_plan.png");
    Key(Qt::Key_Escape);
    EXPECT_EQ(cad().Click.ClickMode, ClickKind::SelectPolygons);
    // Near the doorway, in the edit model.
    window->Action(MenuItem::ViewEdit)->trigger();
    cad().View.PlanX = 20;
    cad().View.PlanZ = 1;
    cad().View.PlanPPM = 60;
    window->Model().Redraw();
    Shot("draw_yard_doorway.png");

    // Every corner on the grid, the walls and boxes closed solids, the doorway open.
    for (Integer i = 0; i < cad().Scene.PolyCnt; ++i)
        for (Integer k = 0; k < 4; ++k) {
            const D3DVECTOR p = CornerPos(cad().Scene, i, k);
            const bool inner = std::fabs(p.x - 0.2f) < 1e-5f || std::fabs(p.x - 39.8f) < 1e-5f ||
                               std::fabs(p.z - 0.2f) < 1e-5f || std::fabs(p.z - 39.8f) < 1e-5f;
            if (!inner) EXPECT_EQ(p.x, std::round(p.x)) << i;
            if (!inner) EXPECT_EQ(p.z, std::round(p.z)) << i;
        }
    EXPECT_EQ(test::OpenEdges(test::FacesOf(cad().Scene, 1600)), 0);
    EXPECT_NEAR(test::Volume(test::FacesOf(cad().Scene, 1600)),
                (1600 - 39.6 * 39.6) * 3 - 6 * 0.2 * 2.5 + 2 * 4 * 4 * 1, 1e-2);
    int inDoorway = 0;
    for (const D3DVECTOR& p : SceneWallPoints(cad().Scene).points)
        if (p.z < 0.21f && p.x > 17.01f && p.x < 22.99f) ++inDoorway;
    EXPECT_EQ(inDoorway, 0);
    EXPECT_EQ(window->Model().view.PolyCount, std::to_string(cad().Scene.PolyCnt));
}

TEST_F(DrawToolsGuiTest, ADoubleClickOrEnterEndsAnOpenChainOfWalls) {
    window->Action(MenuItem::BuildSzeneDrawWalls)->trigger();
    ClickAt(0, 0);
    ClickAt(10, 0);
    // A double-click as the window system sends it: a click, then the second press as a
    // double-click event and its release.
    ClickAt(10, 10);
    QTest::mouseDClick(window->View(), Qt::LeftButton, {}, Pixel(10, 10));
    QTest::mouseRelease(window->View(), Qt::LeftButton, {}, Pixel(10, 10));
    const std::size_t chain =
        WallChainQuads({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, false, 3, 0.2f).size();
    ASSERT_EQ(std::size_t(cad().Scene.PolyCnt), chain);
    EXPECT_EQ(cad().Sel.PickPntsCnt, 0);
    // The chain's segments so far are drawn in red while it grows.
    const auto redNear = [this](QPoint at) {
        const QImage image = window->View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.pixel(at + QPoint(dx, dy)) == qRgb(255, 0, 0)) return true;
        return false;
    };
    ClickAt(20, 0);
    EXPECT_FALSE(redNear(Pixel(25, 0)));
    ClickAt(30, 0);
    EXPECT_TRUE(redNear(Pixel(25, 0)));
    Shot("draw_walls_chain.png");
    Key(Qt::Key_Return);
    EXPECT_EQ(std::size_t(cad().Scene.PolyCnt),
              chain + WallChainQuads({{20, 0, 0}, {30, 0, 0}}, false, 3, 0.2f).size());
    EXPECT_EQ(cad().Sel.SelPolyCnt,
              Integer(WallChainQuads({{20, 0, 0}, {30, 0, 0}}, false, 3, 0.2f).size()));
    // Undo is one step per chain, once the tool is put away.
    Key(Qt::Key_Escape);
    window->Action(MenuItem::EditUndo)->trigger();
    EXPECT_EQ(std::size_t(cad().Scene.PolyCnt), chain);
}

}  // namespace
}  // namespace quobix
