// The file and edit commands: save prompt, file dialogs and their cancel rule,
// New, Open, Save, Save as, Exit, Delete, Copy and Paste from file.
#include "editor/mainwindow/FileCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/scene/ObjectFiles.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace quobix::test {
namespace {

using ::test::TempFolder;
using ::test::WriteText;

using Kind = FileDialogRequest::Kind;

class FileCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteText(folder / "Textures" / "Land.tex", "0\r\n");
        WriteText(folder / "Materials" / "Global.mat", "0\r\n");
        std::filesystem::create_directories(folder / "Objects");
        cad->TexFile = (folder / "Textures" / "Land.tex").string();
        cad->MatFile = (folder / "Materials" / "Global.mat").string();
    }

    std::string Obj(const std::string& name) const { return (folder / "Objects" / name).string(); }

    // An unsaved scene of n unit squares along x and one light.
    void MakeScene(CadModul& c, int n) {
        for (int i = 0; i < n; ++i) {
            const float x = 2.0f * static_cast<float>(i);
            AddPoly(c, {x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 0, 0}, true, 3);
        }
        c.LightCnt = 1;
        c.Lights[0].dltType = 1;
    }

    // Writes a file of n squares starting at x = offset and returns its path.
    std::string SavedFile(const std::string& name, int n) {
        NullListener quiet;
        auto other = std::make_unique<CadModul>(ui, quiet, folder.Path());
        other->TexFile = cad->TexFile;
        other->MatFile = cad->MatFile;
        MakeScene(*other, n);
        other->DocFile = Obj(name);
        EXPECT_TRUE(SaveObjectFile(*other));
        return other->DocFile;
    }

    int PromptCount() const {
        return ui.Count(
            "The file hasn't been saved since the last change. Do you wish to save the file now?");
    }

    TempFolder folder;
    FakeUi ui;
    CountingListener app;
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>(ui, app, folder.Path());
};

TEST(DialogCancelledTest, EmptyOrStillThePresetPattern) {
    const struct {
        const char* chosen;
        bool cancelled;
    } cases[] = {
        {"", true},
        {"*.obj", true},
        {"/home/u/Objects/*.obj", true},
        {"/home/u/Objects/Room.obj", false},
        {"/home/u/Objects/Room", false},  // no extension is added
        {"/home/u/Objects/Room.OBJ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogCancelled(c.chosen), c.cancelled) << c.chosen;
}

TEST_F(FileCommandsTest, ObjectDialogsOpenInObjectsWithThePattern) {
    const struct {
        void (*run)(CadModul&);
        Kind kind;
        const char* title;
    } commands[] = {
        {[](CadModul& c) { FileOpen(c); }, Kind::Open, "Open 3d object"},
        {[](CadModul& c) { FileSaveAs(c); }, Kind::Save, "Save 3d object as"},
        {[](CadModul& c) { EditPasteFile(c); }, Kind::Open, "Insert 3d object from file"},
    };
    for (const auto& command : commands) {
        ui.dialogs.clear();
        command.run(*cad);
        ASSERT_EQ(ui.dialogs.size(), 1u) << command.title;
        const FileDialogRequest& r = ui.dialogs[0];
        EXPECT_EQ(r.kind, command.kind);
        EXPECT_EQ(r.title, command.title);
        EXPECT_EQ(r.initialFolder, (folder / "Objects").string());
        EXPECT_EQ(r.fileName, "*.obj");
        EXPECT_EQ(r.filter, "*.obj");
    }
}

TEST_F(FileCommandsTest, NewCancelledKeepsEverything) {
    MakeScene(*cad, 2);
    cad->DocFile = Obj("Room.obj");
    ui.answers = {Answer::Cancel};
    FileNew(*cad);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(
        ui.messages[0].text,
        "The file hasn't been saved since the last change. Do you wish to save the file now?");
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages[0].icon, Icon::None);
    EXPECT_EQ(cad->PolyCnt, 2);
    EXPECT_EQ(cad->LightCnt, 1);
    EXPECT_EQ(cad->DocFile, Obj("Room.obj"));
    EXPECT_FALSE(cad->Saved);
}

TEST_F(FileCommandsTest, NewAnsweredNoEmptiesTheSceneButKeepsTheLists) {
    MakeScene(*cad, 2);
    SelectPoly(*cad, 1);
    cad->DocFile = Obj("Room.obj");
    cad->ClickMode = 3;
    cad->PickPntsCnt = 1;
    cad->ViewPos = {1, 2, 3};
    ui.answers = {Answer::No};
    FileNew(*cad);
    EXPECT_EQ(cad->PolyCnt, 0);
    EXPECT_EQ(cad->SelPolyCnt, 0);
    EXPECT_EQ(cad->LightCnt, 0);
    EXPECT_EQ(cad->PickPntsCnt, 0);
    EXPECT_EQ(cad->ClickMode, 1);
    EXPECT_EQ(cad->MoveTarget, 0);
    EXPECT_EQ(cad->RotTarget, 0);
    EXPECT_EQ(cad->DocFile, "");
    EXPECT_TRUE(cad->Saved);
    EXPECT_EQ(cad->TexFile, (folder / "Textures" / "Land.tex").string());
    EXPECT_EQ(cad->MatFile, (folder / "Materials" / "Global.mat").string());
    EXPECT_EQ(cad->ViewPos, (D3DVECTOR{1, 2, 3}));
    EXPECT_GE(app.updates, 1);
    EXPECT_GE(app.redraws, 1);
}

TEST_F(FileCommandsTest, NoPromptWhileSaved) {
    for (void (*run)(CadModul&) :
         {+[](CadModul& c) { FileNew(c); }, +[](CadModul& c) { FileOpen(c); },
          +[](CadModul& c) { FileExit(c); }})
        run(*cad);
    EXPECT_EQ(PromptCount(), 0);
}

TEST_F(FileCommandsTest, OpenAfterYesAndACancelledSaveAsStillOpensAndLosesTheScene) {
    const std::string path = SavedFile("Room.obj", 3);
    MakeScene(*cad, 1);
    ui.answers = {Answer::Yes};
    ui.files = {"", path};  // "Save 3d object as" cancelled, then the file to open
    FileOpen(*cad);
    ASSERT_EQ(ui.dialogs.size(), 2u);
    EXPECT_EQ(ui.dialogs[0].title, "Save 3d object as");
    EXPECT_EQ(ui.dialogs[1].title, "Open 3d object");
    EXPECT_EQ(cad->PolyCnt, 3);
    EXPECT_EQ(cad->DocFile, path);
    EXPECT_TRUE(cad->Saved);
}

TEST_F(FileCommandsTest, OpenResetsTheInteraction) {
    const std::string path = SavedFile("Room.obj", 2);
    MakeScene(*cad, 3);
    SelectPoly(*cad, 0);
    cad->ClickMode = 3;
    cad->PickPntsCnt = 2;
    cad->SceneCentreValid = true;
    cad->Saved = true;
    ui.files = {path};
    FileOpen(*cad);
    EXPECT_EQ(cad->PolyCnt, 2);
    EXPECT_EQ(cad->SelPolyCnt, 0);
    EXPECT_EQ(cad->PickPntsCnt, 0);
    EXPECT_EQ(cad->ClickMode, 1);
    EXPECT_EQ(cad->MoveTarget, 0);
    EXPECT_FALSE(cad->SceneCentreValid);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileCommandsTest, CancelledOpenDialogChangesNothing) {
    MakeScene(*cad, 2);
    cad->Saved = true;
    SelectPoly(*cad, 1);
    for (const char* chosen : {"", "*.obj", "/somewhere/Objects/*.obj"}) {
        ui.files = {chosen};
        FileOpen(*cad);
        EXPECT_EQ(cad->PolyCnt, 2) << chosen;
        EXPECT_EQ(cad->SelPolyCnt, 1) << chosen;
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileCommandsTest, OpenCancelledAtThePromptShowsNoDialog) {
    MakeScene(*cad, 1);
    ui.answers = {Answer::Cancel};
    FileOpen(*cad);
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_EQ(cad->PolyCnt, 1);
}

TEST_F(FileCommandsTest, IncompleteFileOpensAsFarAsReadAndSaysSoOnce) {
    const std::string path = SavedFile("Room.obj", 2);
    // Cut the file inside the second polygon.
    std::string text = ::test::ReadText(path);
    text.resize(text.size() - 20);
    WriteText(path, text);
    ui.files = {path};
    FileOpen(*cad);
    EXPECT_EQ(cad->PolyCnt, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The file " + path +
                  " is incomplete or damaged. Only the 1 polygons and 1 lights that were read "
                  "completely were opened.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
}

TEST_F(FileCommandsTest, FileAboveTheTableLimitOpensTheFirstPolygonsAndSaysSo) {
    std::string text = "10001\r\n\"Land.tex\"\r\n\"Global.mat\"\r\n";
    std::string block = "3\r\n-1\r\n-1\r\n";
    for (int i = 0; i < 30; ++i)
        block += "0\r\n";
    for (int i = 0; i < 10001; ++i)
        text += block;
    WriteText(Obj("Big.obj"), text);
    WriteText(Obj("Big.lig"), "0\r\n");
    ui.files = {Obj("Big.obj")};
    FileOpen(*cad);
    EXPECT_EQ(cad->PolyCnt, MaxPolys);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("holds 10001 polygons"), std::string::npos);
    EXPECT_NE(ui.messages[0].text.find("Only the first 10000 polygons"), std::string::npos);
}

TEST_F(FileCommandsTest, UnreadableFileIsReportedAndChangesNoScene) {
    MakeScene(*cad, 2);
    cad->Saved = true;
    cad->DocFile = Obj("Old.obj");
    ui.files = {Obj("Missing.obj")};
    FileOpen(*cad);
    EXPECT_EQ(cad->PolyCnt, 2);
    EXPECT_EQ(cad->DocFile, Obj("Old.obj"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The file " + Obj("Missing.obj") + " could not be opened.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
}

TEST_F(FileCommandsTest, SaveOfAnUntitledSceneActsAsSaveAs) {
    MakeScene(*cad, 2);
    ui.files = {Obj("New.obj")};
    EXPECT_TRUE(FileSave(*cad));
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, "Save 3d object as");
    EXPECT_EQ(ui.dialogs[0].kind, Kind::Save);
    EXPECT_EQ(cad->DocFile, Obj("New.obj"));
    EXPECT_TRUE(cad->Saved);
    EXPECT_TRUE(std::filesystem::exists(Obj("New.obj")));
    EXPECT_TRUE(std::filesystem::exists(Obj("New.lig")));
}

TEST_F(FileCommandsTest, SaveOfATitledSceneWritesWithoutADialog) {
    MakeScene(*cad, 2);
    cad->DocFile = Obj("Room.obj");
    const int redraws = app.redraws;
    EXPECT_TRUE(FileSave(*cad));
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_TRUE(cad->Saved);
    EXPECT_EQ(app.redraws, redraws);  // no redraw
    EXPECT_EQ(::test::ReadText(Obj("Room.obj")).substr(0, 3), "2\r\n");
}

TEST_F(FileCommandsTest, CancelledSaveAsChangesNothing) {
    MakeScene(*cad, 1);
    cad->DocFile = Obj("Room.obj");
    ui.files = {"*.obj"};
    EXPECT_FALSE(FileSaveAs(*cad));
    EXPECT_EQ(cad->DocFile, Obj("Room.obj"));
    EXPECT_FALSE(cad->Saved);
    EXPECT_FALSE(std::filesystem::exists(Obj("Room.obj")));
}

class FailedSaveTest : public FileCommandsTest {
  protected:
    // A path whose folder is a regular file: it can never be written.
    std::string Unwritable() {
        WriteText(folder / "NotAFolder", "x");
        return (folder / "NotAFolder" / "Room.obj").string();
    }
};

TEST_F(FailedSaveTest, SaveNamesTheFileAndLeavesSavedFalse) {
    MakeScene(*cad, 1);
    cad->DocFile = Unwritable();
    EXPECT_FALSE(FileSave(*cad));
    EXPECT_FALSE(cad->Saved);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The file " + cad->DocFile + " could not be saved. The previous version was kept.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
}

TEST_F(FailedSaveTest, ReadOnlyFileKeepsItsOldTextAndTheSceneStaysUnsaved) {
    const std::string path = SavedFile("Room.obj", 1);
    const std::string before = ::test::ReadText(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    MakeScene(*cad, 3);
    cad->DocFile = path;
    EXPECT_FALSE(FileSave(*cad));
    EXPECT_FALSE(cad->Saved);
    EXPECT_EQ(ui.Count(SaveFailedMessage(path)), 1);
    EXPECT_EQ(::test::ReadText(path), before);
    // Closing now asks again, and Yes with the same failure keeps the scene open.
    ui.answers = {Answer::Yes};
    EXPECT_FALSE(FileExit(*cad));
    EXPECT_EQ(PromptCount(), 1);
    EXPECT_EQ(ui.Count(SaveFailedMessage(path)), 2);
}

TEST_F(FailedSaveTest, SaveAsKeepsThePreviousDocFile) {
    MakeScene(*cad, 1);
    cad->DocFile = Obj("Room.obj");
    const std::string target = Unwritable();
    ui.files = {target};
    EXPECT_FALSE(FileSaveAs(*cad));
    EXPECT_EQ(cad->DocFile, Obj("Room.obj"));
    EXPECT_FALSE(cad->Saved);
    EXPECT_EQ(ui.Count(SaveFailedMessage(target)), 1);
}

TEST_F(FailedSaveTest, YesWithAFailedSaveStopsTheCommand) {
    MakeScene(*cad, 2);
    cad->DocFile = Unwritable();
    ui.answers = {Answer::Yes};
    FileNew(*cad);
    EXPECT_EQ(cad->PolyCnt, 2);
    ui.answers = {Answer::Yes};
    EXPECT_FALSE(FileExit(*cad));
}

TEST_F(FileCommandsTest, ExitAsksWhileUnsaved) {
    MakeScene(*cad, 1);
    const struct {
        Answer answer;
        bool ends;
    } cases[] = {{Answer::Cancel, false}, {Answer::No, true}};
    for (const auto& c : cases) {
        ui.answers = {c.answer};
        EXPECT_EQ(FileExit(*cad), c.ends);
    }
    EXPECT_EQ(PromptCount(), 2);
    EXPECT_EQ(cad->PolyCnt, 1);
}

TEST_F(FileCommandsTest, DeleteAsksOnlyForTwoOrMore) {
    MakeScene(*cad, 3);
    SelectPoly(*cad, 0);
    SelectPoly(*cad, 2);
    ui.answers = {Answer::No};
    EditDel(*cad);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "2 polygons are selected at the moment. Do you wish to delete them all?");
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(ui.messages[0].icon, Icon::None);
    EXPECT_EQ(cad->PolyCnt, 3);

    ui.answers = {Answer::Yes};
    EditDel(*cad);
    EXPECT_EQ(cad->PolyCnt, 1);
    EXPECT_EQ(cad->Polys[0].Vertex[0].x, 2.0f);  // the former polygon 1
    EXPECT_EQ(cad->SelPolyCnt, 0);
    EXPECT_EQ(cad->MoveTarget, 0);
    EXPECT_EQ(cad->RotTarget, 0);
    EXPECT_EQ(cad->ClickMode, 1);

    SelectPoly(*cad, 0);
    EditDel(*cad);
    EXPECT_EQ(cad->PolyCnt, 0);
    EXPECT_EQ(ui.messages.size(), 2u);  // a single polygon goes without a question
}

TEST_F(FileCommandsTest, DeleteQuestionBeginsWithTheCount) {
    MakeScene(*cad, 12);
    for (Integer i = 0; i < 12; ++i)
        SelectPoly(*cad, i);
    ui.answers = {Answer::No};
    EditDel(*cad);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("12 polygons are selected", 0), 0u);
}

TEST_F(FileCommandsTest, DeleteWithNothingSelectedDoesNothing) {
    MakeScene(*cad, 2);
    const int updates = app.updates;
    EditDel(*cad);
    EXPECT_EQ(cad->PolyCnt, 2);
    EXPECT_EQ(app.updates, updates);
}

TEST_F(FileCommandsTest, CopyOfPolygonsZeroAndTwoOfThree) {
    MakeScene(*cad, 3);
    SelectPoly(*cad, 0);
    SelectPoly(*cad, 2);
    EditCopy(*cad);
    ASSERT_EQ(cad->PolyCnt, 5);
    const int sources[2] = {0, 2};
    for (int k = 0; k < 2; ++k) {
        const Poly& copy = cad->Polys[3 + k];
        const Poly& source = cad->Polys[sources[k]];
        for (int v = 0; v < 6; ++v) {
            EXPECT_FLOAT_EQ(copy.Vertex[v].x, source.Vertex[v].x + 0.5f);
            EXPECT_EQ(copy.Vertex[v].y, source.Vertex[v].y);
            EXPECT_EQ(copy.Vertex[v].z, source.Vertex[v].z);
        }
    }
    const Long selected[5] = {0, 0, 0, 1, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cad->Polys[i].Selected, selected[i]) << i;
    EXPECT_EQ(cad->SelPolyCnt, 2);
    EXPECT_EQ(cad->MoveTarget, 1);
    EXPECT_EQ(cad->RotTarget, 1);
    EXPECT_FALSE(cad->Saved);
}

TEST_F(FileCommandsTest, CopyThatWouldPassTheLimitCopiesNothing) {
    cad->PolyCnt = MaxPolys - 1;
    SelectPoly(*cad, 0);
    SelectPoly(*cad, 5);
    EditCopy(*cad);
    EXPECT_EQ(cad->PolyCnt, MaxPolys - 1);
    EXPECT_EQ(cad->SelPolyCnt, 2);
    EXPECT_EQ(
        ui.Count("The maximum number of polygons is reached. You are not able to add any more."),
        1);
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);

    cad->Polys[5].Selected = 0;
    cad->SelPolyCnt = 1;
    EditCopy(*cad);  // exactly fills the table
    EXPECT_EQ(cad->PolyCnt, MaxPolys);
    EXPECT_EQ(
        ui.Count("The maximum number of polygons is reached. You are not able to add any more."),
        1);
}

TEST_F(FileCommandsTest, PasteMergesTheFileWithThePastedPolygonsSelected) {
    const std::string path = SavedFile("Part.obj", 2);
    MakeScene(*cad, 3);
    cad->Saved = true;
    cad->DocFile = Obj("Room.obj");
    ui.files = {path};
    EditPasteFile(*cad);
    EXPECT_EQ(cad->PolyCnt, 5);
    EXPECT_EQ(cad->SelPolyCnt, 2);
    EXPECT_EQ(cad->Polys[3].Selected, 1);
    EXPECT_EQ(cad->LightCnt, 2);
    EXPECT_FALSE(cad->Saved);
    EXPECT_EQ(cad->DocFile, Obj("Room.obj"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(PromptCount(), 0);
}

TEST_F(FileCommandsTest, CancelledPasteChangesNothing) {
    MakeScene(*cad, 1);
    ui.files = {"*.obj"};
    EditPasteFile(*cad);
    EXPECT_EQ(cad->PolyCnt, 1);
}

TEST_F(FileCommandsTest, IncompletePasteSaysSoOnce) {
    const std::string path = SavedFile("Part.obj", 2);
    std::string text = ::test::ReadText(path);
    text.resize(text.size() - 20);
    WriteText(path, text);
    ui.files = {path};
    EditPasteFile(*cad);
    EXPECT_EQ(cad->PolyCnt, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("were pasted."), std::string::npos);
}

}  // namespace
}  // namespace quobix::test
