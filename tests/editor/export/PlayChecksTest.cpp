// The scene checks of F5: the floor at height 0 under the field, a light, and the
// one-sided standing polygons whose invisible back the player's start sees, while the
// far side of a closed box seen from outside is no problem.
#include "editor/export/PlayChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "editor/export/SceneWalls.h"
#include "editor/modelling/DrawTools.h"
#include "shared/math/Vectors.h"
#include "support/ExportFixture.h"

namespace quobix::test {
namespace {

constexpr const char* NoFloorLine =
    "No floor lies under the field at the height 0: the game's ground is black there.";
constexpr const char* NoLightLine = "The scene has no light: the game draws the level dark.";

class PlayChecksTest : public ExportFixture {
  protected:
    PlayChecksTest() { cad->Scene.PolyCnt = 0; }

    void Quad(const D3DVECTOR& a, const D3DVECTOR& b, const D3DVECTOR& c, const D3DVECTOR& d,
              Long visibility) {
        AddPoly(*cad, svc, a, b, c, d, true, visibility);
    }
    // A floor seen from above.
    void Floor(float x0, float z0, float x1, float z1, float y = 0) {
        Quad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, 3);
    }
    // A plate standing on the foot a -> b, its front to the right of that direction
    // seen from above (a foot along +x faces -z).
    void Plate(float ax, float az, float bx, float bz, float y0, float y1, Long visibility) {
        Quad({ax, y0, az}, {ax, y1, az}, {bx, y1, bz}, {bx, y0, bz}, visibility);
    }
    // A box drawn only from outside; its face towards -z first.
    void Box(const D3DVECTOR& lo, const D3DVECTOR& hi) {
        const D3DVECTOR mid = shared::Scale(shared::Add(lo, hi), 0.5f);
        const auto face = [&](D3DVECTOR a, D3DVECTOR b, D3DVECTOR c, D3DVECTOR d) {
            const D3DVECTOR n = shared::Cross(shared::Sub(b, a), shared::Sub(c, a));
            const D3DVECTOR centre = shared::Scale(shared::Add(a, c), 0.5f);
            if (shared::Dot(n, shared::Sub(centre, mid)) < 0) std::swap(b, d);
            Quad(a, b, c, d, 3);
        };
        const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
        face({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0});  // -z
        face({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1});  // +x
        face({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1});  // +z
        face({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0});  // -x
        face({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0});  // top
        face({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});  // bottom
    }

    std::vector<std::string> Lines(const D3DVECTOR& start) const {
        return shared::ProblemTexts(
            ScenePlayProblems(cad->Scene, SceneFieldCorners(cad->Scene), start));
    }
};

TEST_F(PlayChecksTest, EachProblemOfTheSceneIsNamedOnALineOfItsOwn) {
    const struct Case {
        const char* name;
        std::function<void()> build;
        std::vector<std::string> lines;
    } cases[] = {
        {"a yard with a wall facing the start",
         [this] {
             Floor(0, 0, 40, 40);
             Plate(10, 30, 30, 30, 0, 4, 3);
         },
         {}},
        {"a floor below 0",
         [this] { Floor(0, 0, 40, 40, -1); },
         {"The floor lies at a height of -1 instead of 0: the game walks and shoots between the "
          "heights 0 and 3."}},
        {"a floor above 0",
         [this] { Floor(0, 0, 40, 40, 0.5f); },
         {"The floor lies at a height of 0.5 instead of 0: the game walks and shoots between the "
          "heights 0 and 3."}},
        {"a wall and a box without a floor",
         [this] {
             Plate(0, 30, 40, 30, 0, 4, 3);
             Box({18, 0, 18}, {22, 2, 22});
         },
         {NoFloorLine}},
        {"a floor seen only from below",
         [this] {
             Quad({0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}, 3);
         },
         {NoFloorLine}},
        {"a floor under half the field",
         [this] {
             Floor(0, 0, 20, 40);
             Plate(40, 0, 40, 40, 0, 4, 1);
         },
         {"The floor at the height 0 covers only 50 % of the field: the game's ground is black "
          "elsewhere."}},
        {"a floor of two triangles' worth of plates",
         [this] {
             Floor(0, 0, 20, 40);
             Floor(20, 0, 40, 40);
         },
         {}},
        {"no light",
         [this] {
             Floor(0, 0, 40, 40);
             cad->Scene.LightCnt = 0;
         },
         {NoLightLine}},
        {"a plate turning its back to the start",
         [this] {
             Floor(0, 0, 40, 40);
             Plate(30, 30, 10, 30, 0, 4, 3);
         },
         {"One one-sided standing polygon turns its invisible back to your start, so you see "
          "through it (the first at x 20, z 30): make such polygons visible on both sides or "
          "turn them round."}},
        {"that plate drawn on both sides",
         [this] {
             Floor(0, 0, 40, 40);
             Plate(30, 30, 10, 30, 0, 4, 1);
         },
         {}},
        {"that plate drawn on its back only",
         [this] {
             Floor(0, 0, 40, 40);
             Plate(30, 30, 10, 30, 0, 4, 2);
         },
         {}},
        {"a wall of three rows turning its back",
         [this] {
             Floor(0, 0, 40, 40);
             for (int row = 0; row < 3; ++row)
                 Plate(30, 30, 10, 30, row * 1.5f, (row + 1) * 1.5f, 3);
         },
         {"3 one-sided standing polygons turn their invisible back to your start, so you see "
          "through them (the first at x 20, z 30): make such polygons visible on both sides or "
          "turn them round."}},
        {"a closed box in front of the start: its far side is hidden",
         [this] {
             Floor(0, 0, 40, 40);
             Box({15, 0, 20}, {25, 3, 24});
         },
         {}},
        {"the start inside a box drawn only from outside",
         [this] {
             Floor(0, 0, 40, 40);
             Box({5, 0, 5}, {35, 4, 35});
         },
         {"4 one-sided standing polygons turn their invisible back to your start, so you see "
          "through them (the first at x 20, z 5): make such polygons visible on both sides or "
          "turn them round."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cad->Scene.PolyCnt = 0;
        cad->Scene.LightCnt = 1;
        c.build();
        EXPECT_EQ(Lines({20, 0, 10}), c.lines);
    }
}

TEST_F(PlayChecksTest, ABackHiddenBehindAPlateDrawnTowardsTheStartIsNoProblem) {
    Floor(0, 0, 40, 40);
    Plate(30, 30, 10, 30, 0, 4, 3);  // its back to the start
    EXPECT_EQ(BacksSeenFrom(cad->Scene, {20, 2.8f, 10}), std::vector<int>{1});
    Plate(5, 20, 35, 20, 0, 6, 3);  // in front of it, drawn towards the start
    EXPECT_TRUE(BacksSeenFrom(cad->Scene, {20, 2.8f, 10}).empty());
    // A plate in between that turns its own back hides nothing: both backs are seen.
    cad->Scene.Polys[2].Visibility = 2;
    EXPECT_EQ(BacksSeenFrom(cad->Scene, {20, 2.8f, 10}), (std::vector<int>{1, 2}));
}

TEST_F(PlayChecksTest, AThinPostFarAwayHidesTheFarSideAlsoAtItsOutline) {
    // A lamp post of 16 strips in three rows, drawn from outside, 40 m from the start:
    // the look at the strip on its outline enters the post a few centimetres before it.
    Floor(0, 0, 50, 30);
    const D3DVECTOR centre{44, 0, 22};
    const float radius = 0.7f, step = 6.283f / 16;
    for (int k = 0; k < 16; ++k)
        for (int row = 0; row < 3; ++row) {
            const float y0 = 0.3f + row * 1.4f, y1 = y0 + 1.4f;
            const D3DVECTOR a{centre.x + radius * std::cos(k * step), 0,
                              centre.z + radius * std::sin(k * step)};
            const D3DVECTOR b{centre.x + radius * std::cos((k + 1) * step), 0,
                              centre.z + radius * std::sin((k + 1) * step)};
            Quad({a.x, y0, a.z}, {a.x, y1, a.z}, {b.x, y1, b.z}, {b.x, y0, b.z}, 3);  // outwards
        }
    EXPECT_TRUE(BacksSeenFrom(cad->Scene, {4, 2.8f, 10}).empty());
    EXPECT_TRUE(BacksSeenFrom(cad->Scene, {10, 2.8f, 25}).empty());
    // Turned inside out, its near side shows its back.
    for (int i = 1; i < cad->Scene.PolyCnt; ++i)
        cad->Scene.Polys[i].Visibility = 2;
    EXPECT_FALSE(BacksSeenFrom(cad->Scene, {4, 2.8f, 10}).empty());
}

// Faces of whole metres: looks at the far side run exactly through the edges the near
// side's faces share, and still one of them hides it.
TEST_F(PlayChecksTest, AFarSideSeenThroughTheSharedEdgesOfTheNearFacesIsHidden) {
    ASSERT_TRUE(AddDrawnQuads(*cad, svc, BoxQuads({28, 0, 14}, {32, 0, 18}, 2)));
    EXPECT_TRUE(BacksSeenFrom(cad->Scene, {20, 2.8f, 20}).empty());
    ASSERT_TRUE(AddDrawnQuads(*cad, svc, BoxQuads({8, 0, 14}, {12, 0, 18}, 2)));
    EXPECT_TRUE(BacksSeenFrom(cad->Scene, {20, 2.8f, 20}).empty());
}

TEST_F(PlayChecksTest, TheFloorsCoverCountsOnlyTrianglesAtHeightZeroSeenFromAbove) {
    const std::array<D3DVECTOR, 2> field{D3DVECTOR{0, 0, 0}, D3DVECTOR{10, 0, 10}};
    Floor(0, 0, 10, 5);
    EXPECT_DOUBLE_EQ(FloorCover(cad->Scene, field), 0.5);
    Floor(0, 5, 10, 10, 0.2f);  // the other half raised
    EXPECT_DOUBLE_EQ(FloorCover(cad->Scene, field), 0.5);
    cad->Scene.Polys[1].Vertex[0].y = 0;  // one triangle of it comes down, not the other
    cad->Scene.Polys[1].Vertex[1].y = 0;
    cad->Scene.Polys[1].Vertex[2].y = 0;
    EXPECT_NEAR(FloorCover(cad->Scene, field), 0.75, 0.06);
}

}  // namespace
}  // namespace quobix::test
