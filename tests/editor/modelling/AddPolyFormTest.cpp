/*
 * Tests the dialog that picks how an object is added, working on the form's state without a real
 * window. AuswahlClick makes the choice, Activate adjusts the options to the scene, and OkClick
 * carries the choice out. Options 0 to 7 define an object by its size, while 8 to 14 start an
 * action in which points are clicked in the 3d scene and so need polygons to click on. The
 * fixture's fakes record the forms shown or hidden and the messages, and the tests read the
 * results from there and from the shared model.
 */
#include "editor/modelling/AddPolyForm.h"

#include "support/AddObjectFixture.h"

namespace quobix::test {
namespace {

class AddPolyFormTest : public AddObjectFixture {
  protected:
    AddPolyForm form{*cad, svc, forms};

    // One square is enough to open the clicking route, since that depends on the scene having
    // polygons.
    void AddOnePolygon() {
        AddPoly(*cad, svc, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}, true, 3);
    }
};

TEST_F(AddPolyFormTest, ShowsTheFifteenOptionsInTheirFrames) {
    EXPECT_EQ(form.Caption, "Add object");
    EXPECT_EQ(form.SizeFr.caption, "Add an object by definig its size");
    EXPECT_EQ(form.SecFr.caption, "Add an object by clicking on existing polygons");
    EXPECT_EQ(form.SecFr1.caption, "Standard objects");
    EXPECT_EQ(form.SecFr2.caption, "Geometric objects");
    EXPECT_EQ(form.Auswahl[2].caption, "Add a wall");
    EXPECT_EQ(form.Auswahl[10].caption, "Add a curvature");
    EXPECT_EQ(form.Auswahl[14].caption, "Add a ball");
    // These values sit on the edges of the groups: the frame changes between 3 and 4 and again
    // between 10 and 11.
    EXPECT_EQ(AddPolyForm::InnerFrameOf(3), 0);
    EXPECT_EQ(AddPolyForm::InnerFrameOf(4), 1);
    EXPECT_EQ(AddPolyForm::InnerFrameOf(10), 2);
    EXPECT_EQ(AddPolyForm::InnerFrameOf(11), 3);
    EXPECT_EQ(form.Choice(), 0);
}

TEST_F(AddPolyFormTest, ChoosingAnOptionClearsTheOthersAcrossFrames) {
    // Options 5 and 12 sit in different frames. Option buttons usually exclude each other within
    // one frame, so the form has to clear the rest itself.
    form.AuswahlClick(5);
    form.AuswahlClick(12);
    for (int i = 0; i < AddPolyForm::OptionCount; ++i)
        EXPECT_EQ(form.Auswahl[i].value, i == 12) << i;
    EXPECT_EQ(form.Choice(), 12);
}

TEST_F(AddPolyFormTest, ClickingRouteIsEnabledOnlyWithPolygons) {
    form.Activate();
    EXPECT_FALSE(form.SecFr.enabled);
    EXPECT_FALSE(form.SecFr1.enabled);
    EXPECT_FALSE(form.SecFr2.enabled);
    // In an empty scene the size options 0 to 7 stay usable and 8 to 14 are disabled.
    for (int i = 0; i < AddPolyForm::OptionCount; ++i)
        EXPECT_EQ(form.Auswahl[i].enabled, i < 8) << i;

    AddOnePolygon();
    // The form does not watch the scene here: the new polygon counts from the next activation.
    form.Activate();
    EXPECT_TRUE(form.SecFr.enabled);
    EXPECT_TRUE(form.SecFr2.enabled);
    for (int i = 8; i < AddPolyForm::OptionCount; ++i)
        EXPECT_TRUE(form.Auswahl[i].enabled) << i;
}

TEST_F(AddPolyFormTest, ActivationDropsAClickingChoiceButKeepsASizeChoice) {
    AddOnePolygon();
    form.AuswahlClick(6);
    form.Activate();
    EXPECT_EQ(form.Choice(), 6);
    // Option 9 is dropped although the scene has a polygon and the option is enabled, so a
    // clicking choice has to be made anew after each activation.
    form.AuswahlClick(9);
    form.Activate();
    EXPECT_EQ(form.Choice(), 0);
    EXPECT_FALSE(form.Auswahl[9].value);
}

TEST_F(AddPolyFormTest, OkBySizeOpensTheSizeDialog) {
    // Starts from values that differ from the expected ones, so the checks prove that OkClick
    // resets them.
    cad->Sel.MoveTarget = cad->Sel.RotTarget = ButtonTarget::Selection;
    cad->Sel.PickPntsCnt = 3;
    form.AuswahlClick(4);
    form.OkClick();
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
    EXPECT_EQ(cad->Sel.RotTarget, ButtonTarget::View);
    ASSERT_EQ(forms.calls.size(), 2u);
    // The order counts: the choice hides itself first, then the size dialog is shown.
    EXPECT_EQ(forms.calls[0], std::make_pair(FormId::AddPolyForm, false));
    EXPECT_EQ(forms.calls[1], std::make_pair(FormId::EditPosForm, true));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AddPolyFormTest, OkWithNoChoiceTakesTheSinglePolygon) {
    // Option 0 is on at the start, so clearing it leaves no button set. OkClick must then behave
    // as for option 0.
    form.Auswahl[0].value = false;
    form.OkClick();
    EXPECT_EQ(forms.Shown(FormId::EditPosForm), 1);
}

TEST_F(AddPolyFormTest, EnterOnAnOptionActsAsOk) {
    form.AuswahlClick(1);
    form.AuswahlEnter(1);
    EXPECT_EQ(forms.Shown(FormId::EditPosForm), 1);
}

TEST_F(AddPolyFormTest, OkByClickingStartsTheActionWithItsPrompts) {
    const char* corners =
        "Please select two points to define the coordinates of the corners left, lower and "
        "right, upper.";
    // Each row gives an option, the action it starts, the number of points and the extra prompt,
    // or null where the general message is enough. The action is the option less 7, so 8 gives 1
    // and 14 gives 7.
    const struct {
        int option;
        Long action;
        Integer points;
        const char* prompt;
    } cases[] = {
        {8, 1, 4, nullptr},
        {9, 2, 4, nullptr},
        {10, 3, 4, nullptr},
        {11, 4, 2, corners},
        {12, 5, 5,
         "Please select five points. The first four are for the base and the last is the top "
         "of the pyramid."},
        {13, 6, 2, corners},
        {14, 7, 2,
         "Please select two points. The first is the midpoint of the ball and the second is any "
         "point on the surface of the ball."},
    };
    AddOnePolygon();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // The fakes collect over the whole test, so their records are emptied to count this case
        // alone.
        ui.messages.clear();
        forms.calls.clear();
        app.redraws = 0;
        // Set to wrong values on purpose, so that leftovers from the previous case cannot satisfy
        // the checks.
        cad->Sel.PickPntsCnt = 1;
        cad->Click.ClickMode = ClickKind::SelectPolygons;
        form.AuswahlClick(c.option);
        form.OkClick();
        EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
        EXPECT_EQ(cad->Click.ClickAction, c.action);
        EXPECT_EQ(cad->Click.PickPntsNeeded, c.points);
        EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
        // An ASSERT, because messages[0] and, with a prompt, messages[1] are read below.
        ASSERT_EQ(ui.messages.size(), c.prompt ? 2u : 1u);
        EXPECT_EQ(ui.messages[0].text, "Please select " + std::to_string(c.points) +
                                           " points in the 3d scene to define the coordinates.");
        EXPECT_EQ(ui.messages[0].icon, Icon::Information);
        if (c.prompt) {
            EXPECT_EQ(ui.messages[1].text, c.prompt);
            EXPECT_EQ(ui.messages[1].icon, Icon::Information);
        }
        ASSERT_EQ(forms.calls.size(), 1u);
        EXPECT_EQ(forms.calls[0], std::make_pair(FormId::AddPolyForm, false));
        EXPECT_GE(app.redraws, 1);
    }
}

TEST_F(AddPolyFormTest, DirectCreatorAndCancelHideTheChoice) {
    form.DiCrClick();
    ASSERT_EQ(forms.calls.size(), 2u);
    EXPECT_EQ(forms.calls[0], std::make_pair(FormId::AddPolyForm, false));
    EXPECT_EQ(forms.calls[1], std::make_pair(FormId::DirectCr, true));
    forms.calls.clear();
    form.CancelClick();
    ASSERT_EQ(forms.calls.size(), 1u);
    EXPECT_EQ(forms.calls[0], std::make_pair(FormId::AddPolyForm, false));
    // Neither the direct creator nor Cancel starts picking points, so clicks in the scene still
    // select polygons.
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
}

}  // namespace
}  // namespace quobix::test
