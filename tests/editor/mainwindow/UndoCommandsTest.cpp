// Undo and redo over every command that changes the scene, on the whole editor over
// fakes: each command is one step; undoing it gives back the tables and the files a save
// would write byte for byte, redoing it the state after the command.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "editor/lights/LightTemplate.h"
#include "editor/mainwindow/EditorApp.h"
#include "editor/preview/PreviewFixture.h"
#include "editor/scene/Geometry.h"
#include "editor/scene/ObjectFiles.h"
#include "editor/view/ClickActions.h"
#include "shared/formats/ObjectFormat.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/RecordingCanvas.h"
#include "support/SceneBytes.h"
#include "support/TempFolder.h"

namespace quobix::test {
namespace {

using M = MenuItem;

// Runs the editor's commands on a small scene with fake dialogs, files and drawing, and compares
// the scene before and after undo and redo. Editor builds the scene and clears the history;
// AllCommands lists a preparation and a run for each command, and the table test puts them all
// through the same sequence. EndStep closes a step where no window event does it, so a test that
// changes the scene directly has to call it before it looks at the history or the menus. The tests
// at the end cover the menu state, the saved flag, clearing the history and the counters.
class EmptyPictures : public DcPictures {
  public:
    bool Load(int, const std::string&) override { return false; }
    void Drop(int) override {}
    void PaintBackground(int, const DcRect&) override {}
};

// Builds the text of a texture list: the number of names, then four lines for each, the quoted
// name and three values. Two names give 1 + 2 * 4 = 9 lines.
std::string TexList(std::initializer_list<const char*> names) {
    std::string text = std::to_string(names.size()) + "\r\n";
    for (const char* name : names)
        text += std::string("\"") + name + "\"\r\n0\r\n0.5\r\n1\r\n";
    return text;
}

// Builds the text of a material list: the number of names, then 18 lines for each, the quoted name
// and 17 values. Two names give 1 + 2 * 18 = 37 lines.
std::string MatList(std::initializer_list<const char*> names) {
    std::string text = std::to_string(names.size()) + "\r\n";
    for (const char* name : names) {
        text += std::string("\"") + name + "\"\r\n";
        for (int k = 0; k < 17; ++k)
            text += "0.25\r\n";
    }
    return text;
}

// The whole editor over fakes, started, with a scene of three squares side by side
// (x 0..3, sharing edges), two lights and a texture and a material list.
struct Editor {
    Editor() {
        // EXPECT and not ASSERT, as the fatal checks return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(app->main.Start());
        ::test::WriteText(folder.Path() / "Textures" / "Castle.tex", TexList({"a.bmp", "b.bmp"}));
        ::test::WriteText(folder.Path() / "Textures" / "Other.tex", TexList({"c.bmp"}));
        ::test::WriteText(folder.Path() / "Materials" / "Global.mat", MatList({"Stone", "Wood"}));
        ::test::WriteText(folder.Path() / "Materials" / "Other.mat", MatList({"Gold"}));
        cad.Scene.TexFile = (folder.Path() / "Textures" / "Castle.tex").string();
        cad.Scene.MatFile = (folder.Path() / "Materials" / "Global.mat").string();
        for (int i = 0; i < 3; ++i) {
            const auto x = static_cast<float>(i);
            // Square i covers x from i to i + 1, and its corners run (i, 0, 0), (i, 0, 1), (i + 1,
            // 0, 1), (i + 1, 0, 0). The tests below rely on this order when they name a corner.
            AddPoly(cad, {x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 0, 0}, true, 3);
        }
        for (int k = 0; k < 2; ++k) {
            cad.Scene.Lights[k] = LightTemplate();
            cad.Scene.Lights[k].dvPosition = {static_cast<float>(k), 3, 0};
            cad.Scene.LightOn[k] = true;
        }
        cad.Scene.LightCnt = 2;
        // The scene built above counts as opened and saved. Clearing the history keeps its
        // building from being undone, and the menus are brought up to date after that, so that
        // Undo starts out disabled.
        cad.Doc.Saved = true;
        app->main.history().Clear();
        app->main.UpdateMenus();
    }

    // Tables and the object and light file texts a save would write.
    std::string Snapshot() const {
        // One string of the tables and both file texts, so a single comparison finds a difference
        // in any of them, including one that a saved file would not show.
        return SceneBytes(cad) + shared::WriteObjectText(ObjectRecordsOf(cad.Scene)) +
               shared::WriteLightsText(LightRecordsOf(cad.Scene));
    }
    // Adds to the selection; what was selected before is not cleared here.
    void Select(std::initializer_list<Integer> polys) {
        for (Integer p : polys)
            SelectPoly(cad.Sel, p);
    }
    // Collects the corners (polygon, corner 0-2) for the running action, as clicks do.
    void Collect(std::initializer_list<std::pair<Integer, Integer>> corners) {
        for (const auto& [poly, vertex] : corners) {
            // The corner is stored and counted before the action runs. RunClickAction is called
            // after each corner, not just the last, so an action that needs two corners is also
            // called with one.
            cad.Sel.PickPnts[cad.Sel.PickPntsCnt++] = PntRef{poly, 0, vertex};
            RunClickAction(cad, app->main.clickActions);
        }
    }
    bool Enabled(M item) const { return app->main.menus[item].enabled; }

    ::test::TempFolder folder;
    FakeUi ui;
    FakeForms forms;
    RecordingCanvas canvas;
    EmptyPictures pictures;
    FakePlatform platform;
    FakeBitmaps bitmaps;
    // Declared after the folder and the fakes because it is built from them; it is also destroyed
    // before them. cad refers into the app and has to follow it.
    std::unique_ptr<EditorApp> app = std::make_unique<EditorApp>(
        EditorServices{ui, forms, canvas, bitmaps, pictures, platform}, folder.Path(), 15);
    CadModul& cad = app->cad();
};

struct Command {
    const char* name;
    // Prepares the command (selection, dialog state); not part of the step.
    std::function<void(Editor&)> setUp;
    // The part that is measured: it has to change the scene and leave exactly one undo step, even
    // when it goes through several dialogs or events.
    std::function<void(Editor&)> run;
};

// The table of commands. A new command that changes the scene gets an entry here, with all that it
// needs beforehand in setUp, so that undo is compared with the state right before the command.
std::vector<Command> AllCommands() {
    auto none = [](Editor&) {};
    auto select0 = [](Editor& t) { t.Select({0}); };
    auto select01 = [](Editor& t) { t.Select({0, 1}); };
    // The item is captured by value, because the returned function is called long after menu has
    // returned.
    auto menu = [](M item) { return [item](Editor& t) { t.app->main.MenuClick(item); }; };
    return {
        {"move button, polygons with their neighbours", select0,
         [](Editor& t) { t.app->main.MoveButtClick(2); }},
        {"rotation button", select0, [](Editor& t) { t.app->main.RotateButtClick(2); }},
        {"move button, picked point extended",
         [](Editor& t) {
             t.app->main.WahlmodusClick(2);
             // The pick is written straight into the tables: corner 1 of square 1, at (1, 0, 1),
             // where square 0 has its corner 2. The count has to be set along with it.
             t.cad.Sel.PickPnts[0] = PntRef{1, 0, 1};
             t.cad.Sel.PickPntsCnt = 1;
             t.cad.Sel.MoveTarget = t.cad.Sel.RotTarget = 3;
         },
         [](Editor& t) { t.app->main.MoveButtClick(4); }},
        {"add object by its size", none,
         [](Editor& t) {
             // The kind is chosen in one dialog and the size typed in the next. Both confirmations
             // together still have to make one step.
             EditorApp& a = *t.app;
             a.addPolyForm.AuswahlClick(0);
             a.addPolyForm.OkClick();
             a.editPosForm.Activate();
             a.editPosForm.PositionsBox[EditPosForm::Width].text = "2";
             a.editPosForm.PositionsBox[EditPosForm::Length].text = "3";
             a.editPosForm.PositionsBox[EditPosForm::BeginHeight].text = "1";
             a.editPosForm.OkClick();
         }},
        {"Direct Creator insertion", none,
         [](Editor& t) {
             DirectCr& dc = t.app->directCr;
             // Three points are written into the table instead of being drawn, and the count is
             // set to match before the insertion.
             dc.DcPnts[0] = {0, 1, 0, 1};
             dc.DcPnts[1] = {1, 2, 0, 2};
             dc.DcPnts[2] = {2, 1, 1, -1};
             dc.DcPntCnt = 3;
             dc.SetPointClick();
         }},
        {"delete one polygon", select0, menu(M::EditDel)},
        {"delete two polygons",
         [](Editor& t) {
             // Deleting more than one polygon gets a prepared answer, unlike the single deletion
             // above.
             t.Select({0, 2});
             t.ui.answers = {Answer::Yes};
         },
         menu(M::EditDel)},
        {"copy", select01, menu(M::EditCopy)},
        {"paste from file",
         [](Editor& t) {
             CadModul& c = t.cad;
             std::filesystem::create_directories(t.folder.Path() / "Objects");
             // The scene saves itself to provide the file to paste. Saving takes its target from
             // DocFile, which is emptied again afterwards so that the scene does not belong to
             // that file; the path goes to the file dialog instead.
             c.Doc.DocFile = (t.folder.Path() / "Objects" / "Crate.obj").string();
             ASSERT_TRUE(SaveObjectFile(c.Scene, c.Doc));
             t.ui.files = {c.Doc.DocFile};
             c.Doc.DocFile.clear();
         },
         menu(M::EditPasteFile)},
        {"optimise",
         [](Editor& t) {
             for (Integer p = 0; p < t.cad.Scene.PolyCnt; ++p)
                 MovePoly(t.cad.Scene, t.cad.View, t.cad.Doc, p,
                          {-3, 1, 2});  // away from the origin
             // The four corners lie at just two places, so the polygon has no area.
             AddPoly(t.cad, {1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {2, 2, 2}, true, 3);  // a spot
         },
         menu(M::EditSzeneOptimize)},
        {"polygonal density",
         [](Editor& t) {
             t.Select({1});
             t.ui.answers = {Answer::Yes};
         },
         menu(M::EditSzenePolyDen)},
        {"connect near points",
         [](Editor& t) {
             // Opens a gap of 0.05 between this corner and a neighbouring one. That is below the
             // 0.1 entered as the distance, so the command has something to join.
             MovePoint(t.cad.Scene, t.cad.Doc, PntRef{1, 0, 0}, {0.05f, 0, 0});
             t.Select({0, 1});
             t.ui.inputs = {"0.1"};
         },
         menu(M::EditSzeneConnNearPoint)},
        {"connect points together",
         [](Editor& t) {
             t.Select({0});
             // The menu click just starts collecting and belongs to the preparation; the scene
             // changes when the corners arrive in run.
             t.app->main.MenuClick(M::EditSzeneConnPoint);
         },
         [](Editor& t) {
             t.Collect({{0, 0}, {2, 2}});
         }},
        {"connect polygons together",
         [](Editor& t) {
             t.Select({0});
             t.app->main.MenuClick(M::EditSzeneConnPoly);
         },
         [](Editor& t) {
             // Corner 0 of square 0 lies at (0, 0, 0) and corner 2 of square 2 at (3, 0, 1). They
             // are apart, so joining them has to move something.
             t.Collect({{0, 0}, {2, 2}});
         }},
        {"rotate", select01,
         [](Editor& t) {
             RotateMirror& form = t.app->rotateMirror;
             // The values are entered after Activate, as a user would do in the dialog already
             // shown.
             form.Activate();
             form.RotCheck[1].checked = true;
             form.Dreh[1].text = "90";
             form.DoItClick();
         }},
        {"mirror", select01,
         [](Editor& t) {
             RotateMirror& form = t.app->rotateMirror;
             form.Activate();
             form.MirrCheck[0].checked = true;
             form.DoItClick();
         }},
        {"stretch", select01,
         [](Editor& t) {
             Stretch& form = t.app->stretch;
             form.Activate();
             form.Stret[2].text = "2";
             form.DoItClick();
         }},
        {"set visibility", select01,
         [](Editor& t) {
             ViewForm& form = t.app->viewForm;
             form.Activate();
             form.ViewOptionClick(2);
             form.AcceptClick();
         }},
        {"change visibility", select01,
         [](Editor& t) {
             ViewForm& form = t.app->viewForm;
             form.Activate();
             form.ViewChangeClick();
         }},
        {"new light", [](Editor& t) { t.app->lightForm.Activate(); },
         [](Editor& t) { t.app->lightForm.NewLightClick(); }},
        {"light values typed", [](Editor& t) { t.app->lightForm.Activate(); },
         [](Editor& t) {
             LightForm& form = t.app->lightForm;
             // Three keys in the same box, each closed by its own EndStep, still have to count as
             // one step. Undo therefore goes back to the value before the first key, not to "12".
             for (const char* text : {"1", "12", "12.5"}) {
                 form.Inp[12].text = text;
                 form.InpKeyUp(12);
                 t.app->main.EndStep();  // each key is an event of its own
             }
         }},
        {"light type", [](Editor& t) { t.app->lightForm.Activate(); },
         [](Editor& t) {
             LightForm& form = t.app->lightForm;
             // Setting the index of the fake list calls no handler, so the click handler is called
             // by hand.
             form.LightTyp.index = 1;
             form.LightTypClick();
         }},
        {"delete light",
         [](Editor& t) {
             t.app->lightForm.Activate();
             t.ui.answers = {Answer::Yes};
         },
         [](Editor& t) { t.app->lightForm.DelLightClick(); }},
        {"light position by clicking",
         [](Editor& t) {
             t.app->lightForm.Activate();
             t.app->lightForm.SetPosClick();
         },
         [](Editor& t) {
             // The click and showing the dialog again belong to one step; a further change on
             // Activate would be caught by the comparison or the step count.
             t.Collect({{2, 2}});
             t.app->lightForm.Activate();  // shown again
         }},
        {"texture list chosen",
         [](Editor& t) {
             t.Select({0});
             // Polygon 1 already has a texture index when the other list is chosen, so the
             // comparison after undo also covers what the command does to assigned indexes.
             t.cad.Scene.Polys[1].TexIndex = 1;
             t.app->editPolyForm.Activate();
             t.ui.answers = {Answer::Yes};
             t.ui.files = {(t.folder.Path() / "Textures" / "Other.tex").string()};
         },
         [](Editor& t) { t.app->editPolyForm.OpenTexFileClick(); }},
        {"material list chosen",
         [](Editor& t) {
             t.Select({0});
             // As for the textures: an index into the old list has to come back together with the
             // list's name.
             t.cad.Scene.Polys[1].MatIndex = 1;
             t.app->editPolyForm.Activate();
             t.ui.answers = {Answer::Yes};
             t.ui.files = {(t.folder.Path() / "Materials" / "Other.mat").string()};
         },
         [](Editor& t) { t.app->editPolyForm.OpenMatFileClick(); }},
        {"texture assigned",
         [](Editor& t) {
             t.Select({0, 1});
             t.app->editPolyForm.Activate();
         },
         [](Editor& t) {
             EditPolyForm& form = t.app->editPolyForm;
             // The texture and its rotation are just choices in the dialog until they are
             // accepted, and accepting them for both polygons is one step.
             form.NextTexClick();
             form.RotOptionClick(1);
             form.TexAcceptClick();
         }},
        {"material assigned",
         [](Editor& t) {
             t.Select({0, 1});
             t.app->editPolyForm.Activate();
         },
         [](Editor& t) {
             EditPolyForm& form = t.app->editPolyForm;
             form.LastMatClick();
             form.MatAcceptClick();
         }},
        {"texture laid on three corners",
         [](Editor& t) {
             t.Select({1});
             t.cad.Results.TexPickIndex = 1;
             t.cad.Results.TexPickAlign = 0;
             // Starts the collecting of three corners directly, without the dialog. The texture
             // and the alignment are put into the results first, since the action has no other
             // place here to get them from.
             StartClickAction(t.cad, ClickCode::MapTexture, 3);
         },
         [](Editor& t) {
             t.Collect({{1, 1}, {1, 2}, {1, 0}});
         }},
    };
}

TEST(UndoCommandTableTest, EveryCommandIsOneStepThatUndoAndRedoTakeBackAndForth) {
    for (const Command& command : AllCommands()) {
        SCOPED_TRACE(command.name);
        // A new editor for each command, so that neither the scene nor the history of one command
        // reaches the next.
        Editor t;
        command.setUp(t);
        // Closes whatever the preparation changed as a step of its own. Without this it would run
        // into the command's step, and undo would go back too far.
        t.app->main.EndStep();
        const std::string before = t.Snapshot();
        const std::size_t steps = t.app->main.history().UndoCount();

        command.run(t);
        t.app->main.EndStep();
        const std::string after = t.Snapshot();
        // A command that did nothing would pass the undo comparison without proving anything.
        // Being fatal, this check also ends the test for the commands that follow in the table.
        ASSERT_NE(after, before) << "the command changed nothing";
        // Compared with the count after the preparation, which may have left a step itself: 1
        // before has to become 2, and undo has to bring it back to 1.
        EXPECT_EQ(t.app->main.history().UndoCount(), steps + 1);
        ASSERT_TRUE(t.Enabled(M::EditUndo));
        EXPECT_FALSE(t.Enabled(M::EditRedo));

        t.app->main.MenuClick(M::EditUndo);
        EXPECT_EQ(t.Snapshot(), before);
        EXPECT_EQ(t.app->main.history().UndoCount(), steps);
        ASSERT_TRUE(t.Enabled(M::EditRedo));

        t.app->main.MenuClick(M::EditRedo);
        EXPECT_EQ(t.Snapshot(), after);
        EXPECT_FALSE(t.Enabled(M::EditRedo));
    }
}

// Google Test makes a new object for each test, so the Editor constructor gives every test its own
// fresh scene and an empty history.
class UndoCommandsTest : public ::testing::Test, public Editor {};

TEST_F(UndoCommandsTest, UndoAndRedoAreTheFirstItemsOfTheEditMenuThenASeparator) {
    const MenuItemInfo& undo = Info(M::EditUndo);
    const MenuItemInfo& redo = Info(M::EditRedo);
    EXPECT_STREQ(undo.caption, "Undo");
    EXPECT_STREQ(undo.shortcut, "Ctrl+Z");
    EXPECT_STREQ(redo.caption, "Redo");
    EXPECT_STREQ(redo.shortcut, "Ctrl+Y");
    // The place in the menu follows from the values of the items, so an item put between EditMain
    // and these two breaks the check.
    EXPECT_EQ(static_cast<int>(M::EditUndo), static_cast<int>(M::EditMain) + 1);
    EXPECT_EQ(static_cast<int>(M::EditRedo), static_cast<int>(M::EditMain) + 2);
    // The separator belongs to the item below it, so it is EditDel that carries the flag.
    EXPECT_TRUE(Info(M::EditDel).separatorBefore);
}

TEST_F(UndoCommandsTest, UndoIsOffWithNothingToUndoInThePreviewAndWhilePointsAreCollected) {
    EXPECT_FALSE(Enabled(M::EditUndo));
    EXPECT_FALSE(Enabled(M::EditRedo));
    Select({0});
    // Leaves one step in the history. The later checks can then tell a disabled Undo from one that
    // has nothing to undo.
    app->main.MoveButtClick(0);
    EXPECT_TRUE(Enabled(M::EditUndo));

    app->main.MenuClick(M::EditGetLen);  // collects two corners
    ASSERT_EQ(cad.Sel.ClickMode, 3);
    EXPECT_FALSE(Enabled(M::EditUndo));
    const std::string collecting = Snapshot();
    app->main.MenuClick(M::EditUndo);  // the shortcut is off too; the command does nothing
    EXPECT_EQ(Snapshot(), collecting);
    // Escape ends the collecting, and the step of the move is still there to be undone.
    app->main.ViewKeyDown(ViewKey::Escape);
    EXPECT_TRUE(Enabled(M::EditUndo));

    app->main.MenuClick(M::ViewPreview);
    ASSERT_EQ(cad.View.ViewMode, 2);
    EXPECT_FALSE(Enabled(M::EditUndo));
    // Leaving the preview enables Undo again, so going there did not drop the history.
    app->main.MenuClick(M::ViewDG);
    EXPECT_TRUE(Enabled(M::EditUndo));
}

// The flag has to follow the state that was last saved, not the number of changes made. At first
// that is the scene as built, and after the save it is the moved one.
TEST_F(UndoCommandsTest, TheSavedFlagFollowsUndoAndRedoAcrossASave) {
    Select({0});
    app->main.MoveButtClick(2);
    ASSERT_FALSE(cad.Doc.Saved);
    app->main.MenuClick(M::EditUndo);
    EXPECT_TRUE(cad.Doc.Saved);  // the state the scene was opened in
    app->main.MenuClick(M::EditRedo);
    EXPECT_FALSE(cad.Doc.Saved);

    std::filesystem::create_directories(folder.Path() / "Objects");
    ui.files = {(folder.Path() / "Objects" / "Saved.obj").string()};
    app->main.MenuClick(M::FileSave);
    ASSERT_TRUE(cad.Doc.Saved);
    // This goes back to the state that counted as saved at the beginning, but the file now holds
    // the moved scene, so the flag has to be false.
    app->main.MenuClick(M::EditUndo);
    EXPECT_FALSE(cad.Doc.Saved);
    app->main.MenuClick(M::EditRedo);
    EXPECT_TRUE(cad.Doc.Saved);
    ui.answers = {};  // no save question: the scene is saved
    app->main.MenuClick(M::FileNew);
    EXPECT_TRUE(ui.messages.empty());
}

// The history may be cleared only when the scene is really replaced. Both ways to stop are tried
// first: Cancel at the save question, and No there followed by leaving the file dialog without a
// file.
TEST_F(UndoCommandsTest, NewAndOpenClearTheHistoryButACancelledOneDoesNot) {
    Select({0});
    app->main.MoveButtClick(2);
    ASSERT_TRUE(Enabled(M::EditUndo));

    ui.answers = {Answer::Cancel};  // the save question
    app->main.MenuClick(M::FileNew);
    EXPECT_TRUE(Enabled(M::EditUndo));
    ui.answers = {Answer::No};
    ui.files = {""};  // the open dialog cancelled
    app->main.MenuClick(M::FileOpen);
    EXPECT_TRUE(Enabled(M::EditUndo));

    ui.answers = {Answer::No};
    app->main.MenuClick(M::FileNew);
    EXPECT_FALSE(Enabled(M::EditUndo));
    EXPECT_FALSE(Enabled(M::EditRedo));

    AddPoly(cad, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, true, 3);
    // AddPoly is called directly and no window event ends the step, so it is ended here to give
    // the history something that opening a file can clear.
    app->main.EndStep();
    std::filesystem::create_directories(folder.Path() / "Objects");
    const std::string path = (folder.Path() / "Objects" / "One.obj").string();
    cad.Doc.DocFile = path;
    ASSERT_TRUE(SaveObjectFile(cad.Scene, cad.Doc));
    // Makes sure there is a step to lose; otherwise the last check would hold even if opening did
    // not clear the history.
    ASSERT_TRUE(Enabled(M::EditUndo));
    ui.answers = {Answer::No};
    ui.files = {path};
    app->main.MenuClick(M::FileOpen);
    ASSERT_EQ(cad.Scene.PolyCnt, 1);
    EXPECT_FALSE(Enabled(M::EditUndo));
}

TEST_F(UndoCommandsTest, TheCountersFollowEveryChangeAlsoInThePreview) {
    Select({0, 1});
    app->main.Redraw();
    ASSERT_EQ(app->main.view.SelPolyCount, "2");
    app->main.MenuClick(M::ViewPreview);
    // The selection counter shows 0 in the preview although two polygons were selected before.
    EXPECT_EQ(app->main.view.SelPolyCount, "0");

    app->main.MenuClick(M::ViewDG);
    app->lightForm.Activate();
    app->lightForm.NewLightClick();  // the light editor draws nothing in the main window
    app->main.EndStep();
    // Two lights from the scene and the new one. No redraw of the main window comes with it, so
    // the counters have to be brought up to date when the step ends.
    EXPECT_EQ(app->main.view.LightCount, "3");
    app->main.MenuClick(M::EditUndo);
    EXPECT_EQ(app->main.view.LightCount, "2");
    EXPECT_EQ(app->main.view.PolyCount, "3");
}

}  // namespace
}  // namespace quobix::test
