/*
 * Builds small scenes of floors, walls and cuboids and checks the collision points that
 * SceneWallPoints lays along the walls, as well as the scene's corners, the field's bounds and the
 * level made for playing. The first fixture places polygons by exact corners; the second builds
 * them as the add-object dialogs do and checks that rows, windows and joints give one outline
 * instead of one for each polygon. The expected counts fit the fewest equal gaps of at most 0.7 m,
 * with one point more than gaps. PolyCnt alone decides how many polygons belong to a scene, so the
 * tests shorten or empty it through that number.
 */
#include "editor/export/SceneWalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "editor/export/PlayInBolto.h"
#include "editor/modelling/AddPolyForm.h"
#include "editor/modelling/EditPosForm.h"
#include "editor/modelling/PasteModul.h"
#include "support/AddObjectFixture.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/WallGenerators.h"

namespace quobix {
namespace {

// Gives each test a new, empty CadModul. The ui and app stay declared before svc, because members
// are initialised in that order and svc is built from both.
class SceneWallsTest : public ::testing::Test {
  protected:
    test::FakeUi ui;
    test::CountingListener app;
    Services svc{ui, app, "/nowhere"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
};

// The corners have to come back in the order AddPoly was given them. The wall at z = 10 lies
// inside the floor, so the floor alone sets the field: x from -10 to 30 and z from -5 to 25.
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
    // The second argument counts points already taken out of 10000, so 10000 - 9995 = 5 remain.
    // The wanted number still tells the full 11.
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

// F5's level names the numbers when the walls need more points than the game takes.
TEST_F(SceneWallsTest, PlayingSaysHowManyOfTheWallPointsFit) {
    // A floor of 20 x 400 m carries 400 walls of 20 m. 20 / 0.7 is 28.6, so each wall gets 29 gaps
    // and 30 points, 12000 in all; at 1 m apart no wall loses points to its neighbour.
    AddPoly(*cad, svc, {0, 0, 0}, {0, 0, 400}, {20, 0, 400}, {20, 0, 0}, true, 3);
    for (int k = 0; k < 400; ++k) {  // 30 points each, 1 m apart
        const float z = static_cast<float>(k) + 0.5f;
        AddPoly(*cad, svc, {0, 0, z}, {0, 3, z}, {20, 3, z}, {20, 0, z}, true, 3);
    }
    const std::string cut =
        "Only 10000 of the 12000 collision points along the walls fit into the game.";
    const auto texts = [](const PlayLevel& level) {
        std::vector<std::string> texts;
        for (const shared::MapProblem& p : level.problems)
            texts.push_back(p.text);
        return texts;
    };
    const PlayLevel level = PlayLevelOfScene(cad->Scene, cad->View, cad->Doc);
    EXPECT_EQ(level.points.ColDetPnts.size(), 10000u);
    const std::vector<std::string> said = texts(level);
    EXPECT_EQ(std::count(said.begin(), said.end(), cut), 1);

    // Lowering the count leaves the floor and the first 333 walls: 333 x 30 = 9990. One wall more
    // would need 10020 and be cut again.
    cad->Scene.PolyCnt = 1 + 333;  // 9 990 points fit
    const PlayLevel fits = PlayLevelOfScene(cad->Scene, cad->View, cad->Doc);
    EXPECT_EQ(fits.points.ColDetPnts.size(), 9990u);
    for (const std::string& text : texts(fits))
        EXPECT_EQ(text.find("collision points along the walls"), std::string::npos) << text;
}

// Walls and cuboids as "Add object" makes them: walls of rows, with windows cut out,
// cuboids and walls joined at corners.
class GeneratedWallsTest : public test::AddObjectFixture {
  protected:
    // "Add a wall" by size: W x H from the begin height h, a x b polygons, on z = 0.
    void AddWallBySize(const char* w, const char* height, const char* h, const char* a,
                       const char* b) {
        // Follows the user's steps: the choice is confirmed in the first dialog, then the second
        // one comes up. The fields are filled after Activate, so that nothing it puts there can
        // replace these texts.
        addPoly.AuswahlClick(2);
        addPoly.OkClick();
        form.Activate();
        form.PositionsBox[EditPosForm::Width].text = w;
        form.PositionsBox[EditPosForm::Height].text = height;
        form.PositionsBox[EditPosForm::BeginHeight].text = h;
        form.PositionsBox[EditPosForm::CountA].text = a;
        form.PositionsBox[EditPosForm::CountB].text = b;
        form.OkClick();
    }

    // An empty scene again, for the next case; the dialogs keep theirs.
    void Clear() {
        DeselectAll(cad->Scene, cad->Sel);
        cad->Scene.PolyCnt = 0;
    }

    // The points with x strictly between x0 and x1.
    static long Between(const std::vector<D3DVECTOR>& points, float x0, float x1) {
        return std::count_if(points.begin(), points.end(),
                             [&](const D3DVECTOR& p) { return p.x > x0 && p.x < x1; });
    }

    AddPolyForm addPoly{*cad, svc, forms};
    EditPosForm form{*cad, svc, forms, addPoly};
};

// The window and corner tests build their walls with test::AddWallAlong, and this test ties that
// helper to the real dialog: 3 columns by 10 rows make 30 polygons whose six vertices must agree
// exactly.
TEST_F(GeneratedWallsTest, TheWallDialogLaysItsPolygonsAsTheHelperDoes) {
    AddWallBySize("9", "3", "0.5", "3", "10");
    ASSERT_EQ(cad->Scene.PolyCnt, 30);
    auto helper = std::make_unique<CadModul>();
    test::AddWallAlong(*helper, svc, {0, 0, 0}, {9, 0, 0}, 0.5f, 3, 3, 10);
    ASSERT_EQ(helper->Scene.PolyCnt, 30);
    for (int i = 0; i < 30; ++i)
        for (int v = 0; v < 6; ++v)
            EXPECT_EQ(cad->Scene.Polys[i].Vertex[v], helper->Scene.Polys[i].Vertex[v]) << i;
}

// A 9 m wall of 3 m gets 14 points (13 gaps of 9/13 m) however it is divided.
TEST_F(GeneratedWallsTest, AWallOfRowsIsOneWall) {
    // With 10 rows each polygon is only 0.3 m high, lower than the 0.8 m cuboid further down that
    // gets no points at all. The 14 points come only if the rows are taken together as one wall of
    // 3 m.
    for (const char* rows : {"1", "2", "3", "10"}) {
        for (const char* columns : {"1", "9"}) {
            SCOPED_TRACE(std::string(rows) + " rows, " + columns + " columns");
            Clear();
            AddWallBySize("9", "3", "0", columns, rows);
            const shared::WallPoints walls = SceneWallPoints(cad->Scene);
            ASSERT_EQ(walls.points.size(), 14u);
            EXPECT_EQ(walls.wanted, 14u);
            std::vector<D3DVECTOR> sorted = walls.points;
            std::sort(sorted.begin(), sorted.end(),
                      [](const D3DVECTOR& p, const D3DVECTOR& q) { return p.x < q.x; });
            EXPECT_EQ(sorted.front(), (D3DVECTOR{0, 0, 0}));
            EXPECT_EQ(sorted.back(), (D3DVECTOR{9, 0, 0}));
            for (std::size_t i = 1; i < sorted.size(); ++i) {
                EXPECT_NEAR(sorted[i].x - sorted[i - 1].x, 9.0 / 13, 1e-4);
                EXPECT_EQ(sorted[i].z, 0);
            }
        }
    }
}

// The wall is 9 m long and 3 m high in 9 columns, so cutting columns 3 to 5 leaves a hole from x =
// 3 to x = 6. With 10 rows of 0.3 m, cutting rows 3 to 6 puts the sill at 0.9 m and splits the
// wall into two stretches; cutting rows 2 to 5 puts it at 1.2 m and the wall keeps its 14 points.
TEST_F(GeneratedWallsTest, AWindowIsOpenUnlessItsSillReachesAboveOneMetre) {
    struct Case {
        const char* what;
        Integer rows;
        int rowFrom, rowTo;  // rows cut out of the columns 3..5, 0 the top one
        std::size_t count;
        // On an undivided wall the points stand 9/13 m apart, and four of them fall in here: 3.46,
        // 4.15, 4.85 and 5.54.
        long inWindow;  // points with 3 < x < 6
    };
    const Case cases[] = {
        // Two stretches of 3 m: 6 points each.
        {"3 rows, the middle one cut (sill at 1 m)", 3, 1, 1, 12, 0},
        {"10 rows, 0.9 m to 2.1 m cut", 10, 3, 6, 12, 0},
        {"10 rows, 1.2 m to 2.4 m cut", 10, 2, 5, 14, 4},
        {"6 rows, 1.5 m to 2.5 m cut", 6, 1, 2, 14, 4},
        {"2 rows, the top one cut (a notch 1.5 m deep)", 2, 0, 0, 14, 4},
        {"2 rows, the bottom one cut (a passage 1.5 m high)", 2, 1, 1, 12, 0},
        {"1 row, the middle cut (a door)", 1, 0, 0, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        const int first = test::AddWallAlong(*cad, svc, {0, 0, 0}, {9, 0, 0}, 0, 3, 9, c.rows);
        test::CutWindow(*cad, first, 9, c.rowFrom, c.rowTo, 3, 5);
        const shared::WallPoints walls = SceneWallPoints(cad->Scene);
        EXPECT_EQ(walls.points.size(), c.count);
        // The bounds lie 0.001 m inside the hole, so the points on an open window's sides, at x =
        // 3 and x = 6, are not counted.
        EXPECT_EQ(Between(walls.points, 3.001f, 5.999f), c.inWindow);
        // The wall's ends stand either way, an open window's sides too.
        EXPECT_EQ(Between(walls.points, -0.001f, 0.001f), 1);
        EXPECT_EQ(Between(walls.points, 8.999f, 9.001f), 1);
        if (c.inWindow == 0) {
            EXPECT_EQ(Between(walls.points, 2.999f, 3.001f), 1);
            EXPECT_EQ(Between(walls.points, 5.999f, 6.001f), 1);
        }
    }
}

// A corner shared by two faces or walls counts once. The cuboid has 2 x (7 + 6) = 26 points less 4
// corners, so 22; the L has 10 + 10 - 1 = 19; the square has 4 x 10 - 4 = 36; the wall against the
// cuboid gives 22 + 10 - 1 = 31.
TEST_F(GeneratedWallsTest, CuboidsAndWallsJoinedAtCornersGetTheirOutlineOnce) {
    struct Case {
        const char* what;
        std::function<void(CadModul&, const Services&)> build;
        std::size_t count;
        std::vector<D3DVECTOR> corners;  // each exactly once among the points
    };
    const Case cases[] = {
        // Faces of 4 m (7 points) and 3 m (6 points), rows of 0.83 m.
        {"a 4 x 3 m cuboid of 2.5 m, 3 x 3 polygons a face",
         [](CadModul& c, const Services& s) {
             AddCuboid(c, s, {0, 0, 0}, {4, 2.5f, 3}, 3, 3);
         },
         22,
         {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}},
        {"a 0.8 m high cuboid",
         [](CadModul& c, const Services& s) {
             AddCuboid(c, s, {0, 0, 0}, {4, 0.8f, 3}, 3, 3);
         },
         0,
         {}},
        {"an L of two walls of 6 m, 3 rows each",
         [](CadModul& c, const Services& s) {
             test::AddWallAlong(c, s, {0, 0, 0}, {6, 0, 0}, 0, 3, 6, 3);
             test::AddWallAlong(c, s, {6, 0, 0}, {6, 0, 6}, 0, 3, 6, 3);
         },
         19,
         {{0, 0, 0}, {6, 0, 0}, {6, 0, 6}}},
        {"a closed square of four walls of 6 m, 10 rows each",
         [](CadModul& c, const Services& s) {
             test::AddWallAlong(c, s, {0, 0, 0}, {6, 0, 0}, 0, 3, 2, 10);
             test::AddWallAlong(c, s, {6, 0, 0}, {6, 0, 6}, 0, 3, 2, 10);
             test::AddWallAlong(c, s, {6, 0, 6}, {0, 0, 6}, 0, 3, 2, 10);
             test::AddWallAlong(c, s, {0, 0, 6}, {0, 0, 0}, 0, 3, 2, 10);
         },
         36,
         {{0, 0, 0}, {6, 0, 0}, {6, 0, 6}, {0, 0, 6}}},
        {"a wall of 2 rows meeting a cuboid's side",
         [](CadModul& c, const Services& s) {
             AddCuboid(c, s, {0, 0, 0}, {4, 2.5f, 3}, 3, 3);
             // The wall starts at z = 1.5 on a side whose points are 0.6 m apart, at 1.2 and 1.8,
             // so its first point would stand 0.3 m from both. That is why (4, 0, 1.5) is not
             // among the corners expected below.
             test::AddWallAlong(c, s, {4, 0, 1.5f}, {10.3f, 0, 1.5f}, 0, 2.5f, 9, 2);
         },
         31,  // 6.3 m in 10 points; the one on the side falls beside the side's own
         {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}, {10.3f, 0, 1.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        c.build(*cad, svc);
        const shared::WallPoints walls = SceneWallPoints(cad->Scene);
        EXPECT_EQ(walls.points.size(), c.count);
        for (const D3DVECTOR& corner : c.corners) {
            EXPECT_EQ(std::count_if(walls.points.begin(), walls.points.end(),
                                    [&](const D3DVECTOR& p) {
                                        // Measures in plan only. The tolerance takes in two copies
                                        // of a corner that differ by rounding, so a doubled corner
                                        // is counted as 2 and fails.
                                        return std::hypot(p.x - corner.x, p.z - corner.z) < 1e-4;
                                    }),
                      1)
                << corner.x << ", " << corner.z;
        }
    }
}

}  // namespace
}  // namespace quobix
