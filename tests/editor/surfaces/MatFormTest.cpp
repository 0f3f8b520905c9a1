/*
 * Works the material form through its boxes and buttons and checks the material list, the captions
 * and the saved files. Typing puts text into a box and releases a key, upon which the form reads
 * its boxes into the active material; moving through the list writes the stored values back into
 * the boxes. Answers to dialogs and questions are queued in the fake before the click that asks
 * for them. SetUp creates the Materials folder and activates the form, so a test starts with an
 * empty list already shown.
 */
#include "editor/surfaces/MatForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/lights/LightTemplate.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeForms;
using test::FakeUi;

class MatFormTest : public ::testing::Test {
  protected:
    ::test::TempFolder folder;
    FakeUi ui;
    CountingListener app;
    FakeForms forms;
    Services svc{ui, app, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    // Declared last because it is built from cad, svc and forms. Members are destroyed in reverse
    // order, so the form also goes before them.
    MatForm form{*cad, svc, forms};

    void SetUp() override {
        std::filesystem::create_directories(folder / "Materials");
        form.Activate();
    }
    std::string Mat(const std::string& name) const {
        return (folder / "Materials" / name).string();
    }
    // Setting the text alone stores nothing; the key release makes the form read the boxes, and
    // not just the one named here.
    void Type(int box, const std::string& text) {
        form.Inp[box].text = text;
        form.InpKeyUp(box);
    }
    // Needs a material in the list: when it is empty ActMat is -1, which is no valid index.
    const shared::D3DMATERIAL7& Cur() const { return form.Mats[form.ActMat]; }
    void SaveAs(const std::string& path) {
        ui.files.push_back(path);
        form.SaveFileClick();
    }
    void Open(const std::string& path) {
        ui.files.push_back(path);
        form.OpenFileClick();
    }
};

// Without a material, New is the one way to get one, so it stays enabled while the boxes and Save
// are off.
TEST_F(MatFormTest, EmptyListHasEmptyDisabledBoxes) {
    EXPECT_EQ(form.MatCounter.text, "<N/A>");
    EXPECT_EQ(form.Inp[11].text, "<N/A>");
    EXPECT_EQ(form.Inp[0].text, "");
    EXPECT_EQ(form.InfoLabel.caption, "selected.");
    EXPECT_EQ(form.FileLabel.caption, "There's no material file opened at the moment.");
    EXPECT_FALSE(form.SaveFile.enabled);
    EXPECT_FALSE(form.Inp[10].enabled);
    EXPECT_FALSE(form.Frame6.enabled);
    EXPECT_FALSE(form.Laber[12].enabled);
    EXPECT_TRUE(form.NewMat.enabled);
    EXPECT_EQ(form.Laber[10].caption, "Transparency intensity in per cent:");
    EXPECT_EQ(form.Laber[5].caption, "Blue (0.0 - 1.0):");
}

TEST_F(MatFormTest, ANewMaterialIsTheTemplateNamedDefault) {
    form.NewMatClick();
    ASSERT_EQ(form.MatCnt, 1);
    EXPECT_EQ(form.ActMat, 0);
    EXPECT_EQ(form.Mats[0], MatTemplate());
    EXPECT_EQ(form.MatNames[0], "Default material");
    // Boxes 0 to 2 hold ambient, 3 to 5 emissive and 6 to 8 specular, each as red, green, blue.
    // Box 9 is the power, 10 the transparency in per cent and 11 the name.
    const char* shown[12] = {"1", "1", "1", "0", "0", "0",
                             "1", "1", "1", "0", "0", "Default material"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(form.Inp[i].text, shown[i]) << i;
        EXPECT_TRUE(form.Inp[i].enabled) << i;
    }
    EXPECT_EQ(form.MatCounter.text, "1");
    EXPECT_EQ(form.InfoLabel.caption, "of 1 selected.");
    EXPECT_FALSE(form.MatSaved);
    EXPECT_TRUE(form.SaveFile.enabled);
}

TEST_F(MatFormTest, FiftyPerCentIsAlphaHalfInAllFourColours) {
    form.NewMatClick();
    Type(10, "50");
    EXPECT_FLOAT_EQ(Cur().ambient.a, 0.5f);
    EXPECT_FLOAT_EQ(Cur().diffuse.a, 0.5f);
    EXPECT_FLOAT_EQ(Cur().emissive.a, 0.5f);
    EXPECT_FLOAT_EQ(Cur().specular.a, 0.5f);

    // The second material takes over the boxes, so going back to the first has to work out 50 from
    // the stored 0.5 instead of leaving the typed text.
    form.NewMatClick();
    form.FirstMatClick();
    EXPECT_EQ(form.Inp[10].text, "50");

    Type(10, "30");  // the Single 0.3 shows as 30, not 30.000002
    form.LastMatClick();
    form.FirstMatClick();
    EXPECT_EQ(form.Inp[10].text, "30");
}

TEST_F(MatFormTest, ValuesAreStoredAbsoluteAndUnlimited) {
    struct Case {
        int box;
        const char* text;
        float shared::D3DCOLORVALUE::*part;  // of the box's colour; unused for power
        float expected;
    };
    using M = shared::D3DMATERIAL7;
    using C = shared::D3DCOLORVALUE;
    // The sign is dropped, values above 1 are kept, and a comma works as the decimal point:
    // "-0,25" is stored as 0.25.
    const Case cases[] = {
        {0, "-0.3", &C::r, 0.3f},   {1, "1.5", &C::g, 1.5f},   {2, "2", &C::b, 2.0f},
        {4, "-0,25", &C::g, 0.25f}, {8, "0.75", &C::b, 0.75f}, {9, "-12", nullptr, 12.0f},
    };
    form.NewMatClick();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Type(c.box, c.text);
        const M& m = Cur();
        // Three boxes to a colour: box 4 is not below 3 but below 6, so it belongs to emissive.
        const C& colour = c.box < 3 ? m.ambient : c.box < 6 ? m.emissive : m.specular;
        const float stored = c.box == 9 ? m.power : colour.*(c.part);
        EXPECT_FLOAT_EQ(stored, c.expected);
    }
    // The colour boxes are ambient, and diffuse follows it.
    EXPECT_EQ(Cur().diffuse, Cur().ambient);
}

TEST_F(MatFormTest, TextThatIsNotANumberLeavesOnlyThatValue) {
    form.NewMatClick();
    // Four boxes are changed but a key is released in just one, which shows that InpKeyUp reads
    // them all. The bad red keeps the template's 1 without holding up the green and the name.
    form.Inp[0].text = "abc";
    form.Inp[1].text = "0.5";
    form.Inp[10].text = "";
    form.Inp[11].text = "Glass";
    form.InpKeyUp(1);
    EXPECT_FLOAT_EQ(Cur().ambient.r, 1.0f);
    EXPECT_FLOAT_EQ(Cur().ambient.g, 0.5f);
    EXPECT_FLOAT_EQ(Cur().ambient.a, 0.0f);
    EXPECT_EQ(form.MatNames[0], "Glass");
    EXPECT_EQ(Cur().diffuse, Cur().ambient);
}

TEST_F(MatFormTest, DiffuseStaysTheTemplatesUntilAKeyIsReleased) {
    form.NewMatClick();
    SaveAs(Mat("New.mat"));
    // After the count and the quoted name come ambient, diffuse and emissive, then the power, then
    // specular, each colour with its alpha before red, green and blue. The second group of four is
    // all 0 here, since no key release has copied ambient into it.
    const std::string text = ::test::ReadText(Mat("New.mat"));
    EXPECT_EQ(text,
              "1\r\n\"Default material\"\r\n0\r\n1\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
              "0\r\n0\r\n0\r\n1\r\n1\r\n1\r\n");
}

TEST_F(MatFormTest, AColourOf15IsSavedAs15AndOpensAgain) {
    form.NewMatClick();
    Type(0, "1.5");
    Type(10, "50");
    SaveAs(Mat("Bright.mat"));
    // Line 3 of the material is ambient red, line 7 diffuse red.
    EXPECT_EQ(::test::ReadText(Mat("Bright.mat")),
              "1\r\n\"Default material\"\r\n0.5\r\n1.5\r\n1\r\n1\r\n0.5\r\n1.5\r\n1\r\n1\r\n0.5\r\n"
              "0\r\n0\r\n0\r\n0\r\n0.5\r\n1\r\n1\r\n1\r\n");

    // Emptying the list first makes sure that what the boxes show afterwards comes from the file.
    form.NewFileClick();
    Open(Mat("Bright.mat"));
    EXPECT_EQ(form.Inp[0].text, "1.5");
    EXPECT_EQ(form.Inp[10].text, "50");
    EXPECT_TRUE(form.MatSaved);
}

TEST_F(MatFormTest, DeletingMaterial1Of3ShowsTheFormerSecond) {
    for (const char* name : {"One", "Two", "Three"}) {
        // A new material becomes the active one, so the name typed next goes to it.
        form.NewMatClick();
        Type(11, name);
    }
    form.FirstMatClick();
    ui.answers = {Answer::Yes};
    form.DelMatClick();
    EXPECT_EQ(ui.messages.back().text,
              "Do you really want to delete the actual selected material?");
    EXPECT_EQ(ui.messages.back().buttons, Buttons::YesNo);
    // The materials behind the deleted one move down a place, so index 0 stays selected and now
    // holds "Two".
    EXPECT_EQ(form.MatCnt, 2);
    EXPECT_EQ(form.ActMat, 0);
    EXPECT_EQ(form.Inp[11].text, "Two");
    EXPECT_EQ(form.MatNames[1], "Three");
    EXPECT_EQ(form.MatCounter.text, "1");
    EXPECT_EQ(form.InfoLabel.caption, "of 2 selected.");

    // Deleting the last one has nothing to move up, so the selection steps back from index 1 to 0.
    form.LastMatClick();
    ui.answers = {Answer::Yes};
    form.DelMatClick();
    EXPECT_EQ(form.ActMat, 0);
    EXPECT_EQ(form.Inp[11].text, "Two");

    ui.answers = {Answer::No};
    form.DelMatClick();
    EXPECT_EQ(form.MatCnt, 1);
}

TEST_F(MatFormTest, DeletingTheOnlyMaterialLeavesEmptyDisabledBoxes) {
    form.NewMatClick();
    ui.answers = {Answer::Yes};
    form.DelMatClick();
    EXPECT_EQ(form.MatCnt, 0);
    EXPECT_EQ(form.ActMat, -1);
    EXPECT_EQ(form.Inp[0].text, "");
    EXPECT_EQ(form.Inp[11].text, "<N/A>");
    EXPECT_FALSE(form.Inp[0].enabled);
    EXPECT_FALSE(form.SaveFile.enabled);
    Type(0, "0.5");  // nothing to store into
    EXPECT_EQ(form.MatCnt, 0);
}

TEST_F(MatFormTest, ANameWithACommaSurvivesSaveAndOpen) {
    form.NewMatClick();
    // Names stand in quotes in the file, so the comma has to be read as part of the name and not
    // as the end of a value. The empty name below must keep its place too.
    Type(11, "Stone, wet");
    form.NewMatClick();
    Type(11, "");
    SaveAs(Mat("Names.mat"));

    const auto& request = ui.dialogs.back();
    EXPECT_EQ(request.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(request.title, "Save material file");
    EXPECT_EQ(request.initialFolder, (folder / "Materials").string());
    EXPECT_EQ(request.fileName, "*.mat");
    EXPECT_EQ(form.MatListFile, Mat("Names.mat"));
    EXPECT_EQ(form.FileLabel.caption, Mat("Names.mat"));

    form.NewFileClick();
    ASSERT_EQ(form.MatCnt, 0);
    Open(Mat("Names.mat"));
    EXPECT_EQ(ui.dialogs.back().title, "Open material file");
    ASSERT_EQ(form.MatCnt, 2);
    EXPECT_EQ(form.MatNames[0], "Stone, wet");
    EXPECT_EQ(form.MatNames[1], "");
    EXPECT_EQ(form.Inp[11].text, "Stone, wet");
    // The second material was active when saving; opening starts at the first again.
    EXPECT_EQ(form.ActMat, 0);
}

TEST_F(MatFormTest, SavingOutsideTheMaterialsFolderIsRefused) {
    form.NewMatClick();
    // The sub folder exists, so a missing folder can't be what keeps the file from being written.
    std::filesystem::create_directories(folder / "Materials" / "sub");
    // The dialog comes back after each refused name; the unchanged pattern at the end counts as a
    // cancel and stops it.
    ui.files = {Mat("sub/a.mat"), (folder / "Textures" / "a.mat").string(), Mat("*.mat")};
    form.SaveFileClick();
    EXPECT_EQ(ui.Count("Material files have to be saved in the Quobix\\Materials folder."), 2);
    EXPECT_EQ(ui.dialogs.size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(Mat("sub/a.mat")));
    EXPECT_FALSE(form.MatSaved);
}

TEST_F(MatFormTest, ANameWithADoubleQuoteCannotBeSaved) {
    form.NewMatClick();
    Type(11, "The \"best\"");
    // The names are checked before the dialog opens, so the path queued here is not asked for. The
    // message counts from 1, so index 0 is material 1.
    SaveAs(Mat("a.mat"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The name of material 1 contains a double quote, which a material file can't "
              "store. Please change the name before saving.");
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_FALSE(form.MatSaved);
}

TEST_F(MatFormTest, ActivationShowsTheMaterialAgainAndDoneHides) {
    form.NewMatClick();
    Type(11, "Kept");
    form.AcceptClick();
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::MatForm, false));
    // Cleared without a key release, so the stored name is untouched and Activate can bring it
    // back.
    form.Inp[11].text.clear();
    form.Activate();
    EXPECT_EQ(form.Inp[11].text, "Kept");
    EXPECT_EQ(form.MatCounter.text, "1");
}

}  // namespace
}  // namespace quobix
