/*
 * Checks the commands that tidy, subdivide and join polygons in a scene. The fixture holds one
 * document next to a fake user interface and a counting listener; a test queues its answers and
 * inputs first, runs the command, then compares vertices, selection, the Saved flag and the
 * messages shown. Selection is a flag per polygon plus a count, so tests that set it by hand must
 * set both. Vertices are addressed 0 to 5, two triangles per polygon, with the four corners at 0,
 * 1, 2 and 4.
 */
#include "editor/modelling/GeometryOps.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>

#include "editor/scene/Geometry.h"
#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeUi;

D3DVECTOR V(float x, float y, float z) {
    return MakeVector(x, y, z);
}

class GeometryOpsTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    // Must stay below ui and app: members are initialised in order of declaration, and the
    // services are built from those two.
    Services svc{ui, app, "/tmp"};
    // Held by pointer so that tests looping over several cases can swap in a new, empty document
    // for each.
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();

    // A polygon from its four corners, unselected unless selected is true.
    void Add(D3DVECTOR p, D3DVECTOR q, D3DVECTOR r, D3DVECTOR s, bool selected = false,
             Long visibility = 3) {
        // AddPoly takes the flag the other way round: true adds the polygon unselected, hence the
        // negation.
        AddPoly(*cad, svc, p, q, r, s, !selected, visibility);
    }
    // Unit square in the plane y = 0 with its lower corner at (x, 0, z).
    void Square(float x, float z, bool selected) {
        Add(V(x, 0, z), V(x + 1, 0, z), V(x + 1, 0, z + 1), V(x, 0, z + 1), selected);
    }
    // The vertex index counts triangle corners, not polygon corners: 0, 1, 2 and 4 are the four
    // corners in the order given to Add, while 3 and 5 repeat 2 and 0. The fourth corner is
    // therefore checked at vertex 4.
    void ExpectAt(int poly, int vertex, D3DVECTOR want) {
        const auto& v = cad->Scene.Polys[poly].Vertex[vertex];
        EXPECT_FLOAT_EQ(v.x, want.x) << "poly " << poly << " vertex " << vertex;
        EXPECT_FLOAT_EQ(v.y, want.y) << "poly " << poly << " vertex " << vertex;
        EXPECT_FLOAT_EQ(v.z, want.z) << "poly " << poly << " vertex " << vertex;
    }
};

TEST(DistinctPositionsTest, CountsExactlyEqualPositions) {
    struct Case {
        D3DVECTOR c[4];
        int distinct;
    } cases[] = {
        {{V(0, 0, 0), V(1, 0, 0), V(1, 0, 1), V(0, 0, 1)}, 4},
        {{V(0, 0, 0), V(1, 0, 0), V(1, 0, 1), V(1, 0, 1)}, 3},
        {{V(0, 0, 0), V(0, 0, 0), V(1, 0, 1), V(1, 0, 1)}, 2},
        {{V(2, 2, 2), V(2, 2, 2), V(2, 2, 2), V(2, 2, 2)}, 1},
        // 0.0001 apart is a different spot
        {{V(0, 0, 0), V(0.0001f, 0, 0), V(1, 0, 1), V(1, 0, 1)}, 3},
    };
    for (const auto& c : cases) {
        Poly poly;
        // Lays out four corners as two triangles, 0-1-2 and 2-3-0. The two repeated corners must
        // not raise the count: four different corners fill six vertices and still give 4.
        const D3DVECTOR order[6] = {c.c[0], c.c[1], c.c[2], c.c[2], c.c[3], c.c[0]};
        for (int v = 0; v < 6; ++v)
            poly.Vertex[v] = D3DVERTEX{order[v].x, order[v].y, order[v].z, 0, 0, 0, 0, 0};
        EXPECT_EQ(DistinctPositions(poly), c.distinct);
    }
}

// The degenerate polygon has to go before the minimum is taken. If its corner at -9 counted, the
// scene would move by 9 on each axis; instead the minimum is (-3, 1, 2), so corner (0, 2, 5) lands
// on (3, 1, 3).
TEST_F(GeometryOpsTest, OptimizeDeletesDegeneratePolygonsAndMovesSceneToOrigin) {
    Add(V(-3, 1, 2), V(0, 1, 2), V(0, 2, 5), V(-1, 2, 5));      // proper, sets the minimum
    Add(V(-9, -9, -9), V(-9, -9, -9), V(7, 7, 7), V(7, 7, 7));  // two spots: deleted
    Add(V(0, 1, 2), V(1, 1, 2), V(1, 3, 3), V(1, 3, 3));        // three spots: stays
    cad->Scene.LightCnt = 1;
    cad->Scene.Lights[0].dvPosition = V(-3, 1, 2);
    // Set beforehand so that the false expected below can come only from the command.
    cad->Doc.Saved = true;

    EditSzeneOptimize(cad->Scene, cad->Sel, cad->View, cad->Doc, svc.app);

    ASSERT_EQ(cad->Scene.PolyCnt, 2);
    ExpectAt(0, 0, V(0, 0, 0));
    ExpectAt(0, 2, V(3, 1, 3));
    ExpectAt(0, 4, V(2, 1, 3));
    ExpectAt(1, 0, V(3, 0, 0));
    ExpectAt(1, 4, V(4, 2, 1));
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_TRUE(cad->View.SceneCentreValid);
    EXPECT_FLOAT_EQ(cad->View.SceneCentre.x, 2);  // x 0..4
    EXPECT_FLOAT_EQ(cad->View.SceneCentre.y, 1);  // y 0..2
    // z runs from 2 to 5 before the shift and 0 to 3 after it, which puts the middle at 1.5.
    EXPECT_FLOAT_EQ(cad->View.SceneCentre.z, 1.5f);
    // The light keeps its old place: only polygons are shifted, even when a light sits exactly on
    // the minimum corner.
    EXPECT_EQ(cad->Scene.Lights[0].dvPosition, V(-3, 1, 2));
    EXPECT_EQ(app.redraws, 1);
}

// The centre left in the view must equal one measured afresh on the shifted polygons. Moving the
// old centre by the same offset could differ in the last bit, because each subtraction rounds on
// its own; the uneven coordinates are there to bring such a difference out.
TEST_F(GeometryOpsTest, OptimizeLeavesTheCentreOfTheShiftedBoxBitForBit) {
    const struct {
        const char* name;
        float far;
    } cases[] = {{"odd coordinates", 1234.567f}, {"an infinite corner", INFINITY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Services svc{ui, app, "/tmp/none"};
        auto scene = std::make_unique<CadModul>();
        AddPoly(*scene, svc, {-0.1f, 3.3f, 7.7f}, {0.3f, -2.9f, 1e-3f}, {c.far, 0.7f, -5.1f},
                {-13.37f, 0.01f, 2.2f}, true, 3);
        AddPoly(*scene, svc, {1.1f, 1.1f, 1.1f}, {9.99f, -0.33f, 4.4f}, {2, 2, 2}, {3, 3, 3}, true,
                3);
        EditSzeneOptimize(scene->Scene, scene->Sel, scene->View, scene->Doc, svc.app);
        const D3DVECTOR measured =
            BoundsCentre(scene->Scene, scene->Sel, BoundsOf::All, BoundsPoint::Middle);
        ASSERT_TRUE(scene->View.SceneCentreValid);
        for (int a = 0; a < 3; ++a) {
            // Reads x, y and z as three consecutive floats, starting from the address of x.
            const float got = (&scene->View.SceneCentre.x)[a], want = (&measured.x)[a];
            // An infinite corner can turn a centre into NaN, which compares unequal even to
            // itself, so two NaNs are accepted as a match.
            EXPECT_TRUE(got == want || (std::isnan(got) && std::isnan(want))) << a;
        }
    }
}

// Picked points name polygons by index. Deleting polygon 0 moves the square from 1 to 0, so a kept
// reference would point past the end of the scene; both point lists are emptied instead.
TEST_F(GeometryOpsTest, OptimizeThatDeletesForgetsPointsNamingShiftedPolygons) {
    Add(V(-9, -9, -9), V(-9, -9, -9), V(7, 7, 7), V(7, 7, 7));  // deleted
    Square(0, 0, false);
    cad->Sel.PickPnts[0] = PntRef{1, 0, 0};  // now polygon 0
    cad->Sel.PickPntsCnt = 1;
    cad->Sel.NearPntsCnt = 3;
    EditSzeneOptimize(cad->Scene, cad->Sel, cad->View, cad->Doc, svc.app);
    ASSERT_EQ(cad->Scene.PolyCnt, 1);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Sel.NearPntsCnt, 0);
}

// Without a deletion the indices still hold, so the picked point survives although the command
// ran.
TEST_F(GeometryOpsTest, OptimizeThatDeletesNothingKeepsThePickedPoints) {
    Square(0, 0, false);
    cad->Sel.PickPnts[0] = PntRef{0, 0, 1};
    cad->Sel.PickPntsCnt = 1;
    EditSzeneOptimize(cad->Scene, cad->Sel, cad->View, cad->Doc, svc.app);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 1);
}

TEST_F(GeometryOpsTest, DensitySplitsSelectedPolygonIntoFourSelectedQuarters) {
    // Two polygons become five: the split one is replaced by four quarters and the other keeps
    // index 0.
    Add(V(5, 0, 5), V(6, 0, 5), V(6, 0, 6), V(5, 0, 6));  // unselected, stays first
    Add(V(0, 0, 0), V(2, 0, 0), V(2, 0, 2), V(0, 0, 2), true, 2);
    cad->Scene.Polys[1].TexIndex = 4;
    cad->Scene.Polys[1].MatIndex = 1;
    ui.answers = {Answer::Yes};

    EditSzenePolyDen(*cad, svc);

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Notice: If you change the polygon density, the texture which is assigned to the "
              "representative polygon will be deleted. Continue?");
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(ui.messages[0].icon, Icon::None);
    ASSERT_EQ(cad->Scene.PolyCnt, 5);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 4);
    EXPECT_EQ(cad->Sel.Selected[0], 0);
    ExpectAt(0, 0, V(5, 0, 5));
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(cad->Sel.Selected[i], 1);
        // Quarters inherit the visibility of the split polygon but not its texture or material,
        // which were set to 4 and 1 above and come out as -1.
        EXPECT_EQ(cad->Scene.Polys[i].Visibility, 2);
        EXPECT_EQ(cad->Scene.Polys[i].TexIndex, -1);
        EXPECT_EQ(cad->Scene.Polys[i].MatIndex, -1);
    }
    // First quarter, and the last one ending in the far corner.
    ExpectAt(1, 0, V(0, 0, 0));
    ExpectAt(1, 1, V(1, 0, 0));
    ExpectAt(1, 2, V(1, 0, 1));
    ExpectAt(1, 4, V(0, 0, 1));
    ExpectAt(4, 2, V(2, 0, 2));
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_GE(app.redraws, 1);
}

// The new quarters are selected too, so a loop that also visited them would split them again. Two
// polygons must end as 8, not more.
TEST_F(GeometryOpsTest, DensitySplitsEverySelectedPolygonOnlyOnce) {
    Square(0, 0, true);
    Square(3, 0, true);
    ui.answers = {Answer::Yes};
    EditSzenePolyDen(*cad, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 8);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 8);
    // The quarters of the second polygon come first: it was split first.
    ExpectAt(0, 0, V(3, 0, 0));
    ExpectAt(4, 0, V(0, 0, 0));
}

TEST_F(GeometryOpsTest, DensityAnsweredNoChangesNothing) {
    Square(0, 0, true);
    cad->Doc.Saved = true;
    ui.answers = {Answer::No};
    EditSzenePolyDen(*cad, svc);
    // Refusing the question leaves the document marked as saved, so the flag may change only after
    // a Yes.
    EXPECT_EQ(cad->Scene.PolyCnt, 1);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
    EXPECT_TRUE(cad->Doc.Saved);
}

TEST_F(GeometryOpsTest, DensityThatWouldNotFitChangesNothing) {
    for (int i = 0; i < MaxPolys - 2; ++i)
        Square(0, 0, false);
    // Selects the last square by hand; the flag and the count have to agree.
    cad->Sel.Selected[MaxPolys - 3] = 1;
    cad->Sel.SelPolyCnt = 1;
    cad->Doc.Saved = true;
    ui.answers = {Answer::Yes};

    // Two places are free, but the four quarters are stored before the original is removed. The
    // command has to notice this before it adds anything, otherwise a half-finished split would
    // remain.
    EditSzenePolyDen(*cad, svc);

    // Four quarters need three more places than there are: the polygon is kept whole.
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys - 2);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
    EXPECT_EQ(cad->Sel.Selected[MaxPolys - 3], 1);
    EXPECT_EQ(
        ui.Count("The maximum number of polygons is reached. You are not able to add any more."),
        1);
    EXPECT_TRUE(cad->Doc.Saved);
}

// The tightest case that works: MaxPolys - 4 squares plus four quarters reach exactly MaxPolys,
// then removing the original leaves MaxPolys - 1. Filling the last place must not bring up the
// message about the maximum.
TEST_F(GeometryOpsTest, DensityThatJustFitsFillsTheTableOnTheWay) {
    for (int i = 0; i < MaxPolys - 4; ++i)
        Square(0, 0, false);
    cad->Sel.Selected[0] = 1;
    cad->Sel.SelPolyCnt = 1;
    ui.answers = {Answer::Yes};

    EditSzenePolyDen(*cad, svc);

    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys - 1);  // the table was full before the split one went
    EXPECT_EQ(cad->Sel.SelPolyCnt, 4);
    EXPECT_EQ(
        ui.Count("The maximum number of polygons is reached. You are not able to add any more."),
        0);
}

// Covers a gap inside the distance, one outside it, and a decimal comma in the answer. With a gap
// of 0.05 the second square's left edge moves from x = 1.05 to 1; the first square stays put, and
// so does the unselected one lying on the same spot.
TEST_F(GeometryOpsTest, ConnectNearPointsJoinsWithinTheDistanceOnly) {
    struct Case {
        float gap;
        const char* answer;
        bool joined;
    } cases[] = {{0.05f, "0.1", true}, {0.2f, "0.1", false}, {0.05f, "0,1", true}};
    for (const auto& c : cases) {
        cad = std::make_unique<CadModul>();
        ui.messages.clear();
        Square(0, 0, true);
        Square(1 + c.gap, 0, true);   // its left edge lies gap from the first's right edge
        Square(1 + c.gap, 0, false);  // unselected neighbour on the same spot
        ui.inputs = {std::string(c.answer)};

        EditSzeneConnNearPoint(cad->Scene, cad->Sel, cad->Doc, svc);

        const float wantX = c.joined ? 1.0f : 1 + c.gap;
        ExpectAt(1, 0, V(wantX, 0, 0));
        ExpectAt(1, 4, V(wantX, 0, 1));
        ExpectAt(2, 0, V(1 + c.gap, 0, 0));
        ExpectAt(0, 1, V(1, 0, 0));
        // The closing message appears even when the gap of 0.2 was too wide and nothing moved.
        ASSERT_EQ(ui.messages.size(), 2u) << c.answer;
        EXPECT_EQ(ui.messages[0].text,
                  "Notice: If there are many polygons selected, it could be that this "
                  "operation will take a lot of time.");
        EXPECT_EQ(ui.messages[0].icon, Icon::Information);
        EXPECT_EQ(ui.messages[1].text, "All points in the selected area were connected.");
        EXPECT_EQ(ui.messages[1].icon, Icon::Information);
    }
    ASSERT_FALSE(ui.inputBoxes.empty());
    EXPECT_EQ(ui.inputBoxes.back().prompt,
              "Please enter the max. distance between two points which should be connected:");
    EXPECT_EQ(ui.inputBoxes.back().title, "");  // the program's name
    EXPECT_EQ(ui.inputBoxes.back().preset, "0.1");
}

TEST_F(GeometryOpsTest, ConnectNearPointsRefusesABadDistance) {
    for (const char* answer : {"abc", "0", "-0.5", " ", "1e39"}) {  // the last beyond a Single
        // The document is not renewed between answers, so squares pile up. The check below
        // therefore looks at the polygon added last.
        ui.messages.clear();
        Square(0, 0, true);
        Square(1.05f, 0, true);
        cad->Doc.Saved = true;
        ui.inputs = {std::string(answer)};

        EditSzeneConnNearPoint(cad->Scene, cad->Sel, cad->Doc, svc);

        ASSERT_EQ(ui.messages.size(), 2u) << answer;
        // Text that is no number, zero, negative values and values too large for a float share one
        // message, and no point moves.
        EXPECT_EQ(ui.messages[1].text, "Invalid!");
        EXPECT_EQ(ui.messages[1].icon, Icon::Critical);
        ExpectAt(cad->Scene.PolyCnt - 1, 0, V(1.05f, 0, 0));
        EXPECT_TRUE(cad->Doc.Saved);
    }
}

TEST_F(GeometryOpsTest, ConnectNearPointsCancelledOrEmptyEndsSilently) {
    // An unset optional stands for a cancelled input box.
    for (std::optional<std::string> answer :
         {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        ui.messages.clear();
        Square(0, 0, true);
        Square(1.05f, 0, true);
        ui.inputs = {answer};
        EditSzeneConnNearPoint(cad->Scene, cad->Sel, cad->Doc, svc);
        EXPECT_EQ(ui.messages.size(), 1u);  // the notice only
        ExpectAt(cad->Scene.PolyCnt - 1, 0, V(1.05f, 0, 0));
    }
}

TEST_F(GeometryOpsTest, ConnectNearPointsPresetFollowsTheUsersNumberFormat) {
    Square(0, 0, true);
    Square(1.05f, 0, true);
    ui.inputs = {std::string("0,1")};
    // Ignores its argument, so the preset can read "0,1" only if it came through this formatter.
    const auto commaFormat = [](float) { return std::string("0,1"); };
    EditSzeneConnNearPoint(cad->Scene, cad->Sel, cad->Doc, svc, ParseNumberAnyDecimal, commaFormat);
    ASSERT_EQ(ui.inputBoxes.size(), 1u);
    EXPECT_EQ(ui.inputBoxes[0].preset, "0,1");
    ExpectAt(1, 0, V(1, 0, 0));
}

// Both commands only prepare a click action that needs two points; they differ in the code stored
// in ClickAction.
TEST_F(GeometryOpsTest, ConnectCommandsStartTheirClickActions) {
    struct Case {
        void (*command)(DocumentState&, ClickState&, const Services&);
        Long code;
    } cases[] = {{EditSzeneConnPoint, 10}, {EditSzeneConnPoly, 9}};
    for (const auto& c : cases) {
        cad = std::make_unique<CadModul>();
        ui.messages.clear();
        // The listener keeps counting across cases, so the increase is measured from here.
        const int updates = app.updates;
        c.command(cad->Doc, cad->Click, svc);
        EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
        EXPECT_EQ(cad->Click.ClickAction, c.code);
        EXPECT_EQ(cad->Click.PickPntsNeeded, 2);
        EXPECT_FALSE(cad->Doc.Saved);
        EXPECT_GT(app.updates, updates);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  "Please select first a point of a selected polygon and then a point of a not "
                  "selected polygon.");
        EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    }
}

}  // namespace
}  // namespace quobix
