// The editor's save among other programs: while it is between the renames of its
// scene it holds the set's locks, and a save into a folder another program keeps
// writing fails with its own message and leaves the scene unsaved.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "editor/mainwindow/FileCommands.h"
#include "editor/scene/ObjectFiles.h"
#include "shared/files/FileSets.h"
#include "shared/files/FileSteps.h"
#include "shared/files/SetLock.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

namespace quobix::test {
namespace {

namespace fs = std::filesystem;

class FileCommandsWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::test::WriteText(folder / "Textures" / "Land.tex", "0\r\n");
        ::test::WriteText(folder / "Materials" / "Global.mat", "0\r\n");
        fs::create_directories(folder / "Objects");
        cad->Scene.TexFile = (folder / "Textures" / "Land.tex").string();
        cad->Scene.MatFile = (folder / "Materials" / "Global.mat").string();
        for (int i = 0; i < 3; ++i) {
            const float x = 2.0f * static_cast<float>(i);
            AddPoly(*cad, svc, {x, 0, 0}, {x, 0, 1}, {x + 1, 0, 1}, {x + 1, 0, 0}, true, 3);
        }
        cad->Doc.DocFile = Obj();
        ::test::WriteText(Obj(), "old obj");
        ::test::WriteText(Lig(), "old lig");
        cad->Doc.Saved = false;
    }
    std::string Obj() const { return (folder / "Objects" / "Room.obj").string(); }
    std::string Lig() const { return (folder / "Objects" / "Room.lig").string(); }
    fs::path Journal() const {
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().rfind(shared::JournalPrefix, 0) == 0)
                return entry.path();
        return {};
    }

    ::test::TempFolder folder;
    FakeUi ui;
    NullListener listener;
    Services svc{ui, listener, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
};

TEST_F(FileCommandsWriterTest, ASavePausedBetweenItsRenamesHoldsItsJournalsLock) {
    const pid_t editor = ::fork();
    if (editor == 0) {
        int renames = 0;
        shared::SetFileTrace([&](shared::FileStep step, const fs::path& path) {
            if (step == shared::FileStep::Replace &&
                path.filename().string().rfind(shared::JournalPrefix, 0) != 0 && renames++ == 1)
                ::raise(SIGSTOP);
        });
        ::_exit(FileSave(cad->Scene, cad->Doc, svc) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(editor, &status, WUNTRACED), editor);
    ASSERT_TRUE(WIFSTOPPED(status));
    EXPECT_NE(::test::ReadText(Obj()), "old obj");  // between the two renames
    EXPECT_EQ(::test::ReadText(Lig()), "old lig");
    const fs::path journal = Journal();
    ASSERT_FALSE(journal.empty());
    const int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
    EXPECT_FALSE(shared::SetLock(folder.Path(), std::chrono::milliseconds(0)).Held());
    // Nothing another program does there takes the set of the living editor.
    EXPECT_TRUE(shared::RecoverFileSets(folder.Path()).empty());
    EXPECT_EQ(::test::ReadText(Lig()), "old lig");

    ::kill(editor, SIGCONT);
    ASSERT_EQ(::waitpid(editor, &status, 0), editor);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(::test::ReadText(Lig()), "old lig");
    EXPECT_TRUE(Journal().empty());
}

TEST_F(FileCommandsWriterTest, ASaveIntoAFolderAnotherProgramWritesFailsAndKeepsTheSceneUnsaved) {
    {
        const shared::SetLock other(folder.Path(), std::chrono::milliseconds(0));
        ASSERT_TRUE(other.Held());
        EXPECT_FALSE(FileSave(cad->Scene, cad->Doc, svc));
    }
    EXPECT_FALSE(cad->Doc.Saved);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, SaveBusyMessage(Obj()));
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
    EXPECT_EQ(::test::ReadText(Obj()), "old obj");
    EXPECT_EQ(::test::ReadText(Lig()), "old lig");
    EXPECT_TRUE(FileSave(cad->Scene, cad->Doc, svc));
    EXPECT_TRUE(cad->Doc.Saved);
}

}  // namespace
}  // namespace quobix::test
