/*
 * Follows the recovery file through its life: which folder holds it, when changes lead to a write,
 * what removes it, and how a later editor offers it back. Most tests run a whole editor over
 * fakes, act on it through moves and menu clicks, and then look at the disk, with
 * ParseRecoveryText turning the file back into a scene. The fixture calls Offer before its first
 * change, because an editor neither writes nor removes anything until it has offered. Time is a
 * plain value handed in through a callback, so no test waits. A restart, or two editors at once,
 * is played by building another EditorApp over the same state folder.
 */
#include "editor/mainwindow/UnsavedRecovery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/mainwindow/EditorApp.h"
#include "editor/mainwindow/FileCommands.h"
#include "editor/scene/ObjectFiles.h"
#include "support/FakeLauncher.h"
#include "support/TempFolder.h"
#include "support/WholeEditor.h"

namespace quobix {
namespace {

namespace fs = std::filesystem;

// A relative path counts as not set, so "relative" with home "/h" gives "/h/.local/state/quobix".
// The cache is the last resort: in the second case "/c" loses to the home, and it is used once the
// home is null.
TEST(RecoveryFolderTest, StateFolderFirstThenTheHomesStateThenTheCache) {
    const struct {
        const char *state, *cache, *home;
        const char* expected;
    } cases[] = {
        {"/s", "/c", "/h", "/s/quobix"},
        {nullptr, "/c", "/h", "/h/.local/state/quobix"},
        {"relative", "/c", "/h", "/h/.local/state/quobix"},
        {"", "/c", nullptr, "/c/quobix"},
        {nullptr, "relative", "relative", ""},
    };
    // Null inputs are printed as "-" because streaming a null char pointer is undefined.
    for (const auto& c : cases)
        EXPECT_EQ(RecoveryFolder(c.state, c.cache, c.home), fs::path(c.expected))
            << (c.state ? c.state : "-") << " " << (c.cache ? c.cache : "-") << " "
            << (c.home ? c.home : "-");
}

// The whole editor over fakes with one selected square, started and offered; each move
// of the selection is one change.
class UnsavedRecoveryTest : public ::testing::Test, protected test::WholeEditor {
  protected:
    // The order matters: Offer runs while the state folder has no file, and only then may changes
    // be counted. The Objects folder is created first because the save tests write Hall.obj into
    // it.
    void SetUp() override {
        fs::create_directories(folder.Path() / "Objects");
        ASSERT_TRUE(app->main.Start());
        app->recovery.Offer();
        ASSERT_TRUE(ui.messages.empty());  // no file yet: nothing offered
        AddPoly(cad, svc, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, false, 3);
        cad.Scene.TexFile = (folder.Path() / "Textures" / "Hall.tex").string();
        cad.Doc.DocFile = (folder.Path() / "Objects" / "Hall.obj").string();
        // Ends the square's step, which leaves the document unsaved and is change number one. Each
        // test starts from that count, at clock 0.
        app->main.EndStep();
    }
    fs::path File() const { return app->recovery.File(); }
    void Change(int times) {
        for (int i = 0; i < times; ++i)
            app->main.MoveButtClick(0);  // x + by the move step
    }
    float FirstX() const { return cad.Scene.Polys[0].Vertex[0].x; }
    // Gives nullopt both for a missing file and for one that does not parse, so a true result
    // means that a whole recovery file is on disk.
    std::optional<RecoveredScene> Written() const {
        if (!fs::exists(File())) return std::nullopt;
        return ParseRecoveryText(::test::ReadText(File()));
    }
};

// The square and 48 moves make 49 changes and no file; one more move makes 50 and the write. The
// same distance is then walked again: 49 further changes leave the write count at 1, and the next
// one raises it to 2.
TEST_F(UnsavedRecoveryTest, TheFiftiethChangeWritesTheSceneAsItIsThen) {
    ASSERT_FALSE(cad.Doc.Saved);
    Change(48);  // with the square's own step: 49 changes
    EXPECT_FALSE(fs::exists(File()));
    Change(1);
    const auto written = Written();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->docFile, cad.Doc.DocFile);
    EXPECT_EQ(written->texFile, cad.Scene.TexFile);
    // Looks for the records inside the recovered object text instead of comparing for equality, so
    // that text may hold more than the records.
    EXPECT_NE(written->objectText.find(shared::WriteObjectText(ObjectRecordsOf(cad.Scene))),
              std::string::npos);
    // The count starts again after a write.
    const float x = FirstX();
    Change(49);
    // Proves that the 49 moves really changed the scene; without it an unchanged write count could
    // just mean that nothing happened.
    EXPECT_NE(FirstX(), x);
    // The file exists from the first write on, so only the counter can tell a second write from
    // none.
    EXPECT_EQ(app->recovery.Writes(), 1);
    Change(1);
    EXPECT_EQ(app->recovery.Writes(), 2);
}

// The minute runs from the oldest unwritten change, not from the latest. The square's step is at 0
// and the move at 30, so the write is due at 60; counted from the move it would be due at 90.
TEST_F(UnsavedRecoveryTest, AChangeIsWrittenOnceAMinuteHasPassed) {
    now = 30;
    Change(1);  // the square's step was counted at 0: one minute from then
    now = 59.5;
    app->recovery.Tick();
    EXPECT_FALSE(fs::exists(File()));
    // The limit is inclusive: 59.5 is too early, exactly 60 is enough. Tick is what compares the
    // clock, so it has to be called after each change of now.
    now = 60;
    app->recovery.Tick();
    ASSERT_TRUE(Written());
    // Nothing new: no write however long it waits.
    now = 1000;
    app->recovery.Tick();
    EXPECT_EQ(app->recovery.Writes(), 1);
}

// The square and 24 moves make 25 changes, and twelve undo and redo pairs add 24, giving 49. The
// last undo is the fiftieth. Each pair leaves the scene as it was, so it is steps that are
// counted, not differences in the scene.
TEST_F(UnsavedRecoveryTest, UndoAndRedoCountAsChanges) {
    Change(24);  // 25 with the square
    for (int i = 0; i < 12; ++i) {
        app->main.MenuClick(MenuItem::EditUndo);
        app->main.MenuClick(MenuItem::EditRedo);
    }
    EXPECT_FALSE(fs::exists(File()));
    app->main.MenuClick(MenuItem::EditUndo);
    EXPECT_TRUE(fs::exists(File()));
}

TEST_F(UnsavedRecoveryTest, SavingRemovesTheFile) {
    Change(49);
    ASSERT_TRUE(fs::exists(File()));
    app->main.MenuClick(MenuItem::FileSave);
    ASSERT_TRUE(cad.Doc.Saved);
    EXPECT_FALSE(fs::exists(File()));
}

// Both items share one editor, and New runs first. It leaves an empty scene, so the exit pass has
// to add a square again before there is anything to move.
TEST_F(UnsavedRecoveryTest, NewAnsweredNoAndExitAnsweredNoDiscardTheFile) {
    for (const MenuItem item : {MenuItem::FileNew, MenuItem::FileExit}) {
        SCOPED_TRACE(Info(item).name);
        if (cad.Scene.PolyCnt == 0)
            AddPoly(cad, svc, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, false, 3);
        // Fifty moves reach the limit by themselves, whether or not the square was counted as a
        // step.
        Change(50);
        ASSERT_TRUE(fs::exists(File()));
        // Queued before the click, because the fake answers the save prompt while the click is
        // still being handled.
        ui.answers.push_back(Answer::No);
        app->main.MenuClick(item);
        EXPECT_EQ(ui.Count(SavePromptText), 1);
        EXPECT_FALSE(fs::exists(File()));
        // Lets the next pass count its own prompt only.
        ui.messages.clear();
    }
}

// Cancel means that the editor goes on with its unsaved changes, so unlike No it must not cost the
// user the file.
TEST_F(UnsavedRecoveryTest, ExitAnsweredCancelKeepsTheFile) {
    Change(49);
    ui.answers.push_back(Answer::Cancel);
    app->main.MenuClick(MenuItem::FileExit);
    EXPECT_TRUE(fs::exists(File()));
}

// Undo steps count as changes too, so the file must go because the document is back at its saved
// state, not because the steps have stopped.
TEST_F(UnsavedRecoveryTest, UndoBackToTheSavedStateRemovesTheFile) {
    app->main.MenuClick(MenuItem::FileSave);
    ASSERT_TRUE(cad.Doc.Saved);
    Change(50);
    ASSERT_TRUE(fs::exists(File()));
    for (int i = 0; i < 50; ++i)
        app->main.MenuClick(MenuItem::EditUndo);
    // Confirms that fifty undos really reach the saved state; otherwise the check of the file
    // would look at the wrong moment.
    ASSERT_TRUE(cad.Doc.Saved);
    EXPECT_FALSE(fs::exists(File()));
}

// A launcher whose Stop notes whether the recovery file was there already.
class WatchedLauncher : public test::FakeLauncher {
  public:
    // Set once the editor exists, since the path comes from it. It must be set before the first
    // Stop, because calling an empty std::function throws.
    std::function<bool()> fileThere;
    std::vector<bool> fileAtStop;
    void Stop() override {
        fileAtStop.push_back(fileThere());
        FakeLauncher::Stop();
    }
};

TEST(UnsavedRecoverySignalTest, ASignalEndsThePlayTestFirstThenWritesTheUnsavedScene) {
    // Declared before the editor, which keeps a pointer to it, and so destroyed after it.
    WatchedLauncher launcher;
    test::WholeEditor editor;
    // The same editor with the launcher: the fixture's own has none.
    editor.app = std::make_unique<EditorApp>(
        PlatformServices{editor.ui, editor.forms, editor.canvas, editor.bitmaps, editor.pictures,
                         editor.platform, ParseNumberAnyDecimal, FormatNumberPoint, &launcher,
                         editor.folder.Path() / "play", editor.folder.Path() / "state",
                         [] { return 0.0; }},
        editor.folder.Path(), 15);
    EditorApp& app = *editor.app;
    const fs::path file = app.recovery.File();
    launcher.fileThere = [&file] { return fs::exists(file); };
    ASSERT_TRUE(app.main.Start());
    app.recovery.Offer();
    std::string error;
    // Started directly on the launcher, so that a play test is running when the signal comes.
    ASSERT_TRUE(launcher.Start("bolto", {"--play"}, ".", {}, {}, error));

    AddPoly(app.cad(), app.main.services(), {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, false, 3);
    app.main.EndStep();
    ASSERT_FALSE(app.cad().Doc.Saved);
    // One change at a clock fixed at 0 reaches neither the fifty changes nor the minute, so the
    // file found afterwards can only come from this call.
    app.EndForSignal();
    EXPECT_FALSE(launcher.Running());
    // One entry is added per Stop, so this shows both that Stop ran exactly once and that the
    // scene was not yet written then.
    EXPECT_EQ(launcher.fileAtStop, std::vector<bool>{false});
    ASSERT_TRUE(fs::exists(file));
    const auto written = ParseRecoveryText(::test::ReadText(file));
    ASSERT_TRUE(written);
    EXPECT_NE(written->objectText.find(shared::WriteObjectText(ObjectRecordsOf(app.cad().Scene))),
              std::string::npos);
}

// The save has already removed the file; ending for a signal must not write it again when there is
// nothing unsaved.
TEST_F(UnsavedRecoveryTest, ASignalWithTheSceneSavedLeavesNoFile) {
    Change(49);
    app->main.MenuClick(MenuItem::FileSave);
    app->EndForSignal();
    EXPECT_FALSE(fs::exists(File()));
}

// A running editor holds a lock beside its file, and that is how another editor tells a file in
// use from one left behind. No answer is queued, as no question may come.
TEST_F(UnsavedRecoveryTest, TheFileOfAnEditorThatStillRunsIsNotOffered) {
    Change(49);
    ASSERT_TRUE(fs::exists(File()));
    test::WholeEditor other;
    other.app = std::make_unique<EditorApp>(
        PlatformServices{other.ui, other.forms, other.canvas, other.bitmaps, other.pictures,
                         other.platform, ParseNumberAnyDecimal, FormatNumberPoint, nullptr,
                         folder.Path() / "play", folder.Path() / "state", [] { return 0.0; }},
        folder.Path(), 15);
    other.app->recovery.Offer();
    EXPECT_TRUE(other.ui.messages.empty());
    EXPECT_TRUE(fs::exists(File()));
    // Each editor writes under its own name, so two can share the state folder without overwriting
    // each other.
    EXPECT_NE(other.app->recovery.File(), File());
}

// A second editor over the same folders: what the next start of the program sees.
class RecoveryOfferTest : public UnsavedRecoveryTest {
  protected:
    void SetUp() override {
        UnsavedRecoveryTest::SetUp();
        // Three moves stay far below fifty, so the file has to be asked for with WriteNow.
        Change(3);
        // Given a value so that the offer test can see it come back from the file; it looks for
        // the 7.
        cad.Doc.DocPartRead = DocumentState::PartRead{1, 7, 0, 2};
        ASSERT_TRUE(app->recovery.WriteNow());
        // The expected values are taken before the reset, since File() goes through app.
        kept = ObjectRecordsOf(cad.Scene);
        keptDoc = cad.Doc.DocFile;
        left = File();
        app.reset();  // ended without a word, as by a kill: its lock goes, its file stays
        ASSERT_TRUE(fs::exists(left));
        next = std::make_unique<test::WholeEditor>();
        // The next run's folders are this run's.
        next->app = std::make_unique<EditorApp>(
            PlatformServices{next->ui, next->forms, next->canvas, next->bitmaps, next->pictures,
                             next->platform, ParseNumberAnyDecimal, FormatNumberPoint, nullptr,
                             folder.Path() / "play", folder.Path() / "state",
                             [this] { return next->now; }},
            folder.Path(), 15);
        // Offer is left to the tests, because each has to queue its answers first.
        ASSERT_TRUE(next->app->main.Start());
    }
    CadModul& nextCad() { return next->app->cad(); }
    shared::ObjectRecords kept;
    std::string keptDoc;
    fs::path left;  // the file the first editor left
    // Destroyed before the base class's folder, in which this editor works.
    std::unique_ptr<test::WholeEditor> next;
};

// Restoring also moves the file over: the old name disappears and the same content is held under
// the new editor's own name. The document stays unsaved, since the scene has never reached
// Hall.obj.
TEST_F(RecoveryOfferTest, YesRestoresTheSceneUnsavedUnderItsName) {
    next->ui.answers.push_back(Answer::Yes);
    next->app->recovery.Offer();
    ASSERT_EQ(next->ui.messages.size(), 1u);  // the list files are not told again
    EXPECT_EQ(next->ui.messages[0].text, RestoreQuestionText);
    EXPECT_EQ(next->ui.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(next->ui.messages[0].icon, Icon::None);
    const shared::ObjectRecords restored = ObjectRecordsOf(nextCad().Scene);
    EXPECT_EQ(restored.Polys, kept.Polys);
    EXPECT_EQ(nextCad().Doc.DocFile, keptDoc);
    EXPECT_EQ(nextCad().Scene.TexFile, (folder.Path() / "Textures" / "Hall.tex").string());
    EXPECT_FALSE(nextCad().Doc.Saved);
    ASSERT_TRUE(nextCad().Doc.DocPartRead);
    EXPECT_EQ(nextCad().Doc.DocPartRead->polysDeclared, 7);
    EXPECT_EQ(next->app->main.view.PolyCount, "1");
    // Kept, as this editor's, until the scene is saved: a second crash still finds it.
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(next->app->recovery.File()));
    EXPECT_EQ(ParseRecoveryText(::test::ReadText(next->app->recovery.File()))->docFile, keptDoc);
    // Undo cannot take the restored scene back to an empty one.
    next->app->main.EndStep();
    next->app->main.MenuClick(MenuItem::EditUndo);
    EXPECT_EQ(ObjectRecordsOf(nextCad().Scene).Polys, kept.Polys);
    EXPECT_FALSE(nextCad().Doc.Saved);
}

// The empty scene still counts as saved, so refusing leaves nothing to be asked about at exit.
TEST_F(RecoveryOfferTest, NoDiscardsTheFileAndKeepsTheEmptyScene) {
    next->ui.answers.push_back(Answer::No);
    next->app->recovery.Offer();
    EXPECT_EQ(next->ui.Count(RestoreQuestionText), 1);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(nextCad().Scene.PolyCnt, 0);
    EXPECT_TRUE(nextCad().Doc.Saved);
}

// Calls what could write or remove a file while Offer has not run. If one of them acted, a
// leftover could be lost before the user was asked about it.
TEST_F(RecoveryOfferTest, NothingIsWrittenOrRemovedBeforeTheOffer) {
    const std::string before = ::test::ReadText(left);
    next->app->recovery.Tick();
    next->app->recovery.StepEnded(true);
    next->app->EndForSignal();
    next->app->recovery.Discard();
    EXPECT_EQ(::test::ReadText(left), before);
    EXPECT_TRUE(next->ui.messages.empty());
}

// A Ui that ends the program by a signal while the question is open.
class SignalDuringQuestion : public test::FakeUi {
  public:
    std::function<void()> during;
    Answer Message(std::string_view text, Buttons buttons, Icon icon,
                   std::string_view title = {}) override {
        // Runs before the fake answers, so the signal arrives while Offer is still waiting inside
        // the question.
        if (during) during();
        return FakeUi::Message(text, buttons, icon, title);
    }
};

TEST_F(RecoveryOfferTest, ASignalWhileTheQuestionIsOpenLeavesTheFileForTheNextStart) {
    SignalDuringQuestion asking;
    asking.answers.push_back(Answer::No);
    const std::string before = ::test::ReadText(left);
    auto third = std::make_unique<EditorApp>(
        PlatformServices{asking, next->forms, next->canvas, next->bitmaps, next->pictures,
                         next->platform, ParseNumberAnyDecimal, FormatNumberPoint, nullptr,
                         folder.Path() / "play", folder.Path() / "state", [] { return 0.0; }},
        folder.Path(), 15);
    bool sawFile = false;
    // The file is checked in here because the queued No takes effect once the question returns,
    // and a check after Offer could not tell the two apart.
    asking.during = [&] {
        third->EndForSignal();
        sawFile = fs::exists(left) && ::test::ReadText(left) == before;
    };
    third->recovery.Offer();
    EXPECT_TRUE(sawFile);
}

// The question comes first and the failure is told only after Yes, which makes two messages. The
// bytes are kept unchanged under the new name, so the user can still get at them.
TEST_F(RecoveryOfferTest, ADamagedFileIsKeptAsideAndSaidSo) {
    std::string text = ::test::ReadText(left);
    text.resize(text.size() - 3);  // no whole recovery file
    ::test::WriteText(left, text);
    next->ui.answers.push_back(Answer::Yes);
    next->app->recovery.Offer();
    fs::path aside = left;
    // Appends to the file name itself; the /= operator would add a path component.
    aside += ".damaged";
    EXPECT_EQ(::test::ReadText(aside), text);
    EXPECT_FALSE(fs::exists(left));
    ASSERT_EQ(next->ui.messages.size(), 2u);
    EXPECT_EQ(
        next->ui.messages[1].text,
        "The unsaved changes could not be read. The file was kept as " + aside.string() + ".");
    EXPECT_EQ(next->ui.messages[1].icon, Icon::Critical);
    EXPECT_EQ(nextCad().Scene.PolyCnt, 0);
}

// The scenes hold one and two squares, so the polygon count at the end tells which file was
// restored.
TEST(RecoveryOfferOrderTest, TheNewestLeftFileIsOfferedFirstAndNoAsksAboutTheNext) {
    ::test::TempFolder folder;
    const fs::path state = folder.Path() / "state";
    // Two editors running at once, then killed; the second one's scene is newer.
    std::vector<fs::path> left;
    {
        // Keeps both editors alive together, so the second one meets the first one's locked file
        // and must stay silent. Leaving the block ends both without a save, and their files stay.
        std::vector<std::unique_ptr<test::WholeEditor>> gone;
        for (int polys : {1, 2}) {
            gone.push_back(std::make_unique<test::WholeEditor>());
            test::WholeEditor& e = *gone.back();
            e.app = std::make_unique<EditorApp>(
                PlatformServices{e.ui, e.forms, e.canvas, e.bitmaps, e.pictures, e.platform,
                                 ParseNumberAnyDecimal, FormatNumberPoint, nullptr,
                                 folder.Path() / "play", state, [] { return 0.0; }},
                folder.Path(), 15);
            e.app->recovery.Offer();
            ASSERT_TRUE(e.ui.messages.empty());
            for (int i = 0; i < polys; ++i)
                AddPoly(e.app->cad(), e.app->main.services(), {0, 0, 0}, {0, 0, 1}, {1, 0, 1},
                        {1, 0, 0}, true, 3);
            ASSERT_TRUE(e.app->recovery.WriteNow());
            left.push_back(e.app->recovery.File());
        }
    }
    // Two quick writes can carry the same time stamp, so the first file is set ten seconds back to
    // make the order certain.
    fs::last_write_time(left[0], fs::last_write_time(left[1]) - std::chrono::seconds(10));
    test::WholeEditor next;
    next.app = std::make_unique<EditorApp>(
        PlatformServices{next.ui, next.forms, next.canvas, next.bitmaps, next.pictures,
                         next.platform, ParseNumberAnyDecimal, FormatNumberPoint, nullptr,
                         folder.Path() / "play", state, [] { return 0.0; }},
        folder.Path(), 15);
    next.ui.answers = {Answer::No, Answer::Yes};
    next.app->recovery.Offer();
    EXPECT_EQ(next.ui.Count(RestoreQuestionText), 2);
    EXPECT_EQ(next.app->cad().Scene.PolyCnt, 1);  // No to the newer, Yes to the older
    // The older file is gone because restoring took it over under the new editor's name; the newer
    // one was discarded by No.
    EXPECT_FALSE(fs::exists(left[0]));
    EXPECT_FALSE(fs::exists(left[1]));
    // No lock file of theirs is left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(state))
        files += entry.path().filename().string().starts_with(RecoveryPrefix);
    EXPECT_EQ(files, 2);  // this editor's file and lock
}

TEST(RecoveryTextTest, EveryCutOfTheTextIsRefused) {
    SceneContent scene;
    DocumentState doc;
    doc.DocFile = "/x/Objects/Hall.obj";
    scene.PolyCnt = 2;
    scene.LightCnt = 1;
    // A value in the last vertex of the second polygon gives the text content beyond its defaults.
    scene.Polys[1].Vertex[3].x = 2.5f;
    const std::string text = RecoveryText(scene, doc);
    const auto whole = ParseRecoveryText(text);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->docFile, doc.DocFile);
    EXPECT_FALSE(whole->partRead);
    // Tries each shorter length from 0 upwards, so a write broken off at any byte is recognised as
    // incomplete.
    for (std::size_t size = 0; size < text.size(); ++size)
        EXPECT_FALSE(ParseRecoveryText(std::string_view(text).substr(0, size))) << size;
    // The end must fit exactly: one extra character is refused as well.
    EXPECT_FALSE(ParseRecoveryText(text + "x"));
}

}  // namespace
}  // namespace quobix
