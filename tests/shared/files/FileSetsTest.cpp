// Journalled sets of files: what recovery makes of every state a killed save can leave,
// of damaged and hostile journals and of files that only look like helpers; the order
// of writes, syncs and renames of a two-file save.
#include "shared/files/FileSets.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "shared/files/ReplaceFiles.h"
#include "shared/files/SetLock.h"
#include "shared/text/TextValues.h"
#include "support/TempFolder.h"

namespace shared {
namespace {

namespace fs = std::filesystem;

class FileSetsTest : public ::testing::Test {
  protected:
    FileSetsTest() {
        for (const char* sub : {"Data", "Materials", "Objects", "Textures"})
            fs::create_directories(base / sub);
    }
    fs::path In(const std::string& relative) const { return base / relative; }
    void Put(const std::string& relative, const std::string& text) const {
        ::test::WriteText(In(relative), text);
    }
    std::string Get(const std::string& relative) const { return ::test::ReadText(In(relative)); }
    bool Has(const std::string& relative) const {
        return fs::exists(fs::symlink_status(In(relative)));
    }
    void PutJournal(const std::string& name, SetPhase phase, const std::vector<SetEntry>& entries) {
        Put(std::string(JournalPrefix) + name + std::string(JournalSuffix),
            JournalText(phase, entries));
    }
    // Every helper or journal left anywhere under the folder.
    std::vector<std::string> Helpers() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(base.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".~") != std::string::npos)
                found.push_back(fs::relative(entry.path(), base.Path()).string());
        }
        return found;
    }
    ::test::TempFolder base;
};

const SetEntry Obj{false, true, "Objects", "Hall.obj", {}, {}};
const SetEntry Lig{false, true, "Objects", "Hall.lig", {}, {}};
const SetEntry NewDat{false, false, "Data", "Size.dat", {}, {}};
const SetEntry GoneTex{true, true, "Textures", "Landscape.tex", {}, {}};

// The entry as its writer records it at the commit: what it wrote and what it kept.
SetEntry Holding(SetEntry entry, std::string_view written, std::string_view kept = {}) {
    if (!entry.removal) entry.written = DigestOf(written);
    if (entry.existed) entry.kept = DigestOf(kept);
    return entry;
}

TEST_F(FileSetsTest, AJournalReadsBackAsWritten) {
    const std::vector<SetEntry> entries{Holding(Obj, "new", "old"),
                                        NewDat,
                                        Holding(GoneTex, "", "old list"),
                                        {false, false, "", "Hall.obj", DigestOf("x"), {}}};
    for (SetPhase phase : {SetPhase::Prepared, SetPhase::Committed, SetPhase::Undoing,
                           SetPhase::RollingBack, SetPhase::Finishing}) {
        const Journal journal = ParseJournal(JournalText(phase, entries));
        EXPECT_TRUE(journal.complete);
        EXPECT_EQ(journal.phase, phase);
        EXPECT_EQ(journal.entries, entries);
    }
}

// A committed set of a scene save (both files existed) killed at each point of its
// renames: none, one or both replaced. The first two roll back, the last finishes.
TEST_F(FileSetsTest, ACommittedSetRollsBackUnlessEveryOldTargetWasReplaced) {
    const struct {
        bool objReplaced, ligReplaced;
        SetOutcome outcome;
        const char* expected;
    } cases[] = {
        {false, false, SetOutcome::RolledBack, "old"},
        {true, false, SetOutcome::RolledBack, "old"},
        {true, true, SetOutcome::Finished, "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        for (auto [entry, replaced] : {std::pair{Obj, c.objReplaced}, {Lig, c.ligReplaced}}) {
            const std::string target = entry.folder + "/" + entry.name;
            Put(target + ".~old", "old " + entry.name);
            if (replaced) {
                Put(target, "new " + entry.name);
            } else {
                Put(target, "old " + entry.name);
                Put(target + ".~saving", "new " + entry.name);
            }
        }
        PutJournal("1-0", SetPhase::Committed,
                   {Holding(Obj, "new Hall.obj", "old Hall.obj"),
                    Holding(Lig, "new Hall.lig", "old Hall.lig")});
        const auto recovered = RecoverFileSets(base.Path());
        ASSERT_EQ(recovered.size(), 1u);
        EXPECT_EQ(recovered[0].outcome, c.outcome);
        EXPECT_EQ(recovered[0].targets,
                  (std::vector<fs::path>{In("Objects/Hall.obj"), In("Objects/Hall.lig")}));
        EXPECT_EQ(Get("Objects/Hall.obj"), std::string(c.expected) + " Hall.obj");
        EXPECT_EQ(Get("Objects/Hall.lig"), std::string(c.expected) + " Hall.lig");
        EXPECT_TRUE(Helpers().empty()) << Helpers().front();
    }
}

// Old targets first, new ones last: once every old one is replaced, the new ones are
// put in place too; a removal goes with the old ones.
TEST_F(FileSetsTest, FinishingPutsTheRemainingNewFilesInPlace) {
    Put("Objects/Hall.obj", "new");
    Put("Objects/Hall.obj.~old", "old");
    Put("Textures/Landscape.tex.~old", "old list");
    Put("Data/Size.dat.~saving", "new size");
    PutJournal("1-0", SetPhase::Committed,
               {Holding(Obj, "new", "old"), Holding(GoneTex, "", "old list"),
                Holding(NewDat, "new size")});
    const auto recovered = RecoverFileSets(base.Path());
    ASSERT_EQ(recovered.size(), 1u);
    EXPECT_EQ(recovered[0].outcome, SetOutcome::Finished);
    EXPECT_EQ(Get("Objects/Hall.obj"), "new");
    EXPECT_EQ(Get("Data/Size.dat"), "new size");
    EXPECT_FALSE(Has("Textures/Landscape.tex"));
    EXPECT_TRUE(Helpers().empty());
}

TEST_F(FileSetsTest, ARollBackBringsARemovedFileBackAndLeavesNewFilesUnmade) {
    Put("Objects/Hall.obj", "old");
    Put("Objects/Hall.obj.~saving", "new");
    Put("Objects/Hall.obj.~old", "old");
    Put("Textures/Landscape.tex.~old", "old list");
    Put("Data/Size.dat.~saving", "new size");
    PutJournal("1-0", SetPhase::Committed,
               {Holding(Obj, "new", "old"), Holding(GoneTex, "", "old list"),
                Holding(NewDat, "new size")});
    const auto recovered = RecoverFileSets(base.Path());
    ASSERT_EQ(recovered.size(), 1u);
    EXPECT_EQ(recovered[0].outcome, SetOutcome::RolledBack);
    EXPECT_EQ(Get("Objects/Hall.obj"), "old");
    EXPECT_EQ(Get("Textures/Landscape.tex"), "old list");
    EXPECT_FALSE(Has("Data/Size.dat"));
    EXPECT_TRUE(Helpers().empty());
}

// A writer that failed after its commit was putting things back: new files go again.
TEST_F(FileSetsTest, AnUndoingSetPutsEveryTargetBack) {
    Put("Objects/Hall.obj", "new");
    Put("Objects/Hall.obj.~old", "old");
    Put("Data/Size.dat", "new size");
    PutJournal("1-0", SetPhase::Undoing, {Holding(Obj, "new", "old"), Holding(NewDat, "new size")});
    RecoverFileSets(base.Path());
    EXPECT_EQ(Get("Objects/Hall.obj"), "old");
    EXPECT_FALSE(Has("Data/Size.dat"));
    EXPECT_TRUE(Helpers().empty());
}

// Killed while the temporaries were written (prepared) or while the journal itself
// was written (a half journal, or one still under its temporary name): no target was
// touched, so only helpers go.
TEST_F(FileSetsTest, APreparedOrHalfWrittenJournalOnlyRemovesItsHelpers) {
    const std::string full = JournalText(SetPhase::Committed, {Obj, NewDat});
    const struct {
        const char* name;
        std::string journal;
    } cases[] = {
        {"prepared", JournalText(SetPhase::Prepared, {Obj, NewDat})},
        {"half", full.substr(0, full.size() - 7)},
        {"temporary", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put("Objects/Hall.obj", "old");
        Put("Objects/Hall.obj.~saving", "ne");
        Put("Objects/Hall.obj.~old", "old");
        Put("Data/Size.dat.~saving", "new");
        const std::string journal = std::string(JournalPrefix) + "1-0" + std::string(JournalSuffix);
        if (c.journal.empty())
            Put(journal + ".~saving", full);
        else
            Put(journal, c.journal);
        RecoverFileSets(base.Path());
        EXPECT_EQ(Get("Objects/Hall.obj"), "old");
        EXPECT_FALSE(Has("Data/Size.dat"));
        EXPECT_TRUE(Helpers().empty()) << Helpers().front();
    }
}

TEST_F(FileSetsTest, AJournalOfALiveWriterIsLeftAlone) {
    Put("Objects/Hall.obj", "new");
    Put("Objects/Hall.obj.~old", "old");
    Put("Objects/Hall.lig.~saving", "new");
    PutJournal("1-0", SetPhase::Committed, {Obj, Lig});
    const fs::path journal = In(std::string(JournalPrefix) + "1-0" + std::string(JournalSuffix));
    const int fd = ::open(journal.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_TRUE(RecoverFileSets(base.Path()).empty());
    CleanProgramFolder(base.Path());
    EXPECT_EQ(Get("Objects/Hall.obj"), "new");
    EXPECT_TRUE(Has("Objects/Hall.obj.~old"));
    EXPECT_TRUE(fs::exists(journal));
    ::close(fd);
    EXPECT_EQ(RecoverFileSets(base.Path()).size(), 1u);
}

// A journal is outside input: names that leave the sub-folders, sub-folders that are
// links and helpers that are links or folders are never acted on.
TEST_F(FileSetsTest, AJournalNamingOutsideFilesOrLinksTouchesNothingThere) {
    ::test::TempFolder outside;
    ::test::WriteText(outside / "x.obj", "outside");
    ::test::WriteText(outside / "x.obj.~saving", "outside helper");
    ::test::WriteText(outside / "x.obj.~old", "outside old");
    fs::create_directory_symlink(outside.Path(), In("Objects/Linked"));
    fs::remove_all(In("Materials"));
    fs::create_directory_symlink(outside.Path(), In("Materials"));
    Put("Objects/Hall.obj", "mine");
    fs::create_symlink(outside / "x.obj", In("Objects/Hall.obj.~old"));
    Put("Objects/Hall.lig.~saving", "new");
    const std::string text =
        "\"file set\"\r\n\"committed\"\r\n5\r\n"
        "\"write\"\r\n1\r\n\"../x.obj\"\r\n\"\"\r\n\"\"\r\n"
        "\"write\"\r\n1\r\n\"Objects/../../x.obj\"\r\n\"\"\r\n\"\"\r\n"
        "\"write\"\r\n1\r\n\"Materials/x.obj\"\r\n\"\"\r\n\"\"\r\n"
        "\"write\"\r\n1\r\n\"Objects/Hall.obj\"\r\n\"\"\r\n\"\"\r\n"
        "\"write\"\r\n1\r\n\"Objects/Hall.lig\"\r\n\"\"\r\n\"\"\r\n\"end\"\r\n";
    Put(std::string(JournalPrefix) + "1-0" + std::string(JournalSuffix), text);
    EXPECT_FALSE(ParseJournal(text).complete);
    RecoverFileSets(base.Path());
    CleanProgramFolder(base.Path());
    EXPECT_EQ(::test::ReadText(outside / "x.obj"), "outside");
    EXPECT_EQ(::test::ReadText(outside / "x.obj.~saving"), "outside helper");
    EXPECT_EQ(::test::ReadText(outside / "x.obj.~old"), "outside old");
    EXPECT_EQ(Get("Objects/Hall.obj"), "mine");
    EXPECT_TRUE(fs::is_symlink(In("Objects/Hall.obj.~old")));
    EXPECT_FALSE(Has("Objects/Hall.lig.~saving"));
}

TEST_F(FileSetsTest, StartCleansHelpersBesideTheirTargetsAndNothingElse) {
    Put("Objects/Hall.obj", "scene");
    Put("Objects/Hall.obj.~saving", "half");
    Put("Objects/Hall.lig", "lights");
    Put("Objects/Hall.lig.~old", "old lights");
    Put("Data/Setting.dat", "1");
    Put("Data/Setting.dat.~saving", "2");
    // Look like helpers, are not ours: no target beside them, a folder, outside the
    // sub-folders, or a user's own file name.
    Put("Objects/Gone.obj.~saving", "user's");
    fs::create_directories(In("Textures/Wall.bmp.~old"));
    Put("Textures/Wall.bmp", "bitmap");
    Put("Backup/Landscape.obj", "kept");
    Put("Backup/Landscape.obj.~old", "kept too");
    Put("Notes.txt", "notes");
    Put("Notes.txt.~old", "notes");
    Put("Objects/Hall.obj~old", "not a helper name");
    CleanProgramFolder(base.Path());
    EXPECT_FALSE(Has("Objects/Hall.obj.~saving"));
    EXPECT_FALSE(Has("Objects/Hall.lig.~old"));
    EXPECT_FALSE(Has("Data/Setting.dat.~saving"));
    EXPECT_EQ(Get("Objects/Hall.obj"), "scene");
    EXPECT_EQ(Get("Objects/Hall.lig"), "lights");
    EXPECT_EQ(Get("Objects/Gone.obj.~saving"), "user's");
    EXPECT_TRUE(fs::is_directory(In("Textures/Wall.bmp.~old")));
    EXPECT_EQ(Get("Backup/Landscape.obj.~old"), "kept too");
    EXPECT_EQ(Get("Notes.txt.~old"), "notes");
    EXPECT_EQ(Get("Objects/Hall.obj~old"), "not a helper name");
}

TEST_F(FileSetsTest, OnlyTargetsInTheSubFoldersOfOneFolderMakeASet) {
    EXPECT_EQ(SetBase({In("Objects/a.obj"), In("Textures/b.tex"), In("Data/Size.dat")}),
              base.Path());
    EXPECT_TRUE(SetBase({In("Objects/a.obj"), In("Backup/a.obj")}).empty());
    EXPECT_TRUE(SetBase({In("Objects/a.obj"), base.Path() / "x" / "Objects" / "b"}).empty());
    EXPECT_TRUE(SetBase({In("Objects/a.obj"), In("a.obj")}).empty());
    fs::create_directory_symlink(In("Objects"), In("Textures2"));
    fs::remove_all(In("Textures"));
    fs::create_directory_symlink(In("Objects"), In("Textures"));
    EXPECT_TRUE(SetBase({In("Objects/a.obj"), In("Textures/b.tex")}).empty());
}

// The order a power cut cannot break: the journal in place and on the disk before any
// temporary, every temporary synced and every old file kept before the commit,
// the commit before the first rename, the folder synced after the renames and after the journal's
// end.
TEST_F(FileSetsTest, ATwoFileSaveWritesSyncsAndRenamesInOrder) {
    const std::map<FileStep, std::string> names{
        {FileStep::Write, "write"}, {FileStep::Replace, "rename"},
        {FileStep::Copy, "copy"},   {FileStep::Remove, "remove"},
        {FileStep::Sync, "sync"},   {FileStep::SyncFolder, "sync folder"},
        {FileStep::Keep, "keep"},   {FileStep::Journal, "journal"},
        {FileStep::Clean, "clean"}, {FileStep::CreateFolder, "create folder"}};
    const struct {
        const char* name;
        std::vector<std::string> files;  // in the order given; each file's text is "new <i>"
        std::vector<std::string> expected;
    } cases[] = {
        {"a scene",
         {"Objects/Hall.obj", "Objects/Hall.lig"},
         {
             "journal J",
             "sync J.~saving",
             "rename J",
             "sync folder .",
             "write Objects/Hall.obj",
             "sync Objects/Hall.obj.~saving",
             "write Objects/Hall.lig",
             "sync Objects/Hall.lig.~saving",
             "keep Objects/Hall.obj",
             "keep Objects/Hall.lig",
             "sync folder Objects",
             "journal J",
             "sync J.~saving",
             "rename J",
             "sync folder .",
             "rename Objects/Hall.obj",
             "rename Objects/Hall.lig",
             "sync folder Objects",
             "clean Objects/Hall.obj.~old",
             "clean Objects/Hall.lig.~old",
             "clean J",
             "sync folder .",
         }},
        // A new file given first is still renamed after the existing one.
        {"a new file and an existing one",
         {"Data/Size.dat", "Objects/Hall.obj"},
         {
             "journal J",
             "sync J.~saving",
             "rename J",
             "sync folder .",
             "write Objects/Hall.obj",
             "sync Objects/Hall.obj.~saving",
             "write Data/Size.dat",
             "sync Data/Size.dat.~saving",
             "keep Objects/Hall.obj",
             "sync folder Objects",
             "sync folder Data",
             "journal J",
             "sync J.~saving",
             "rename J",
             "sync folder .",
             "rename Objects/Hall.obj",
             "rename Data/Size.dat",
             "sync folder Objects",
             "sync folder Data",
             "clean Objects/Hall.obj.~old",
             "clean J",
             "sync folder .",
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put("Objects/Hall.obj", "old");
        Put("Objects/Hall.lig", "old");
        fs::remove(In("Data/Size.dat"));
        std::vector<FileContent> files;
        for (std::size_t i = 0; i < c.files.size(); ++i)
            files.emplace_back(In(c.files[i]), "new " + std::to_string(i));
        std::vector<std::string> steps;
        {
            ScopedFileTrace trace([&](FileStep step, const fs::path& path) {
                std::string where = path.lexically_relative(base.Path()).generic_string();
                const auto journal = where.find(JournalPrefix);
                if (journal != std::string::npos)
                    where = "J" + where.substr(where.find(JournalSuffix) + JournalSuffix.size());
                steps.push_back(names.at(step) + " " + where);
            });
            ASSERT_TRUE(WriteFilesAtomically(files));
        }
        EXPECT_EQ(steps, c.expected);
        for (std::size_t i = 0; i < c.files.size(); ++i)
            EXPECT_EQ(Get(c.files[i]), "new " + std::to_string(i));
        EXPECT_TRUE(Helpers().empty());
    }
}

// A failure after the commit puts everything back, the new file of the set included.
TEST_F(FileSetsTest, AFailedRenameAfterTheCommitUndoesTheSet) {
    Put("Objects/Hall.obj", "old");
    ScopedFileFault fault([&](FileStep step, const fs::path& path) {
        return step == FileStep::Replace && path == In("Data/Size.dat");
    });
    const WriteOutcome outcome =
        ReplaceFiles({{In("Objects/Hall.obj"), "new"}, {In("Data/Size.dat"), "new size"}});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.failed, In("Data/Size.dat"));
    EXPECT_EQ(Get("Objects/Hall.obj"), "old");
    EXPECT_FALSE(Has("Data/Size.dat"));
    EXPECT_TRUE(Helpers().empty());
}

TEST_F(FileSetsTest, ASaveFinishesASetAKillLeftInItsFolderFirst) {
    Put("Objects/Hall.obj", "new");
    Put("Objects/Hall.obj.~old", "old");
    Put("Objects/Hall.lig", "old lig");
    Put("Objects/Hall.lig.~saving", "new lig");
    Put("Objects/Hall.lig.~old", "old lig");
    PutJournal("1-0", SetPhase::Committed,
               {Holding(Obj, "new", "old"), Holding(Lig, "new lig", "old lig")});
    ASSERT_TRUE(WriteFileAtomically(In("Data/Setting.dat"), "1"));
    EXPECT_EQ(Get("Objects/Hall.obj"), "old");
    EXPECT_EQ(Get("Objects/Hall.lig"), "old lig");
    EXPECT_TRUE(Helpers().empty());
}

TEST_F(FileSetsTest, ALinkToADeviceIsRefusedBeforeAnythingIsMadeBesideIt) {
    fs::create_symlink("/dev/null", In("Data/Setting.dat"));
    EXPECT_FALSE(WriteFileAtomically(In("Data/Setting.dat"), "1"));
    EXPECT_FALSE(fs::exists(fs::symlink_status("/dev/null.~saving")));
    EXPECT_TRUE(fs::is_symlink(In("Data/Setting.dat")));
    EXPECT_TRUE(Helpers().empty());
}

}  // namespace
}  // namespace shared

namespace shared {
namespace {

// A program ending on a signal takes the write lock: it gets it only once the save in
// progress has put its whole set in place.
TEST_F(FileSetsTest, TheWriteLockIsHeldFromTheFirstStepOfASaveToItsLast) {
    Put("Objects/Hall.obj", "old obj");
    Put("Objects/Hall.lig", "old lig");
    std::promise<void> started;
    std::promise<void> released;
    std::shared_future<void> go = released.get_future().share();
    bool first = true;
    const ScopedFileTrace trace([&](FileStep, const fs::path&) {
        if (!first) return;
        first = false;
        started.set_value();
        go.wait();  // the other thread is now asking for the lock
    });
    std::thread save([&] {
        EXPECT_TRUE(WriteFilesAtomically(
            {{In("Objects/Hall.obj"), "new obj"}, {In("Objects/Hall.lig"), "new lig"}}));
    });
    started.get_future().wait();
    std::thread([] { EXPECT_FALSE(FileWriteLock().try_lock()); }).join();
    std::thread ending([&] {
        const std::scoped_lock hold(FileWriteLock());
        EXPECT_EQ(Get("Objects/Hall.obj"), "new obj");
        EXPECT_EQ(Get("Objects/Hall.lig"), "new lig");
        EXPECT_TRUE(Helpers().empty());
    });
    released.set_value();
    save.join();
    ending.join();
}

}  // namespace
}  // namespace shared

namespace shared {
namespace {

// A folder sync that fails is a failed step like a file's: the save reports the set's
// first file in that folder and every file is as before. A journalled set syncs the
// program folder with its first journal, its folders before the commit, the program
// folder with the commit and its folders after the renames; a one-file save its folder
// after the rename.
TEST_F(FileSetsTest, AFailedFolderSyncFailsTheSaveAndPutsEveryFileBack) {
    const std::map<fs::path, fs::path> firstIn{{In("Objects"), In("Objects/Hall.obj")},
                                               {In("Data"), In("Data/Size.dat")},
                                               {base.Path(), In("Objects/Hall.obj")}};
    std::vector<fs::path> failedFolders;
    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE("folder sync " + std::to_string(failAt) + " fails");
        Put("Objects/Hall.obj", "old");
        fs::remove(In("Data/Size.dat"));
        int syncs = 0;
        fs::path failedFolder;
        WriteOutcome outcome;
        {
            ScopedFileFault fault([&](FileStep step, const fs::path& path) {
                if (step != FileStep::SyncFolder || syncs++ != failAt) return false;
                failedFolder = path;
                return true;
            });
            outcome =
                ReplaceFiles({{In("Objects/Hall.obj"), "new"}, {In("Data/Size.dat"), "new size"}});
        }
        if (failedFolder.empty()) {
            EXPECT_TRUE(outcome.ok);
            EXPECT_EQ(Get("Objects/Hall.obj"), "new");
            break;
        }
        failedFolders.push_back(failedFolder);
        EXPECT_FALSE(outcome.ok);
        ASSERT_EQ(firstIn.count(failedFolder), 1u) << failedFolder;
        EXPECT_EQ(outcome.failed, firstIn.at(failedFolder));
        EXPECT_EQ(Get("Objects/Hall.obj"), "old");
        EXPECT_FALSE(Has("Data/Size.dat"));
        EXPECT_TRUE(Helpers().empty());
    }
    const std::vector<fs::path> expected{base.Path(), In("Objects"), In("Data"),
                                         base.Path(), In("Objects"), In("Data")};
    EXPECT_EQ(failedFolders, expected);

    Put("Data/Setting.dat", "old");
    {
        ScopedFileFault fault(
            [](FileStep step, const fs::path&) { return step == FileStep::SyncFolder; });
        const WriteOutcome outcome = ReplaceFiles({{In("Data/Setting.dat"), "new"}});
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.failed, In("Data/Setting.dat"));
    }
    EXPECT_EQ(Get("Data/Setting.dat"), "old");
    EXPECT_TRUE(Helpers().empty());
}

// Whether another process gets the lock of the journal in the program folder now: 0 when
// it is refused, 1 when it got it, 2 when there is no journal.
int LockTakenByAnotherProcess(const fs::path& base) {
    fs::path journal;
    for (const auto& entry : fs::directory_iterator(base)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(JournalPrefix, 0) == 0 && name.size() > JournalSuffix.size() &&
            name.compare(name.size() - JournalSuffix.size(), JournalSuffix.size(), JournalSuffix) ==
                0)
            journal = entry.path();
    }
    if (journal.empty()) return 2;
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC);
        ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The writer holds its journal's lock from the journal's first phase to its removal:
// at every later step, between the renames included, no other process can take it.
TEST_F(FileSetsTest, NoOtherProcessTakesTheJournalWhileItsSetIsBeingWritten) {
    Put("Objects/Hall.obj", "old obj");
    Put("Objects/Hall.lig", "old lig");
    std::vector<std::string> refused;
    {
        const ScopedFileTrace trace([&](FileStep step, const fs::path& path) {
            if (step != FileStep::Replace && step != FileStep::Keep && step != FileStep::Write)
                return;
            if (path.filename().string().rfind(JournalPrefix, 0) == 0) return;
            const int taken = LockTakenByAnotherProcess(base.Path());
            EXPECT_EQ(taken, 0) << path;
            if (taken == 0) refused.push_back(path.filename().string());
        });
        ASSERT_TRUE(WriteFilesAtomically(
            {{In("Objects/Hall.obj"), "new obj"}, {In("Objects/Hall.lig"), "new lig"}}));
    }
    const std::vector<std::string> expected{"Hall.obj", "Hall.lig", "Hall.obj",
                                            "Hall.lig", "Hall.obj", "Hall.lig"};
    EXPECT_EQ(refused, expected);
    EXPECT_EQ(LockTakenByAnotherProcess(base.Path()), 2);  // removed with the set
}

}  // namespace
}  // namespace shared

namespace shared {
namespace {

// A journal's sizes and hashes decide what recovery may rename or delete: a journal
// (crafted, or of another save) whose records do not match the files leaves every
// target as it is, whatever its phase says.
TEST_F(FileSetsTest, RecoveryRenamesOrDeletesOnlyFilesHoldingWhatItsJournalRecorded) {
    const struct {
        const char* name;
        SetPhase phase;
        SetEntry entry;
        const char* saving;  // planted beside the target, or nullptr
        const char* old;
    } cases[] = {
        {"new file undone", SetPhase::Undoing, Holding(NewDat, "other"), nullptr, nullptr},
        {"removal finished", SetPhase::Finishing, Holding(GoneTex, "", "other"), nullptr, nullptr},
        {"crafted kept file", SetPhase::RollingBack, Holding(Obj, "target", "other"), nullptr,
         "crafted"},
        {"crafted new file", SetPhase::Finishing, Holding(Obj, "other", "target"), "crafted",
         nullptr},
        {"nothing recorded", SetPhase::RollingBack, Obj, nullptr, "crafted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = c.entry.folder + "/" + c.entry.name;
        Put(target, "target");
        if (c.saving) Put(target + ".~saving", c.saving);
        if (c.old) Put(target + ".~old", c.old);
        PutJournal("1-0", c.phase, {c.entry});
        RecoverFileSets(base.Path());
        EXPECT_EQ(Get(target), "target");
        EXPECT_FALSE(Has(std::string(JournalPrefix) + "1-0" + std::string(JournalSuffix)));
        fs::remove(In(target + ".~old"));
        fs::remove(In(target));
    }
}

// The recovery's decision is on the disk before it touches a target: stopped right after
// it (here, failing its first rename), the journal says "rolling back", and the next
// recovery ends the set that way though every old target now looks replaced.
TEST_F(FileSetsTest, ARecoveryWritesItsDecisionBeforeItActs) {
    Put("Objects/Hall.obj", "new obj");
    Put("Objects/Hall.obj.~old", "old obj");
    Put("Objects/Hall.lig", "old lig");
    Put("Objects/Hall.lig.~saving", "new lig");
    Put("Objects/Hall.lig.~old", "old lig");
    PutJournal("1-0", SetPhase::Committed,
               {Holding(Obj, "new obj", "old obj"), Holding(Lig, "new lig", "old lig")});
    const std::string journal = std::string(JournalPrefix) + "1-0" + std::string(JournalSuffix);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Ended at its first step on a target: nothing but the decision is done.
        SetFileTrace([&](FileStep step, const fs::path& path) {
            if ((step == FileStep::Replace || step == FileStep::Clean) &&
                path.filename() != journal)
                ::_exit(0);
        });
        RecoverFileSets(base.Path());
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Get("Objects/Hall.obj"), "new obj");
    EXPECT_EQ(ParseJournal(Get(journal)).phase, SetPhase::RollingBack);
    // Whatever the targets look like by then (here: as if both were replaced), the
    // decision on the disk holds.
    fs::remove(In("Objects/Hall.lig.~saving"));
    Put("Objects/Hall.lig", "new lig");
    const auto recovered = RecoverFileSets(base.Path());
    ASSERT_EQ(recovered.size(), 1u);
    EXPECT_EQ(recovered[0].outcome, SetOutcome::RolledBack);
    EXPECT_EQ(Get("Objects/Hall.obj"), "old obj");
    EXPECT_EQ(Get("Objects/Hall.lig"), "old lig");
    EXPECT_TRUE(Helpers().empty()) << Helpers().front();
}

// Only a regular file of a bounded size is read as a journal: a bigger one is neither
// read nor touched.
TEST_F(FileSetsTest, AJournalIsReadOnlyWhenItIsARegularFileOfBoundedSize) {
    Put("Objects/Hall.obj.~saving", "new");
    Put("Objects/Hall.obj", "old");
    const std::string big = std::string(JournalPrefix) + "big" + std::string(JournalSuffix);
    std::string text = JournalText(SetPhase::Prepared, {Obj});
    text += std::string(static_cast<std::size_t>(JournalMaxBytes), ' ');
    Put(big, text);
    EXPECT_TRUE(RecoverFileSets(base.Path()).empty());
    EXPECT_TRUE(Has(big));
    // Read, the big journal's prepared set would have lost this helper.
    EXPECT_EQ(Get("Objects/Hall.obj.~saving"), "new");
}

// Another program writing into the folder keeps it locked: a save waits, then fails as
// busy before it makes anything, and every file stays as it was.
TEST_F(FileSetsTest, ASecondWriterOfAFolderFailsAsBusyAndTouchesNothing) {
    Put("Objects/Hall.obj", "old obj");
    Put("Objects/Hall.lig", "old lig");
    std::vector<FileStep> steps;
    WriteOutcome outcome;
    {
        const SetLock other(base.Path(), std::chrono::milliseconds(0));
        ASSERT_TRUE(other.Held());
        ScopedFileTrace trace([&](FileStep step, const fs::path&) { steps.push_back(step); });
        outcome = ReplaceFiles(
            {{In("Objects/Hall.obj"), "new obj"}, {In("Objects/Hall.lig"), "new lig"}});
    }
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.busy);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(Get("Objects/Hall.obj"), "old obj");
    EXPECT_EQ(Get("Objects/Hall.lig"), "old lig");
    EXPECT_TRUE(Helpers().empty());
    EXPECT_TRUE(WriteFilesAtomically(
        {{In("Objects/Hall.obj"), "new obj"}, {In("Objects/Hall.lig"), "new lig"}}));
}

// A scene saved anywhere is journalled in its own folder: killed between its renames,
// the next open of a file there rolls it back and removes its helpers.
TEST_F(FileSetsTest, ASetInAFolderOfItsOwnIsJournalledThereAndRecoveredOnOpen) {
    const fs::path folder = In("Scenes");
    fs::create_directories(folder);
    ::test::WriteText(folder / "Hall.obj", "old obj");
    ::test::WriteText(folder / "Hall.lig", "old lig");
    ::test::WriteText(folder / "Other.obj.~saving", "left by a kill");
    ::test::WriteText(folder / "Other.obj", "other");
    EXPECT_EQ(SetBase({folder / "Hall.obj", folder / "Hall.lig"}), folder);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int renames = 0;
        SetFileTrace([&](FileStep step, const fs::path& path) {
            if (step == FileStep::Replace && path.parent_path() == folder &&
                path.filename().string().rfind(JournalPrefix, 0) != 0 && renames++ == 1)
                ::kill(::getpid(), SIGKILL);
        });
        ReplaceFiles({{folder / "Hall.obj", "new obj"}, {folder / "Hall.lig", "new lig"}});
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(::test::ReadText(folder / "Hall.obj"), "new obj");  // the kill came between
    const auto recovered = RecoverFolderOf(folder / "Other.obj");
    ASSERT_EQ(recovered.size(), 1u);
    EXPECT_EQ(recovered[0].outcome, SetOutcome::RolledBack);
    EXPECT_EQ(::test::ReadText(folder / "Hall.obj"), "old obj");
    EXPECT_EQ(::test::ReadText(folder / "Hall.lig"), "old lig");
    EXPECT_TRUE(Helpers().empty()) << Helpers().front();
}

// A file hard-linked where a helper goes only loses that name: the helper is made new,
// so the save's text never reaches the linked file.
TEST_F(FileSetsTest, AFileLinkedWhereAHelperGoesKeepsItsContent) {
    ::test::TempFolder outside;
    ::test::WriteText(outside / "victim", "victim's");
    ::test::WriteText(outside / "source", "copied");
    fs::permissions(outside / "victim", fs::perms::owner_read);
    Put("Objects/Hall.obj", "old");
    fs::create_hard_link(outside / "victim", In("Objects/Hall.lig.~saving"));
    ASSERT_TRUE(ReplaceFiles({{In("Objects/Hall.obj"), std::string(), outside / "source"},
                              {In("Objects/Hall.lig"), "lig"}})
                    .ok);
    EXPECT_EQ(Get("Objects/Hall.obj"), "copied");
    EXPECT_EQ(Get("Objects/Hall.lig"), "lig");
    EXPECT_EQ(::test::ReadText(outside / "victim"), "victim's");
    EXPECT_EQ(fs::status(outside / "victim").permissions(), fs::perms::owner_read);
    EXPECT_EQ(fs::hard_link_count(outside / "victim"), 1u);
    EXPECT_TRUE(Helpers().empty());
}

}  // namespace
}  // namespace shared
