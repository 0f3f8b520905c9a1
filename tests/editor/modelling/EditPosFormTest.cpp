/*
 * Runs the size dialog without a window: the tests put text into its boxes, press OK or Cancel,
 * and look at the polygons, the messages and the recorded calls that show or hide forms. There are
 * two routes into it. By size, the choice dialog sets the object and the boxes give all its
 * measures; by clicking, the click action names the object, and the collected points give its
 * position and size, so mainly the polygon counts are typed. Activate has to run before typing,
 * because it picks the route, enables the boxes and empties them. After a successful OK the new
 * polygons are selected and the dialog closes; after wrong input it stays open.
 */
#include "editor/modelling/EditPosForm.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "editor/modelling/AddPolyForm.h"
#include "editor/view/ClickActions.h"
#include "support/AddObjectFixture.h"

namespace quobix::test {
namespace {

using Typed = std::initializer_list<std::pair<int, const char*>>;

// The choice dialog is declared before the size dialog, which is given it on construction.
class EditPosFormTest : public AddObjectFixture {
  protected:
    AddPolyForm addPoly{*cad, svc, forms};
    EditPosForm form{*cad, svc, forms, addPoly};

    // Chooses the option, presses OK in the choice and opens the size dialog.
    void Open(int option) {
        addPoly.AuswahlClick(option);
        addPoly.OkClick();
        form.Activate();
        // Forgets the calls made while opening, so that Closed sees only what OK or Cancel did.
        forms.calls.clear();
    }
    // Sets only the boxes listed; the others keep their text, which lets a test correct a single
    // input and press OK again.
    void Type(Typed boxes) {
        for (const auto& [box, text] : boxes)
            form.PositionsBox[box].text = text;
    }
    void Ok(Typed boxes) {
        Type(boxes);
        form.OkClick();
    }
    // Looks at the last recorded call only: it must be the one that hides the size dialog.
    bool Closed() const {
        return !forms.calls.empty() &&
               forms.calls.back() == std::make_pair(FormId::EditPosForm, false);
    }
    // Four corners of one unselected polygon collected as the action's points.
    void CollectCorners(const D3DVECTOR (&c)[4], int count) {
        // The points refer to corners of a polygon in the scene, so one has to be added to carry
        // them. It stays there, which is why the clicking tests expect one polygon more than the
        // object has.
        AddPoly(*cad, svc, c[0], c[1], c[2], c[3], true, 3);
        const Integer poly = Integer(cad->Scene.PolyCnt - 1);
        // The fourth corner is not reached by counting on from the first three but has the
        // reference 1, 1. With only four corners here, a fifth point has to be set by the caller.
        for (int k = 0; k < count; ++k)
            cad->Sel.PickPnts[k] = k < 3 ? PntRef{poly, 0, Integer(k)} : PntRef{poly, 1, 1};
        cad->Sel.PickPntsCnt = Integer(count);
    }
};

TEST_F(EditPosFormTest, CaptionsAndLabels) {
    EXPECT_EQ(form.Caption, "Specify the size");
    EXPECT_EQ(form.frameCaption, "Specify the size (in meters):");
    const char* labels[] = {"Width:",
                            "Lenght:",
                            "Height:",
                            "Begin height:",
                            "Polygons in width:",
                            "Polygons in lenght:",
                            "Radius:"};
    for (int i = 0; i < EditPosForm::BoxCount; ++i)
        EXPECT_EQ(form.TextLabels[i].caption, labels[i]);
}

TEST_F(EditPosFormTest, ActivationEnablesTheBoxesOfTheObjectAndEmptiesAll) {
    // Each character of used stands for the box of the same index: "1101000" enables width, length
    // and begin height. The focus goes to the first enabled box, so for option 7, "0001111", it is
    // box 3.
    const struct {
        int option;
        const char* used;  // boxes W L H h a b R
        int focus;
    } cases[] = {
        {0, "1101000", 0}, {1, "1101110", 0}, {2, "1011110", 0}, {3, "1111110", 0},
        {4, "1111110", 0}, {5, "1111110", 0}, {6, "1111110", 0}, {7, "0001111", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // Filled beforehand, so that the check for empty boxes shows that activation cleared them,
        // the unused ones included.
        for (auto& box : form.PositionsBox)
            box.text = "7";
        Open(c.option);
        EXPECT_EQ(form.ObjType, c.option);
        for (int i = 0; i < EditPosForm::BoxCount; ++i) {
            const bool used = c.used[i] == '1';
            EXPECT_EQ(form.BoxUsed[i], used) << i;
            EXPECT_EQ(form.PositionsBox[i].enabled, used) << i;
            EXPECT_EQ(form.TextLabels[i].enabled, used) << i;
            EXPECT_EQ(form.PositionsBox[i].text, "") << i;
        }
        EXPECT_EQ(form.FocusBox(), c.focus);
    }
}

TEST_F(EditPosFormTest, ClickingRouteUsesTheCountsAndTheCurvatureHeight) {
    cad->Click.ClickMode = ClickKind::Action;
    // The clicked points give position and extent, which leaves only the two counts, boxes 4 and
    // 5, to type. Action 3 also needs a height, box 2, and has the focus there.
    for (Long action = 2; action <= 7; ++action) {
        cad->Click.ClickAction = action;
        form.Activate();
        const std::string used = action == 3 ? "0010110" : "0000110";
        for (int i = 0; i < EditPosForm::BoxCount; ++i)
            EXPECT_EQ(form.BoxUsed[i], used[i] == '1') << action << " box " << i;
        EXPECT_EQ(form.FocusBox(), action == 3 ? 2 : 4);
    }
}

TEST_F(EditPosFormTest, FloorBySizeLiesOnTheBeginHeight) {
    Open(1);
    // A floor of 4 x 2 m with two polygons in width gives squares of 2 x 2 m. The first begins at
    // the far edge, z = 2, and the second ends at x = 4, z = 0.
    Ok({{0, "4"}, {1, "2"}, {3, "0"}, {4, "2"}, {5, "1"}});
    ASSERT_EQ(cad->Scene.PolyCnt, 2);
    ExpectNear(Corner(0, 0), {0, 0, 2});
    ExpectNear(Corner(1, 2), {4, 0, 0});
    EXPECT_EQ(cad->Scene.Polys[0].Visibility, 3);
    EXPECT_EQ(cad->Sel.Selected[1], 1);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::Selection);
    EXPECT_EQ(cad->Sel.RotTarget, ButtonTarget::Selection);
    EXPECT_FALSE(cad->Sel.SelCentreValid);
    EXPECT_TRUE(Closed());
    EXPECT_GE(app.redraws, 1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditPosFormTest, WallStandsInTheZeroPlaneFromTheBeginHeight) {
    Open(2);
    Ok({{0, "3"}, {2, "2"}, {3, "1"}, {4, "1"}, {5, "1"}});
    ASSERT_EQ(cad->Scene.PolyCnt, 1);
    // The corners run from the top left over the top right down to the bottom. The top is at begin
    // height 1 + height 2 = 3.
    ExpectNear(Corner(0, 0), {0, 3, 0});
    ExpectNear(Corner(0, 1), {3, 3, 0});
    ExpectNear(Corner(0, 2), {3, 1, 0});
    ExpectNear(Corner(0, 3), {0, 1, 0});
}

TEST_F(EditPosFormTest, SolidsStandOnTheBeginHeight) {
    Open(5);
    // A base of 2 x 4 m at height 1 has its middle at (1, 1, 2), so with a height of 3 m the apex
    // is at (1, 4, 2).
    Ok({{0, "2"}, {1, "4"}, {2, "3"}, {3, "1"}, {4, "1"}, {5, "1"}});
    ASSERT_EQ(cad->Scene.PolyCnt, 5);
    ExpectNear(Corner(0, 2), {2, 1, 4});
    ExpectNear(Corner(1, 2), {1, 4, 2});  // the apex

    // Built into the same scene, so its six faces follow the first five and begin at index 5. From
    // -1 with a height of 3 m the top is at 2.
    Open(4);
    Ok({{0, "1"}, {1, "2"}, {2, "3"}, {3, "-1"}, {4, "1"}, {5, "1"}});
    ASSERT_EQ(cad->Scene.PolyCnt, 11);
    ExpectNear(Corner(5, 0), {0, -1, 0});  // bottom
    ExpectNear(Corner(6, 2), {1, 2, 2});   // top
}

TEST_F(EditPosFormTest, BallBySizeRestsOnTheBeginHeight) {
    Open(7);
    // The radius is typed with a comma, which is read as a decimal point. The ball goes from the
    // begin height 2 up to 2 + 2 x 1.5 = 5, not from 1.5 m below it.
    Ok({{3, "2"}, {4, "6"}, {5, "6"}, {6, "1,5"}});
    ASSERT_EQ(cad->Scene.PolyCnt, 36);
    ExpectNear(Corner(0, 0), {0, 2, 0});
    ExpectNear(Corner(35, 2), {0, 5, 0}, 1e-3f);
    EXPECT_TRUE(Closed());
}

TEST_F(EditPosFormTest, CountBelowOneDoesNothingSilently) {
    // "0.4" is a valid number but rounds to 0, so it is treated like the others: no polygons, no
    // message, and the dialog stays open.
    for (const char* count : {"0", "-3", "0.4"}) {
        SCOPED_TRACE(count);
        Open(1);
        Ok({{0, "1"}, {1, "1"}, {3, "0"}, {4, "1"}, {5, count}});
        EXPECT_EQ(cad->Scene.PolyCnt, 0);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_FALSE(Closed());
    }
}

TEST_F(EditPosFormTest, CountsAreRoundedHalfToEven) {
    const struct {
        const char* text;
        int polygons;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"1,5", 2}, {"2.51", 3}, {"0.5", 0}};
    // With one polygon in length, the number of polygons is the rounded count itself. Halves go to
    // the even neighbour, so 2.5 gives 2 while 3.5 gives 4, and 0.5 gives 0, which builds nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        cad->Scene.PolyCnt = 0;
        Open(1);
        Ok({{0, "1"}, {1, "1"}, {3, "0"}, {4, c.text}, {5, "1"}});
        EXPECT_EQ(cad->Scene.PolyCnt, c.polygons);
    }
}

TEST_F(EditPosFormTest, TextThatIsNoNumberKeepsTheDialogOpen) {
    for (const char* text : {"abc", "", "1.2.3", "40000", "1e39"}) {
        SCOPED_TRACE(text);
        ui.messages.clear();
        Open(1);
        // 40000 is tried as a count and the other texts as the width. 1e39 has the form of a
        // number but lies above the largest float, about 3.4e38.
        const bool countBox = std::string(text) == "40000";
        Ok({{0, countBox ? "1" : text}, {1, "1"}, {3, "0"}, {4, countBox ? text : "1"}, {5, "1"}});
        EXPECT_EQ(cad->Scene.PolyCnt, 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Min. one of the inputs is not correct.");
        EXPECT_EQ(ui.messages[0].icon, Icon::Information);
        EXPECT_FALSE(Closed());
        EXPECT_EQ(form.PositionsBox[1].text, "1");
    }
}

TEST_F(EditPosFormTest, UnusedBoxesAreNotRead) {
    Open(0);
    // Boxes 2 and 4 are not used by this object. Their text would be refused if it were read, so
    // the one polygon shows that it was not.
    Ok({{0, "1"}, {1, "1"}, {2, "x"}, {3, "0"}, {4, "y"}});
    EXPECT_EQ(cad->Scene.PolyCnt, 1);
    EXPECT_EQ(cad->Scene.Polys[0].Visibility, 3);
    EXPECT_EQ(cad->Sel.Selected[0], 1);
}

TEST_F(EditPosFormTest, CountChecksShowTheirMessages) {
    const char* even = "Please enter a even number for the polygons in width and min. 4.";
    const char* cylinder = "Please enter for the number of polygons in width min. 6.";
    const char* ball =
        "Please enter for the number of polygons in width and for the number of polygons in "
        "lenght min. 6.";
    // Option 3 needs an even count from 4 up: 5 is odd and 2 too small. Option 6 needs 6 in width,
    // option 7 needs 6 in both directions, so it is tried with either one too small.
    const struct {
        int option;
        const char *a, *b;
        const char* message;  // nullptr: accepted
        int polygons;
    } cases[] = {
        {3, "5", "1", even, 0},     {3, "2", "1", even, 0},    {3, "4", "1", nullptr, 4},
        {6, "5", "1", cylinder, 0}, {6, "6", "1", nullptr, 6}, {7, "6", "5", ball, 0},
        {7, "5", "6", ball, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.option << ": " << c.a << " x " << c.b);
        cad->Scene.PolyCnt = 0;
        ui.messages.clear();
        // An answer is laid ready in case building the object asks a question.
        ui.answers = {Answer::Yes};
        Open(c.option);
        // All seven boxes are filled for each option, which works because unused ones are not
        // read.
        Ok({{0, "4"}, {1, "2"}, {2, "1"}, {3, "0"}, {4, c.a}, {5, c.b}, {6, "1"}});
        EXPECT_EQ(cad->Scene.PolyCnt, c.polygons);
        EXPECT_EQ(Closed(), c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, c.message);
            EXPECT_EQ(ui.messages[0].icon, Icon::Information);
        }
    }
}

TEST_F(EditPosFormTest, BallGeneratorFailureIsReportedAndTheDialogStays) {
    Open(7);
    // Unlike 1e39, a radius of 1e38 still fits into a float, so the text is accepted and it is
    // building the ball that fails. The user gets the same message as for a wrong input.
    Ok({{3, "0"}, {4, "6"}, {5, "6"}, {6, "1e38"}});
    EXPECT_EQ(cad->Scene.PolyCnt, 0);
    EXPECT_EQ(ui.Count("Min. one of the inputs is not correct."), 1);
    EXPECT_FALSE(Closed());
}

TEST_F(EditPosFormTest, MaximumMessageIsShownOncePerOk) {
    cad->Scene.PolyCnt = MaxPolys - 1;
    // The first OK wants 4 polygons with one place left: one is added, and the three that do not
    // fit cause one message, not three. The second adds nothing but must report again, although
    // PolyLimitShown is already set from the first.
    for (int ok = 1; ok <= 2; ++ok) {
        Open(1);
        Ok({{0, "2"}, {1, "2"}, {3, "0"}, {4, "2"}, {5, "2"}});
        EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys);
        EXPECT_EQ(
            ui.Count(
                "The maximum number of polygons is reached. You are not able to add any more."),
            ok);
        EXPECT_FALSE(cad->Sel.PolyLimitShown == false);
    }
}

TEST_F(EditPosFormTest, CancelShowsTheChoiceAgainAndKeepsThePoints) {
    cad->Click.ClickMode = ClickKind::Action;
    cad->Click.ClickAction = 4;
    cad->Sel.PickPntsCnt = 2;
    form.CancelClick();
    // The order counts: the size dialog is hidden before the choice is shown. Mode, action and
    // points stay, so the clicking can go on from there.
    ASSERT_EQ(forms.calls.size(), 2u);
    EXPECT_EQ(forms.calls[0], std::make_pair(FormId::EditPosForm, false));
    EXPECT_EQ(forms.calls[1], std::make_pair(FormId::AddPolyForm, true));
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
    EXPECT_EQ(cad->Click.ClickAction, 4);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 2);
}

// The whole clicking route: the choice starts action 2, the view's RunClickAction opens
// the size dialog through the registered handler, and OK builds the floor on the corners.
TEST_F(EditPosFormTest, FloorByClickingGetsVisibilityTwo) {
    ClickActionTable actions;
    RegisterModellingClickActions(actions, forms);
    AddPoly(*cad, svc, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, true, 3);
    addPoly.Activate();
    addPoly.AuswahlClick(9);
    addPoly.OkClick();
    ASSERT_EQ(cad->Click.ClickAction, 2);
    CollectCorners({{0, 0, 4}, {2, 0, 4}, {2, 0, 0}, {0, 0, 0}}, 4);
    // From here on only RunClickAction can have shown the dialog. The recorded call does not
    // activate the form, so the test does that itself afterwards.
    forms.calls.clear();
    RunClickAction(cad->Scene, cad->Sel, cad->Click, svc.app, actions);
    ASSERT_EQ(forms.Shown(FormId::EditPosForm), 1);
    form.Activate();
    Ok({{4, "1"}, {5, "2"}});
    // One polygon from the start, one that carries the clicked corners and two of the floor, which
    // therefore begins at index 2. The 4 m of length are split into two squares of 2 x 2 m.
    ASSERT_EQ(cad->Scene.PolyCnt, 4);
    ExpectNear(Corner(2, 0), {0, 0, 4});
    ExpectNear(Corner(2, 2), {2, 0, 2});
    ExpectNear(Corner(3, 2), {2, 0, 0});
    EXPECT_EQ(cad->Scene.Polys[2].Visibility, 2);
    EXPECT_EQ(cad->Sel.Selected[3], 1);
    EXPECT_EQ(cad->Sel.Selected[0], 0);
    // A finished object ends the action: clicking selects polygons again and the collected points
    // are given up.
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_EQ(cad->Click.ClickAction, 0);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::Selection);
    EXPECT_TRUE(Closed());
}

TEST_F(EditPosFormTest, ClickedObjectsUseTheCollectedCorners) {
    const D3DVECTOR corners[4] = {{0, 0, 0}, {2, 2, 2}, {1, 0, 0}, {0, 5, 0}};
    const struct {
        Long action;
        int points;
        int polygons;
    } cases[] = {{4, 2, 6}, {5, 5, 5}, {6, 2, 6}, {7, 2, 36}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // With the count at 0 the polygon that carries the corners gets index 0, which the fifth
        // point below relies on.
        cad->Scene.PolyCnt = 0;
        cad->Sel.SelPolyCnt = 0;
        cad->Click.ClickMode = ClickKind::Action;
        cad->Click.ClickAction = c.action;
        CollectCorners(corners, c.points == 5 ? 4 : c.points);
        if (c.points == 5) {
            cad->Sel.PickPnts[4] = PntRef{0, 0, 1};
            cad->Sel.PickPntsCnt = 5;
        }
        form.Activate();
        // Actions 6 and 7 are refused with fewer than 6 polygons in width, and 7 also with fewer
        // than 6 in length; the others manage with 1.
        Ok({{4, c.action >= 6 ? "6" : "1"}, {5, c.action == 7 ? "6" : "1"}});
        EXPECT_EQ(cad->Scene.PolyCnt, 1 + c.polygons);
        EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    }
}

TEST_F(EditPosFormTest, BallByClickingTakesItsRadiusFromTheSecondPoint) {
    cad->Click.ClickMode = ClickKind::Action;
    cad->Click.ClickAction = 7;
    CollectCorners({{1, 1, 1}, {1, 1, 4}, {0, 0, 0}, {0, 0, 0}}, 2);
    form.Activate();
    Ok({{4, "6"}, {5, "6"}});
    ASSERT_EQ(cad->Scene.PolyCnt, 37);
    // The first point is the centre and the second, 3 m away along z, sets the radius, so the
    // lowest point is at 1 - 3 = -2. A ball by size, in contrast, rests on its begin height.
    ExpectNear(Corner(1, 0), {1, -2, 1});
}

TEST_F(EditPosFormTest, ClickingRouteWithoutItsPointsAsksForThem) {
    cad->Click.ClickMode = ClickKind::Action;
    cad->Click.ClickAction = 2;
    CollectCorners({{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}}, 4);
    // The references of all four corners are still in the list; it is the count that must decide
    // how many points there are.
    cad->Sel.PickPntsCnt = 2;  // emptied and partly collected again
    form.Activate();
    Ok({{4, "1"}, {5, "1"}});
    EXPECT_EQ(cad->Scene.PolyCnt, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Please select 4 points in the 3d scene to define the coordinates.");
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
    EXPECT_FALSE(Closed());
}

TEST_F(EditPosFormTest, CurvatureByClickingChecksItsCountAndReadsTheHeight) {
    cad->Click.ClickMode = ClickKind::Action;
    cad->Click.ClickAction = 3;
    CollectCorners({{0, 0, 2}, {4, 0, 2}, {4, 0, 0}, {0, 0, 0}}, 4);
    form.Activate();
    Ok({{2, "1"}, {4, "3"}, {5, "1"}});
    EXPECT_EQ(ui.Count("Please enter a even number for the polygons in width and min. 4."), 1);
    EXPECT_EQ(cad->Scene.PolyCnt, 1);
    ui.answers = {Answer::No};
    // Only the count is corrected. The height and the length count are still in their boxes,
    // because the refused OK neither closed nor emptied the dialog.
    Ok({{4, "4"}});
    ASSERT_EQ(cad->Scene.PolyCnt, 5);
    // The middle of the 4 m width, at x = 2, is where the height of 1 m shows in full. With the
    // question answered No it goes downward, to -1.
    ExpectNear(Corner(2, 1), {2, -1, 2});
    EXPECT_EQ(cad->Scene.Polys[4].Visibility, 2);
}

}  // namespace
}  // namespace quobix::test
