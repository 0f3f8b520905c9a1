// The settings dialog: filling the boxes, the validation of OK and taking over.
#include "editor/mainwindow/SettingForm.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace quobix::test {
namespace {

// Drives the settings dialog without a window: text goes into its boxes, a button handler is
// called, and the settings, the messages, the closed flag and the recorded show and hide calls are
// compared. Activate copies the settings into the boxes, so text is typed after it, and OkClick
// reads the boxes back. One bad value in a checked box refuses the whole dialog, while an
// unreadable unchecked box just keeps its old setting. The form works on the fixture's settings
// and flag by reference, so the tests read the outcome there.
class SettingFormTest : public ::testing::Test {
  protected:
    // The flag starts out true and has to be false before the form is used, otherwise a test could
    // not tell that OK or Cancel set it.
    void SetUp() override {
        settingsClosed = false;
        form.Activate();
    }
    void Type(SettingForm::Box box, const char* text) { form.boxes[box].text = text; }
    // Counts the recorded calls that hid this dialog. The count runs over the whole test, so a
    // second close in the same test adds to it.
    int Hidden() const {
        int n = 0;
        for (const auto& [id, shown] : forms.calls)
            n += id == FormId::SettingForm && !shown;
        return n;
    }

    ::test::TempFolder folder;
    FakeUi ui;
    CountingListener app;
    FakeForms forms;
    // Members are initialised in the order of their declaration: svc needs ui, app and folder, and
    // form needs cad, svc, forms and settingsClosed, so these stay above their users.
    Services svc{ui, app, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>(15);
    bool settingsClosed = true;
    SettingForm form{*cad, svc, forms, settingsClosed};
};

TEST_F(SettingFormTest, ActivateFillsTheBoxesFromTheSettings) {
    // The texts stand in the order of the Box values. A new box needs its text here too: a missing
    // one still compiles but leaves a null pointer in the array.
    const char* expected[SettingForm::BoxCount] = {"100", "0.25", "5",   "0.1", "2",  "300",
                                                   "30",  "3",    "0.2", "1",   "2.5"};
    for (int i = 0; i < SettingForm::BoxCount; ++i)
        EXPECT_EQ(form.boxes[i].text, expected[i]) << SettingForm::Boxes()[i].name;

    // Activate has to read the settings afresh every time the dialog is shown, not just the first
    // time.
    cad->Settings.PPM = 121;
    cad->Settings.MoveDiff = -0.5f;
    form.Activate();
    EXPECT_EQ(form.boxes[SettingForm::PPM].text, "121");
    EXPECT_EQ(form.boxes[SettingForm::MoveDiff].text, "-0.5");
}

// The cases cover zero, negative, empty and unreadable text and both ends of a range: PPM "0.4"
// rounds to 0, "32768" is one above the largest value accepted, and "1e39" is a number but too
// large for a float.
TEST_F(SettingFormTest, InvalidCheckedBoxesAreRefusedAndChangeNothing) {
    const struct {
        SettingForm::Box box;
        const char* text;
    } cases[] = {
        {SettingForm::PPM, "0"},          {SettingForm::PPM, "-5"},
        {SettingForm::PPM, "abc"},        {SettingForm::PPM, ""},
        {SettingForm::PPM, "0.4"},        {SettingForm::PPM, "32768"},
        {SettingForm::MaxMovDiff, "0"},   {SettingForm::MaxXMovDiff, "-1"},
        {SettingForm::MaxClickDiff, "x"}, {SettingForm::MinClickDiff, "1e39"},
        {SettingForm::WallHeight, "0"},   {SettingForm::WallThickness, "-0.2"},
        {SettingForm::BoxHeight, ""},     {SettingForm::DoorHeight, "door"},
    };
    for (const auto& c : cases) {
        // Fills all boxes again from the unchanged settings, so the bad text of the case before is
        // gone and just one checked box is wrong.
        form.Activate();
        Type(SettingForm::MoveDiff, "1");  // would be taken over if OK went through
        Type(c.box, c.text);
        // The fake keeps the messages of earlier cases, and the check below wants exactly one from
        // this OK.
        ui.messages.clear();
        form.OkClick();
        SCOPED_TRACE(std::string(SettingForm::Boxes()[c.box].name) + " = \"" + c.text + "\"");
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "You have entered a invalid number.");
        EXPECT_EQ(ui.messages[0].icon, Icon::Information);
        EXPECT_EQ(cad->Settings.PPM, 100);
        EXPECT_EQ(cad->Settings.MoveDiff, 0.25f);
        EXPECT_EQ(cad->Settings.WallHeight, 3.0f);
        EXPECT_EQ(cad->Settings.WallThickness, 0.2f);
        EXPECT_EQ(cad->Settings.BoxHeight, 1.0f);
        EXPECT_EQ(cad->Settings.DoorHeight, 2.5f);
        // A refused OK leaves the dialog open for a correction: the flag stays false and no hide
        // call is recorded.
        EXPECT_FALSE(settingsClosed);
        EXPECT_EQ(Hidden(), 0);
    }
    EXPECT_EQ(app.redraws, 0);
}

TEST_F(SettingFormTest, OkTakesOverAllSevenHidesAndRedraws) {
    Type(SettingForm::PPM, "150");
    Type(SettingForm::MoveDiff, "-0.25");
    Type(SettingForm::RotateDiff, "0");
    // The default number format takes a comma as well as a point, spaces around the number and an
    // exponent: "0,5" gives 0.5, " 3 " gives 3 and "1e1" gives 10. RotateDiff takes the 0 that PPM
    // refuses.
    Type(SettingForm::MaxMovDiff, "0,5");
    Type(SettingForm::MaxXMovDiff, " 3 ");
    Type(SettingForm::MaxClickDiff, "150");
    Type(SettingForm::MinClickDiff, "1e1");
    form.OkClick();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(cad->Settings.PPM, 150);
    EXPECT_EQ(cad->Settings.MoveDiff, -0.25f);
    EXPECT_EQ(cad->Settings.RotateDiff, 0.0f);
    EXPECT_EQ(cad->Settings.MaxMovDiff, 0.5f);
    EXPECT_EQ(cad->Settings.MaxXMovDiff, 3.0f);
    EXPECT_EQ(cad->Settings.MaxClickDiff, 150.0f);
    EXPECT_EQ(cad->Settings.MinClickDiff, 10.0f);
    EXPECT_TRUE(settingsClosed);
    EXPECT_EQ(Hidden(), 1);
    EXPECT_EQ(app.redraws, 1);
}

TEST_F(SettingFormTest, ThePlanViewFrameOffersTheGridStepsAndTakesOverItsSizes) {
    EXPECT_EQ(SettingForm::Frames.back(), std::string("Plan view"));
    const char* items[] = {"0.25", "0.5", "1", "2", "5"};
    ASSERT_EQ(form.gridStepItems.size(), std::size(items));
    for (std::size_t i = 0; i < std::size(items); ++i)
        EXPECT_EQ(form.gridStepItems[i], items[i]);
    // The index follows from the grid step in the settings: 1 is the third item, so index 2.
    EXPECT_EQ(form.gridStepIndex, 2);  // 1 m

    form.gridStepIndex = 0;
    Type(SettingForm::WallHeight, "2,75");
    Type(SettingForm::WallThickness, "0.3");
    Type(SettingForm::BoxHeight, "1.5");
    Type(SettingForm::DoorHeight, "2");
    form.OkClick();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(cad->Settings.GridStep, 0.25f);
    EXPECT_EQ(cad->Settings.WallHeight, 2.75f);
    EXPECT_EQ(cad->Settings.WallThickness, 0.3f);
    EXPECT_EQ(cad->Settings.BoxHeight, 1.5f);
    EXPECT_EQ(cad->Settings.DoorHeight, 2.0f);

    // Shown again it offers what OK kept; an invalid size keeps the old grid step too.
    cad->Settings.GridStep = 5;
    form.Activate();
    EXPECT_EQ(form.gridStepIndex, 4);
    EXPECT_EQ(form.boxes[SettingForm::WallHeight].text, "2.75");
    // Index 1 would mean 0.5 m. The door height of 0 refuses the dialog as a whole, so the step
    // stays at 5.
    form.gridStepIndex = 1;
    Type(SettingForm::DoorHeight, "0");
    form.OkClick();
    EXPECT_EQ(ui.Count("You have entered a invalid number."), 1);
    EXPECT_EQ(cad->Settings.GridStep, 5.0f);
    EXPECT_EQ(cad->Settings.DoorHeight, 2.0f);
}

// Halves go to the even neighbour: 150.5 becomes 150 and 151.5 becomes 152. 0.5 becomes 0, which
// is refused, so the 100 set before stays; 0.6 becomes 1, the smallest value taken.
TEST_F(SettingFormTest, PPMIsRoundedHalfToEvenAndKeptInItsRange) {
    const struct {
        const char* text;
        Integer ppm;
    } cases[] = {{"150.5", 150}, {"151.5", 152}, {"0.5", 100}, {"0.6", 1}, {"32767", 32767}};
    for (const auto& c : cases) {
        // Back to 100 before each case, so that the refused "0.5" shows as an unchanged 100.
        cad->Settings.PPM = 100;
        form.Activate();
        Type(SettingForm::PPM, c.text);
        form.OkClick();
        EXPECT_EQ(cad->Settings.PPM, c.ppm) << c.text;
    }
}

// These two boxes are not checked by OK, so bad text in them neither brings a message nor holds
// back the valid PPM.
TEST_F(SettingFormTest, UncheckedBoxThatIsNoNumberKeepsItsSetting) {
    Type(SettingForm::MoveDiff, "abc");
    Type(SettingForm::RotateDiff, "1e300");  // no Single
    Type(SettingForm::PPM, "90");
    form.OkClick();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(cad->Settings.PPM, 90);
    EXPECT_EQ(cad->Settings.MoveDiff, 0.25f);
    EXPECT_EQ(cad->Settings.RotateDiff, 5.0f);
    EXPECT_TRUE(settingsClosed);
}

TEST_F(SettingFormTest, CancelAndCloseBoxChangeNoSetting) {
    Type(SettingForm::PPM, "200");
    form.CancelClick();
    EXPECT_EQ(cad->Settings.PPM, 100);
    EXPECT_TRUE(settingsClosed);
    EXPECT_EQ(Hidden(), 1);

    // Cancel has already set the flag, so it is cleared to show that the window's close box sets
    // it on its own.
    settingsClosed = false;
    form.QueryUnload();
    EXPECT_TRUE(settingsClosed);
    EXPECT_EQ(cad->Settings.PPM, 100);
    EXPECT_EQ(app.redraws, 0);
}

TEST_F(SettingFormTest, NumbersAreReadAndWrittenInTheGivenFormat) {
    // Refuses a point before handing over to the usual reader, which would accept both signs.
    const ParseNumber commaOnly = [](std::string_view text) -> std::optional<double> {
        if (text.find('.') != std::string_view::npos) return std::nullopt;
        return ParseNumberAnyDecimal(text);
    };
    const FormatNumber comma = [](float value) {
        std::string text = FormatNumberPoint(value);
        if (auto dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
        return text;
    };
    // A second form over the same settings, services and flag. Reader and writer have to match: OK
    // reads back the texts that Activate wrote, so points in them would be refused by this reader.
    SettingForm german(*cad, svc, forms, settingsClosed, commaOnly, comma);
    german.Activate();
    EXPECT_EQ(german.boxes[SettingForm::MoveDiff].text, "0,25");
    german.boxes[SettingForm::MaxMovDiff].text = "0.5";
    german.OkClick();
    EXPECT_EQ(ui.Count("You have entered a invalid number."), 1);
    // The refused OK left the dialog's other texts in place, so correcting this one box is enough
    // for the next OK.
    german.boxes[SettingForm::MaxMovDiff].text = "0,5";
    german.OkClick();
    EXPECT_EQ(cad->Settings.MaxMovDiff, 0.5f);
}

}  // namespace
}  // namespace quobix::test
