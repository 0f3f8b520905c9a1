// The grid BuildNearPnts against the plain loops, for polygon moves and both point modes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "editor/view/Moving.h"
#include "support/FakeUi.h"
#include "support/RandomScene.h"

namespace quobix {
namespace {

using test::FakeUi;
using test::RandomSceneOptions;

// One scene and search setting to compare. The two radii belong to different targets: maxXMovDiff
// is the one for PointsExtended, maxMovDiff the one for the other two. picks has no effect when
// polygons are the target.
struct NearCase {
    const char* name;
    ButtonTarget target;
    RandomSceneOptions options;
    float maxMovDiff = 0.1f;
    float maxXMovDiff = 2;
    int picks = 4;
};

// Builds the list both ways on the same scene; true when entries and weights are equal.
bool SameLists(const NearCase& c, std::uint32_t seed) {
    FakeUi ui;
    NullListener app;
    Services svc{ui, app, "/tmp/none"};
    auto fast = std::make_unique<CadModul>();
    auto plain = std::make_unique<CadModul>();
    for (CadModul* cad : {fast.get(), plain.get()}) {
        // The same seed and options give both models the same scene, so any difference in the
        // lists comes from the search.
        test::FillRandomScene(*cad, svc, seed, c.options);
        cad->Settings.MaxMovDiff = c.maxMovDiff;
        cad->Settings.MaxXMovDiff = c.maxXMovDiff;
        cad->Sel.MoveTarget = c.target;
        cad->Sel.NearPntsCnt = 0;
        if (c.target != ButtonTarget::Selection) {
            DeselectAll(cad->Scene, cad->Sel);
            // Set again so that the mode does not depend on what DeselectAll leaves there.
            cad->Sel.MoveTarget = c.target;
            // Spreads the picks over the table and over both triangles: for seed 1 the first two
            // are polygon 1, triangle 0, point 0 and polygon 38, triangle 1, point 1, if the scene
            // has that many polygons.
            for (int p = 0; p < c.picks; ++p)
                cad->Sel.PickPnts[cad->Sel.PickPntsCnt++] =
                    PntRef{Integer((p * 37 + int(seed)) % cad->Scene.PolyCnt), Integer(p % 2),
                           Integer(p % 3)};
        }
    }
    BuildNearPnts(fast->Scene, fast->Sel, fast->Settings, ui);
    BuildNearPntsPlain(plain->Scene, plain->Sel, plain->Settings, ui);
    // Covers empty results too: both counts must then be equal, and the loop below does not run.
    if (fast->Sel.NearPntsCnt != plain->Sel.NearPntsCnt) return false;
    for (int n = 0; n < fast->Sel.NearPntsCnt; ++n) {
        const NearPnt& a = fast->Sel.NearPnts[n];
        const NearPnt& b = plain->Sel.NearPnts[n];
        // Entries are compared place by place, so order counts, and weights by their bits, so a
        // difference in the last bit or in the sign of zero fails.
        if (!(a.Pnt == b.Pnt) || std::memcmp(&a.Weight, &b.Weight, sizeof a.Weight) != 0)
            return false;
    }
    return true;
}

TEST(NearPntsGridTest, SameListAsThePlainLoops) {
    // Radius 0 leaves just vertices at the very same place. The tiny and huge scales are there
    // because squares of such values, near 1e-40 and 1e50, fall outside the normal range of a
    // float.
    const NearCase cases[] = {
        {"polygons", ButtonTarget::Selection, {}},
        {"polygons, radius 0.05", ButtonTarget::Selection, {}, 0.05f},
        {"polygons, radius 0.2", ButtonTarget::Selection, {}, 0.2f},
        {"polygons, radius 0", ButtonTarget::Selection, {}, 0.0f},
        {"polygons, crowded", ButtonTarget::Selection, {.polys = 500, .lattice = 3, .step = 0.1f}},
        {"points", ButtonTarget::Points, {}},
        {"points, radius 0.25", ButtonTarget::Points, {}, 0.25f},
        {"points extended", ButtonTarget::PointsExtended, {}},
        {"points extended, radius 0.3", ButtonTarget::PointsExtended, {}, 0.1f, 0.3f},
        {"points extended, one pick", ButtonTarget::PointsExtended, {}, 0.1f, 1.0f, 1},
        {"tiny coordinates", ButtonTarget::Points, {.scale = 1e-20f}, 1e-21f},
        {"huge coordinates, plain loop", ButtonTarget::Selection, {.polys = 100, .scale = 1e25f}},
    };
    for (const NearCase& c : cases) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(::testing::Message() << c.name << ", seed " << seed);
            EXPECT_TRUE(SameLists(c, seed));
        }
    }
}

// Once the list is full, the order of the finds decides which vertices follow. A grid that handed
// them over cell by cell could keep other ones than the loops do.
TEST(NearPntsGridTest, TheFirstTenThousandFindsAreKeptInLoopOrder) {
    // 2500 polygons on four places, 2000 of them unselected: 12000 candidates.
    const NearCase c{"full list",
                     ButtonTarget::Selection,
                     {.polys = 2500, .lattice = 2, .step = 1, .selected = 0.2, .jittered = 0}};
    EXPECT_TRUE(SameLists(c, 5));
}

}  // namespace
}  // namespace quobix
