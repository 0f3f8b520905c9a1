/*
 * Clicks the position and rotation buttons on small hand-made scenes and checks what moves and by
 * how much. With nothing selected or picked a click changes the view; with polygons selected a
 * click changes those, and with points picked a position click moves the vertices near them.
 * Polygons are added to the model first, then a selection or a pick is set up, then the clicks run
 * against it. The list of following vertices stays in Sel between clicks and its count carries
 * state: 0 means still to be built, -1 means built and found empty.
 */
#include "editor/view/Moving.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeUi;

// The values 0 to 5 are passed to the click handlers as button numbers, so the order here has to
// match theirs.
enum Button { XPlus, XMinus, YPlus, YMinus, ZPlus, ZMinus };

class MovingTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    // Built from ui and app, which must stay declared before it: members are initialised in the
    // order of declaration.
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    ViewControls view;

    // A square on the floor y = 0 from (x, z) to (x + size, z + size).
    void Square(float x, float z, float size = 1, bool selected = false) {
        // The four corners become two triangles of three vertices: vertices 0 and 5 are corner 0,
        // vertex 1 is corner 1, 2 and 3 are corner 2, and 4 is corner 3. The vertex numbers and
        // counts in the tests rest on this. The flag after the corners is true for an unselected
        // polygon, hence the negation.
        AddPoly(*cad, svc, {x, 0, z}, {x, 0, z + size}, {x + size, 0, z + size}, {x + size, 0, z},
                !selected, 3);
    }
    D3DVECTOR Pos(int poly, int vertex) const {
        // The vertex number runs from 0 to 5 through both triangles, so point k of triangle t in a
        // PntRef is vertex 3 * t + k here.
        const D3DVERTEX& v = cad->Scene.Polys[poly].Vertex[vertex];
        return {v.x, v.y, v.z};
    }
    // Point mode with one picked corner, as picking leaves it.
    void PickPoint(PntRef ref, ButtonTarget target) {
        cad->Click.ClickMode = ClickKind::PickPoints;
        // Picks are appended, so two calls give two picked points; a test that picks afresh on the
        // same model has to zero PickPntsCnt first.
        cad->Sel.PickPnts[cad->Sel.PickPntsCnt++] = ref;
        cad->Sel.MoveTarget = cad->Sel.RotTarget = target;
        // A count other than 0 would let the next click reuse the old list; 0 makes it build one
        // for this pick.
        cad->Sel.NearPntsCnt = 0;
    }
};

TEST_F(MovingTest, PositionButtonsMoveTheViewAlongWorldAxes) {
    struct Case {
        int button;
        D3DVECTOR expected;
    } cases[] = {
        {XPlus, {0.25f, 2, -5}},  {XMinus, {-0.25f, 2, -5}}, {YPlus, {0, 2.25f, -5}},
        {YMinus, {0, 1.75f, -5}}, {ZPlus, {0, 2, -4.75f}},   {ZMinus, {0, 2, -5.25f}},
    };
    cad->View.ViewRot = {0.5f, 1, 0};  // the axes stay the world's
    for (const Case& c : cases) {
        // Put back for each button, so that every expected position is a single step of 0.25 from
        // here.
        cad->View.ViewPos = {0, 2, -5};
        MoveButtClick(*cad, svc, view, c.button);
        EXPECT_EQ(cad->View.ViewPos, c.expected) << "button " << c.button;
    }
    EXPECT_EQ(app.redraws, 6);
    EXPECT_TRUE(cad->Doc.Saved);
}

TEST_F(MovingTest, FiveClicksOfXPlusFromTheStart) {
    // Starts from the view of a new CadModul, (0, 2, -5). The step 0.25 is exact in binary, so
    // five of them sum to exactly 1.25 and EXPECT_EQ is enough.
    for (int n = 0; n < 5; ++n)
        MoveButtClick(*cad, svc, view, XPlus);
    EXPECT_EQ(cad->View.ViewPos, (D3DVECTOR{1.25f, 2, -5}));
}

TEST_F(MovingTest, ResetsAndNearMoveCheck) {
    cad->View.ViewPos = {3, 4, 5};
    cad->View.ViewRot = {1, 2, 3};
    cad->Sel.NearPntsCnt = 7;
    PosResetClick(cad->View, svc.app);
    RotResetClick(cad->View, svc.app);
    NearMoveCheckClick(cad->Sel);
    // The reset height is 0, not the height 2 that a new model starts with.
    EXPECT_EQ(cad->View.ViewPos, (D3DVECTOR{0, 0, -5}));
    EXPECT_EQ(cad->View.ViewRot, (D3DVECTOR{0, 0, 0}));
    EXPECT_EQ(cad->Sel.NearPntsCnt, 0);
    // One redraw for each reset; NearMoveCheckClick is given no listener and just drops the list.
    EXPECT_EQ(app.redraws, 2);
}

class SharedEdgeTest : public MovingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SharedEdgeTest, NeighbourFollowsOnlyWhenChecked) {
    const bool checked = GetParam();
    view.NearMoveChecked = checked;
    Square(0, 0, 1, true);  // selected
    Square(1, 0);           // shares the edge x = 1
    Square(5, 5);           // far away
    // Set by hand to show that a move carries the stored centre along by the same step.
    cad->Sel.SelCentre = {0.5f, 0, 0.5f};
    cad->Doc.Saved = true;

    MoveButtClick(*cad, svc, view, YPlus);

    for (int v = 0; v < 6; ++v)
        EXPECT_FLOAT_EQ(Pos(0, v).y, 0.25f);
    // Built only when it is used: corner 0 (vertices 0, 5) and corner 1 (vertex 1).
    EXPECT_EQ(cad->Sel.NearPntsCnt, checked ? 3 : 0);
    // A move along y leaves x alone, so x == 1 still tells the vertices on the shared edge after
    // the click.
    for (int v = 0; v < 6; ++v) {
        const bool shared = Pos(1, v).x == 1;
        EXPECT_FLOAT_EQ(Pos(1, v).y, shared && checked ? 0.25f : 0) << "vertex " << v;
        EXPECT_FLOAT_EQ(Pos(2, v).y, 0);
    }
    EXPECT_EQ(cad->Sel.SelCentre, (D3DVECTOR{0.5f, 0.25f, 0.5f}));
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_FALSE(cad->View.SceneCentreValid);
    // One build makes two busy calls that cancel out in busyDepth, so 2 stands for a single build
    // and 0 for none.
    EXPECT_EQ(ui.busyCalls, checked ? 2 : 0);
    EXPECT_EQ(ui.busyDepth, 0);

    // The list holds references: the same vertices follow on the next click.
    MoveButtClick(*cad, svc, view, YPlus);
    EXPECT_EQ(ui.busyCalls, checked ? 2 : 0);
    EXPECT_FLOAT_EQ(Pos(1, 0).y, checked ? 0.5f : 0);
}

INSTANTIATE_TEST_SUITE_P(Checked, SharedEdgeTest, ::testing::Bool());

TEST_F(MovingTest, VertexNearTwoSelectedCornersFollowsOnce) {
    view.NearMoveChecked = true;
    Square(0, 0, 1, true);
    Square(0, 1, 1, true);  // both selected squares have a corner at (1, 0, 1)
    Square(1, 1);           // its corner 0 is there too
    MoveButtClick(*cad, svc, view, YPlus);
    // The vertex lies near a corner of both selected squares; listed once for each, it would have
    // risen to 0.5.
    EXPECT_FLOAT_EQ(Pos(2, 0).y, 0.25f);
    EXPECT_FLOAT_EQ(Pos(2, 5).y, 0.25f);
}

TEST_F(MovingTest, SelectionWithoutNeighboursIsBuiltOnceAndEmpty) {
    view.NearMoveChecked = true;
    Square(0, 0, 1, true);
    MoveButtClick(*cad, svc, view, XPlus);
    // With 0 here the next click would take the list for one not yet built and search the scene
    // again.
    EXPECT_EQ(cad->Sel.NearPntsCnt, -1);
    MoveButtClick(*cad, svc, view, XPlus);
    EXPECT_EQ(ui.busyCalls, 2);  // not built again
    EXPECT_FLOAT_EQ(Pos(0, 0).x, 0.5f);
    // Sets the count back to 0, so the click after it builds once more and the busy calls go from
    // 2 to 4.
    NearMoveCheckClick(cad->Sel);
    MoveButtClick(*cad, svc, view, XPlus);
    EXPECT_EQ(ui.busyCalls, 4);
}

// Four squares meet at the origin: as corner 0, 1, 2 and 3.
class FourSquaresTest : public MovingTest, public ::testing::WithParamInterface<PntRef> {
  protected:
    void SetUp() override {
        AddPoly(*cad, svc, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, true, 3);
        AddPoly(*cad, svc, {-1, 0, 0}, {0, 0, 0}, {0, 0, 1}, {-1, 0, 1}, true, 3);
        AddPoly(*cad, svc, {-1, 0, -1}, {0, 0, -1}, {0, 0, 0}, {-1, 0, 0}, true, 3);
        AddPoly(*cad, svc, {0, 0, -1}, {1, 0, -1}, {1, 0, 0}, {0, 0, 0}, true, 3);
    }
};

TEST_P(FourSquaresTest, EditPointsMovesEveryVertexAtThePlace) {
    std::vector<D3DVECTOR> before;
    for (int p = 0; p < 4; ++p)
        for (int v = 0; v < 6; ++v)
            before.push_back(Pos(p, v));
    PickPoint(GetParam(), ButtonTarget::Points);

    MoveButtClick(*cad, svc, view, ZPlus);

    // Corners 0 and 2 are stored as two vertices and corners 1 and 3 as one, so the origin is held
    // by 2, 1, 2 and 1 vertices of the four squares.
    const int expectedMoved[4] = {2, 1, 2, 1};
    for (int p = 0; p < 4; ++p) {
        int moved = 0;
        for (int v = 0; v < 6; ++v) {
            const D3DVECTOR old = before[p * 6 + v];
            if (old == D3DVECTOR{0, 0, 0}) {
                EXPECT_EQ(Pos(p, v), (D3DVECTOR{0, 0, 0.25f}));
                ++moved;
            } else {
                EXPECT_EQ(Pos(p, v), old);
            }
        }
        EXPECT_EQ(moved, expectedMoved[p]) << "polygon " << p;
    }
    // 2 + 1 + 2 + 1: the picked vertex is in the list itself, not moved separately.
    EXPECT_EQ(cad->Sel.NearPntsCnt, 6);
    EXPECT_FALSE(cad->Doc.Saved);
}

// The same place named through each polygon in turn; {3, 1, 1} is vertex 3 * 1 + 1 = 4, which is
// corner 3 of the last square. The result must not depend on which one was picked.
INSTANTIATE_TEST_SUITE_P(PickedAs, FourSquaresTest,
                         ::testing::Values(PntRef{0, 0, 0}, PntRef{1, 0, 1}, PntRef{2, 0, 2},
                                           PntRef{3, 1, 1}));

class ExtendedTest : public MovingTest {
  protected:
    // A flat grid of 1 m squares from -3 to 3 in x and z.
    void SetUp() override {
        // CornerAt relies on this order, x outside and z inside: the square at (0, 0) gets the
        // index 3 * 6 + 3 = 21.
        for (int x = -3; x < 3; ++x)
            for (int z = -3; z < 3; ++z)
                Square(float(x), float(z));
    }
    // Index of a polygon vertex lying at (x, 0, z).
    std::vector<D3DVECTOR> VerticesAt(float x, float z) const {
        std::vector<D3DVECTOR> found;
        for (int p = 0; p < cad->Scene.PolyCnt; ++p)
            for (int v = 0; v < 6; ++v) {
                const D3DVECTOR pos = Pos(p, v);
                // Height is left out of the match because the tests raise vertices along y before
                // looking them up.
                if (pos.x == x && pos.z == z) found.push_back(pos);
            }
        return found;
    }
    // The picked vertex: corner 0 of the square at (px, pz).
    PntRef CornerAt(int px, int pz) const { return PntRef{Integer((px + 3) * 6 + pz + 3), 0, 0}; }
};

TEST_F(ExtendedTest, FalloffWithTheDistance) {
    PickPoint(CornerAt(0, 0), ButtonTarget::PointsExtended);
    MoveButtClick(*cad, svc, view, YPlus);
    // The heights fit 0.25 * (1 - d * d / 4), with a radius of 2: at distance 1 that is 0.25 *
    // 0.75 = 0.1875, at (1, 1) it is 0.25 * 0.5 = 0.125, and from distance 2 on nothing moves.
    struct Case {
        float x, z, y;
    } cases[] = {
        {0, 0, 0.25f}, {1, 0, 0.1875f}, {0, -1, 0.1875f}, {1, 1, 0.125f}, {2, 0, 0}, {-3, -3, 0},
    };
    for (const Case& c : cases) {
        const auto found = VerticesAt(c.x, c.z);
        ASSERT_FALSE(found.empty());
        for (const D3DVECTOR& pos : found)
            EXPECT_FLOAT_EQ(pos.y, c.y) << c.x << ", " << c.z;
    }
}

TEST_F(ExtendedTest, VertexNearTwoPickedPointsKeepsTheFirstWeight) {
    // The order of the picks decides the result. Measured from the second pick, (1, 0, 0) would
    // rise by the full 0.25 and (2, 0, 0) by 0.1875.
    PickPoint(CornerAt(0, 0), ButtonTarget::PointsExtended);
    PickPoint(CornerAt(1, 0), ButtonTarget::PointsExtended);
    MoveButtClick(*cad, svc, view, YPlus);
    // (1, 0, 0) is the second picked point, but lies 1 m from the first.
    for (const D3DVECTOR& pos : VerticesAt(1, 0))
        EXPECT_FLOAT_EQ(pos.y, 0.1875f);
    // (2, 0, 0) lies exactly at r from the first: weight 0, although 1 m from the second.
    for (const D3DVECTOR& pos : VerticesAt(2, 0))
        EXPECT_FLOAT_EQ(pos.y, 0);
}

TEST_F(MovingTest, AtMostTenThousandVerticesFollow) {
    // 1666 polygons with all six vertices at the origin, one with five: 10001 candidates.
    const D3DVECTOR o{0, 0, 0}, far{5, 5, 5};
    for (int n = 0; n < 1666; ++n)
        AddPoly(*cad, svc, o, o, o, o, true, 3);
    // The far corner is corner 3, stored once as vertex 4, so five vertices stay at the origin:
    // 1666 * 6 + 5 = 10001. Vertex 5 is the last of them in table order.
    AddPoly(*cad, svc, o, o, o, far, true, 3);
    PickPoint(PntRef{0, 0, 0}, ButtonTarget::Points);

    MoveButtClick(*cad, svc, view, YPlus);

    EXPECT_EQ(cad->Sel.NearPntsCnt, 10000);
    int moved = 0;
    for (int p = 0; p < cad->Scene.PolyCnt; ++p)
        for (int v = 0; v < 6; ++v)
            moved += Pos(p, v).y == 0.25f;
    EXPECT_EQ(moved, 10000);
    EXPECT_EQ(Pos(1666, 5), o);  // the last find was dropped
    EXPECT_EQ(Pos(1666, 4), far);
}

TEST_F(MovingTest, RotationButtonsTurnTheViewAndAccumulate) {
    struct Case {
        int button;
        D3DVECTOR expected;
    } cases[] = {
        {XPlus, {0.087265f, 0, 0}},   {XMinus, {-0.087265f, 0, 0}}, {YPlus, {0, 0.087265f, 0}},
        {YMinus, {0, -0.087265f, 0}}, {ZPlus, {0, 0, 0.087265f}},   {ZMinus, {0, 0, -0.087265f}},
    };
    for (const Case& c : cases) {
        // Without this the turns would add up, and a case could not be checked against one step.
        cad->View.ViewRot = {0, 0, 0};
        RotateButtClick(*cad, svc.app, view, c.button);
        EXPECT_FLOAT_EQ(cad->View.ViewRot.x, c.expected.x);
        EXPECT_FLOAT_EQ(cad->View.ViewRot.y, c.expected.y);
        EXPECT_FLOAT_EQ(cad->View.ViewRot.z, c.expected.z);
    }
    cad->View.ViewRot = {0, 0, 0};
    for (int n = 0; n < 80; ++n)
        RotateButtClick(*cad, svc.app, view, YPlus);
    // 80 steps come to about 6.98, past 2 pi at about 6.28. The tolerance leaves room for the
    // rounding of 80 float additions.
    EXPECT_NEAR(cad->View.ViewRot.y, 80 * 0.087265, 1e-4);  // beyond 2 pi, no wrap
    EXPECT_EQ(app.redraws, 86);
}

TEST_F(MovingTest, EighteenClicksTurnTheSelectionAboutItsMidpoint) {
    AddPoly(*cad, svc, {0, 0, 0}, {0, 0, 2}, {4, 0, 2}, {4, 0, 0}, false, 3);
    Square(10, 10);  // unselected, stays
    // Both flags are set after the polygons are added, so that finding them false later proves the
    // rotation cleared them.
    cad->Doc.Saved = true;
    cad->View.SceneCentreValid = true;

    for (int n = 0; n < 18; ++n)
        RotateButtClick(*cad, svc.app, view, YPlus);

    EXPECT_TRUE(cad->Sel.SelCentreValid);
    // The middle of x 0 to 4 and z 0 to 2; it is the pivot and must not drift over the 18 clicks.
    EXPECT_EQ(cad->Sel.SelCentre, (D3DVECTOR{2, 0, 1}));
    // 18 * 0.087265, slightly less than a right angle.
    const double a = 1.570770;
    const D3DVECTOR corners[6] = {{0, 0, 0}, {0, 0, 2}, {4, 0, 2}, {4, 0, 2}, {4, 0, 0}, {0, 0, 0}};
    for (int v = 0; v < 6; ++v) {
        const double x = corners[v].x - 2, z = corners[v].z - 1;
        const D3DVECTOR pos = Pos(0, v);
        // Vertex 0 starts at (-2, -1) from the pivot; with cosine near 0 and sine near 1 it ends
        // near x = 2 + 1 = 3 and z = 1 - 2 = -1.
        EXPECT_NEAR(pos.x, 2 + x * std::cos(a) - z * std::sin(a), 1e-4) << v;
        EXPECT_NEAR(pos.y, 0, 1e-6);
        EXPECT_NEAR(pos.z, 1 + x * std::sin(a) + z * std::cos(a), 1e-4) << v;
    }
    EXPECT_EQ(Pos(1, 0), (D3DVECTOR{10, 0, 10}));
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_FALSE(cad->View.SceneCentreValid);
    // With a selection the buttons turn the polygons and leave the view as it was.
    EXPECT_EQ(cad->View.ViewRot, (D3DVECTOR{0, 0, 0}));
}

TEST_F(MovingTest, RotationInPointModesDoesNothing) {
    for (ButtonTarget target : {ButtonTarget::Points, ButtonTarget::PointsExtended}) {
        // The model is kept between the two targets, so the pick of the first round has to be
        // dropped before PickPoint appends another.
        cad->Sel.PickPntsCnt = 0;
        Square(0, 0);
        PickPoint(PntRef{0, 0, 0}, target);
        cad->Doc.Saved = true;
        for (int button = 0; button < 6; ++button)
            RotateButtClick(*cad, svc.app, view, button);
        EXPECT_EQ(Pos(0, 2), (D3DVECTOR{1, 0, 1}));
        EXPECT_EQ(cad->View.ViewRot, (D3DVECTOR{0, 0, 0}));
        EXPECT_TRUE(cad->Doc.Saved);
    }
}

}  // namespace
}  // namespace quobix
