/*
 * Checks the geometry helpers against hand-computed values: distances, triangle normals and
 * centres, the mapping of corners to vertices, moving, bounds, rotation and the snapping of near
 * points. Pure functions are fed small cases; the rest work on polygons that Square or AddPoly
 * puts into a fresh CadModul. Besides positions, the tests follow Doc.Saved and the marks for
 * valid centres, which tell whether a change was recorded and whether a stored centre still holds.
 */
#include "editor/scene/Geometry.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeUi;

void ExpectNear(const D3DVECTOR& actual, const D3DVECTOR& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class GeometryTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();

    // A unit square in the plane y = 0 with its minimum corner at (x, 0, z).
    void Square(float x, float z, bool selected) {
        // AddPoly's flag means keep unselected, hence the negation.
        AddPoly(*cad, svc, {x, 0, z}, {x, 0, z + 1}, {x + 1, 0, z + 1}, {x + 1, 0, z}, !selected,
                3);
    }
};

TEST(DistanceTest, IsNearAtTheEdges) {
    const D3DVECTOR a{1, 2, 3};
    EXPECT_TRUE(IsNear(a, a, 0));
    EXPECT_FALSE(IsNear(a, {1.0001f, 2, 3}, 0));
    // The radius is inclusive: the points are exactly 5 apart, so 5 is near and 4.999 is not.
    EXPECT_TRUE(IsNear({0, 0, 0}, {3, 4, 0}, 5));
    EXPECT_FALSE(IsNear({0, 0, 0}, {3, 4, 0}, 4.999));
    EXPECT_DOUBLE_EQ(DistSq({0, 0, 0}, {3, 4, 12}), 169.0);
}

TEST(DistanceTest, DistSqSumsTheSquaresInDouble) {
    // 1e20 squared overflows a Single but not a Double.
    EXPECT_DOUBLE_EQ(DistSq({0, 0, 0}, {1e20f, 0, 0}), static_cast<double>(1e20f) * 1e20f);
}

struct NormalCase {
    D3DVECTOR p, q, r, expected;
};

TEST(TriNormalTest, Cases) {
    // The normal is (q - p) x (r - p) scaled to length 1. In the first case (0, 1, 0) x (1, 0, 0)
    // gives (0, 0, -1); swapping q and r, as in the second triangle, turns it round. Points on one
    // line or all equal give a zero product, which must come out as zero and not as a division by
    // zero.
    const NormalCase cases[] = {
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 0, 5}, {7, 0, 0}, {0, 1, 0}},  // scaled to length 1
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},  // on one line
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.q.x << "," << c.q.y << "," << c.q.z);
        ExpectNear(TriNormal(c.p, c.q, c.r), c.expected);
    }
}

TEST_F(GeometryTest, CornersMapCornerThreeToVertexFour) {
    Square(0, 0, false);
    // Every vertex gets its own x, y, tu and tv, so a corner read from the wrong vertex shows.
    // Vertex 4 for instance is (4, 40, 0) with tu 0.4.
    Poly& poly = cad->Scene.Polys[0];
    for (int v = 0; v < 6; ++v) {
        poly.Vertex[v] = D3DVERTEX{float(v), float(10 * v), 0, 0, 0, 0, float(v) / 10, float(v)};
    }
    for (Integer k = 0; k < 4; ++k) {
        const int vertex = k == 3 ? 4 : k;
        EXPECT_EQ(CornerPos(cad->Scene, 0, k), (D3DVECTOR{float(vertex), float(10 * vertex), 0}));
        EXPECT_FLOAT_EQ(CornerTex(cad->Scene, 0, k).tu, float(vertex) / 10);
        EXPECT_FLOAT_EQ(CornerTex(cad->Scene, 0, k).tv, float(vertex));
    }
    // Polygon 0, second triangle, second point: 3 * 1 + 1.
    EXPECT_EQ(VertexIndex({0, 1, 1}), 4);
}

TEST_F(GeometryTest, TriCentreOfEachTriangle) {
    AddPoly(*cad, svc, {0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 6, 3}, true, 3);
    // The mean of (c0, c1, c2): x is (0 + 3 + 3) / 3 = 2 and y is (0 + 0 + 3) / 3 = 1.
    ExpectNear(TriCentre(cad->Scene, 0, 0), {2, 1, 0});
    ExpectNear(TriCentre(cad->Scene, 0, 1), {1, 3, 1});  // (c2, c3, c0)
}

TEST_F(GeometryTest, MovePolyAndMovePointMarkTheirChanges) {
    Square(0, 0, false);
    cad->Doc.Saved = true;
    cad->View.SceneCentreValid = true;
    MovePoint(cad->Scene, cad->Doc, {0, 1, 1}, {0, 2, 0});
    EXPECT_EQ(cad->Scene.Polys[0].Vertex[4].y, 2);
    EXPECT_EQ(cad->Scene.Polys[0].Vertex[2].y, 0);  // the same corner's other copies stay
    EXPECT_FALSE(cad->Doc.Saved);
    // MovePoint is not given the view, so it leaves the stored centre marked valid; MovePoly below
    // takes the view and clears the mark.
    EXPECT_TRUE(cad->View.SceneCentreValid);

    cad->Doc.Saved = true;
    const Poly before = cad->Scene.Polys[0];
    MovePoly(cad->Scene, cad->View, cad->Doc, 0, {1, -1, 0.5f});
    for (int v = 0; v < 6; ++v) {
        const D3DVERTEX& b = before.Vertex[v];
        EXPECT_EQ(CopyVector(cad->Scene.Polys[0].Vertex[v]),
                  (D3DVECTOR{b.x + 1, b.y - 1, b.z + 0.5f}));
    }
    EXPECT_EQ(CornerPos(cad->Scene, 0, 0), (D3DVECTOR{1, -1, 0.5f}));
    // Corner 3 was at (1, 0, 0), rose to y = 2 with MovePoint, and then moved by (1, -1, 0.5).
    EXPECT_EQ(CornerPos(cad->Scene, 0, 3), (D3DVECTOR{2, 1, 0.5f}));
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_FALSE(cad->View.SceneCentreValid);
}

TEST_F(GeometryTest, CalcCentreOfTheScene) {
    // An empty scene has no bounds; the centre is then the origin and still counts as valid.
    CalcCentre(cad->Scene, cad->Sel, cad->View, BoundsOf::All, BoundsPoint::Middle);
    EXPECT_EQ(cad->View.SceneCentre, (D3DVECTOR{0, 0, 0}));
    EXPECT_TRUE(cad->View.SceneCentreValid);

    AddPoly(*cad, svc, {0, 0, 0}, {0, 0, 2}, {4, 0, 2}, {4, 0, 0}, true, 3);
    CalcCentre(cad->Scene, cad->Sel, cad->View, BoundsOf::All, BoundsPoint::Middle);
    EXPECT_EQ(cad->View.SceneCentre, (D3DVECTOR{2, 0, 1}));
}

TEST_F(GeometryTest, CalcCentreOfTheSelectionCountsSelectedPolygonsOnly) {
    // The unselected square would pull the minimum to -10 if it counted. The two selected ones
    // span x 2 to 6 and z 1 to 4, which gives the middle (4, 0, 2.5).
    Square(-10, -10, false);
    Square(2, 3, true);
    Square(5, 1, true);
    struct {
        BoundsPoint kind;
        D3DVECTOR expected;
    } cases[] = {{BoundsPoint::Middle, {4, 0, 2.5f}},
                 {BoundsPoint::Minimum, {2, 0, 1}},
                 {BoundsPoint::Maximum, {6, 0, 4}}};
    for (const auto& c : cases) {
        cad->Sel.SelCentreValid = false;
        CalcCentre(cad->Scene, cad->Sel, cad->View, BoundsOf::Selection, c.kind);
        EXPECT_EQ(cad->Sel.SelCentre, c.expected) << "kind " << int(c.kind);
        EXPECT_TRUE(cad->Sel.SelCentreValid);
    }
    EXPECT_FALSE(cad->View.SceneCentreValid);  // only the selection's centre was written
}

TEST_F(GeometryTest, RotatePointFollowsTheConvention) {
    const D3DVECTOR origin{0, 0, 0};
    // A quarter turn about z takes +x to -y, and one about y takes +x to +z.
    ExpectNear(RotatePoint(cad->View.RotCache, {1, 0, 0}, origin, {0, 0, 1.5707963f}), {0, -1, 0});
    ExpectNear(RotatePoint(cad->View.RotCache, {1, 0, 0}, origin, {0, 1.5707963f, 0}), {0, 0, 1});
    // Through a centre: (3, 2, 0) about (2, 2, 0) by a quarter turn about y.
    ExpectNear(RotatePoint(cad->View.RotCache, {3, 2, 0}, {2, 2, 0}, {0, 1.5707963f, 0}),
               {2, 2, 1});
    // x first, then y: (0, 1, 0) -> (0, 0, -1) about x -> (1, 0, 0) about y.
    ExpectNear(RotatePoint(cad->View.RotCache, {0, 1, 0}, origin, {1.5707963f, 1.5707963f, 0}),
               {1, 0, 0});
}

TEST_F(GeometryTest, RotatePointCacheGivesTheSameResultAfterAnotherAngle) {
    const D3DVECTOR point{0.3f, -1.2f, 2.5f}, centre{1, 2, 3}, angles{0.4f, -0.7f, 1.1f};
    const D3DVECTOR first = RotatePoint(cad->View.RotCache, point, centre, angles);
    EXPECT_EQ(cad->View.RotCache.Angles, angles);
    // Other angles replace the cached ones, so the next call has to build the matrix again and the
    // one after can reuse it. Both results must equal the first exactly, without a tolerance.
    RotatePoint(cad->View.RotCache, point, centre, {2, 0, 0});
    EXPECT_EQ(RotatePoint(cad->View.RotCache, point, centre, angles), first);
    EXPECT_EQ(RotatePoint(cad->View.RotCache, point, centre, angles), first);  // from the cache
}

TEST_F(GeometryTest, RotatePointByZeroAnglesIsTheIdentity) {
    const D3DVECTOR point{0.3f, -1.2f, 2.5f}, centre{1, 2, 3};
    cad->View.RotCache.Matrix.m[0][0] = 7;  // whatever the cache held for (0, 0, 0)
    // Compared without a tolerance: subtracting the centre and adding it back could already round
    // the value.
    EXPECT_EQ(RotatePoint(cad->View.RotCache, point, centre, {0, 0, 0}), point);
    RotatePoint(cad->View.RotCache, point, centre, {0.5f, 0, 0});
    EXPECT_EQ(RotatePoint(cad->View.RotCache, point, centre, {0, 0, 0}), point);
}

struct ConnectCase {
    const char* name;
    float radius;
    bool laterSelected;
    bool snaps;
};

TEST(ConnectNearPointsTest, SnapsLaterSelectedOntoEarlierWithinTheRadius) {
    const ConnectCase cases[] = {
        {"0.05 apart, radius 0.1", 0.1f, true, true},
        {"radius smaller than the gap", 0.04f, true, false},
        {"later polygon not selected", 0.1f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUi ui;
        NullListener app;
        Services svc{ui, app, "/tmp/none"};
        auto cad = std::make_unique<CadModul>();
        AddPoly(*cad, svc, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, false, 3);
        AddPoly(*cad, svc, {0.05f, 0, 0}, {0.05f, 0, 1}, {1.05f, 0, 1}, {1.05f, 0, 0},
                !c.laterSelected, 3);
        const Poly earlier = cad->Scene.Polys[0], later = cad->Scene.Polys[1];
        cad->Doc.Saved = true;
        ConnectNearPoints(cad->Scene, cad->Sel, cad->Doc, svc.ui, c.radius);
        for (int v = 0; v < 6; ++v) {
            EXPECT_EQ(cad->Scene.Polys[0].Vertex[v], earlier.Vertex[v]) << v;
            D3DVERTEX expected = later.Vertex[v];
            // Only the position is taken over; normal and texture coordinates stay the vertex's
            // own.
            if (c.snaps) {
                expected.x = earlier.Vertex[v].x;
                expected.y = earlier.Vertex[v].y;
                expected.z = earlier.Vertex[v].z;
            }
            EXPECT_EQ(cad->Scene.Polys[1].Vertex[v], expected) << v;
        }
        // Cleared even in the two cases where nothing snaps.
        EXPECT_FALSE(cad->Doc.Saved);
        EXPECT_EQ(ui.busyDepth, 0);
        // One call to enter the busy state and one to leave it, as the depth is back at 0.
        EXPECT_EQ(ui.busyCalls, 2);
    }
}

TEST_F(GeometryTest, ConnectNearPointsLetsAMovedVertexServeAsAnchor) {
    // Polygon 0 has two corners 0.05 apart. Polygon 1's corner snaps to them in
    // vertex order and ends on corner 0 (vertex 5 comes last); on its own turn it
    // then pulls polygon 0's corner 1 onto the same place.
    AddPoly(*cad, svc, {0, 0, 0}, {0.05f, 0, 0}, {5, 0, 5}, {5, 0, 0}, false, 3);
    // The corner at x = 0.02 goes to 0 for vertex 0, to 0.05 for vertex 1 and back to 0 for vertex
    // 5, each step being within 0.1. Far corners such as (5, 0, 5) stay.
    AddPoly(*cad, svc, {0.02f, 0, 0}, {0, 0, -9}, {-9, 0, -9}, {-9, 0, 0}, false, 3);
    ConnectNearPoints(cad->Scene, cad->Sel, cad->Doc, svc.ui, 0.1f);
    EXPECT_EQ(CornerPos(cad->Scene, 1, 0), (D3DVECTOR{0, 0, 0}));
    EXPECT_EQ(CornerPos(cad->Scene, 0, 1), (D3DVECTOR{0, 0, 0}));
    EXPECT_EQ(CornerPos(cad->Scene, 0, 2), (D3DVECTOR{5, 0, 5}));
}

}  // namespace
}  // namespace quobix
