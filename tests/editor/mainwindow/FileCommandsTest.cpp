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

// Each test gets its own temporary folder and its own CadModul. A test scripts the user beforehand
// through ui.answers (message boxes) and ui.files (file dialogs), runs a command, then reads what
// ui and app recorded. Queue entries in the order the command will ask for them, since one too
// many or too few shifts what a later question receives.
class FileCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteText(folder / "Textures" / "Land.tex", "0\r\n");
        WriteText(folder / "Materials" / "Global.mat", "0\r\n");
        std::filesystem::create_directories(folder / "Objects");
        cad->Scene.TexFile = (folder / "Textures" / "Land.tex").string();
        cad->Scene.MatFile = (folder / "Materials" / "Global.mat").string();
    }

    // Builds the path only and creates nothing, so tests can name files that must not exist yet or
    // must stay missing.
    std::string Obj(const std::string& name) const { return (folder / "Objects" / name).string(); }

    // An unsaved scene of n unit squares along x and one light.
    void MakeScene(CadModul& c, int n) {
        // Square i spans x = 2i to 2i + 1, so three squares cover 0 to 1, 2 to 3 and 4 to 5. The
        // first vertex's x therefore tells which square a polygon was, which the delete test uses
        // after indices have shifted.
        for (int i = 0; i < n; ++i) {
            const float x = 2.0f * static_cast<float>(i);
            AddPoly(c, svc, {x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 0, 0}, true, 3);
        }
        // The light count is set, not added to, so a scene has one light whatever n is. Adding the
        // squares leaves the scene unsaved; a test that wants no save prompt sets Doc.Saved to
        // true afterwards.
        c.Scene.LightCnt = 1;
        c.Scene.Lights[0].dltType = 1;
    }

    // Writes a file of n squares starting at x = offset and returns its path.
    std::string SavedFile(const std::string& name, int n) {
        NullListener quiet;
        Services otherSvc{ui, quiet, folder.Path()};
        // A second CadModul is used so that the scene under test stays as it was: its polygons,
        // DocFile and Saved flag don't change when a test prepares a file.
        auto other = std::make_unique<CadModul>();
        // An object file holds the names of its texture and material lists, so the second scene
        // needs the same two lists as the one that will open the file.
        other->Scene.TexFile = cad->Scene.TexFile;
        other->Scene.MatFile = cad->Scene.MatFile;
        MakeScene(*other, n);
        other->Doc.DocFile = Obj(name);
        // Saving through SaveObjectFile skips the dialogs and prompts of the commands, so
        // ui.messages and ui.dialogs are still empty when the test proper begins. EXPECT is used
        // because an ASSERT can't stand in a function that returns a value.
        EXPECT_TRUE(SaveObjectFile(other->Scene, other->Doc));
        return other->Doc.DocFile;
    }

    // Counts over everything recorded since ui.messages was last cleared, so prompts of several
    // commands in one test add up.
    int PromptCount() const {
        return ui.Count(
            "The file hasn't been saved since the last change. Do you wish to save the file now?");
    }

    // The order of these members matters: svc is built from ui, app and folder, and members are
    // initialised in the order they are declared.
    TempFolder folder;
    FakeUi ui;
    CountingListener app;
    Services svc{ui, app, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
};

// Only the text of the path is judged; none of these files exists. The pattern counts as a cancel
// with or without a folder before it, while a name without an extension is a real choice.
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

// The three object dialogs differ in kind and title but share folder, preset and filter. The
// lambdas capture nothing, so they convert to the plain function pointers of the table.
TEST_F(FileCommandsTest, ObjectDialogsOpenInObjectsWithThePattern) {
    const struct {
        void (*run)(CadModul&, const Services&);
        Kind kind;
        const char* title;
    } commands[] = {
        {[](CadModul& c, const Services& svc) { FileOpen(c, svc); }, Kind::Open, "Open 3d object"},
        {[](CadModul& c, const Services& svc) { FileSaveAs(c.Scene, c.Doc, svc); }, Kind::Save,
         "Save 3d object as"},
        {[](CadModul& c, const Services& svc) { EditPasteFile(c, svc); }, Kind::Open,
         "Insert 3d object from file"},
    };
    for (const auto& command : commands) {
        // Cleared for each command, so that the size check means one dialog per command and
        // dialogs[0] is the one just shown.
        ui.dialogs.clear();
        command.run(*cad, svc);
        ASSERT_EQ(ui.dialogs.size(), 1u) << command.title;
        const FileDialogRequest& r = ui.dialogs[0];
        EXPECT_EQ(r.kind, command.kind);
        EXPECT_EQ(r.title, command.title);
        EXPECT_EQ(r.initialFolder, (folder / "Objects").string());
        // The name field starts out holding the pattern itself. A dialog accepted untouched thus
        // returns "*.obj", which is why DialogCancelled has to treat that text as no choice.
        EXPECT_EQ(r.fileName, "*.obj");
        EXPECT_EQ(r.filter, "*.obj");
    }
}

TEST_F(FileCommandsTest, NewCancelledKeepsEverything) {
    MakeScene(*cad, 2);
    cad->Doc.DocFile = Obj("Room.obj");
    // Cancel differs from No: both leave the file unwritten, but Cancel also stops New, so the
    // scene, its name and its unsaved state must all survive.
    ui.answers = {Answer::Cancel};
    FileNew(cad->Scene, cad->Sel, cad->Click, cad->Doc, svc);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(
        ui.messages[0].text,
        "The file hasn't been saved since the last change. Do you wish to save the file now?");
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages[0].icon, Icon::None);
    EXPECT_EQ(cad->Scene.PolyCnt, 2);
    EXPECT_EQ(cad->Scene.LightCnt, 1);
    EXPECT_EQ(cad->Doc.DocFile, Obj("Room.obj"));
    EXPECT_FALSE(cad->Doc.Saved);
}

TEST_F(FileCommandsTest, NewAnsweredNoEmptiesTheSceneButKeepsTheLists) {
    MakeScene(*cad, 2);
    // The selection, the click mode, the picked point and the view are moved off their starting
    // values first, so the checks below can tell a reset from something never changed.
    SelectPoly(cad->Sel, 1);
    cad->Doc.DocFile = Obj("Room.obj");
    cad->Click.ClickMode = ClickKind::Action;
    cad->Sel.PickPntsCnt = 1;
    cad->View.ViewPos = {1, 2, 3};
    ui.answers = {Answer::No};
    FileNew(cad->Scene, cad->Sel, cad->Click, cad->Doc, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 0);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_EQ(cad->Scene.LightCnt, 0);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
    EXPECT_EQ(cad->Sel.RotTarget, ButtonTarget::View);
    EXPECT_EQ(cad->Doc.DocFile, "");
    EXPECT_TRUE(cad->Doc.Saved);
    // The lists outlive the scene: New drops polygons, lights and the file name, but the texture
    // and material files stay chosen.
    EXPECT_EQ(cad->Scene.TexFile, (folder / "Textures" / "Land.tex").string());
    EXPECT_EQ(cad->Scene.MatFile, (folder / "Materials" / "Global.mat").string());
    // FileNew is not given the View, so the camera stays where the user left it.
    EXPECT_EQ(cad->View.ViewPos, (D3DVECTOR{1, 2, 3}));
    EXPECT_GE(app.updates, 1);
    EXPECT_GE(app.redraws, 1);
}

// A fresh CadModul counts as saved, so none of the three commands may ask. The unary plus turns
// each lambda into a function pointer; without it the braces would hold three different types and
// the loop would not compile.
TEST_F(FileCommandsTest, NoPromptWhileSaved) {
    for (void (*run)(CadModul&, const Services&) :
         {+[](CadModul&c, const Services&svc) { FileNew(c.Scene, c.Sel, c.Click, c.Doc, svc); },
          +[](CadModul&c, const Services&svc) { FileOpen(c, svc); },
          +[](CadModul&c, const Services&svc) { FileExit(c.Scene, c.Doc, svc); }})
        run(*cad, svc);
    EXPECT_EQ(PromptCount(), 0);
}

TEST_F(FileCommandsTest, YesThenACancelledSaveAsStopsTheCommandAndKeepsTheScene) {
    const std::string path = SavedFile("Room.obj", 3);
    // Exit stands for the close box as well: both ask through FileExit.
    const struct {
        const char* name;
        // Returns true when the command behaved as a stopped one should. FileExit returns true
        // when the program may end, so its result is negated; New and Open return nothing, so
        // their lambdas return true and the checks on the scene decide.
        bool (*run)(CadModul&, const Services&);
    } commands[] = {
        {"New",
         +[](CadModul& c, const Services& svc) {
             return FileNew(c.Scene, c.Sel, c.Click, c.Doc, svc), true;
         }},
        {"Open", +[](CadModul& c, const Services& svc) { return FileOpen(c, svc), true; }},
        {"Exit", +[](CadModul& c, const Services& svc) { return !FileExit(c.Scene, c.Doc, svc); }},
    };
    // One scene serves all three commands. That works because each must leave it as it found it,
    // so the next starts from the same state.
    MakeScene(*cad, 1);
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        ui.dialogs.clear();
        ui.answers = {Answer::Yes};
        // If Open went on after the cancelled Save as, it would take the second entry, show a
        // second dialog and load three polygons. The checks for one dialog and one polygon both
        // catch that. The queue is set anew each round, so an entry left over can't reach the next
        // command.
        ui.files = {"", path};  // "Save 3d object as" cancelled; the file Open would take
        EXPECT_TRUE(command.run(*cad, svc)) << "Exit must not end the program";
        ASSERT_EQ(ui.dialogs.size(), 1u);
        EXPECT_EQ(ui.dialogs[0].title, "Save 3d object as");
        EXPECT_EQ(cad->Scene.PolyCnt, 1);
        EXPECT_EQ(cad->Scene.LightCnt, 1);
        EXPECT_EQ(cad->Doc.DocFile, "");
        EXPECT_FALSE(cad->Doc.Saved);
    }
    // The dialog's preset counts as cancelled too.
    ui.answers = {Answer::Yes};
    ui.files = {"*.obj"};
    EXPECT_FALSE(FileExit(cad->Scene, cad->Doc, svc));
}

TEST_F(FileCommandsTest, YesThenASaveAsThatWritesGoesOn) {
    const std::string path = SavedFile("Room.obj", 3);
    MakeScene(*cad, 1);
    ui.answers = {Answer::Yes};
    // The first path answers Save as, which Yes leads to because the scene has no name; the second
    // answers Open's own dialog.
    ui.files = {Obj("Mine.obj"), path};
    FileOpen(*cad, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 3);
    EXPECT_EQ(cad->Doc.DocFile, path);
    // The first line of an object file is its polygon count, so "1" shows that the old scene of
    // one square was written before the three squares of Room.obj took its place.
    EXPECT_EQ(::test::ReadText(Obj("Mine.obj")).substr(0, 3), "1\r\n");
}

TEST_F(FileCommandsTest, OpenResetsTheInteraction) {
    const std::string path = SavedFile("Room.obj", 2);
    MakeScene(*cad, 3);
    SelectPoly(cad->Sel, 0);
    cad->Click.ClickMode = ClickKind::Action;
    cad->Sel.PickPntsCnt = 2;
    cad->View.SceneCentreValid = true;
    // Marked saved so that Open shows no prompt and the selection, click mode and picked points
    // set above are what it has to clear.
    cad->Doc.Saved = true;
    ui.files = {path};
    FileOpen(*cad, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 2);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
    // The centre belonged to the old scene, so the flag must fall or the old value would be taken
    // for the new polygons.
    EXPECT_FALSE(cad->View.SceneCentreValid);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileCommandsTest, CancelledOpenDialogChangesNothing) {
    MakeScene(*cad, 2);
    cad->Doc.Saved = true;
    SelectPoly(cad->Sel, 1);
    // An empty result, the bare pattern and the pattern behind a folder all have to leave polygons
    // and selection alone, and no message may claim that a file could not be opened.
    for (const char* chosen : {"", "*.obj", "/somewhere/Objects/*.obj"}) {
        ui.files = {chosen};
        FileOpen(*cad, svc);
        EXPECT_EQ(cad->Scene.PolyCnt, 2) << chosen;
        EXPECT_EQ(cad->Sel.SelPolyCnt, 1) << chosen;
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileCommandsTest, OpenCancelledAtThePromptShowsNoDialog) {
    MakeScene(*cad, 1);
    ui.answers = {Answer::Cancel};
    FileOpen(*cad, svc);
    // The prompt comes before the file dialog, so a Cancel there means the user is never asked for
    // a file.
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_EQ(cad->Scene.PolyCnt, 1);
}

TEST_F(FileCommandsTest, IncompleteFileOpensAsFarAsReadAndSaysSoOnce) {
    const std::string path = SavedFile("Room.obj", 2);
    // Cut the file inside the second polygon.
    std::string text = ::test::ReadText(path);
    // The file still declares two polygons but now ends inside the second, so one is complete. The
    // light is stored in Room.lig, which isn't cut, hence 1 polygons and 1 lights in the message.
    text.resize(text.size() - 20);
    WriteText(path, text);
    ui.files = {path};
    FileOpen(*cad, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "The file " + path +
                  " is incomplete or damaged. Only the 1 polygons and 1 lights that were read "
                  "completely were opened.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);
}

// The file declares and really holds one polygon more than the table takes, so this is a file too
// large, not a damaged one, and the message has to say so.
TEST_F(FileCommandsTest, FileAboveTheTableLimitOpensTheFirstPolygonsAndSaysSo) {
    std::string text = "10001\r\n\"Land.tex\"\r\n\"Global.mat\"\r\n";
    // One polygon takes 33 lines here: three leading values and thirty zeros. After the count and
    // the two list names the reader meets 10001 such blocks.
    std::string block = "3\r\n-1\r\n-1\r\n";
    for (int i = 0; i < 30; ++i)
        block += "0\r\n";
    for (int i = 0; i < 10001; ++i)
        text += block;
    WriteText(Obj("Big.obj"), text);
    // An empty light file stands beside it, so that the polygon limit is the one thing to report.
    WriteText(Obj("Big.lig"), "0\r\n");
    ui.files = {Obj("Big.obj")};
    FileOpen(*cad, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("holds 10001 polygons"), std::string::npos);
    EXPECT_NE(ui.messages[0].text.find("Only the first 10000 polygons"), std::string::npos);
}

TEST_F(FileCommandsTest, UnreadableFileIsReportedAndChangesNoScene) {
    MakeScene(*cad, 2);
    cad->Doc.Saved = true;
    cad->Doc.DocFile = Obj("Old.obj");
    ui.files = {Obj("Missing.obj")};
    FileOpen(*cad, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 2);
    // The old name must stay as well as the scene. If DocFile took the missing path, the next Save
    // would write the old scene there.
    EXPECT_EQ(cad->Doc.DocFile, Obj("Old.obj"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The file " + Obj("Missing.obj") + " could not be opened.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
}

// An empty DocFile is what makes a scene untitled, so Save has to ask for a name first. A save
// writes two files, the .obj and the .lig of the same name.
TEST_F(FileCommandsTest, SaveOfAnUntitledSceneActsAsSaveAs) {
    MakeScene(*cad, 2);
    ui.files = {Obj("New.obj")};
    EXPECT_TRUE(FileSave(cad->Scene, cad->Doc, svc));
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].title, "Save 3d object as");
    EXPECT_EQ(ui.dialogs[0].kind, Kind::Save);
    EXPECT_EQ(cad->Doc.DocFile, Obj("New.obj"));
    EXPECT_TRUE(cad->Doc.Saved);
    EXPECT_TRUE(std::filesystem::exists(Obj("New.obj")));
    EXPECT_TRUE(std::filesystem::exists(Obj("New.lig")));
}

TEST_F(FileCommandsTest, SaveOfATitledSceneWritesWithoutADialog) {
    MakeScene(*cad, 2);
    cad->Doc.DocFile = Obj("Room.obj");
    // Taken after the scene is built, so that redraws caused by adding polygons don't count
    // against the save.
    const int redraws = app.redraws;
    EXPECT_TRUE(FileSave(cad->Scene, cad->Doc, svc));
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_TRUE(cad->Doc.Saved);
    EXPECT_EQ(app.redraws, redraws);  // no redraw
    EXPECT_EQ(::test::ReadText(Obj("Room.obj")).substr(0, 3), "2\r\n");
}

TEST_F(FileCommandsTest, CancelledSaveAsChangesNothing) {
    MakeScene(*cad, 1);
    cad->Doc.DocFile = Obj("Room.obj");
    ui.files = {"*.obj"};
    EXPECT_FALSE(FileSaveAs(cad->Scene, cad->Doc, svc));
    EXPECT_EQ(cad->Doc.DocFile, Obj("Room.obj"));
    EXPECT_FALSE(cad->Doc.Saved);
    // Room.obj was only a name in DocFile and never written, so its absence shows that the
    // cancelled command did not fall back to a plain save.
    EXPECT_FALSE(std::filesystem::exists(Obj("Room.obj")));
}

// A file of n polygons cut inside its last polygon, or declaring more than it holds.
class PartReadTest : public FileCommandsTest {
  public:
    // Two polygons are declared and one can be read. These helpers are public because a test below
    // takes &PartReadTest::Damaged: a test body is a derived class, and C++ refuses that form
    // there for a protected member.
    std::string Damaged(const std::string& name) {
        const std::string path = SavedFile(name, 2);
        std::string text = ::test::ReadText(path);
        text.resize(text.size() - 20);
        WriteText(path, text);
        return path;
    }
    // Declares MaxPolys + 50 = 10050 polygons and holds them all, so 50 are left unread although
    // nothing in the file is damaged.
    std::string TooLarge(const std::string& name) {
        std::string text = std::to_string(MaxPolys + 50) + "\r\n\"Land.tex\"\r\n\"Global.mat\"\r\n";
        std::string block = "3\r\n-1\r\n-1\r\n";
        for (int i = 0; i < 30; ++i)
            block += "0\r\n";
        for (int i = 0; i < MaxPolys + 50; ++i)
            text += block;
        WriteText(Obj(name), text);
        WriteText(LightFilePath(Obj(name)), "0\r\n");
        return Obj(name);
    }
    // Counts by buttons and path: the save prompt has Yes, No and Cancel, so it is not taken for
    // the question whether to replace the file.
    int QuestionCount(const std::string& path) const {
        int n = 0;
        for (const auto& m : ui.messages)
            n += m.buttons == Buttons::YesNo && m.text.find(path) != std::string::npos;
        return n;
    }
};

TEST_F(PartReadTest, TheFirstSaveOverAPartlyReadFileAsksNamingWhatWasRead) {
    // The @ stands for the file's path, which is known only at run time because the temporary
    // folder differs on each run.
    const struct {
        const char* name;
        std::string (PartReadTest::*make)(const std::string&);
        std::string question;
    } cases[] = {
        {"damaged", &PartReadTest::Damaged,
         "Only 1 polygons and 1 lights were read from the file @ (it declares 2 polygons and 1 "
         "lights). Saving replaces the file with the scene, and what was not read is lost. Do "
         "you wish to replace the file?"},
        {"too large", &PartReadTest::TooLarge,
         "Only 10000 polygons and 0 lights were read from the file @ (it declares 10050 "
         "polygons and 0 lights). Saving replaces the file with the scene, and what was not "
         "read is lost. Do you wish to replace the file?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (this->*c.make)(std::string(c.name) + ".obj");
        const std::string before = ::test::ReadText(path);
        std::string question = c.question;
        question.replace(question.find('@'), 1, path);
        ui.files = {path};
        // The second case reuses the same scene. Its Open is not held up by a save prompt, because
        // the first case ends with a save that succeeded.
        FileOpen(*cad, svc);
        // Drops the note that the file was opened only in part, so that messages[0] below is the
        // question asked by the save.
        ui.messages.clear();

        // No: nothing is written and the command stops, so the scene stays unsaved.
        ui.answers = {Answer::No};
        EXPECT_FALSE(FileSave(cad->Scene, cad->Doc, svc));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, question);
        EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
        EXPECT_EQ(::test::ReadText(path), before);
        // Exit asks only about an unsaved scene, so the flag is cleared to get both questions in a
        // row: first whether to save, then whether to replace.
        cad->Doc.Saved = false;
        ui.answers = {Answer::Yes, Answer::No};  // save now? yes; replace? no
        EXPECT_FALSE(FileExit(cad->Scene, cad->Doc, svc));
        EXPECT_EQ(::test::ReadText(path), before);

        // Yes writes the scene; the next save asks no more.
        ui.answers = {Answer::Yes};
        EXPECT_TRUE(FileSave(cad->Scene, cad->Doc, svc));
        // The file now holds only what was read: one polygon instead of the two declared, or 10000
        // instead of 10050. From here on file and scene agree, so there is nothing left to warn
        // about.
        EXPECT_NE(::test::ReadText(path), before);
        EXPECT_TRUE(cad->Doc.Saved);
        ui.messages.clear();
        cad->Doc.Saved = false;
        EXPECT_TRUE(FileSave(cad->Scene, cad->Doc, svc));
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(PartReadTest, SaveAsOverTheSameFileByAnotherSpellingAsks) {
    const std::string path = Damaged("Room.obj");
    ui.files = {path};
    FileOpen(*cad, svc);
    ui.messages.clear();
    // Joining with "." keeps the dot, giving Objects/./Room.obj. The two strings differ but name
    // one file, so comparing the text of the paths would miss that the partly read file is about
    // to be replaced.
    const std::string other = (folder / "Objects" / "." / "Room.obj").string();
    ui.files = {other};
    ui.answers = {Answer::No};
    EXPECT_FALSE(FileSaveAs(cad->Scene, cad->Doc, svc));
    // The question shows the path as the user chose it, while DocFile keeps the first spelling
    // because No stopped the command.
    EXPECT_EQ(QuestionCount(other), 1);
    EXPECT_EQ(cad->Doc.DocFile, path);
}

TEST_F(PartReadTest, SaveAsElsewhereDoesNotAskAndAWholeOpenClearsTheQuestion) {
    const std::string path = Damaged("Room.obj");
    ui.files = {path};
    FileOpen(*cad, svc);
    ui.messages.clear();
    // Another file is written, so the unread part of Room.obj is not lost and there is no reason
    // to ask.
    ui.files = {Obj("Copy.obj")};
    EXPECT_TRUE(FileSaveAs(cad->Scene, cad->Doc, svc));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(QuestionCount(path), 0);

    // Back to the damaged file, then a whole one: only the damaged one asks.
    ui.files = {path};
    FileOpen(*cad, svc);
    // Copy.obj was written from the scene and can be read whole. Opening it must clear what was
    // remembered about the damaged file, or the save below would ask about the wrong one.
    ui.files = {Obj("Copy.obj")};
    FileOpen(*cad, svc);
    ui.messages.clear();
    cad->Doc.Saved = false;
    EXPECT_TRUE(FileSave(cad->Scene, cad->Doc, svc));
    EXPECT_TRUE(ui.messages.empty());
}

// List names stand between double quotes on a line of their own in an object file. A quote or a
// line break inside the name would end it early, so the save is refused before anything is
// written.
TEST_F(FileCommandsTest, ListNamesAnObjectFileCannotStoreAreRefusedOnSaving) {
    const struct {
        bool texture;
        std::string name;
    } cases[] = {
        {true, "12\" tiles.tex"}, {true, "Two\nlines.tex"},   {true, "Cr\rhere.tex"},
        {false, "Q\"uote.mat"},   {false, "Line\nbreak.mat"},
    };
    MakeScene(*cad, 1);
    cad->Doc.DocFile = Obj("Room.obj");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.clear();
        // A copy of the valid path, while the next line takes a reference into the scene. The copy
        // must come first, as the name is overwritten through that reference and put back at the
        // end of each round.
        const std::string good = c.texture ? cad->Scene.TexFile : cad->Scene.MatFile;
        std::string& list = c.texture ? cad->Scene.TexFile : cad->Scene.MatFile;
        list = (folder / (c.texture ? "Textures" : "Materials") / c.name).string();
        EXPECT_FALSE(FileSave(cad->Scene, cad->Doc, svc));
        ASSERT_EQ(ui.messages.size(), 1u);
        // The message shows the bare file name, not the folder, since only the name goes into the
        // object file.
        EXPECT_EQ(ui.messages[0].text,
                  UnstorableListNameMessage(c.texture ? "texture" : "material", c.name));
        EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
        EXPECT_FALSE(cad->Doc.Saved);
        EXPECT_FALSE(std::filesystem::exists(Obj("Room.obj")));
        // The save prompt's Yes with such a name stops the command as well.
        ui.answers = {Answer::Yes};
        EXPECT_FALSE(FileExit(cad->Scene, cad->Doc, svc));
        list = good;
    }
    EXPECT_EQ(UnstorableListNameMessage("texture", "12\" tiles.tex"),
              "The texture list name \"12\" tiles.tex\" can't be stored in an object file: a "
              "list name must not hold a double quote or a line break. Rename the texture list "
              "file and choose it again before saving.");
    // The same scene saves once the valid names are back, so the refusals above came from the
    // names alone.
    EXPECT_TRUE(FileSave(cad->Scene, cad->Doc, svc));
}

TEST_F(FileCommandsTest, SavingOverSymbolicLinksWritesThroughThem) {
    namespace fs = std::filesystem;
    const std::string real = SavedFile("Real.obj", 1);
    fs::create_directories(folder / "Elsewhere");
    fs::create_symlink(real, Obj("Link.obj"));
    // A relative target counts from the folder of the link, not from the working directory, so
    // this leads back to Real.lig beside it.
    fs::create_symlink("../Objects/Real.lig", Obj("Link.lig"));  // relative
    MakeScene(*cad, 4);
    cad->Doc.DocFile = Obj("Link.obj");
    EXPECT_TRUE(FileSave(cad->Scene, cad->Doc, svc));
    // A save that put its new file in the link's place would leave a regular file here and the old
    // single polygon in Real.obj. Link kept and count of 4 in the target together rule that out.
    EXPECT_TRUE(fs::is_symlink(Obj("Link.obj")));
    EXPECT_TRUE(fs::is_symlink(Obj("Link.lig")));
    EXPECT_EQ(::test::ReadText(real).substr(0, 3), "4\r\n");
    EXPECT_EQ(::test::ReadText(LightFilePath(real)).substr(0, 3), "1\r\n");

    // A link to a file not there yet makes that file; a loop of links is refused.
    fs::create_symlink((folder / "Elsewhere" / "New.obj").string(), Obj("Ahead.obj"));
    fs::create_symlink((folder / "Elsewhere" / "New.lig").string(), Obj("Ahead.lig"));
    cad->Doc.DocFile = Obj("Ahead.obj");
    EXPECT_TRUE(FileSave(cad->Scene, cad->Doc, svc));
    EXPECT_TRUE(fs::is_symlink(Obj("Ahead.obj")));
    EXPECT_EQ(::test::ReadText(folder / "Elsewhere" / "New.obj").substr(0, 3), "4\r\n");

    // Each link names the other, so following them never reaches a file. The save has to give up
    // with its usual failure message and leave the links as they are.
    fs::create_symlink(Obj("LoopB.obj"), Obj("LoopA.obj"));
    fs::create_symlink(Obj("LoopA.obj"), Obj("LoopB.obj"));
    cad->Doc.DocFile = Obj("LoopA.obj");
    ui.messages.clear();
    EXPECT_FALSE(FileSave(cad->Scene, cad->Doc, svc));
    EXPECT_EQ(ui.Count(SaveFailedMessage(Obj("LoopA.obj"))), 1);
    EXPECT_TRUE(fs::is_symlink(Obj("LoopA.obj")));
}

class FailedSaveTest : public FileCommandsTest {
  protected:
    // A path whose folder is a regular file: it can never be written.
    std::string Unwritable() {
        // Opening anything below a regular file fails whatever the user's rights are, so this
        // failure does not depend on permissions.
        WriteText(folder / "NotAFolder", "x");
        return (folder / "NotAFolder" / "Room.obj").string();
    }
};

TEST_F(FailedSaveTest, SaveNamesTheFileAndLeavesSavedFalse) {
    MakeScene(*cad, 1);
    cad->Doc.DocFile = Unwritable();
    EXPECT_FALSE(FileSave(cad->Scene, cad->Doc, svc));
    EXPECT_FALSE(cad->Doc.Saved);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The file " + cad->Doc.DocFile +
                                       " could not be saved. The previous version was kept.");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
}

TEST_F(FailedSaveTest, ReadOnlyFileKeepsItsOldTextAndTheSceneStaysUnsaved) {
    // The file holds one polygon and the scene three, so a write that got through would show in
    // the text.
    const std::string path = SavedFile("Room.obj", 1);
    const std::string before = ::test::ReadText(path);
    // Replaces all permissions, leaving the owner read access only. On POSIX a rename over a file
    // asks for rights on its folder, not on the file, so this is a different case from the
    // unwritable path.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    MakeScene(*cad, 3);
    cad->Doc.DocFile = path;
    EXPECT_FALSE(FileSave(cad->Scene, cad->Doc, svc));
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_EQ(ui.Count(SaveFailedMessage(path)), 1);
    EXPECT_EQ(::test::ReadText(path), before);
    // Closing now asks again, and Yes with the same failure keeps the scene open.
    ui.answers = {Answer::Yes};
    EXPECT_FALSE(FileExit(cad->Scene, cad->Doc, svc));
    EXPECT_EQ(PromptCount(), 1);
    // One failure from the direct save and one from Exit's save. The prompt count is 1 because a
    // direct save does not ask.
    EXPECT_EQ(ui.Count(SaveFailedMessage(path)), 2);
}

TEST_F(FailedSaveTest, SaveAsKeepsThePreviousDocFile) {
    MakeScene(*cad, 1);
    cad->Doc.DocFile = Obj("Room.obj");
    // The new name may be taken over only once the file is written. Otherwise a later Save would
    // go to the path that just failed instead of Room.obj.
    const std::string target = Unwritable();
    ui.files = {target};
    EXPECT_FALSE(FileSaveAs(cad->Scene, cad->Doc, svc));
    EXPECT_EQ(cad->Doc.DocFile, Obj("Room.obj"));
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_EQ(ui.Count(SaveFailedMessage(target)), 1);
}

// Yes means the user wants the scene kept, so a save that fails must count like a Cancel: New may
// not empty the scene and Exit may not end the program.
TEST_F(FailedSaveTest, YesWithAFailedSaveStopsTheCommand) {
    MakeScene(*cad, 2);
    cad->Doc.DocFile = Unwritable();
    ui.answers = {Answer::Yes};
    FileNew(cad->Scene, cad->Sel, cad->Click, cad->Doc, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 2);
    ui.answers = {Answer::Yes};
    EXPECT_FALSE(FileExit(cad->Scene, cad->Doc, svc));
}

TEST_F(FileCommandsTest, ExitAsksWhileUnsaved) {
    MakeScene(*cad, 1);
    const struct {
        Answer answer;
        // Cancel comes first, as it keeps the program running; No lets it end without saving. Exit
        // itself never empties the scene, so one square is left after both, and each call asked
        // once.
        bool ends;
    } cases[] = {{Answer::Cancel, false}, {Answer::No, true}};
    for (const auto& c : cases) {
        ui.answers = {c.answer};
        EXPECT_EQ(FileExit(cad->Scene, cad->Doc, svc), c.ends);
    }
    EXPECT_EQ(PromptCount(), 2);
    EXPECT_EQ(cad->Scene.PolyCnt, 1);
}

TEST_F(FileCommandsTest, DeleteAsksOnlyForTwoOrMore) {
    MakeScene(*cad, 3);
    SelectPoly(cad->Sel, 0);
    SelectPoly(cad->Sel, 2);
    ui.answers = {Answer::No};
    EditDel(cad->Scene, cad->Sel, cad->Click, cad->Doc, svc);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "2 polygons are selected at the moment. Do you wish to delete them all?");
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(ui.messages[0].icon, Icon::None);
    EXPECT_EQ(cad->Scene.PolyCnt, 3);

    // The No above left the selection standing, so the same two polygons are asked about and
    // deleted now, bringing the messages to two.
    ui.answers = {Answer::Yes};
    EditDel(cad->Scene, cad->Sel, cad->Click, cad->Doc, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 1);
    EXPECT_EQ(cad->Scene.Polys[0].Vertex[0].x, 2.0f);  // the former polygon 1
    EXPECT_EQ(cad->Sel.SelPolyCnt, 0);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::View);
    EXPECT_EQ(cad->Sel.RotTarget, ButtonTarget::View);
    EXPECT_EQ(cad->Click.ClickMode, ClickKind::SelectPolygons);

    // Only one polygon is left and selected; the message count below stays at 2, which shows that
    // the question starts at two polygons.
    SelectPoly(cad->Sel, 0);
    EditDel(cad->Scene, cad->Sel, cad->Click, cad->Doc, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 0);
    EXPECT_EQ(ui.messages.size(), 2u);  // a single polygon goes without a question
}

TEST_F(FileCommandsTest, DeleteForgetsPickedPointsWhoseIndicesItShifted) {
    MakeScene(*cad, 4);
    DeselectAll(cad->Scene, cad->Sel);
    SelectPoly(cad->Sel, 0);
    // Deleting polygon 0 moves 1, 2 and 3 down to 0, 1 and 2. A kept reference to polygon 3 would
    // point past the three that remain, so the picked points are dropped rather than renumbered.
    cad->Sel.PickPnts[0] = PntRef{3, 1, 2};  // polygon 3 becomes polygon 2
    cad->Sel.PickPntsCnt = 1;
    cad->Sel.NearPntsCnt = 5;
    EditDel(cad->Scene, cad->Sel, cad->Click, cad->Doc, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 3);
    EXPECT_EQ(cad->Sel.PickPntsCnt, 0);
    EXPECT_EQ(cad->Sel.NearPntsCnt, 0);  // built again when next needed
}

TEST_F(FileCommandsTest, DeleteQuestionBeginsWithTheCount) {
    MakeScene(*cad, 12);
    for (Integer i = 0; i < 12; ++i)
        SelectPoly(cad->Sel, i);
    ui.answers = {Answer::No};
    EditDel(cad->Scene, cad->Sel, cad->Click, cad->Doc, svc);
    ASSERT_EQ(ui.messages.size(), 1u);
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // means that nothing, not even a blank, precedes the count.
    EXPECT_EQ(ui.messages[0].text.rfind("12 polygons are selected", 0), 0u);
}

TEST_F(FileCommandsTest, DeleteWithNothingSelectedDoesNothing) {
    MakeScene(*cad, 2);
    // Taken after the scene is built; an empty selection must not even cause an update, let alone
    // a question.
    const int updates = app.updates;
    EditDel(cad->Scene, cad->Sel, cad->Click, cad->Doc, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 2);
    EXPECT_EQ(app.updates, updates);
}

TEST_F(FileCommandsTest, CopyOfPolygonsZeroAndTwoOfThree) {
    MakeScene(*cad, 3);
    SelectPoly(cad->Sel, 0);
    SelectPoly(cad->Sel, 2);
    EditCopy(cad->Scene, cad->Sel, cad->View, cad->Doc, svc);
    ASSERT_EQ(cad->Scene.PolyCnt, 5);
    const int sources[2] = {0, 2};
    // Copies go to the end of the table in the order of their sources: polygon 0 becomes 3 and
    // polygon 2 becomes 4. Each is moved by 0.5 in x and keeps y and z.
    for (int k = 0; k < 2; ++k) {
        const Poly& copy = cad->Scene.Polys[3 + k];
        const Poly& source = cad->Scene.Polys[sources[k]];
        for (int v = 0; v < 6; ++v) {
            EXPECT_FLOAT_EQ(copy.Vertex[v].x, source.Vertex[v].x + 0.5f);
            EXPECT_EQ(copy.Vertex[v].y, source.Vertex[v].y);
            EXPECT_EQ(copy.Vertex[v].z, source.Vertex[v].z);
        }
    }
    // The selection passes from the sources to the copies, and both button targets turn to the
    // selection, so the next move shifts the copies and leaves the originals in place.
    const Long selected[5] = {0, 0, 0, 1, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cad->Sel.Selected[i], selected[i]) << i;
    EXPECT_EQ(cad->Sel.SelPolyCnt, 2);
    EXPECT_EQ(cad->Sel.MoveTarget, ButtonTarget::Selection);
    EXPECT_EQ(cad->Sel.RotTarget, ButtonTarget::Selection);
    EXPECT_FALSE(cad->Doc.Saved);
}

TEST_F(FileCommandsTest, CopyThatWouldPassTheLimitCopiesNothing) {
    // Only the count is set, since the limit check needs no real polygons. There is one free
    // place, and 9999 + 2 = 10001 exceeds 10000, so neither polygon is copied, rather than just
    // the first.
    cad->Scene.PolyCnt = MaxPolys - 1;
    SelectPoly(cad->Sel, 0);
    SelectPoly(cad->Sel, 5);
    EditCopy(cad->Scene, cad->Sel, cad->View, cad->Doc, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys - 1);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 2);
    EXPECT_EQ(
        ui.Count("The maximum number of polygons is reached. You are not able to add any more."),
        1);
    EXPECT_EQ(ui.messages[0].icon, Icon::Information);

    // The flag and the count are two records of one selection and have to be changed together.
    // With one polygon left, 9999 + 1 = 10000 just fits, and the message count stays at 1.
    cad->Sel.Selected[5] = 0;
    cad->Sel.SelPolyCnt = 1;
    EditCopy(cad->Scene, cad->Sel, cad->View, cad->Doc, svc);  // exactly fills the table
    EXPECT_EQ(cad->Scene.PolyCnt, MaxPolys);
    EXPECT_EQ(
        ui.Count("The maximum number of polygons is reached. You are not able to add any more."),
        1);
}

TEST_F(FileCommandsTest, PasteMergesTheFileWithThePastedPolygonsSelected) {
    const std::string path = SavedFile("Part.obj", 2);
    MakeScene(*cad, 3);
    // Set to true so that the false expected below can come only from the paste.
    cad->Doc.Saved = true;
    cad->Doc.DocFile = Obj("Room.obj");
    ui.files = {path};
    EditPasteFile(*cad, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 5);
    EXPECT_EQ(cad->Sel.SelPolyCnt, 2);
    EXPECT_EQ(cad->Sel.Selected[3], 1);
    // Lights are merged like polygons: one in the scene and one from Part.lig. The scene also
    // keeps its own name, so a later Save goes to Room.obj, not to the pasted file.
    EXPECT_EQ(cad->Scene.LightCnt, 2);
    EXPECT_FALSE(cad->Doc.Saved);
    EXPECT_EQ(cad->Doc.DocFile, Obj("Room.obj"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(PromptCount(), 0);
}

TEST_F(FileCommandsTest, CancelledPasteChangesNothing) {
    MakeScene(*cad, 1);
    // The preset pattern counts as a cancel here just as it does for Open and Save as.
    ui.files = {"*.obj"};
    EditPasteFile(*cad, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 1);
}

TEST_F(FileCommandsTest, IncompletePasteSaysSoOnce) {
    const std::string path = SavedFile("Part.obj", 2);
    std::string text = ::test::ReadText(path);
    text.resize(text.size() - 20);
    WriteText(path, text);
    ui.files = {path};
    EditPasteFile(*cad, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Same cut as in the Open test, so one of two polygons arrives, but the message must end with
    // "were pasted." where Open says "were opened."
    EXPECT_NE(ui.messages[0].text.find("were pasted."), std::string::npos);
}

}  // namespace
}  // namespace quobix::test
