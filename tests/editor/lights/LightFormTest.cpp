/*
 * Drives the light dialog's logic without a window: a test fills the public fields of the
 * controls, calls the handler a user event would reach, and then reads the controls and the lights
 * in cad->Scene back. CurLight ties the two sides together as the index of the shown light, -1
 * when none is shown. The fake services record messages, hidden forms and redraws and supply
 * queued answers, so side effects can be checked as well. Points clicked in the scene take a
 * longer way: a click action leaves them in cad->Results, and the next Activate moves them into
 * the shown light.
 */
#include "editor/lights/LightForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/lights/LightTemplate.h"
#include "editor/view/ClickActions.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeForms;
using test::FakeUi;

// Positions in the LightTyp list, counted from 0. They are not the values stored in dltType, which
// the tests compare with the D3DLIGHT constants instead.
constexpr int Point = 0, Spot = 1, Directional = 2;
// Built on 3.1415 so that 180 degrees gives the template's 3.1415. The angle tests compare floats
// for equality, so a more exact pi here would make them fail.
const float DegToRad = static_cast<float>(3.1415 / 180);

class LightFormTest : public ::testing::Test {
  protected:
    FakeUi ui;
    CountingListener app;
    FakeForms forms;
    Services svc{ui, app, "/tmp/none"};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    // Built from *cad, svc and forms, so it has to stay declared after them: members are
    // constructed in the order of declaration and destroyed in reverse.
    LightForm form{*cad, svc, forms};

    // AddPoly changes the scene behind the form's back. UpdateLightForm has to follow, or SetPos
    // and SetDir would keep the state they had without polygons.
    void AddSquare() {
        AddPoly(*cad, svc, {0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}, true, 3);
        form.UpdateLightForm();
    }
    // A new light is already a point light, so only the other types go through the list. Skipping
    // the change for Point also keeps its reset of values out of the tests.
    void NewLight(int entry = Point) {
        form.NewLightClick();
        if (entry != Point) ChangeType(entry);
    }
    // The index is set before the handler is called, because the handler takes the new type from
    // the list, as it does after a user's choice.
    void ChangeType(int entry) {
        form.LightTyp.index = entry;
        form.LightTypClick();
    }
    // Replaces the whole text and then reports one key release, so the form sees the finished
    // entry and no half-typed numbers.
    void Type(int box, const std::string& text) {
        form.Inp[box].text = text;
        form.InpKeyUp(box);
    }
    // Valid only while a light is shown; with CurLight at -1 it would index in front of the array.
    const D3DLIGHT7& Cur() const { return cad->Scene.Lights[form.CurLight]; }
};

TEST_F(LightFormTest, NewLightIsTheTemplateAsPointLightSwitchedOn) {
    AddSquare();
    NewLight();
    ASSERT_EQ(cad->Scene.LightCnt, 1);
    EXPECT_EQ(form.CurLight, 0);
    EXPECT_EQ(Cur(), LightTemplate());
    EXPECT_TRUE(cad->Scene.LightOn[0]);
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_EQ(form.LightTyp.index, Point);
    EXPECT_TRUE(form.LightState.checked);
    // The counter is one above the index: light 0 shows as 1.
    EXPECT_EQ(form.LightCounter.text, "1");
    EXPECT_EQ(form.InfoLabel.caption, "of 1 selected.");
    // Boxes 0 to 2 hold the ambient colour, which is also the diffuse one, and boxes 3 to 5 the
    // specular colour.
    for (int i : {0, 1, 2, 3, 4, 5})
        EXPECT_EQ(form.Inp[i].text, "255") << i;
    EXPECT_EQ(form.Inp[12].text, "100");
    EXPECT_EQ(form.Inp[13].text, "1");
    // A point light has no direction and no spot angles.
    for (int i : {9, 10, 11, 14, 15, 16}) {
        EXPECT_FALSE(form.Inp[i].enabled) << i;
        EXPECT_FALSE(form.Laber[i].enabled) << i;
        EXPECT_EQ(form.Inp[i].text, "") << i;
    }
    EXPECT_TRUE(form.Inp[6].enabled);
    EXPECT_FALSE(form.Frames[LightForm::DirectionFrame].enabled);
    EXPECT_TRUE(form.Frames[LightForm::PositionFrame].enabled);
    // The square is there, so it is the point type that disables this button and not a lack of
    // polygons.
    EXPECT_FALSE(form.SetDir.enabled);
    EXPECT_TRUE(form.SetPos.enabled);
}

TEST_F(LightFormTest, TemplateAnglesShowAs180And90AndStayExact) {
    NewLight(Spot);
    EXPECT_EQ(form.Inp[14].text, "180");
    EXPECT_EQ(form.Inp[15].text, "90");
    EXPECT_EQ(form.Inp[16].text, "1");
    // The light must keep the template's exact radians although the boxes show whole degrees:
    // 1.57075 / (3.1415 / 180) = 90. An error from converting to text and back would show up here.
    EXPECT_EQ(Cur().dvPhi, 3.1415f);
    EXPECT_EQ(Cur().dvTheta, 1.57075f);
    EXPECT_EQ(Cur().dltType, shared::D3DLIGHT_SPOT);
    for (int i = 0; i < LightForm::InpCnt; ++i)
        EXPECT_TRUE(form.Inp[i].enabled) << i;
}

TEST_F(LightFormTest, ColoursAreStoredAsTypedIntoAmbientAndDiffuse) {
    struct Case {
        const char* text;
        float value;
    };
    // Colours are not limited to a range, so 128 and -3 are stored as they are, and a comma works
    // as the decimal sign: "0,25" gives 0.25.
    const Case cases[] = {{"0.5", 0.5f}, {"128", 128}, {"0,25", 0.25f}, {"-3", -3}};
    NewLight();
    for (const Case& c : cases) {
        // Set again for each case, since creating the light and the previous entry have already
        // cleared it. This way every single edit has to mark the document as changed.
        cad->Doc.Saved = true;
        Type(0, c.text);
        EXPECT_EQ(Cur().dcvAmbient.r, c.value) << c.text;
        EXPECT_EQ(Cur().dcvDiffuse.r, c.value) << c.text;
        EXPECT_FALSE(cad->Doc.Saved);
    }
    Type(5, "7.5");
    EXPECT_EQ(Cur().dcvSpecular.b, 7.5f);
    EXPECT_EQ(Cur().dcvDiffuse.b, 255);  // specular does not reach diffuse
}

TEST_F(LightFormTest, BoxWithoutANumberLeavesItsMemberAndKeepsTheText) {
    NewLight();
    Type(12, "20");
    // An empty box does not count as 0, and "20m" is not read as 20 up to the letter. The last
    // good value, 20, differs from the template's 100, so a silent reset would be noticed.
    for (const char* text : {"abc", "", "1.2.3", "20m"}) {
        Type(12, text);
        EXPECT_EQ(Cur().dvRange, 20) << text;
        EXPECT_EQ(form.Inp[12].text, text);
    }
}

TEST_F(LightFormTest, AnglesAreCorrectedInTheBoxes) {
    struct Case {
        const char *phi, *theta, *wantPhi, *wantTheta;
    };
    // Phi is held within 0 to 180 first, then theta within 0 to the corrected phi. With "-10" and
    // "5", phi becomes 0 and pulls theta down to 0; with "90" and "120", theta stops at 90.
    const Case cases[] = {
        {"200", "190", "180", "180"}, {"-10", "5", "0", "0"},   {"90", "120", "90", "90"},
        {"45", "-3", "45", "0"},      {"60", "30", "60", "30"},
    };
    NewLight(Spot);
    for (const Case& c : cases) {
        // Only box 15 reports a key release, yet phi is corrected and stored too, so one release
        // has to process both angle boxes.
        form.Inp[14].text = c.phi;
        Type(15, c.theta);
        EXPECT_EQ(form.Inp[14].text, c.wantPhi) << c.phi << " " << c.theta;
        EXPECT_EQ(form.Inp[15].text, c.wantTheta) << c.phi << " " << c.theta;
        EXPECT_EQ(Cur().dvPhi, std::stof(c.wantPhi) * DegToRad);
        EXPECT_EQ(Cur().dvTheta, std::stof(c.wantTheta) * DegToRad);
    }
}

TEST_F(LightFormTest, TypeChangeKeepsHiddenValuesThenResetsThem) {
    NewLight();
    Type(12, "20");
    Type(6, "1");
    Type(7, "2");
    Type(8, "3");
    Type(0, "7");

    ChangeType(Directional);
    EXPECT_EQ(Cur().dltType, shared::D3DLIGHT_DIRECTIONAL);
    // The range box is emptied and disabled for a directional light, but the light itself still
    // holds 20. Emptying a box must not be taken as an entry.
    EXPECT_EQ(Cur().dvRange, 20);
    EXPECT_EQ(Cur().dvPosition, (D3DVECTOR{1, 2, 3}));
    for (int i : {6, 7, 8, 12, 13}) {
        EXPECT_FALSE(form.Inp[i].enabled) << i;
        EXPECT_EQ(form.Inp[i].text, "") << i;
    }
    EXPECT_TRUE(form.Inp[9].enabled);
    EXPECT_FALSE(form.SetPos.enabled);

    // The second change is the one that resets what was hidden: the range goes from 20 to the
    // template's 100 and the position from (1, 2, 3) to the origin. The colour 7 survives both
    // changes.
    ChangeType(Point);
    EXPECT_EQ(Cur().dltType, shared::D3DLIGHT_POINT);
    EXPECT_EQ(Cur().dvRange, 100);
    EXPECT_EQ(Cur().dvAttenuation1, 1);
    EXPECT_EQ(Cur().dvPosition, (D3DVECTOR{0, 0, 0}));
    EXPECT_EQ(Cur().dvDirection, (D3DVECTOR{0, 0, 0}));
    EXPECT_EQ(Cur().dcvAmbient.r, 7);
    EXPECT_EQ(Cur().dcvDiffuse.r, 7);
    EXPECT_EQ(form.Inp[12].text, "100");
}

TEST_F(LightFormTest, TypeChangeKeepsTheSwitchedOffState) {
    NewLight();
    form.LightState.checked = false;
    form.LightStateMouseUp();
    EXPECT_FALSE(cad->Scene.LightOn[0]);
    ChangeType(Spot);
    // The on/off flag is kept in Scene.LightOn, apart from the light's own record, so putting new
    // values into the record must leave it alone.
    EXPECT_FALSE(cad->Scene.LightOn[0]);
    EXPECT_FALSE(form.LightState.checked);
}

class LightFormDeleteTest : public LightFormTest {
  protected:
    // Three lights told apart by their range 1, 2, 3; light 2 switched off.
    void SetUp() override {
        for (const char* range : {"1", "2", "3"}) {
            NewLight();
            Type(12, range);
        }
        // The light added last is the one shown, so this switches off light 2.
        form.LightState.checked = false;
        form.LightStateMouseUp();
        // Has to come last, because adding and editing the lights clears it. The tests can then
        // tell whether a deletion alone changed the document.
        cad->Doc.Saved = true;
    }
};

TEST_F(LightFormDeleteTest, DeletingLight1ShowsLight0) {
    form.PrevLightClick();
    ASSERT_EQ(form.CurLight, 1);
    // The answer is queued before the click, since the handler asks its question while it runs.
    ui.answers.push_back(Answer::Yes);
    form.DelLightClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Do you really want to delete the actual selected light source?");
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(ui.messages[0].icon, Icon::None);
    EXPECT_EQ(cad->Scene.LightCnt, 2);
    EXPECT_EQ(form.CurLight, 0);
    EXPECT_EQ(form.Inp[12].text, "1");
    // The light behind the deleted one moves down a place: range 3 goes from index 2 to index 1.
    EXPECT_EQ(cad->Scene.Lights[1].dvRange, 3);
    EXPECT_FALSE(cad->Scene.LightOn[1]);  // the flag moved down with its light
    EXPECT_EQ(form.InfoLabel.caption, "of 2 selected.");
    EXPECT_FALSE(cad->Doc.Saved);
}

TEST_F(LightFormDeleteTest, DeletingLight0ShowsTheNewLight0) {
    form.FirstLightClick();
    ui.answers.push_back(Answer::Yes);
    form.DelLightClick();
    // The shown index normally drops by one after a deletion, but it stays at 0 here because
    // lights are left. Box 12 then shows range 2, the light that moved into place 0.
    EXPECT_EQ(form.CurLight, 0);
    EXPECT_EQ(form.Inp[12].text, "2");
    EXPECT_EQ(form.LightCounter.text, "1");
}

TEST_F(LightFormDeleteTest, AnsweringNoKeepsEverything) {
    ui.answers.push_back(Answer::No);
    form.DelLightClick();
    EXPECT_EQ(cad->Scene.LightCnt, 3);
    EXPECT_EQ(form.CurLight, 2);
    EXPECT_TRUE(cad->Doc.Saved);
}

TEST_F(LightFormDeleteTest, DeletingEveryLightLeavesNoneShown) {
    // The shown index runs 2, 1, 0, -1, so each round removes the last light and the final one
    // leaves nothing shown.
    for (int i = 0; i < 3; ++i) {
        ui.answers.push_back(Answer::Yes);
        form.DelLightClick();
    }
    EXPECT_EQ(cad->Scene.LightCnt, 0);
    EXPECT_EQ(form.CurLight, -1);
    EXPECT_EQ(form.LightCounter.text, "<N/A>");
    EXPECT_FALSE(form.DelLight.enabled);
    EXPECT_EQ(form.Inp[12].text, "");
    form.DelLightClick();  // nothing left to ask about
    EXPECT_EQ(ui.messages.size(), 3u);
}

TEST_F(LightFormDeleteTest, NavigationStopsAtBothEnds) {
    struct Step {
        void (LightForm::*click)();
        Integer want;
    };
    // The steps build on each other and start at light 2, where SetUp ends. The first Next
    // therefore stays at 2, and Prev after First stays at 0.
    const Step steps[] = {{&LightForm::NextLightClick, 2}, {&LightForm::FirstLightClick, 0},
                          {&LightForm::PrevLightClick, 0}, {&LightForm::NextLightClick, 1},
                          {&LightForm::LastLightClick, 2}, {&LightForm::PrevLightClick, 1}};
    for (const Step& s : steps) {
        (form.*s.click)();
        EXPECT_EQ(form.CurLight, s.want);
        // SetUp gave light n the range n + 1, so box 12 proves that the light's values were loaded
        // and not only the counter changed.
        EXPECT_EQ(form.Inp[12].text, std::to_string(s.want + 1));
        EXPECT_EQ(form.LightCounter.text, std::to_string(s.want + 1));
        EXPECT_EQ(form.LightState.checked, s.want != 2);
    }
}

TEST_F(LightFormTest, WithoutLightsOnlyAddAndDoneAreEnabled) {
    // With polygons in the scene, SetPos and SetDir can only be disabled because there is no
    // light.
    AddSquare();
    form.Activate();
    EXPECT_EQ(form.CurLight, -1);
    EXPECT_EQ(form.LightCounter.text, "<N/A>");
    EXPECT_EQ(form.InfoLabel.caption, "selected.");
    EXPECT_TRUE(form.NewLight.enabled);
    EXPECT_TRUE(form.Accept.enabled);
    for (const auto* c : {&form.DelLight, &form.FirstLight, &form.PrevLight, &form.NextLight,
                          &form.LastLight, &form.InfoLabel, &form.SetPos, &form.SetDir})
        EXPECT_FALSE(c->enabled) << c->caption;
    EXPECT_FALSE(form.LightCounter.enabled);
    EXPECT_FALSE(form.LightTyp.enabled);
    EXPECT_FALSE(form.LightState.enabled);
    for (int i = 0; i < LightForm::InpCnt; ++i)
        EXPECT_FALSE(form.Inp[i].enabled || form.Laber[i].enabled) << i;
    for (const auto& f : form.Frames)
        EXPECT_FALSE(f.enabled) << f.caption;
    // The handlers can be called even though their controls are disabled, and they must then do
    // nothing, as index -1 names no light.
    form.NextLightClick();
    form.LightTypClick();
    EXPECT_EQ(form.CurLight, -1);
}

TEST_F(LightFormTest, ClickButtonsNeedPolygons) {
    NewLight(Spot);
    EXPECT_FALSE(form.SetPos.enabled);
    EXPECT_FALSE(form.SetDir.enabled);
    AddSquare();
    EXPECT_TRUE(form.SetPos.enabled);
    EXPECT_TRUE(form.SetDir.enabled);
}

TEST_F(LightFormTest, CounterTypingChoosesALight) {
    NewLight();
    Type(12, "1");
    NewLight();
    Type(12, "2");
    struct Case {
        const char* text;
        Integer want;
    };
    // The number typed is one above the index. "1.9" is not rounded up to 2, and with two lights
    // "3", "0" and "abc" leave light 0 shown.
    const Case cases[] = {{"1", 0}, {"2", 1}, {"1.9", 0}, {"3", 0}, {"0", 0}, {"abc", 0}};
    for (const Case& c : cases) {
        form.LightCounter.text = c.text;
        form.LightCounterKeyUp();
        EXPECT_EQ(form.CurLight, c.want) << c.text;
    }
    form.LightCounter.text = "2";
    form.LightCounterKeyUp();
    EXPECT_EQ(form.Inp[12].text, "2");
}

TEST_F(LightFormTest, TheThousandAndFirstLightIsRefused) {
    // The count is set directly to one below the limit, so the next light fills the last place and
    // the one after it is refused with a message.
    cad->Scene.LightCnt = MaxLights - 1;
    NewLight();
    EXPECT_EQ(cad->Scene.LightCnt, MaxLights);
    EXPECT_EQ(form.CurLight, MaxLights - 1);
    EXPECT_TRUE(ui.messages.empty());
    NewLight();
    EXPECT_EQ(cad->Scene.LightCnt, MaxLights);
    EXPECT_EQ(form.CurLight, MaxLights - 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The maximum number of light sources is reached. You are not able to add a new one.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
}

TEST_F(LightFormTest, ActivationBringsTheShownLightIntoRange) {
    NewLight();
    NewLight();
    Type(12, "2");
    struct Case {
        Integer before, after;
    };
    // With two lights, index 5 is brought back to the last one, 1, and -1 becomes 0 because there
    // is a light to show. An index within range is kept.
    for (const Case c : {Case{5, 1}, Case{-1, 0}, Case{1, 1}}) {
        form.CurLight = c.before;
        form.Activate();
        EXPECT_EQ(form.CurLight, c.after);
        EXPECT_EQ(form.LightCounter.text, std::to_string(c.after + 1));
    }
    cad->Scene.LightCnt = 0;  // "New"
    form.Activate();
    EXPECT_EQ(form.CurLight, -1);
    form.AcceptClick();  // stores nothing
    // The slot still holds the first light's template range, although the count is 0. Storing the
    // emptied form must not write to it.
    EXPECT_EQ(cad->Scene.Lights[0].dvRange, 100);
}

TEST_F(LightFormTest, SetPositionStartsAction11) {
    AddSquare();
    NewLight();
    // Cleared by adding the light, so it is set again to show that SetPosClick marks the document
    // as changed itself.
    cad->Doc.Saved = true;
    form.SetPosClick();
    EXPECT_FALSE(forms.IsFormVisible(FormId::LightForm));
    ASSERT_EQ(forms.calls.size(), 1u);
    EXPECT_EQ(forms.calls[0], std::make_pair(FormId::LightForm, false));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(
        ui.messages[0].text,
        "Please select the position of the light source by clicking on a point in the 3d scene.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
    EXPECT_EQ(cad->Click.ClickAction, 11);
    // A position takes one point; a direction, under action 12, takes two.
    EXPECT_EQ(cad->Click.PickPntsNeeded, 1);
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_GT(app.updates, 0);
}

TEST_F(LightFormTest, LightActionsStoreTheClickedPointsAndShowTheEditorAgain) {
    AddPoly(*cad, svc, {1, 2, 3}, {4, 6, 3}, {4, 6, 5}, {1, 2, 5}, true, 3);
    ClickActionTable actions;
    RegisterLightClickActions(actions, cad->Results, forms);
    // Fills the picked points as clicks would and sets the number needed to the same count, so
    // RunClickAction finds the pick complete and carries the action out.
    auto collect = [&](std::initializer_list<PntRef> corners) {
        cad->Sel.PickPntsCnt = 0;
        for (const PntRef& ref : corners)
            cad->Sel.PickPnts[cad->Sel.PickPntsCnt++] = ref;
        cad->Click.PickPntsNeeded = cad->Sel.PickPntsCnt;
        RunClickAction(cad->Scene, cad->Sel, cad->Click, svc.app, actions);
    };
    cad->Click.ClickMode = ClickKind::Action;
    cad->Click.ClickAction = ClickCode::LightPosition;
    collect({{0, 0, 1}});
    EXPECT_EQ(cad->Results.LightPickPos, (D3DVECTOR{4, 6, 3}));
    EXPECT_EQ(forms.Shown(FormId::LightForm), 1);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);

    // A finished action falls back to selecting polygons, so mode and action have to be set again
    // before the second pick.
    cad->Click.ClickMode = ClickKind::Action;
    cad->Click.ClickAction = ClickCode::LightDirection;
    collect({{0, 0, 0}, {0, 0, 2}});
    // The direction is the second point minus the first: (4, 6, 5) - (1, 2, 3) = (3, 4, 2). It is
    // not normalised.
    EXPECT_EQ(cad->Results.LightPickDir, (D3DVECTOR{3, 4, 2}));
    EXPECT_EQ(forms.Shown(FormId::LightForm), 2);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_EQ(cad->Click.ClickAction, 0);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
}

TEST_F(LightFormTest, ClickedDirectionIsTakenOverOnActivation) {
    // Corners at (1, 0, 1) and (1, 2, 4).
    AddPoly(*cad, svc, {1, 0, 1}, {1, 2, 4}, {5, 5, 5}, {6, 6, 6}, true, 3);
    NewLight(Spot);
    ClickActionTable actions;
    RegisterLightClickActions(actions, cad->Results, forms);
    form.SetDirClick();
    EXPECT_EQ(ui.messages.back().text,
              "Please select two points. The first is the position of the light source and the "
              "second point defines which direction the light has.");
    EXPECT_EQ(cad->Click.ClickAction, 12);
    EXPECT_EQ(cad->Click.PickPntsNeeded, 2);
    cad->Sel.PickPnts[0] = {0, 0, 0};
    cad->Sel.PickPnts[1] = {0, 0, 1};
    cad->Sel.PickPntsCnt = 2;
    RunClickAction(cad->Scene, cad->Sel, cad->Click, svc.app, actions);
    EXPECT_EQ(forms.Shown(FormId::LightForm), 1);
    form.Activate();  // the host activates the shown form
    EXPECT_EQ(form.Inp[9].text, "0");
    EXPECT_EQ(form.Inp[10].text, "2");
    EXPECT_EQ(form.Inp[11].text, "3");
    EXPECT_EQ(Cur().dvDirection, (D3DVECTOR{0, 2, 3}));
    // The picked direction is set back to zero once taken over, so a later activation does not
    // overwrite what the user has typed since.
    EXPECT_EQ(cad->Results.LightPickDir, (D3DVECTOR{0, 0, 0}));
}

TEST_F(LightFormTest, ClickedPositionAtTheOriginIsNotTakenOver) {
    NewLight();
    Type(6, "4");
    // All zeros means that nothing was picked, so a click exactly on the origin has no effect and
    // the typed 4 stays.
    cad->Results.LightPickPos = {0, 0, 0};
    form.Activate();
    EXPECT_EQ(Cur().dvPosition.x, 4);
    // One component that is not zero is enough for the whole point to be taken, including its y of
    // 0.
    cad->Results.LightPickPos = {1.5f, 0, -2};
    form.Activate();
    EXPECT_EQ(form.Inp[6].text, "1.5");
    EXPECT_EQ(form.Inp[8].text, "-2");
    EXPECT_EQ(Cur().dvPosition, (D3DVECTOR{1.5f, 0, -2}));
    EXPECT_EQ(cad->Results.LightPickPos, (D3DVECTOR{0, 0, 0}));
}

TEST_F(LightFormTest, DoneStoresHidesAndRedraws) {
    NewLight();
    forms.ShowForm(FormId::LightForm);
    form.Inp[12].text = "42";  // typed without a key release reaching the form
    form.AcceptClick();
    // AcceptClick reads the boxes itself before it hides the form, so an entry the key handler has
    // not seen yet is not lost.
    EXPECT_EQ(Cur().dvRange, 42);
    EXPECT_FALSE(forms.IsFormVisible(FormId::LightForm));
    EXPECT_EQ(app.redraws, 1);
}

}  // namespace
}  // namespace quobix
