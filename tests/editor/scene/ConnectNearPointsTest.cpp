// The grid ConnectNearPoints against the plain loop over every pair of selected vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "editor/scene/Geometry.h"
#include "support/FakeUi.h"
#include "support/RandomScene.h"

namespace quobix {
namespace {

using test::FakeUi;
using test::RandomSceneOptions;

struct Scenes {
    FakeUi ui;
    NullListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> fast = std::make_unique<CadModul>();
    std::unique_ptr<CadModul> plain = std::make_unique<CadModul>();

    void Fill(std::uint32_t seed, const RandomSceneOptions& options) {
        test::FillRandomScene(*fast, svc, seed, options);
        test::FillRandomScene(*plain, svc, seed, options);
    }
    // Runs both and tells whether every vertex ended bit for bit at the same place.
    bool Same(float radius) {
        fast->Doc.Saved = plain->Doc.Saved = true;
        ConnectNearPoints(fast->Scene, fast->Sel, fast->Doc, ui, radius);
        ConnectNearPointsPlain(plain->Scene, plain->Sel, plain->Doc, ui, radius);
        return test::SamePositions(*fast, *plain) && !fast->Doc.Saved && !plain->Doc.Saved;
    }
};

TEST(ConnectNearPointsGridTest, SameAsThePlainLoopOnRandomScenes) {
    const float radii[] = {0.1f, 0.05f, 0.2f, 0.0999f, 0.25f, 1.0f, 0.0f, 1e-30f, 100.0f};
    for (const float radius : radii) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(::testing::Message() << "radius " << radius << " seed " << seed);
            Scenes s;
            s.Fill(seed, {});
            EXPECT_TRUE(s.Same(radius));
        }
    }
}

TEST(ConnectNearPointsGridTest, SameOnScenesThatMoveAndChainMuch) {
    struct Case {
        const char* name;
        RandomSceneOptions options;
        float radius;
    } cases[] = {
        // Few lattice places: many coincident corners, long chains of pulls.
        {"crowded", {.polys = 400, .lattice = 3, .step = 0.1f}, 0.1f},
        {"all selected", {.polys = 300, .selected = 1.0}, 0.15f},
        {"none jittered", {.polys = 200, .jittered = 0}, 0.25f},
        {"tiny coordinates", {.polys = 200, .scale = 1e-20f}, 1e-21f},
        // Cells would be too fine for the coordinates: the plain loop runs.
        {"huge coordinates", {.polys = 100, .scale = 1e25f}, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenes s;
        s.Fill(7, c.options);
        EXPECT_TRUE(s.Same(c.radius));
    }
}

TEST(ConnectNearPointsGridTest, VerticesThatAreNotFiniteAreLeftAsTheLoopLeavesThem) {
    Scenes s;
    s.Fill(3, {.polys = 60, .selected = 1.0});
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (int k = 0; k < 3; ++k) {
        s.fast->Scene.Polys[k * 7].Vertex[k].y = odd[k];
        s.plain->Scene.Polys[k * 7].Vertex[k].y = odd[k];
    }
    EXPECT_TRUE(s.Same(0.1f));
}

TEST(ConnectNearPointsGridTest, AnOrderDependentChainEndsAsTheLoopEndsIt) {
    // Corners 0.08 apart in a row: which place each ends on depends on the order of the
    // pulls, and both must agree on it.
    Scenes s;
    for (CadModul* cad : {s.fast.get(), s.plain.get()}) {
        AddPoly(*cad, s.svc, {0.16f, 0, 0}, {0, 0, 5}, {5, 0, 5}, {5, 0, 0}, false, 3);
        AddPoly(*cad, s.svc, {0.08f, 0, 0}, {0, 0, -5}, {-5, 0, -5}, {-5, 0, 0}, false, 3);
        AddPoly(*cad, s.svc, {0, 0, 0}, {0, 0, -7}, {-7, 0, -7}, {-7, 0, 0}, false, 3);
    }
    EXPECT_TRUE(s.Same(0.1f));
    // Polygon 1 snapped to polygon 0, then polygon 2's corner moved to 1 on 1's turn.
    EXPECT_EQ(CornerPos(s.fast->Scene, 1, 0), (D3DVECTOR{0.16f, 0, 0}));
    EXPECT_EQ(CornerPos(s.fast->Scene, 2, 0), CornerPos(s.plain->Scene, 2, 0));
}

}  // namespace
}  // namespace quobix
