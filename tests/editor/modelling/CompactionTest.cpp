// Optimze object and Increase polygonal density delete in one pass; checked against
// DeletePoly of each polygon from the last to the first, as the operations were written.
#include <gtest/gtest.h>

#include <memory>

#include "editor/modelling/GeometryOps.h"
#include "editor/modelling/PasteModul.h"
#include "editor/scene/Geometry.h"
#include "support/FakeUi.h"
#include "support/RandomScene.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeUi;
using test::RandomSceneOptions;

// Holds two models filled from the same seed and options, so they start out equal. The operation
// under test runs on fast and the one-by-one version on plain, and any difference afterwards comes
// from the operation. The services are shared, and ui and app stand before svc because it is built
// from them.
struct Pair {
    FakeUi ui;
    CountingListener app;
    Services svc{ui, app, "/tmp"};
    std::unique_ptr<CadModul> fast = std::make_unique<CadModul>();
    std::unique_ptr<CadModul> plain = std::make_unique<CadModul>();

    Pair(std::uint32_t seed, const RandomSceneOptions& options) {
        for (CadModul* cad : {fast.get(), plain.get()}) {
            test::FillRandomScene(*cad, svc, seed, options);
            test::NumberPolys(*cad);
        }
    }
};

// Steps 1 and 2 of Optimze object, deleting one polygon at a time.
void OptimizeOneByOne(CadModul& cad) {
    // Runs downwards, because deleting a polygon moves the later ones up a place and would make an
    // upward loop skip one.
    for (int i = cad.Scene.PolyCnt - 1; i >= 0; --i) {
        // With two distinct positions or fewer a polygon is a line or a point and has no area.
        if (DistinctPositions(cad.Scene.Polys[i]) > 2) continue;
        // Must come before DeletePoly, since Selected[i] may afterwards describe another polygon.
        if (cad.Sel.Selected[i] == 1) --cad.Sel.SelPolyCnt;
        DeletePoly(cad.Scene, cad.Sel, cad.Doc, static_cast<Integer>(i));
    }
    CalcCentre(cad.Scene, cad.Sel, cad.View, BoundsOf::All, BoundsPoint::Minimum);
    // Copied because the last CalcCentre overwrites SceneCentre. Subtracting it moves the low
    // corner of the scene to the origin: x from -3 to 5 becomes 0 to 8.
    const D3DVECTOR low = cad.View.SceneCentre;
    for (int i = 0; i < cad.Scene.PolyCnt; ++i)
        for (auto& v : cad.Scene.Polys[i].Vertex) {
            v.x -= low.x;
            v.y -= low.y;
            v.z -= low.z;
        }
    CalcCentre(cad.Scene, cad.Sel, cad.View, BoundsOf::All, BoundsPoint::Middle);
}

// Splitting each selected polygon in place, from the last to the first.
void DensityOneByOne(CadModul& cad, const Services& svc) {
    // The new quarters go to the end of the table, above i, so a downward loop does not come
    // across them and split them again.
    for (int i = cad.Scene.PolyCnt - 1; i >= 0; --i) {
        if (cad.Sel.Selected[i] != 1) continue;
        const auto index = static_cast<Integer>(i);
        AddPlate(cad, svc, CornerPos(cad.Scene, index, 0), CornerPos(cad.Scene, index, 1),
                 CornerPos(cad.Scene, index, 2), CornerPos(cad.Scene, index, 3), 2, 2,
                 cad.Scene.Polys[i].Visibility);
        // Deleted after AddPlate, which still needs the corners and the visibility of the old
        // polygon.
        DeletePoly(cad.Scene, cad.Sel, cad.Doc, index);
        --cad.Sel.SelPolyCnt;
    }
}

TEST(CompactionTest, OptimizeDeletesTheSamePolygonsAndKeepsTheOrder) {
    const RandomSceneOptions scenes[] = {
        {.polys = 400, .lattice = 2, .selected = 0, .jittered = 0},    // many degenerate
        {.polys = 400, .lattice = 3, .selected = 0, .jittered = 0.2},  // some
        {.polys = 300, .lattice = 1, .selected = 0, .jittered = 0},    // all
    };
    for (const auto& options : scenes) {
        Pair p(11, options);
        EditSzeneOptimize(p.fast->Scene, p.fast->Sel, p.fast->View, p.fast->Doc, p.svc.app);
        OptimizeOneByOne(*p.plain);
        // Makes sure that something was deleted, or two untouched scenes would pass as equal.
        EXPECT_LT(p.fast->Scene.PolyCnt, options.polys);
        EXPECT_TRUE(test::SameTables(*p.fast, *p.plain));
        EXPECT_EQ(p.fast->View.SceneCentre, p.plain->View.SceneCentre);
    }
}

TEST(CompactionTest, DensityLeavesTheSameQuartersInTheSameOrder) {
    const RandomSceneOptions scenes[] = {
        {.polys = 300, .selected = 0.5},
        {.polys = 200, .selected = 1.0},
        {.polys = 200, .lattice = 2, .selected = 0.3, .jittered = 0},
    };
    for (const auto& options : scenes) {
        Pair p(12, options);
        // The operation asks before it splits, so the answer has to be waiting. The one-by-one
        // version below does not ask.
        p.ui.answers.push_back(Answer::Yes);
        EditSzenePolyDen(*p.fast, p.svc);
        DensityOneByOne(*p.plain, p.svc);
        // A split puts four polygons in place of one, so the count has to grow.
        EXPECT_GT(p.fast->Scene.PolyCnt, options.polys);
        EXPECT_TRUE(test::SameTables(*p.fast, *p.plain));
        EXPECT_EQ(p.fast->Sel.NearPntsCnt, p.plain->Sel.NearPntsCnt);
        EXPECT_EQ(p.fast->Sel.MoveTarget, p.plain->Sel.MoveTarget);
    }
}

}  // namespace
}  // namespace quobix
