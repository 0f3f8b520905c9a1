#include "editor/export/SceneWalls.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/FakeForms.h"
#include "support/FakeUi.h"

namespace quobix {
namespace {

class SceneWallsTest : public ::testing::Test {
  protected:
    test::FakeUi ui;
    test::CountingListener app;
    Services svc{ui, app, "/nowhere"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
};

TEST_F(SceneWallsTest, CornersInTableOrderGiveTheWallsPointsAndTheFieldItsBounds) {
    AddPoly(*cad, svc, {-10, 0, -5}, {-10, 0, 25}, {30, 0, 25}, {30, 0, -5}, true, 3);  // floor
    AddPoly(*cad, svc, {0, 0, 10}, {0, 3, 10}, {7, 3, 10}, {7, 0, 10}, true, 3);        // wall
    const auto corners = SceneCorners(cad->Scene);
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_EQ(corners[1][0], (D3DVECTOR{0, 0, 10}));
    EXPECT_EQ(corners[1][1], (D3DVECTOR{0, 3, 10}));
    EXPECT_EQ(corners[1][2], (D3DVECTOR{7, 3, 10}));
    EXPECT_EQ(corners[1][3], (D3DVECTOR{7, 0, 10}));

    const shared::WallPoints walls = SceneWallPoints(cad->Scene);
    EXPECT_EQ(walls.points.size(), 11u);  // 7 m in 10 gaps of 0.7
    EXPECT_EQ(walls.points.front(), (D3DVECTOR{0, 0, 10}));
    // Beside 9 995 clicked points only 5 fit.
    const shared::WallPoints cut = SceneWallPoints(cad->Scene, 9995);
    EXPECT_EQ(cut.points.size(), 5u);
    EXPECT_EQ(cut.wanted, 11u);
    EXPECT_TRUE(cut.cut);
    EXPECT_TRUE(SceneWallPoints(cad->Scene, 10000).points.empty());

    const auto field = SceneFieldCorners(cad->Scene);
    EXPECT_EQ(field[0], (D3DVECTOR{-10, 0, -5}));
    EXPECT_EQ(field[1], (D3DVECTOR{30, 0, 25}));
}

TEST_F(SceneWallsTest, AnEmptySceneHasNoCornersAndAFieldAtTheOrigin) {
    EXPECT_TRUE(SceneCorners(cad->Scene).empty());
    EXPECT_TRUE(SceneWallPoints(cad->Scene).points.empty());
    EXPECT_EQ(SceneFieldCorners(cad->Scene), (std::array<D3DVECTOR, 2>{}));
}

}  // namespace
}  // namespace quobix
