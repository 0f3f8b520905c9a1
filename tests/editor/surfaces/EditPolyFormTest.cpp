/*
 * Runs the dialog that gives selected polygons their texture, alignment and material, with a fake
 * UI, a fake form host and list files in a temporary folder. A test queues answers and file names
 * in the fake UI, calls the form's click and key handlers directly, and then reads the form's
 * controls, the polygons in CadModul and the recorded messages. Activate takes over the scene's
 * lists and the selection's common values, so scene changes made by hand come before Open. A
 * texture is either mapped at once onto the selected polygons or handed to a click action, whose
 * registered hook maps it after three picks.
 */
#include "editor/surfaces/EditPolyForm.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/scene/Geometry.h"
#include "editor/scene/ObjectFiles.h"
#include "editor/surfaces/MapTex.h"
#include "editor/view/ClickActions.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

using test::CountingListener;
using test::FakeForms;
using test::FakeUi;

// Builds a texture list: the count, then four lines for each entry, its quoted name and three
// numbers. Two names give 1 + 2 * 4 = 9 lines. Names go in unescaped.
std::string TexList(std::initializer_list<const char*> names) {
    std::string text = std::to_string(names.size()) + "\r\n";
    for (const char* name : names)
        text += std::string("\"") + name + "\"\r\n0\r\n0.5\r\n1\r\n";
    return text;
}

// Like TexList, but an entry takes 18 lines: the quoted name and 17 numbers. The count line comes
// first here too, which the test of long lists relies on when it cuts it off.
std::string MatList(std::initializer_list<const char*> names) {
    std::string text = std::to_string(names.size()) + "\r\n";
    for (const char* name : names) {
        text += std::string("\"") + name + "\"\r\n";
        for (int k = 0; k < 17; ++k)
            text += "0.25\r\n";
    }
    return text;
}

class EditPolyFormTest : public ::testing::Test {
  protected:
    ::test::TempFolder folder;
    FakeUi ui;
    CountingListener app;
    FakeForms forms;
    Services svc{ui, app, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    // Must stay last: it is built from cad, svc and forms, and svc in turn from ui, app and the
    // folder, and members are initialised in the order of their declaration.
    EditPolyForm form{*cad, svc, forms};

    std::filesystem::path Tex(const std::string& name) const {
        return folder.Path() / "Textures" / name;
    }
    std::filesystem::path Mat(const std::string& name) const {
        return folder.Path() / "Materials" / name;
    }
    // Three textures and three materials, set as the scene's lists.
    void UseLists() {
        ::test::WriteText(Tex("Castle.tex"), TexList({"a.bmp", "b.bmp", "c.bmp"}));
        ::test::WriteText(Mat("Global.mat"), MatList({"Stone", "Wood, dark", "Glass"}));
        cad->Scene.TexFile = Tex("Castle.tex").string();
        cad->Scene.MatFile = Mat("Global.mat").string();
    }
    // A unit square at height z, corners c0 (x, 0), c1 (x+1, 0), c2 (x+1, -1), c3 (x, -1).
    void AddSquare(float x, bool selected) {
        // AddPoly's flag has the opposite sense, hence the negation: true leaves the polygon
        // unselected. The upper edge lies at y = 0 and the lower at y = -1, so corner 0 is the
        // upper left one.
        AddPoly(*cad, svc, {x, 0, 0}, {x + 1, 0, 0}, {x + 1, -1, 0}, {x, -1, 0}, !selected, 3);
    }
    // Shows and activates the form as the host does; the scene counts as saved.
    void Open() {
        // Set before the form is used, so that a later check of Saved shows whether the form
        // itself changed the scene.
        cad->Doc.Saved = true;
        forms.ShowForm(FormId::EditPolyForm);
        form.Activate();
    }
};

TEST_F(EditPolyFormTest, SeparateAssignmentWithAlignmentOneMapsEachSelectedPolygon) {
    UseLists();
    AddSquare(0, true);
    AddSquare(5, true);
    AddSquare(10, false);
    Open();
    EXPECT_EQ(form.ActTex, 0);
    EXPECT_EQ(form.MiniLook.bitmap, Tex("a.bmp"));
    // Moves from entry 0 to entry 1, so the index stored below can't be confused with the entry
    // the form starts on.
    form.NextTexClick();
    form.RotOptionClick(1);
    form.TexAcceptClick();

    // By corner, as (tu, tv). Alignment 1 puts the texture's origin (0, 0) on corner 1, and the
    // other coordinates follow round the square: (1, 0) on corner 2, (1, 1) on corner 3 and (0, 1)
    // on corner 0.
    const TexCoord want[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (Integer p : {0, 1}) {
        EXPECT_EQ(cad->Scene.Polys[p].TexIndex, 1);
        EXPECT_EQ(cad->Scene.Polys[p].TexAlign, 1);
        for (Integer c = 0; c < 4; ++c) {
            EXPECT_EQ(CornerTex(cad->Scene, p, c).tu, want[c].tu) << p << " corner " << c;
            EXPECT_EQ(CornerTex(cad->Scene, p, c).tv, want[c].tv) << p << " corner " << c;
        }
    }
    // The unselected third square must keep no texture and its untouched coordinates.
    EXPECT_EQ(cad->Scene.Polys[2].TexIndex, -1);
    EXPECT_EQ(cad->Scene.Polys[2].Vertex[1].tu, 0);
    // The part of the form that shows the selection's texture follows the assignment without
    // another Activate.
    EXPECT_EQ(form.PolyTex, 1);
    EXPECT_EQ(form.PolyTexLook.bitmap, Tex("b.bmp"));
    EXPECT_TRUE(form.TexDel.enabled);
    EXPECT_FALSE(cad->Doc.Saved);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The texture has been set.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
}

TEST_F(EditPolyFormTest, NoAlignmentChosenIsRefused) {
    UseLists();
    // Differing alignments are not chosen for the user.
    AddSquare(0, true);
    AddSquare(5, true);
    // Alignments 0 and 3 have no common value, so Activate leaves the four direction options off.
    cad->Scene.Polys[0].TexAlign = 0;
    cad->Scene.Polys[1].TexAlign = 3;
    Open();
    for (const auto& option : form.RotOption)
        ASSERT_FALSE(option.value);
    // A copy, not a reference, as it has to hold the values from before the clicks.
    const Poly before = cad->Scene.Polys[0];
    // Both ways of assigning must refuse: 0 maps each polygon separately, 1 would start the
    // three-point click action. The unchanged ClickMode below shows that the second did not start
    // it.
    for (int mode : {0, 1}) {
        ui.messages.clear();
        form.WahlOptionClick(mode);
        form.TexAcceptClick();
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "Please select the direction of the texture.");
        EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    }
    EXPECT_EQ(cad->Scene.Polys[0].TexIndex, before.TexIndex);
    EXPECT_EQ(cad->Scene.Polys[0].TexAlign, before.TexAlign);
    EXPECT_EQ(cad->Scene.Polys[0].Vertex[0].tv, before.Vertex[0].tv);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_TRUE(cad->Doc.Saved);
    EXPECT_EQ(form.PolyTex, -1);
}

struct ChangeFileCase {
    const char* name;
    Answer answer;       // to the question
    const char* chosen;  // from the file dialog; nullptr = not asked
    bool changes;
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class ChangeTexFileTest : public EditPolyFormTest,
                          public ::testing::WithParamInterface<ChangeFileCase> {};

TEST_P(ChangeTexFileTest, ClearsEveryTexIndexButKeepsTheAlignment) {
    const ChangeFileCase& c = GetParam();
    UseLists();
    ::test::WriteText(folder / "Elsewhere/Other.tex", TexList({"x.bmp", "y.bmp"}));
    AddSquare(0, true);
    AddSquare(5, false);
    cad->Scene.Polys[0].TexIndex = 2;
    cad->Scene.Polys[0].TexAlign = 3;
    cad->Scene.Polys[1].TexIndex = 1;
    cad->Scene.Polys[1].TexAlign = 1;
    // A value that no mapping onto whole corners gives, so that a recomputed coordinate would be
    // noticed.
    cad->Scene.Polys[1].Vertex[0].tu = 0.5f;
    Open();
    EXPECT_EQ(form.PolyTex, 2);
    ui.answers.push_back(c.answer);
    // Queues a dialog result just for the cases that reach the dialog; a null pointer must not be
    // turned into a string.
    if (c.chosen) {
        const std::string chosen = c.chosen;
        // An empty name (cancelled) and a pattern are queued as they stand. Joined to the folder
        // they would become paths and no longer test those two results.
        const bool asTyped = chosen.empty() || chosen[0] == '*';
        ui.files.push_back(asTyped ? chosen : (folder / chosen).string());
    }
    form.OpenTexFileClick();

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "You have already assigned textures to polygons. If you change the texture file "
              "now, all textures have to be deleted from the polygons. Continue?");
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(ui.messages[0].icon, Icon::None);
    // The question comes before the dialog, so a No must leave the dialog list empty.
    EXPECT_EQ(ui.dialogs.size(), c.answer == Answer::Yes ? 1u : 0u);
    if (!ui.dialogs.empty()) {
        EXPECT_EQ(ui.dialogs[0].title, "Open texture file");
        EXPECT_EQ(ui.dialogs[0].initialFolder, (folder.Path() / "Textures").string());
        EXPECT_EQ(ui.dialogs[0].filter, "*.tex");
    }
    // Alignments and coordinates stay whatever happens.
    EXPECT_EQ(cad->Scene.Polys[0].TexAlign, 3);
    EXPECT_EQ(cad->Scene.Polys[1].TexAlign, 1);
    EXPECT_EQ(cad->Scene.Polys[1].Vertex[0].tu, 0.5f);
    if (c.changes) {
        EXPECT_EQ(cad->Scene.Polys[0].TexIndex, -1);
        // Polygon 1 is not selected and is cleared all the same: an index refers to a place in the
        // old list and would name some other texture in the new one.
        EXPECT_EQ(cad->Scene.Polys[1].TexIndex, -1);
        EXPECT_EQ(cad->Scene.TexFile, (folder / c.chosen).string());
        EXPECT_EQ(form.TexCnt, 2);
        EXPECT_EQ(form.ActTex, 0);
        EXPECT_EQ(form.TexCount.caption, "of 2 selected.");
        EXPECT_EQ(form.ActTexFile.caption, cad->Scene.TexFile);
        // The bitmaps come from the program's Textures folder wherever the list lies.
        EXPECT_EQ(form.MiniLook.bitmap, Tex("x.bmp"));
        // The selected polygon has lost its index, so there is no common texture to show and
        // nothing to delete.
        EXPECT_EQ(form.PolyTex, -1);
        EXPECT_TRUE(form.PolyTexLook.bitmap.empty());
        EXPECT_FALSE(form.TexDel.enabled);
        EXPECT_FALSE(cad->Doc.Saved);
    } else {
        EXPECT_EQ(cad->Scene.Polys[0].TexIndex, 2);
        EXPECT_EQ(cad->Scene.Polys[1].TexIndex, 1);
        EXPECT_EQ(cad->Scene.TexFile, Tex("Castle.tex").string());
        // The form still holds the three entries of Castle.tex, so neither a cancelled dialog nor
        // a No has loaded another list.
        EXPECT_EQ(form.TexCnt, 3);
        EXPECT_TRUE(cad->Doc.Saved);
    }
}

// Both a cancelled dialog, which gives an empty name, and one that gives back its filter pattern
// count as no file chosen, although the question was answered with Yes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeTexFileTest,
    ::testing::Values(ChangeFileCase{"Yes", Answer::Yes, "Elsewhere/Other.tex", true},
                      ChangeFileCase{"No", Answer::No, nullptr, false},
                      ChangeFileCase{"Cancelled", Answer::Yes, "", false},
                      ChangeFileCase{"PatternLeft", Answer::Yes, "*.tex", false}),
    [](const auto& test) { return std::string(test.param.name); });

// With no polygon carrying a texture index there is nothing to lose, so the dialog comes up
// without the question. Choosing the first list also has to enable the controls that were off
// without one.
TEST_F(EditPolyFormTest, ChangeTexFileWithoutAssignedTexturesAsksNothing) {
    AddSquare(0, true);
    ::test::WriteText(Tex("New.tex"), TexList({"a.bmp"}));
    Open();
    EXPECT_FALSE(form.TexAccept.enabled);
    ui.files.push_back(Tex("New.tex").string());
    form.OpenTexFileClick();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(cad->Scene.TexFile, Tex("New.tex").string());
    EXPECT_TRUE(form.TexAccept.enabled);
    EXPECT_TRUE(form.RotOption[0].enabled);
}

// A double quote or a line break in the name is what makes it unstorable. The file system the test
// runs on has to accept such names, since the lists are really written.
TEST_F(EditPolyFormTest, ListsWhoseNamesAnObjectFileCannotStoreAreRefusedWhenChosen) {
    UseLists();
    AddSquare(0, true);
    // Assigned indices make the form ask first, so the question is message 0 and the refusal
    // message 1. They also show that the Yes alone clears nothing: the indices go only once a list
    // is accepted.
    cad->Scene.Polys[0].TexIndex = 1;
    cad->Scene.Polys[0].MatIndex = 1;
    const struct {
        bool texture;
        std::string name;
    } cases[] = {
        {true, "12\" tiles.tex"},
        {true, "Two\nlines.tex"},
        {false, "Q\"uote.mat"},
        {false, "Cr\rhere.mat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = c.texture ? Tex(c.name) : Mat(c.name);
        ::test::WriteText(path, c.texture ? TexList({"a.bmp"}) : MatList({"Gold"}));
        // Sets Saved again in each round, so the check at the end of the loop belongs to this
        // round.
        Open();
        ui.messages.clear();
        // Assigned rather than appended, so that nothing left in the queues from an earlier round
        // can answer this one.
        ui.answers = {Answer::Yes};  // textures already assigned: go on
        ui.files = {path.string()};
        if (c.texture)
            form.OpenTexFileClick();
        else
            form.OpenMatFileClick();
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[1].text,
                  UnstorableListNameMessage(c.texture ? "texture" : "material", c.name));
        EXPECT_EQ(ui.messages[1].icon, Icon::Critical);
        // Nothing changed: the lists and the polygons' indices stay.
        EXPECT_EQ(cad->Scene.TexFile, Tex("Castle.tex").string());
        EXPECT_EQ(cad->Scene.MatFile, Mat("Global.mat").string());
        EXPECT_EQ(cad->Scene.Polys[0].TexIndex, 1);
        EXPECT_EQ(cad->Scene.Polys[0].MatIndex, 1);
        EXPECT_TRUE(cad->Doc.Saved);
    }
}

TEST_F(EditPolyFormTest, ChangeMaterialFileClearsEveryMatIndex) {
    UseLists();
    ::test::WriteText(Mat("Other.mat"), MatList({"Gold"}));
    AddSquare(0, true);
    AddSquare(5, false);
    cad->Scene.Polys[0].MatIndex = 1;
    // On an unselected square, to show that changing the file clears the whole scene and not just
    // the selection.
    cad->Scene.Polys[1].MatIndex = 2;
    Open();
    EXPECT_EQ(form.PolyMatLook.caption, "Material of the polygons: Wood, dark");
    ui.answers.push_back(Answer::Yes);
    ui.files.push_back(Mat("Other.mat").string());
    form.OpenMatFileClick();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "You have already assigned materials to polygons. If you change the material file "
              "now, all materials have to be deleted from the polygons. Continue?");
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, "Open material file");
    EXPECT_EQ(ui.dialogs[0].initialFolder, (folder.Path() / "Materials").string());
    EXPECT_EQ(ui.dialogs[0].filter, "*.mat");
    EXPECT_EQ(cad->Scene.Polys[0].MatIndex, -1);
    EXPECT_EQ(cad->Scene.Polys[1].MatIndex, -1);
    EXPECT_EQ(form.PolyMatLook.caption, "Material of the polygons: none or not unique");
    // The new list starts at its first entry: index 0, shown to the user as number 1.
    EXPECT_EQ(form.MatName.caption, "Name: Gold");
    EXPECT_EQ(form.MatNr.text, "1");
    EXPECT_EQ(form.MatCount.caption, "of 1 selected.");
    EXPECT_FALSE(form.MatDel.enabled);
    EXPECT_FALSE(cad->Doc.Saved);
}

// One scene of three squares: tex, align, mat and selected hold one value for each square, and the
// last three fields what the form must show. There -1 means that the selection has no common value
// or that nothing is offered.
struct SelectionCase {
    const char* name;
    Integer tex[3], align[3], mat[3];
    bool selected[3];
    Integer polyTex, rotOption, polyMat;
};

class CommonValueTest : public EditPolyFormTest,
                        public ::testing::WithParamInterface<SelectionCase> {};

// Sets up the three squares by hand, activates the form once and compares what it shows. No click
// is involved, so the values come from Activate alone.
TEST_P(CommonValueTest, ShowsWhatTheSelectionShares) {
    const SelectionCase& c = GetParam();
    UseLists();
    for (int k = 0; k < 3; ++k) {
        AddSquare(float(k * 5), c.selected[k]);
        cad->Scene.Polys[k].TexIndex = c.tex[k];
        cad->Scene.Polys[k].TexAlign = c.align[k];
        cad->Scene.Polys[k].MatIndex = c.mat[k];
    }
    Open();
    EXPECT_EQ(form.PolyTex, c.polyTex);
    // The case -1 is split off because it must not be used as an index into TexPaths; the picture
    // is then empty.
    EXPECT_EQ(form.PolyTexLook.bitmap,
              c.polyTex == -1 ? std::filesystem::path() : form.TexPaths[c.polyTex]);
    // With rotOption -1 the comparison is false for each k, so all four options must be off.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(form.RotOption[k].value, k == c.rotOption) << k;
    EXPECT_EQ(form.PolyMat, c.polyMat);
    // Must match the names and the order that UseLists writes.
    const char* matNames[3] = {"Stone", "Wood, dark", "Glass"};
    EXPECT_EQ(form.PolyMatLook.caption,
              c.polyMat == -1 ? std::string("Material of the polygons: none or not unique")
                              : std::string("Material of the polygons: ") + matNames[c.polyMat]);
}

// The cases vary one property at a time where they can. In AllShare the third square differs but
// is unselected, so it must not count; in NothingSelected all squares agree, yet nothing may be
// shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommonValueTest,
    ::testing::Values(
        SelectionCase{"AllShare", {2, 2, 0}, {1, 1, 0}, {0, 0, 1}, {true, true, false}, 2, 1, 0},
        SelectionCase{
            "TexturesDiffer", {2, 1, 2}, {1, 1, 1}, {2, 2, 2}, {true, true, true}, -1, 1, 2},
        SelectionCase{
            "AlignmentsDiffer", {0, 0, 0}, {0, 3, 0}, {1, 0, 1}, {true, true, true}, 0, -1, -1},
        // No alignment yet: the one that suits the standing squares, "Normal", is offered.
        SelectionCase{
            "SharedNone", {-1, -1, 1}, {-1, -1, 2}, {-1, -1, 1}, {true, true, false}, -1, 0, -1},
        SelectionCase{
            "NothingSelected", {1, 1, 1}, {2, 2, 2}, {1, 1, 1}, {false, false, false}, -1, -1, -1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(EditPolyFormTest, CommonValuesNeedTheirListFile) {
    UseLists();
    AddSquare(0, true);
    // The polygon carries a texture, an alignment and a material, but the scene names no lists, so
    // the indices can't be resolved. The form must show none of the three, while the polygon keeps
    // them and can have them deleted.
    cad->Scene.Polys[0].TexIndex = 1;
    cad->Scene.Polys[0].TexAlign = 2;
    cad->Scene.Polys[0].MatIndex = 1;
    cad->Scene.TexFile.clear();
    cad->Scene.MatFile.clear();
    Open();
    EXPECT_EQ(form.PolyTex, -1);
    // -1 stands for no actual entry, which the number box shows as "<N/A>".
    EXPECT_EQ(form.ActTex, -1);
    EXPECT_TRUE(form.PolyTexLook.bitmap.empty());
    EXPECT_FALSE(form.RotOption[2].value);
    EXPECT_EQ(form.PolyMat, -1);
    EXPECT_EQ(form.PolyMatLook.caption, "Material of the polygons: none or not unique");
    EXPECT_EQ(form.ActTexFile.caption, "No texture file is opened at the moment.");
    EXPECT_EQ(form.ActMatFile.caption, "No material file is opened at the moment.");
    EXPECT_EQ(form.TexNr.text, "<N/A>");
    EXPECT_EQ(form.MatNr.text, "<N/A>");
    EXPECT_EQ(form.InfoLabel.caption, "At the moment there are 1 polygons selected.");
    // Without lists only the deletions of what the polygons carry are possible.
    EXPECT_FALSE(form.TexAccept.enabled);
    EXPECT_FALSE(form.TexNr.enabled);
    EXPECT_FALSE(form.AusrFr.enabled);
    EXPECT_FALSE(form.WahlOption[1].enabled);
    EXPECT_FALSE(form.MiniLook.enabled);
    EXPECT_FALSE(form.MatAccept.enabled);
    EXPECT_FALSE(form.PolyMatLook.enabled);
    // Deleting needs no list, just polygons that carry an index, so these two stay enabled.
    EXPECT_TRUE(form.TexDel.enabled);
    EXPECT_TRUE(form.MatDel.enabled);
    EXPECT_TRUE(form.OpenTexFile.enabled);
    EXPECT_TRUE(form.Accept.enabled);
}

TEST_F(EditPolyFormTest, ASceneWithoutListsShowsNoneOfTheListsReadBefore) {
    UseLists();
    AddSquare(0, true);
    Open();
    ASSERT_EQ(form.TexCount.caption, "of 3 selected.");
    // Another scene without lists was opened meanwhile.
    cad->Scene.TexFile.clear();
    cad->Scene.MatFile.clear();
    Open();
    EXPECT_EQ(form.TexCnt, 0);
    EXPECT_TRUE(form.TexPaths.empty());
    EXPECT_EQ(form.TexCount.caption, "of 0 selected.");
    EXPECT_EQ(form.TexNr.text, "<N/A>");
    EXPECT_EQ(form.MatCnt, 0);
    EXPECT_EQ(form.MatCount.caption, "of 0 selected.");
    EXPECT_EQ(form.MatName.caption, "Name: ");
}

TEST_F(EditPolyFormTest, UnreadableListsAreReportedOnceAndReadAsEmpty) {
    UseLists();
    AddSquare(0, true);
    Open();
    // Moves to the last entries, so that index 2 would point past the end once the lists read as
    // empty.
    form.LastTexClick();
    form.LastMatClick();
    ASSERT_EQ(form.ActTex, 2);
    cad->Scene.TexFile = Tex("Missing.tex").string();
    ::test::WriteText(Mat("Global.mat"), "many\r\n");
    // The two lists fail in different ways: the texture file does not exist, and the material
    // file's first line is a word instead of a number. Each gets its own message, textures first.
    Open();
    ASSERT_EQ(ui.messages.size(), 2u);
    // Worded as the list editors word it, with what it means here.
    EXPECT_EQ(ui.messages[0].text, "The file " + cad->Scene.TexFile +
                                       " could not be opened. It is used as an empty list.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
    EXPECT_EQ(ui.messages[1].text, "The file " + cad->Scene.MatFile +
                                       " is not a list of materials: its first line does not "
                                       "hold their number. It is used as an empty list.");
    EXPECT_EQ(ui.messages[1].icon, Icon::Critical);
    EXPECT_EQ(form.TexCnt, 0);
    EXPECT_EQ(form.ActTex, -1);
    EXPECT_EQ(form.TexNr.text, "<N/A>");
    EXPECT_EQ(form.TexCount.caption, "of 0 selected.");
    EXPECT_TRUE(form.MiniLook.bitmap.empty());
    EXPECT_EQ(form.MatCnt, 0);
    EXPECT_EQ(form.ActMat, -1);
    EXPECT_EQ(form.MatName.caption, "Name: ");
    // Nothing to assign from an empty list, and browsing does nothing.
    EXPECT_FALSE(form.TexAccept.enabled);
    EXPECT_FALSE(form.MatAccept.enabled);
    // Chooses a direction first, so that a missing direction can't be what stops the assignment.
    form.RotOptionClick(0);
    form.TexAcceptClick();
    form.MatAcceptClick();
    form.NextTexClick();
    form.LastMatClick();
    EXPECT_EQ(cad->Scene.Polys[0].TexIndex, -1);
    EXPECT_EQ(cad->Scene.Polys[0].MatIndex, -1);
    EXPECT_EQ(form.ActTex, -1);
    EXPECT_EQ(form.ActMat, -1);
    // The clicks above did nothing and also reported nothing.
    EXPECT_EQ(ui.messages.size(), 2u);

    // Reactivating does not repeat the same complaint; a repaired list clears it.
    Open();
    EXPECT_EQ(ui.messages.size(), 2u);
    ::test::WriteText(Tex("Missing.tex"), TexList({"a.bmp"}));
    Open();
    // A successful read leaves -1 and starts at the first entry again.
    EXPECT_EQ(form.ActTex, 0);
    // The good read in between has to forget the earlier complaint, so the same file missing again
    // is reported a second time. That makes 2 in all, not 3: the reactivation before the repair
    // was silent.
    std::filesystem::remove(Tex("Missing.tex"));
    Open();
    EXPECT_EQ(ui.Count("The file " + cad->Scene.TexFile +
                       " could not be opened. It is used as an empty list."),
              2);
}

// The actual entry survives a reactivation but is pulled back to the last one if the list has
// shrunk: texture index 2 becomes 1 in a list of two, and material index 2 becomes 0 in a list of
// one.
TEST_F(EditPolyFormTest, ShorterListKeepsTheActualEntriesInside) {
    UseLists();
    AddSquare(0, true);
    Open();
    form.LastTexClick();
    form.LastMatClick();
    EXPECT_EQ(form.TexNr.text, "3");
    EXPECT_EQ(form.MatName.caption, "Name: Glass");
    ::test::WriteText(Tex("Castle.tex"), TexList({"a.bmp", "b.bmp"}));
    ::test::WriteText(Mat("Global.mat"), MatList({"Stone"}));
    Open();
    EXPECT_EQ(form.ActTex, 1);
    EXPECT_EQ(form.MiniLook.bitmap, Tex("b.bmp"));
    EXPECT_EQ(form.ActMat, 0);
    EXPECT_EQ(form.MatName.caption, "Name: Stone");
    form.RotOptionClick(0);
    // Assigning after the shrink shows that the index written to the polygon is the corrected one.
    form.TexAcceptClick();
    form.MatAcceptClick();
    EXPECT_EQ(cad->Scene.Polys[0].TexIndex, 1);
    EXPECT_EQ(cad->Scene.Polys[0].MatIndex, 0);
}

TEST_F(EditPolyFormTest, DamagedAndLongListsKeepWhatFits) {
    AddSquare(0, true);
    // Two complete textures, then the file ends inside the third.
    ::test::WriteText(Tex("Short.tex"),
                      "3\r\n\"a.bmp\"\r\n0\r\n0\r\n0\r\n\"b.bmp\"\r\n0\r\n0\r\n0\r\n\"c.bmp\"\r\n");
    // A count of 101 followed by 101 complete entries, so the list itself is sound and just one
    // entry too long for the form.
    std::string many = "101\r\n";
    // MatList gives "1\r\n" before its entry; substr(3) cuts off these three characters and leaves
    // the entry alone.
    for (int k = 0; k < 101; ++k)
        many += MatList({"M"}).substr(3);
    ::test::WriteText(Mat("Many.mat"), many);
    cad->Scene.TexFile = Tex("Short.tex").string();
    cad->Scene.MatFile = Mat("Many.mat").string();
    Open();
    EXPECT_EQ(form.TexCnt, 2);
    EXPECT_EQ(form.MatCnt, 100);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "The file " + cad->Scene.TexFile +
                                       " is incomplete or damaged (line 11). Only its first 2 "
                                       "textures can be used.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(ui.messages[1].text, "The file " + cad->Scene.MatFile +
                                       " holds 101 materials, more than the editor can hold "
                                       "(100). Only the first 100 can be used.");
    EXPECT_EQ(ui.messages[1].icon, Icon::Information);
    // The last entry that can be reached is the hundredth, index 99.
    form.LastMatClick();
    EXPECT_EQ(form.MatNr.text, "100");
}

TEST_F(EditPolyFormTest, BitmapNamesThatAreNoBareFileNamesAreRefused) {
    AddSquare(0, true);
    ::test::WriteText(Tex("Bad.tex"), TexList({"a.bmp", "../../etc/passwd", "c.bmp"}));
    cad->Scene.TexFile = Tex("Bad.tex").string();
    Open();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The file " + cad->Scene.TexFile +
                  " names bitmaps that are not plain file names of the Quobix\\Textures folder: "
                  "texture 2 (\"../../etc/passwd\"). These textures can't be shown.");
    // The refused entry keeps its place with an empty path. Dropping it would shift c.bmp to index
    // 1, and the indices stored in polygons would no longer match the list.
    ASSERT_EQ(form.TexCnt, 3);
    EXPECT_TRUE(form.TexPaths[1].empty());
    EXPECT_EQ(form.TexPaths[2], Tex("c.bmp"));
    // Browsing passes through the refused entry, which shows an empty picture, and reaches the
    // next one normally.
    form.NextTexClick();
    EXPECT_TRUE(form.MiniLook.bitmap.empty());
    form.NextTexClick();
    EXPECT_EQ(form.MiniLook.bitmap, Tex("c.bmp"));
}

// Follows the three-point assignment from start to end: the form stores the choice and hides,
// three corners are picked, the action's hook maps the selected polygon and shows the form again,
// and the next Activate reads the result back.
TEST_F(EditPolyFormTest, TotalityStartsActionEightAndTheHookMapsAndReshows) {
    UseLists();
    AddSquare(0, false);
    AddSquare(5, true);
    Open();
    form.NextTexClick();
    // Option 1 is the way that treats the selection as one surface and needs three picked points.
    form.WahlOptionClick(1);
    form.RotOptionClick(2);
    // Reset so that the count checked below comes from this click and not from opening the form.
    app.updates = 0;
    form.TexAcceptClick();

    EXPECT_EQ(cad->Click.ClickMode, ClickKind::Action);
    EXPECT_EQ(cad->Click.ClickAction, 8);
    EXPECT_EQ(cad->Click.PickPntsNeeded, 3);
    // The texture and the alignment wait here until the picks are complete, because the hook runs
    // later and the form is hidden by then.
    EXPECT_EQ(cad->Results.TexPickIndex, 1);
    EXPECT_EQ(cad->Results.TexPickAlign, 2);
    EXPECT_EQ(ClickActionPickFrom(cad->Sel, cad->Click), 1);  // corners of selected polygons
    // The form already counts the chosen texture as the selection's, although the polygon itself
    // has none yet.
    EXPECT_EQ(form.PolyTex, 1);
    EXPECT_FALSE(forms.IsFormVisible(FormId::EditPolyForm));
    EXPECT_GT(app.updates, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Please select three points of the texture coordinates: 1. left upper, 2. right "
              "upper, 3. left lower.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
    EXPECT_EQ(cad->Scene.Polys[1].TexIndex, -1);  // nothing is mapped before the clicks

    // The hook has to be registered before RunClickAction, which finds what to do for action 8
    // through this table.
    ClickActionTable actions;
    RegisterSurfacesClickActions(actions, *cad, ui, forms);
    // C0, C1 and C3 of the selected square: upper left, upper right, lower left.
    cad->Sel.PickPnts[0] = {1, 0, 0};
    cad->Sel.PickPnts[1] = {1, 0, 1};
    cad->Sel.PickPnts[2] = {1, 1, 1};
    cad->Sel.PickPntsCnt = 3;
    RunClickAction(cad->Scene, cad->Sel, cad->Click, svc.app, actions);

    EXPECT_EQ(cad->Scene.Polys[1].TexIndex, 1);
    EXPECT_EQ(cad->Scene.Polys[1].TexAlign, 2);
    // Alignment 2 puts the texture's origin on corner 2, opposite the first pick, so corner 0 gets
    // (1, 1).
    const TexCoord want[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
    for (Integer c = 0; c < 4; ++c) {
        EXPECT_NEAR(CornerTex(cad->Scene, 1, c).tu, want[c].tu, 1e-5f) << c;
        EXPECT_NEAR(CornerTex(cad->Scene, 1, c).tv, want[c].tv, 1e-5f) << c;
    }
    EXPECT_EQ(cad->Scene.Polys[0].TexIndex, -1);
    // Shown once by Open and once by the hook.
    EXPECT_EQ(forms.Shown(FormId::EditPolyForm), 2);
    EXPECT_TRUE(forms.IsFormVisible(FormId::EditPolyForm));
    EXPECT_EQ(ui.messages.back().text, "The texture has been set.");
    // The action has ended: clicks select polygons again and no action number is left behind.
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_EQ(cad->Click.ClickAction, 0);
    form.Activate();  // the host activates the shown form
    EXPECT_EQ(form.PolyTex, 1);
    EXPECT_EQ(form.PolyTexLook.bitmap, Tex("b.bmp"));
    EXPECT_TRUE(form.RotOption[2].value);
}

TEST_F(EditPolyFormTest, TotalityKeepsPointsPickedBefore) {
    UseLists();
    AddSquare(0, true);
    Open();
    // A pick made before the action starts. Starting it must not empty the list, so the count is
    // still 1 while the action waits for its three points.
    cad->Sel.PickPnts[0] = {0, 0, 0};
    cad->Sel.PickPntsCnt = 1;
    form.WahlOptionClick(1);
    form.RotOptionClick(0);
    form.TexAcceptClick();
    EXPECT_EQ(cad->Sel.PickPntsCnt, 1);
    EXPECT_EQ(cad->Click.ClickAction, 8);
}

TEST_F(EditPolyFormTest, DeleteTextureAsksAndKeepsTheCoordinates) {
    UseLists();
    AddSquare(0, true);
    AddSquare(5, false);
    Open();
    form.RotOptionClick(3);
    form.TexAcceptClick();
    // Given by hand after the assignment, so the unselected square has a texture that the deletion
    // must leave alone.
    cad->Scene.Polys[1].TexIndex = 0;
    cad->Scene.Polys[1].TexAlign = 0;
    // A copy of the mapped corner, to compare with once the texture has been deleted.
    const D3DVERTEX mapped = cad->Scene.Polys[0].Vertex[1];
    cad->Doc.Saved = true;
    // Drops the message of the assignment, so that the counts below start with the first question.
    ui.messages.clear();

    form.TexDelClick();  // no answer given: not Yes
    EXPECT_EQ(cad->Scene.Polys[0].TexIndex, 0);
    ui.answers.push_back(Answer::Yes);
    form.TexDelClick();
    // Two questions and one confirmation: the unanswered first question is message 0, the one
    // answered with Yes is 1, and the confirmation is 2.
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[1].text,
              "Do you really want to delete the textures from all selected polygons?");
    EXPECT_EQ(ui.messages[1].buttons, Buttons::YesNo);
    EXPECT_EQ(ui.messages[1].icon, Icon::None);
    EXPECT_EQ(ui.messages[2].text, "The textures of all selected polygons have been deleted.");
    EXPECT_EQ(ui.messages[2].icon, Icon::Information);
    EXPECT_EQ(cad->Scene.Polys[0].TexIndex, -1);
    // Deleting resets the alignment as well, unlike changing the texture file, which clears just
    // the indices.
    EXPECT_EQ(cad->Scene.Polys[0].TexAlign, -1);
    EXPECT_EQ(cad->Scene.Polys[0].Vertex[1].tu, mapped.tu);
    EXPECT_EQ(cad->Scene.Polys[0].Vertex[1].tv, mapped.tv);
    EXPECT_EQ(cad->Scene.Polys[1].TexIndex, 0);
    EXPECT_EQ(form.PolyTex, -1);
    EXPECT_TRUE(form.PolyTexLook.bitmap.empty());
    EXPECT_FALSE(form.TexDel.enabled);
    EXPECT_FALSE(cad->Doc.Saved);

    // Assigning again recomputes them.
    cad->Scene.Polys[0].Vertex[1].tu = 7;
    form.RotOptionClick(0);
    form.TexAcceptClick();
    EXPECT_EQ(CornerTex(cad->Scene, 0, 1).tu, 1);
    EXPECT_EQ(CornerTex(cad->Scene, 0, 1).tv, 0);
}

TEST_F(EditPolyFormTest, MaterialAssignAndDelete) {
    UseLists();
    AddSquare(0, true);
    AddSquare(5, true);
    AddSquare(10, false);
    Open();
    EXPECT_EQ(form.MatName.caption, "Name: Stone");
    // Goes to index 2, so the stored material differs from the entry the form starts on.
    form.LastMatClick();
    form.MatAcceptClick();
    EXPECT_EQ(cad->Scene.Polys[0].MatIndex, 2);
    EXPECT_EQ(cad->Scene.Polys[1].MatIndex, 2);
    EXPECT_EQ(cad->Scene.Polys[2].MatIndex, -1);
    EXPECT_EQ(form.PolyMatLook.caption, "Material of the polygons: Glass");
    EXPECT_TRUE(form.MatDel.enabled);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The material has been set.");
    EXPECT_FALSE(cad->Doc.Saved);

    // A refused question leaves the materials as they are. It still records a message, so message
    // 1 below is this first question and the confirmation is read from the back.
    ui.answers.push_back(Answer::No);
    form.MatDelClick();
    EXPECT_EQ(cad->Scene.Polys[0].MatIndex, 2);
    ui.answers.push_back(Answer::Yes);
    form.MatDelClick();
    EXPECT_EQ(ui.messages[1].text,
              "Do you really want to delete the materials from all selected polygons?");
    EXPECT_EQ(ui.messages.back().text, "The materials of all selected polygons have been deleted.");
    EXPECT_EQ(cad->Scene.Polys[0].MatIndex, -1);
    EXPECT_EQ(cad->Scene.Polys[1].MatIndex, -1);
    // The form shows the loss at once, without being activated again.
    EXPECT_EQ(form.PolyMat, -1);
    EXPECT_EQ(form.PolyMatLook.caption, "Material of the polygons: none or not unique");
    EXPECT_FALSE(form.MatDel.enabled);
}

// No square is added, so this also shows that browsing the lists needs no selection.
TEST_F(EditPolyFormTest, BrowsingStopsAtBothEnds) {
    UseLists();
    Open();
    // One click as a pointer to a member function, and the index expected after it.
    struct Step {
        void (EditPolyForm::*click)();
        Integer tex;
    };
    // The steps build on one another, so their order matters. From index 0 they go to 0, 1, 2, 2,
    // 0, 2 and 1: Prev at the start and Next at the end stay where they are.
    const Step steps[] = {{&EditPolyForm::PrevTexClick, 0},  {&EditPolyForm::NextTexClick, 1},
                          {&EditPolyForm::NextTexClick, 2},  {&EditPolyForm::NextTexClick, 2},
                          {&EditPolyForm::FirstTexClick, 0}, {&EditPolyForm::LastTexClick, 2},
                          {&EditPolyForm::PrevTexClick, 1}};
    for (const Step& s : steps) {
        (form.*s.click)();
        EXPECT_EQ(form.ActTex, s.tex);
        EXPECT_EQ(form.TexNr.text, std::to_string(s.tex + 1));
        EXPECT_EQ(form.MiniLook.bitmap, form.TexPaths[s.tex]);
    }
    form.NextMatClick();
    EXPECT_EQ(form.MatNr.text, "2");
    EXPECT_EQ(form.MatName.caption, "Name: Wood, dark");
    form.PrevMatClick();
    // The second click finds the form at index 0 already and must leave it there.
    form.PrevMatClick();
    EXPECT_EQ(form.ActMat, 0);
}

TEST_F(EditPolyFormTest, TypedNumbersSelectOnlyEntriesOfTheList) {
    UseLists();
    Open();
    struct Typed {
        const char* text;
        Integer act;  // after typing, starting from entry 0
    };
    // Typed numbers count from 1, so "2" gives index 1. Fractions are cut off, not rounded: "3.9"
    // gives entry 3, index 2, where rounding would give 4, which the list lacks. "2,5" is read up
    // to the comma. What is no number from 1 to 3 leaves the entry unchanged.
    const Typed cases[] = {{"2", 1},  {"3.9", 2}, {"2,5", 1}, {"0", 0},   {"4", 0},
                           {"-1", 0}, {"abc", 0}, {"", 0},    {"1e9", 0}, {"nan", 0}};
    for (const Typed& c : cases) {
        // Back to entry 0 before each text, so an ignored text must read as 0. The text is set
        // afterwards because browsing writes the number box too.
        form.FirstTexClick();
        form.FirstMatClick();
        form.TexNr.text = c.text;
        form.TexNrKeyUp();
        EXPECT_EQ(form.ActTex, c.act) << c.text;
        EXPECT_EQ(form.MiniLook.bitmap, form.TexPaths[c.act]) << c.text;
        // Rewriting the box on each key would disturb the user's typing, so it keeps even a text
        // that selects nothing.
        EXPECT_EQ(form.TexNr.text, c.text);  // what is typed stays
        form.MatNr.text = c.text;
        form.MatNrKeyUp();
        EXPECT_EQ(form.ActMat, c.act) << c.text;
    }
    form.MatNr.text = "3";
    form.MatNrKeyUp();
    EXPECT_EQ(form.MatName.caption, "Name: Glass");
}

TEST_F(EditPolyFormTest, OptionsAreExclusiveAndDoneHides) {
    // Checked before Open: the separate assignment is preset when the form is built, without an
    // Activate.
    EXPECT_TRUE(form.WahlOption[0].value);
    EXPECT_FALSE(form.WahlOption[1].value);
    form.WahlOptionClick(1);
    EXPECT_FALSE(form.WahlOption[0].value);
    form.RotOptionClick(1);
    // Choosing a second direction must switch the first one off.
    form.RotOptionClick(3);
    EXPECT_FALSE(form.RotOption[1].value);
    EXPECT_TRUE(form.RotOption[3].value);
    Open();
    form.AcceptClick();
    EXPECT_FALSE(forms.IsFormVisible(FormId::EditPolyForm));
}

}  // namespace
}  // namespace quobix

namespace quobix {
namespace {

// What the dialog gave last is kept for the drawing tools; a refused assignment keeps
// the earlier choice.
TEST_F(EditPolyFormTest, TheLastAssignedTextureAndMaterialAreKeptForDrawing) {
    UseLists();
    AddSquare(0, true);
    Open();
    // -1 until something has been assigned through the form.
    EXPECT_EQ(cad->Results.DrawTexIndex, -1);
    EXPECT_EQ(cad->Results.DrawMatIndex, -1);
    form.NextTexClick();
    form.NextTexClick();
    form.RotOptionClick(0);
    form.TexAcceptClick();
    EXPECT_EQ(cad->Results.DrawTexIndex, 2);
    // Each kind of assignment records its own choice and leaves the other's alone.
    EXPECT_EQ(cad->Results.DrawMatIndex, -1);
    form.NextMatClick();
    form.MatAcceptClick();
    EXPECT_EQ(cad->Results.DrawMatIndex, 1);
    // No direction chosen: refused, the choice stays.
    cad->Scene.Polys[0].TexAlign = -1;
    // Moves the form to index 1. If the refused assignment were recorded all the same, the last
    // check would find 1 instead of 2.
    form.PrevTexClick();
    // The direction chosen earlier is still set in the form, and resetting the polygon's alignment
    // does not change the options, so they are switched off by hand.
    for (auto& option : form.RotOption)
        option.value = false;
    form.TexAcceptClick();
    EXPECT_EQ(cad->Results.DrawTexIndex, 2);
}

}  // namespace
}  // namespace quobix
