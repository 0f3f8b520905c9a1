/*
 * Checks how texture coordinates are laid on four-cornered polygons, either on one polygon by
 * itself or on the selected ones from three points of a plane, and how two lines are crossed. The
 * fixture puts squares into a CadModul, the mapping calls write into its scene and document, and
 * ExpectCorners reads the coordinates back. Messages and form calls land in fakes, where a test
 * looks them up afterwards. Squares have to be added before the mapping call, which works on the
 * scene and selection as they stand.
 */
#include "editor/surfaces/MapTex.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/scene/Geometry.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeForms;
using test::FakeUi;

constexpr float Eps = 1e-5f;

class MapTexTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    FakeForms forms;
    // Built from ui and app, so it has to stay below them: members are built in the order of their
    // declaration.
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();

    // The unit square below the x axis, corners c0..c3, selected.
    void AddSquare(D3DVECTOR c0 = {0, 0, 0}, D3DVECTOR c1 = {1, 0, 0}, D3DVECTOR c2 = {1, -1, 0},
                   D3DVECTOR c3 = {0, -1, 0}, bool selected = true) {
        AddPoly(*cad, svc, c0, c1, c2, c3, !selected, 3);
    }
    // Takes the alignment before the texture, while MapTexTotal wants the texture first. Both are
    // Integers, so a swap would still compile.
    bool Map(D3DVECTOR p0, D3DVECTOR p1, D3DVECTOR p2, Integer a = 0, Integer t = 4) {
        return MapTexTotal(cad->Scene, cad->Sel, cad->Doc, svc.ui, forms, p0, p1, p2, t, a);
    }
    // P1 lies one unit right of P0 and P2 one unit below it, so the corner (1, -1, 0) gets tu 1
    // and tv 1.
    bool MapUnit(Integer a = 0) { return Map({0, 0, 0}, {1, 0, 0}, {0, -1, 0}, a); }
    void ExpectCorners(Integer poly, const TexCoord (&want)[4]) {
        for (int k = 0; k < 4; ++k) {
            const TexCoord got = CornerTex(cad->Scene, poly, k);
            EXPECT_NEAR(got.tu, want[k].tu, Eps) << "corner " << k;
            EXPECT_NEAR(got.tv, want[k].tv, Eps) << "corner " << k;
        }
        // Vertex 5 repeats C0 and vertex 3 repeats C2.
        const auto& v = cad->Scene.Polys[poly].Vertex;
        // Compared without a tolerance, because a repeated corner must carry exactly the value of
        // its twin.
        EXPECT_EQ(v[5].tu, v[0].tu);
        EXPECT_EQ(v[5].tv, v[0].tv);
        EXPECT_EQ(v[3].tu, v[2].tu);
        EXPECT_EQ(v[3].tv, v[2].tv);
    }
};

// Corner coordinates for alignments 0..3, for both ways of mapping.
const TexCoord Aligned[4][4] = {
    {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
    {{0, 1}, {0, 0}, {1, 0}, {1, 1}},
    {{1, 1}, {0, 1}, {0, 0}, {1, 0}},
    {{1, 0}, {1, 1}, {0, 1}, {0, 0}},
};

// The texture's (0, 0) moves to the corner with the alignment's number: with 1, C1 gets (0, 0) and
// C0 gets (0, 1).
class MapTexAlignTest : public MapTexTest, public ::testing::WithParamInterface<Integer> {};

TEST_P(MapTexAlignTest, SeparateTurnsTheCorners) {
    const Integer a = GetParam();
    AddSquare();
    // MapTexSeparate has no alignment argument and reads it from the polygon, so it is set before
    // the call.
    cad->Scene.Polys[0].TexAlign = a;
    MapTexSeparate(cad->Scene, 0);
    ExpectCorners(0, Aligned[a]);
}

TEST_P(MapTexAlignTest, TotalAgreesWithSeparateOnTheSquare) {
    const Integer a = GetParam();
    AddSquare();
    ASSERT_TRUE(MapUnit(a));
    ExpectCorners(0, Aligned[a]);
    EXPECT_EQ(cad->Scene.Polys[0].TexAlign, a);
}

// The parameter is also the row in Aligned, which has four rows, so no other values may be listed.
INSTANTIATE_TEST_SUITE_P(Alignments, MapTexAlignTest, ::testing::Values(0, 1, 2, 3));

TEST_F(MapTexTest, TotalSetsTextureReportsAndShowsTheDialog) {
    AddSquare();
    // Set after the square is added, so that the false below can come only from the mapping.
    cad->Doc.Saved = true;
    ASSERT_TRUE(MapUnit());
    EXPECT_EQ(cad->Scene.Polys[0].TexIndex, 4);
    EXPECT_FALSE(cad->Doc.Saved);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The texture has been set.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(forms.Shown(FormId::EditPolyForm), 1);
}

TEST_F(MapTexTest, LargerPointsGiveHalfTheTexture) {
    AddSquare();
    // P1 is 2 away from P0 and stands for tu 1, so a corner 1 away gets 1 / 2 = 0.5.
    ASSERT_TRUE(Map({0, 0, 0}, {2, 0, 0}, {0, -2, 0}));
    ExpectCorners(0, {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}});
}

TEST_F(MapTexTest, VerticesOffThePlaneAreProjectedAlongItsNormal) {
    AddSquare({0, 0, 3}, {1, 0, -2}, {1, -1, 5}, {0, -1, -0.5f});
    ASSERT_TRUE(MapUnit());
    ExpectCorners(0, Aligned[0]);
}

TEST_F(MapTexTest, PlaneNeedNotBeAxisAligned) {
    // The unit square turned into the plane x = z, mapped from its own corners.
    const float s = 0.70710678f;
    // (s, 0, s) has the length sqrt(0.5 + 0.5) = 1, so the sides still measure one unit.
    AddSquare({0, 0, 0}, {s, 0, s}, {s, -1, s}, {0, -1, 0});
    ASSERT_TRUE(Map({0, 0, 0}, {s, 0, s}, {0, -1, 0}));
    ExpectCorners(0, Aligned[0]);
}

TEST_F(MapTexTest, DistancesMirrorVerticesLeftOfP0) {
    // Distances have no sign: C0 at x = -1 gets tu 1 rather than -1, and C3 at y = 2 gets tv 2,
    // which is neither negated nor cut at 1.
    AddSquare({-1, 0, 0}, {1, 0, 0}, {1, -1, 0}, {-1, 2, 0});
    ASSERT_TRUE(MapUnit());
    ExpectCorners(0, {{1, 0}, {1, 0}, {1, 1}, {1, 2}});
}

TEST_F(MapTexTest, OnlySelectedPolygonsChange) {
    AddSquare();
    AddSquare({0, 0, 0}, {2, 0, 0}, {2, -2, 0}, {0, -2, 0}, false);
    ASSERT_TRUE(MapUnit(1));
    EXPECT_EQ(cad->Scene.Polys[1].TexIndex, -1);
    EXPECT_EQ(cad->Scene.Polys[1].TexAlign, -1);
    ExpectCorners(1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
}

// A failed mapping still reports and shows the dialog, but leaves the polygon and the Saved flag
// as they were.
TEST_F(MapTexTest, EqualOrCollinearPointsChangeNothing) {
    struct Case {
        D3DVECTOR p1, p2;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, -1, 0}},  // P1 = P0
        {{1, 0, 0}, {0, 0, 0}},   // P2 = P0
        {{0, 0, 0}, {0, 0, 0}},   // all three equal
        {{1, 0, 0}, {2, 0, 0}},   // one line
        {{1, 1, 1}, {-3, -3, -3}},
    };
    AddSquare();
    for (const Case& c : cases) {
        // The fakes collect over the rounds, so they are cleared for each case.
        cad->Doc.Saved = true;
        ui.messages.clear();
        forms.calls.clear();
        EXPECT_FALSE(Map({0, 0, 0}, c.p1, c.p2, 2));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "The texture couldn't be set because of an error.");
        EXPECT_EQ(ui.messages[0].icon, Icon::Information);
        EXPECT_EQ(forms.Shown(FormId::EditPolyForm), 1);
        EXPECT_TRUE(cad->Doc.Saved);
        EXPECT_EQ(cad->Scene.Polys[0].TexIndex, -1);
        EXPECT_EQ(cad->Scene.Polys[0].TexAlign, -1);
        ExpectCorners(0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    }
}

TEST(LineCrossTest, Cases) {
    struct Case {
        const char* name;
        D3DVECTOR a, b, c, d, want;
    };
    // The lines count as endless: in the third case they meet at (3, 1, 0), outside both pairs of
    // points. Lines that miss each other by 0.2 give the point halfway, 0.1; a gap of 1 gives the
    // origin, as parallel lines do.
    const Case cases[] = {
        {"x axis and a vertical line", {0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {1, 0, 0}, {1, 0, 0}},
        {"plane x = 2 uses yz", {2, 0, 0}, {2, 1, 0}, {2, 0.5f, -1}, {2, 0.5f, 1}, {2, 0.5f, 0}},
        {"plane y = 1 uses xz", {0, 1, 0}, {1, 1, 0}, {3, 1, 2}, {3, 1, 1}, {3, 1, 0}},
        {"parallel everywhere", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}},
        {"skew by 0.2: midpoint", {0, 0, 0}, {1, 0, 0}, {1, -1, 0.2f}, {1, 0, 0.2f}, {1, 0, 0.1f}},
        {"skew by 1: origin", {0, 0, 0}, {1, 0, 0}, {1, -1, 1}, {1, 0, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const D3DVECTOR got = LineCross(c.a, c.b, c.c, c.d);
        EXPECT_NEAR(got.x, c.want.x, Eps) << c.name;
        EXPECT_NEAR(got.y, c.want.y, Eps) << c.name;
        EXPECT_NEAR(got.z, c.want.z, Eps) << c.name;
    }
}

}  // namespace
}  // namespace quobix
