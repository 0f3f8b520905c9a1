// Opening or pasting a scene whose save a kill cut short: the set is finished or rolled
// back first (by the start's clean-up or by the command itself) and the user is told
// once. The kill is real: a child process saves and ends itself at a chosen step.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "editor/mainwindow/FileCommands.h"
#include "editor/scene/ObjectFiles.h"
#include "shared/files/FileSets.h"
#include "shared/files/FileSteps.h"
#include "shared/text/TextValues.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace quobix::test {
namespace {

using ::test::TempFolder;
namespace fs = std::filesystem;

enum class KillAt { None, SecondRename, CleanUp };

class FileCommandsRecoveryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder / "Objects");
        ::test::WriteText(folder / "Textures" / "Land.tex", "0\r\n");
        ::test::WriteText(folder / "Materials" / "Global.mat", "0\r\n");
    }
    void Lists(CadModul& c) const {
        c.Scene.TexFile = (folder / "Textures" / "Land.tex").string();
        c.Scene.MatFile = (folder / "Materials" / "Global.mat").string();
    }
    std::string Obj() const { return (folder / "Objects" / "Hall.obj").string(); }

    // Saves a scene of n squares as Hall.obj, in a child process when kill is set, which
    // then ends at that step of the save.
    void Save(int n, KillAt kill) {
        NullListener quiet;
        FakeUi silent;
        Services otherSvc{silent, quiet, folder.Path()};
        CadModul other;
        Lists(other);
        for (int i = 0; i < n; ++i) {
            const float x = 2.0f * static_cast<float>(i);
            AddPoly(other, svc, {x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 0, 0}, true, 3);
        }
        other.Scene.LightCnt = n;
        other.Doc.DocFile = Obj();
        if (kill == KillAt::None) {
            ASSERT_TRUE(SaveObjectFile(other.Scene, other.Doc));
            return;
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            shared::SetFileTrace([kill](shared::FileStep step, const fs::path& path) {
                if (kill == KillAt::SecondRename && step == shared::FileStep::Replace &&
                    path.extension() == ".lig")
                    ::_exit(0);
                if (kill == KillAt::CleanUp && step == shared::FileStep::Clean) ::_exit(0);
            });
            SaveObjectFile(other.Scene, other.Doc);
            ::_exit(1);  // the step never came
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    TempFolder folder;
    FakeUi ui;
    CountingListener app;
    Services svc{ui, app, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
};

TEST_F(FileCommandsRecoveryTest, OpeningAFileWhoseSaveWasCutShortSaysWhatBecameOfItOnce) {
    const struct {
        const char* what;
        KillAt kill;
        bool atStart;  // the start's clean-up recovers, not the command
        int polys;
        const char* note;  // "" for none
    } cases[] = {
        {"rolled back by Open", KillAt::SecondRename, false, 2, "put back"},
        {"rolled back at start", KillAt::SecondRename, true, 2, "put back"},
        {"finished by Open", KillAt::CleanUp, false, 5, "completed"},
        {"finished at start", KillAt::CleanUp, true, 5, "completed"},
        {"a whole save", KillAt::None, false, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        Save(2, KillAt::None);
        Save(5, c.kill);
        // As the program starts: the folder cleaned, what it recovered kept for Open.
        if (c.atStart) cad->Doc.Recovered.Add(shared::CleanProgramFolder(folder.Path()));

        ui.files = {Obj()};
        FileOpen(*cad, svc);
        EXPECT_EQ(cad->Scene.PolyCnt, c.polys);
        EXPECT_EQ(cad->Scene.LightCnt, c.polys);  // the light file matches
        const std::string rolledBack = "The last save of " + Obj() +
                                       " was cut short. Its files were put back as they were "
                                       "before that save.";
        const std::string finished = "The last save of " + Obj() +
                                     " was cut short after every file was written. That save "
                                     "was completed.";
        const std::string note = c.note == std::string("put back")    ? rolledBack
                                 : c.note == std::string("completed") ? finished
                                                                      : "";
        if (note.empty()) {
            EXPECT_TRUE(ui.messages.empty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, note);
            EXPECT_EQ(ui.messages[0].icon, Icon::Information);
        }
        // Once: the next open of the same file says nothing.
        ui.files = {Obj()};
        FileOpen(*cad, svc);
        EXPECT_EQ(ui.messages.size(), note.empty() ? 0u : 1u);
        for (const auto& entry : fs::directory_iterator(folder / "Objects"))
            EXPECT_EQ(entry.path().filename().string().find(".~"), std::string::npos)
                << entry.path();
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            EXPECT_TRUE(entry.is_directory()) << entry.path();
    }
}

TEST_F(FileCommandsRecoveryTest, PastingAFileWhoseSaveWasCutShortSaysSoToo) {
    Save(2, KillAt::None);
    Save(5, KillAt::SecondRename);
    ui.files = {Obj()};
    EditPasteFile(*cad, svc);
    EXPECT_EQ(cad->Scene.PolyCnt, 2);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The last save of " + Obj() +
                                       " was cut short. Its files were put back as they were "
                                       "before that save.");
}

TEST_F(FileCommandsRecoveryTest, AnotherFileOfTheFolderOpensWithoutANote) {
    Save(2, KillAt::None);
    Save(5, KillAt::SecondRename);
    Lists(*cad);
    AddPoly(*cad, svc, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, true, 3);
    cad->Doc.DocFile = (folder / "Objects" / "Room.obj").string();
    ASSERT_TRUE(SaveObjectFile(cad->Scene, cad->Doc));  // recovers Hall's set on its way
    cad->Doc.Saved = true;
    ui.files = {cad->Doc.DocFile};
    FileOpen(*cad, svc);
    EXPECT_TRUE(ui.messages.empty());
    // Hall's note waits for Hall.
    ui.files = {Obj()};
    FileOpen(*cad, svc);
    EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
}  // namespace quobix::test
