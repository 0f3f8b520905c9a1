/*
 * A click action starts by putting the click state into Action mode with a code and a number of
 * points. Each pick then appends a reference to PickPnts and calls RunClickAction, which turns the
 * collected references into positions and hands them to the handler registered for that code. A
 * handler that answers Done ends the action and empties the picked points, while Open leaves both
 * as they are. The tests drive this path through the scene, selection and click state of one
 * CadModul and read the outcome from the recorded messages, the redraw count and the polygons.
 */
#include "editor/view/ClickActions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeUi;

class ClickActionsTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    // Built from ui and app, so it must be declared after them.
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    ClickActionTable actions;

    void SetUp() override { RegisterAll(); }
    // Assigning an empty table first drops what a test registered itself, so a later pass of the
    // same test starts with the view's own handlers only.
    void RegisterAll() {
        actions = ClickActionTable{};
        RegisterViewClickActions(actions, *cad, svc);
    }

    // A polygon with the given corners; returns its index.
    Integer Poly4(D3DVECTOR p, D3DVECTOR q, D3DVECTOR r, D3DVECTOR s, bool selected = false) {
        // AddPoly's flag is the opposite of selected: false here leaves the new polygon selected.
        AddPoly(*cad, svc, p, q, r, s, !selected, 3);
        // New polygons go to the end of the array. When AddPoly refuses at MaxPolys the count
        // stays, and this is the index of the polygon that was last already.
        return Integer(cad->Scene.PolyCnt - 1);
    }
    // A unit square in the plane y = 0. Corners 0 to 3 are (x, z), (x, z + 1), (x + 1, z + 1) and
    // (x + 1, z), which the corner numbers given to Click rely on.
    Integer Square(float x, float z, bool selected = false) {
        return Poly4({x, 0, z}, {x, 0, z + 1}, {x + 1, 0, z + 1}, {x + 1, 0, z}, selected);
    }
    // What the view does for a picked corner while an action collects.
    void Click(Integer poly, int corner) {
        // A polygon is stored as two triangles, corners 0 1 2 and 2 3 0. Corner 3 occurs only in
        // the second one, as its vertex 1; the others are found in the first under their own
        // number.
        const PntRef ref = corner == 3 ? PntRef{poly, 1, 1} : PntRef{poly, 0, Integer(corner)};
        // The point must be counted before the action runs, because RunClickAction looks at the
        // count to see whether enough points are there.
        cad->Sel.PickPnts[cad->Sel.PickPntsCnt++] = ref;
        RunClickAction(cad->Scene, cad->Sel, cad->Click, svc.app, actions);
    }
    // The redraw count adds up over a whole test, so this asks for at least one redraw and not for
    // one per action.
    void ExpectEnded() {
        EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
        EXPECT_EQ(cad->Click.ClickAction, 0);
        EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
        EXPECT_GE(app.redraws, 1);
    }
    // The vertex runs from 0 to 5 over both triangles and is not a corner number: corner 3 is
    // vertex 4, corner 0 is vertices 0 and 5, corner 2 is vertices 2 and 3.
    D3DVECTOR Pos(int poly, int vertex) const {
        const D3DVERTEX& v = cad->Scene.Polys[poly].Vertex[vertex];
        return {v.x, v.y, v.z};
    }
};

TEST_F(ClickActionsTest, StartersSetTheActionAndKeepPickedPoints) {
    struct Case {
        void (*start)(ClickState&, const Services&);
        Long code;
        Integer points;
        const char* message;
    } cases[] = {
        {EditGetLen, 13, 2, "Please select two points to get their distance."},
        {EditGetCoord, 14, 1, "Please select a point to see its coordinates."},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        app.updates = 0;
        // One point is already picked in the plain picking mode; the starter has to change the
        // mode without dropping that point.
        cad->Click.ClickMode = ClickKind::PickPoints;
        cad->Sel.PickPntsCnt = 1;
        c.start(cad->Click, svc);
        EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
        EXPECT_EQ(cad->Click.ClickAction, c.code);
        EXPECT_EQ(cad->Click.PickPntsNeeded, c.points);
        EXPECT_EQ(cad->Sel.PickPntsCnt, 1);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(ui.messages[0].buttons, Buttons::Ok);
        EXPECT_EQ(ui.messages[0].icon, Icon::None);
        EXPECT_EQ(app.updates, 1);
    }
}

// Code 8 gives 1 however many points are picked, 9 and 10 give 1 only before the first point, and
// the other codes listed give 0.
TEST_F(ClickActionsTest, PickFromFollowsTheActionTable) {
    struct Case {
        Long action;
        Integer picked;
        Long wanted;
    } cases[] = {
        {8, 0, 1}, {8, 2, 1}, {9, 0, 1},  {9, 1, 0},  {10, 0, 1}, {10, 1, 0},
        {1, 0, 0}, {4, 1, 0}, {11, 0, 0}, {13, 0, 0}, {15, 3, 0}, {17, 1, 0},
    };
    for (const Case& c : cases) {
        cad->Click.ClickAction = c.action;
        cad->Sel.PickPntsCnt = c.picked;
        EXPECT_EQ(ClickActionPickFrom(cad->Sel, cad->Click), c.wanted) << "action " << c.action;
    }
}

TEST_F(ClickActionsTest, GetLengthShowsTheDistance) {
    // Corners 0 and 1 differ by (3, 4, 0), so the distance is the root of 9 + 16, which is 5.
    const Integer p = Poly4({0, 0, 0}, {3, 4, 0}, {3, 4, 1}, {0, 0, 1});
    EditGetLen(cad->Click, svc);
    // Set by hand so that the check after the second click shows that finishing the action
    // releases the mouse button state.
    cad->Click.MouseIsDown = true;
    Click(p, 0);
    EXPECT_EQ(ui.messages.size(), 1u);  // waits for the second point
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
    Click(p, 1);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "The distance between the two points is 5 meters.");
    EXPECT_EQ(ui.messages[1].icon, Icon::Information);
    EXPECT_EQ(ui.messages[1].buttons, Buttons::Ok);
    EXPECT_FALSE(cad->Click.MouseIsDown);
    ExpectEnded();
}

// Whole numbers get no decimal point and large ones no exponent. The root of 2 is
// 1.41421356237309505, which rounds to ...7310 at 15 significant digits and is shown without the
// closing zero.
TEST_F(ClickActionsTest, DistanceIsAShortDecimal) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {5, "5"}, {1.5, "1.5"}, {std::sqrt(2.0), "1.4142135623731"},
        {0, "0"}, {0.1, "0.1"}, {1234567.25, "1234567.25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDistance(c.value), c.text);
}

// The coordinates are floats, yet 0.1f must read 0.1 and not show its binary error. Negative zero
// loses its sign, and a million is written out in full.
TEST_F(ClickActionsTest, GetCoordinatesNamesTheCorner) {
    struct Case {
        D3DVECTOR corner;
        const char* text;
    } cases[] = {
        {{1.5f, 0, -2}, "The coordinates of this point are: x: 1.5, y: 0, z: -2"},
        {{0.1f, -0.0f, 1000000}, "The coordinates of this point are: x: 0.1, y: 0, z: 1000000"},
        {{-0.25f, 12.75f, 0.3f}, "The coordinates of this point are: x: -0.25, y: 12.75, z: 0.3"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that message 0 is the starter's prompt and message 1 the
        // result.
        ui.messages.clear();
        const Integer p = Poly4(c.corner, {9, 9, 9}, {9, 9, 8}, {9, 8, 8});
        EditGetCoord(cad->Click, svc);
        Click(p, 0);
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[1].text, c.text);
        EXPECT_EQ(ui.messages[1].icon, Icon::None);
        EXPECT_EQ(ui.messages[1].buttons, Buttons::Ok);
        ExpectEnded();
    }
}

TEST_F(ClickActionsTest, PointPickedBeforeCountsAsTheFirstEnd) {
    const Integer p = Poly4({0, 0, 0}, {0, 0, 2}, {1, 0, 2}, {1, 0, 0});
    cad->Click.ClickMode = ClickKind::PickPoints;
    // Written straight into the list, as no action is running yet and Click would call
    // RunClickAction.
    cad->Sel.PickPnts[0] = PntRef{p, 0, 1};  // (0, 0, 2)
    cad->Sel.PickPntsCnt = 1;
    EditGetLen(cad->Click, svc);
    Click(p, 2);  // (1, 0, 2)
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "The distance between the two points is 1 meters.");
    ExpectEnded();
}

// The action needs one point but starts with two, so the clicks bring the count to 3 and 4 and it
// never equals the needed number. Having more points than needed does not run the handler; the
// only message is the prompt.
TEST_F(ClickActionsTest, MorePointsThanNeededNeverRun) {
    const Integer p = Square(0, 0);
    cad->Click.ClickMode = ClickKind::PickPoints;
    cad->Sel.PickPnts[0] = PntRef{p, 0, 0};
    cad->Sel.PickPnts[1] = PntRef{p, 0, 1};
    cad->Sel.PickPntsCnt = 2;
    EditGetCoord(cad->Click, svc);
    Click(p, 2);
    Click(p, 3);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
    EXPECT_EQ(cad->Click.ClickAction, 14);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 4);
}

TEST_F(ClickActionsTest, SinglePolygonIsAddedUnselected) {
    const Integer a = Square(0, 0, true);
    const Integer b = Square(2, 0);
    cad->Sel.PickPntsCnt = 0;
    // Four picks become the corners 0 to 3 of the new polygon, in the order of the clicks and from
    // any polygon.
    StartClickAction(cad->Click, svc, 1, 4);
    Click(a, 1);  // (0, 0, 1)
    Click(b, 0);  // (2, 0, 0)
    Click(b, 3);  // (3, 0, 0)
    EXPECT_EQ(cad->Scene.PolyCnt, 2);
    Click(a, 2);  // (1, 0, 1)
    ASSERT_EQ(cad->Scene.PolyCnt, 3);
    const Poly& added = cad->Scene.Polys[2];
    EXPECT_EQ(cad->Sel.Selected[2], 0);
    EXPECT_EQ(added.Visibility, 3);
    // Six vertices for four picks: the third and the first pick appear twice because both
    // triangles use corners 2 and 0.
    const D3DVECTOR expected[6] = {{0, 0, 1}, {2, 0, 0}, {3, 0, 0},
                                   {3, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    for (int v = 0; v < 6; ++v)
        EXPECT_EQ(Pos(2, v), expected[v]) << v;
    EXPECT_EQ(cad->Sel.Selected[a], 1);  // the selection stays
    EXPECT_EQ(cad->Sel.SelPolyCnt, 1);
    ExpectEnded();
}

TEST_F(ClickActionsTest, SinglePolygonAtTheLimitTellsTheUserEachTime) {
    const Integer p = Square(0, 0);
    // Every square lies in the same place; only the count matters here.
    while (cad->Scene.PolyCnt < MaxPolys)
        Square(0, 0);
    Square(0, 0);  // an earlier operation met the limit and showed the message
    ASSERT_EQ(ui.Count(MaxPolysMessage), 1);
    // The message has been shown once before the loop, so the count must reach 2 and then 3: an
    // earlier showing does not silence it. The action ends although no polygon was added.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        StartClickAction(cad->Click, svc, ClickCode::AddSinglePolygon, 4);
        for (int corner = 0; corner < 4; ++corner)
            Click(p, corner);
        EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys);
        EXPECT_EQ(ui.Count(MaxPolysMessage), 1 + attempt);
        ExpectEnded();
    }
}

TEST_F(ClickActionsTest, HandlersGetTheCollectedPointsAndDecideTheEnd) {
    const Integer p = Square(0, 0);
    struct Case {
        ClickActionResult result;
        int pointsUsed;
        Integer needed;
        bool runs;
        ClickKind modeAfter;
    } cases[] = {
        {ClickActionResult::Done, 2, 2, true, ClickKind::SelectPolygons},
        {ClickActionResult::Open, 2, 2, true, ClickKind::Action},
        {ClickActionResult::Open, 3, 2, false,
         ClickKind::SelectPolygons},  // started with too few points
    };
    for (const Case& c : cases) {
        std::vector<D3DVECTOR> got;
        // The handler refers to got and c of the current pass, so it is registered anew in each
        // pass before the clicks.
        actions.Register(42, c.pointsUsed, [&](const std::vector<D3DVECTOR>& points) {
            got = points;
            return c.result;
        });
        cad->Sel.PickPntsCnt = 0;
        StartClickAction(cad->Click, svc, 42, c.needed);
        Click(p, 2);
        Click(p, 0);
        EXPECT_EQ(got.empty(), !c.runs);
        // The points arrive in click order, corner 2 before corner 0, and not in corner order.
        if (c.runs) EXPECT_EQ(got, (std::vector<D3DVECTOR>{{1, 0, 1}, {0, 0, 0}}));
        EXPECT_EQ(cad->Click.ClickMode, c.modeAfter);
        EXPECT_EQ(cad->Click.ClickAction, c.modeAfter == ClickKind::SelectPolygons ? 0 : 42);
    }
}

// With no handler for the code, reaching the needed count changes nothing: the mode, the code and
// the picked point stay. StartClickAction itself shows no prompt, so the message list is empty.
TEST_F(ClickActionsTest, AnActionWithoutHandlerKeepsWaiting) {
    const Integer p = Square(0, 0);
    StartClickAction(cad->Click, svc, ClickCode::LightPosition,
                     1);  // the lights are not registered here
    Click(p, 0);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
    EXPECT_EQ(cad->Click.ClickAction, ClickCode::LightPosition);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ClickActionsTest, SizeDialogActionsKeepCollecting) {
    int shown = 0;
    for (bool withHook : {true, false}) {
        // Takes away the hook of the first pass, so that the second one runs with no handler for
        // these codes at all.
        RegisterAll();
        if (withHook) {
            actions.RegisterOther([&](const std::vector<D3DVECTOR>&) {
                ++shown;
                return ClickActionResult::Open;
            });
        }
        for (Long code : {2, 3, 4, 5, 6, 7, 42}) {
            // Emptying the scene gives the square index 0 for each code and lets the count below
            // show that no polygon was added.
            cad->Scene.PolyCnt = 0;
            cad->Sel.PickPntsCnt = 0;
            const Integer p = Square(0, 0);
            StartClickAction(cad->Click, svc, code, 2);
            app.redraws = 0;
            Click(p, 0);
            Click(p, 1);
            EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
            EXPECT_EQ(cad->Click.ClickAction, code);
            EXPECT_EQ(cad->Sel.PickPntsCnt, 2);
            EXPECT_EQ(cad->Scene.PolyCnt, 1);
            EXPECT_EQ(app.redraws, 0);
        }
    }
    // The hook ran once for each of the seven codes in the first pass, when the second point came
    // in, and not in the second pass.
    EXPECT_EQ(shown, 7);
}

TEST_F(ClickActionsTest, TextureActionHandsOverThreePoints) {
    const Integer p = Square(0, 0, true);
    std::vector<D3DVECTOR> got;
    actions.Register(ClickCode::MapTexture, 3, [&](const std::vector<D3DVECTOR>& p) {
        got = p;
        return ClickActionResult::Done;
    });
    // Started by number but registered by name, so the test also fails if MapTexture is no longer
    // 8.
    StartClickAction(cad->Click, svc, 8, 3);
    Click(p, 1);
    Click(p, 2);
    Click(p, 0);
    EXPECT_EQ(got, (std::vector<D3DVECTOR>{{0, 0, 1}, {1, 0, 1}, {0, 0, 0}}));
    ExpectEnded();
}

// The selection moves by the second point minus the first, here (2, 0, 1). Corner 2 goes from (1,
// 0, 1) to (3, 0, 2), the other polygon stays, and the centre becomes the middle of x 2 to 3 and z
// 1 to 2.
TEST_F(ClickActionsTest, ConnectPolygonsMovesTheSelection) {
    const Integer sel = Square(0, 0, true);
    const Integer other = Poly4({2, 0, 1}, {2, 0, 2}, {3, 0, 2}, {3, 0, 1});
    StartClickAction(cad->Click, svc, 9, 2);
    Click(sel, 0);    // (0, 0, 0)
    Click(other, 0);  // (2, 0, 1)
    EXPECT_EQ(Pos(sel, 0), (D3DVECTOR{2, 0, 1}));
    EXPECT_EQ(Pos(sel, 2), (D3DVECTOR{3, 0, 2}));
    EXPECT_EQ(Pos(other, 0), (D3DVECTOR{2, 0, 1}));
    EXPECT_EQ(cad->Sel.Selected[sel], 1);
    EXPECT_TRUE(cad->Sel.SelCentreValid);
    EXPECT_EQ(cad->Sel.SelCentre, (D3DVECTOR{2.5f, 0, 1.5f}));
    ExpectEnded();
}

TEST_F(ClickActionsTest, ConnectPointsMovesOnlyVerticesExactlyOnTheFirstPoint) {
    const Integer a = Square(0, 0, true);
    // Corner 3 lies exactly on the first point and moves; corner 0 is 0.001 beside it and stays,
    // so no tolerance that wide is used.
    const Integer b = Poly4({0.001f, 0, 0}, {0, 0, -1}, {-1, 0, -1}, {0, 0, 0}, true);
    const Integer unselected = Square(-1, 0);  // its corner 3 lies at the origin too
    const Integer target = Poly4({2, 0, 1}, {2, 0, 2}, {3, 0, 2}, {3, 0, 1});
    StartClickAction(cad->Click, svc, 10, 2);
    Click(a, 0);
    Click(target, 0);
    const D3DVECTOR moved{2, 0, 1};
    EXPECT_EQ(Pos(a, 0), moved);
    // Corner 0 is stored as vertices 0 and 5. Both must move, or the two triangles would come
    // apart.
    EXPECT_EQ(Pos(a, 5), moved);
    EXPECT_EQ(Pos(a, 1), (D3DVECTOR{0, 0, 1}));
    EXPECT_EQ(Pos(b, 4), moved);
    EXPECT_EQ(Pos(b, 0), (D3DVECTOR{0.001f, 0, 0}));
    EXPECT_EQ(Pos(unselected, 4), (D3DVECTOR{0, 0, 0}));
    EXPECT_FALSE(cad->Doc.Saved);
    ExpectEnded();
}

// References that no longer fit the scene must not produce a distance. The list is emptied while
// the action stays open, so the user can pick both points again; the single message is the prompt.
TEST_F(ClickActionsTest, PointsOfADeletedPolygonAreCollectedAgain) {
    const Integer p = Poly4({0, 0, 0}, {3, 4, 0}, {3, 4, 1}, {0, 0, 1});
    EditGetLen(cad->Click, svc);
    cad->Sel.PickPnts[cad->Sel.PickPntsCnt++] = PntRef{p, 0, 0};
    DeletePoly(cad->Scene, cad->Sel, cad->Doc, p);
    const Integer q = Square(0, 0);
    cad->Sel.PickPnts[cad->Sel.PickPntsCnt++] = PntRef{Integer(q + 1), 0, 1};  // no such polygon
    RunClickAction(cad->Scene, cad->Sel, cad->Click, svc.app, actions);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
    EXPECT_EQ(cad->Click.ClickAction, 13);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
}

}  // namespace
}  // namespace quobix
