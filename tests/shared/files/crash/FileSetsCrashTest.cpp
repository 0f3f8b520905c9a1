// Saves killed for real: a child process saves sets of 2 and 8 files (an export's shape:
// written files, a copied bitmap, a removal or a new file) and is killed at each step in
// turn and at random moments; after the next start's recovery every set is entirely
// old or entirely new, no file is cut short and no helper is left.
// QB_CRASH_KILLS sets the number of random kills per set (default 100).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "shared/files/FileSets.h"
#include "shared/files/ReplaceFiles.h"
#include "shared/text/TextValues.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct SetShape {
    const char* name;
    std::vector<std::string> written;  // relative to the program folder
    std::string copied;                // a bitmap copied from outside, or empty
    std::string alternating;           // removed in even generations, written in odd
};

const SetShape Scene{"scene", {"Objects/Hall.obj", "Objects/Hall.lig"}, "", ""};
const SetShape Export{"export",
                      {"Objects/Landscape.obj", "Objects/Landscape.lig", "Textures/Castle.tex",
                       "Data/Collission.dat", "Data/Size.dat", "Data/Startup.dat"},
                      "Textures/Wall.bmp",
                      "Textures/Landscape.tex"};

// A file of generation g: long enough to be written in pieces, ended by its own mark.
std::string Content(int g, const std::string& file) {
    std::string text = "generation " + std::to_string(g) + " " + file + "\n";
    text += std::string(static_cast<std::size_t>(3000 + (g % 7) * 700), 'x');
    text += "\nend " + std::to_string(g) + "\n";
    return text;
}

class Folder {
  public:
    explicit Folder(const SetShape& shape) : shape_(shape) {
        for (const char* sub : {"Data", "Materials", "Objects", "Textures"})
            fs::create_directories(base / sub);
    }
    // Saves generation g of the set.
    bool Save(int g) const {
        std::vector<shared::FileContent> files;
        for (const auto& file : shape_.written)
            files.emplace_back(base / file, Content(g, file));
        if (!shape_.copied.empty()) {
            const fs::path source = source_ / ("Wall-" + std::to_string(g) + ".bmp");
            if (!fs::exists(source)) {  // whole or not at all, as the program's own bitmap
                ::test::WriteText(source.string() + ".part", Content(g, shape_.copied));
                fs::rename(source.string() + ".part", source);
            }
            files.emplace_back(base / shape_.copied, std::string(), source);
        }
        std::vector<fs::path> removals;
        if (!shape_.alternating.empty()) {
            if (g % 2)
                files.emplace_back(base / shape_.alternating, Content(g, shape_.alternating));
            else
                removals.push_back(base / shape_.alternating);
        }
        return shared::ReplaceFiles(files, removals).ok;
    }
    // The generation every file of the set holds, nullopt when they differ or a file is
    // cut short, missing or left with a helper.
    std::optional<int> Generation(std::string& problem) const {
        std::vector<std::string> all = shape_.written;
        if (!shape_.copied.empty()) all.push_back(shape_.copied);
        std::optional<int> g;
        for (const auto& file : all) {
            const std::string text = ::test::ReadText(base / file);
            const int mine = std::atoi(text.c_str() + std::string("generation ").size());
            if (text != Content(mine, file)) {
                problem = file + " is cut short or missing";
                return std::nullopt;
            }
            if (g && *g != mine) {
                problem = "mixed: " + file + " holds " + std::to_string(mine) + ", others " +
                          std::to_string(*g);
                return std::nullopt;
            }
            g = mine;
        }
        if (!shape_.alternating.empty()) {
            const bool there = fs::exists(base / shape_.alternating);
            if (there != (*g % 2 == 1) || (there && ::test::ReadText(base / shape_.alternating) !=
                                                        Content(*g, shape_.alternating))) {
                problem =
                    "mixed: " + shape_.alternating + " does not go with " + std::to_string(*g);
                return std::nullopt;
            }
        }
        for (const auto& entry : fs::recursive_directory_iterator(base.Path()))
            if (entry.path().filename().string().find(".~") != std::string::npos) {
                problem = "left: " + entry.path().string();
                return std::nullopt;
            }
        return g;
    }
    ::test::TempFolder base;

  private:
    const SetShape& shape_;
    ::test::TempFolder source_;
};

// Runs `work` in a child process and waits for its end; true when it ended by itself.
template <class Work>
bool InChild(Work work, int killAfterMicroseconds = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        work();
        ::_exit(0);
    }
    if (killAfterMicroseconds >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds));
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status);
}

// The phase of the journal in place in the folder; Prepared when there is none.
shared::SetPhase JournalPhase(const fs::path& base) {
    for (const auto& entry : fs::directory_iterator(base)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(shared::JournalPrefix, 0) == 0 &&
            name.size() > shared::JournalSuffix.size() &&
            name.compare(name.size() - shared::JournalSuffix.size(), shared::JournalSuffix.size(),
                         shared::JournalSuffix) == 0)
            return shared::ParseJournal(::test::ReadText(entry.path())).phase;
    }
    return shared::SetPhase::Prepared;
}

class FileSetsCrashTest : public ::testing::TestWithParam<const SetShape*> {};

TEST_P(FileSetsCrashTest, AKillAtEveryStepLeavesTheOldOrTheNewSet) {
    Folder folder(*GetParam());
    ASSERT_TRUE(folder.Save(0));
    int g = 0, mixed = 0, steps = 0;
    for (int killAt = 0;; ++killAt) {
        const bool finished = InChild([&] {
            int step = 0;
            shared::SetFileTrace([&](shared::FileStep, const fs::path&) {
                if (step++ == killAt) ::kill(::getpid(), SIGKILL);
            });
            folder.Save(g + 1);
        });
        shared::CleanProgramFolder(folder.base.Path());
        std::string problem;
        const auto now = folder.Generation(problem);
        if (!now || (*now != g && *now != g + 1)) {
            ++mixed;
            ADD_FAILURE() << "killed at step " << killAt << ": " << problem;
            break;
        }
        g = *now;
        if (finished) {
            steps = killAt;
            break;
        }
    }
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(steps, 10);
    std::printf("%s set: killed at each of its %d steps, %d mixed\n", GetParam()->name, steps,
                mixed);
}

TEST_P(FileSetsCrashTest, RandomKillsOfASavingLoopLeaveTheOldOrTheNewSet) {
    const char* figure = std::getenv("QB_CRASH_KILLS");
    const int kills = figure ? std::atoi(figure) : 100;
    Folder folder(*GetParam());
    ASSERT_TRUE(folder.Save(0));
    std::mt19937 random(2207);
    // The first save's time sets the range of the random moments.
    const auto start = std::chrono::steady_clock::now();
    InChild([&] { folder.Save(1); });
    const auto once = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    shared::CleanProgramFolder(folder.base.Path());
    std::string problem;
    int g = folder.Generation(problem).value_or(0), mixed = 0, advanced = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const int moment =
            std::uniform_int_distribution<int>(0, static_cast<int>(once * 3))(random);
        InChild(
            [&] {
                for (int next = g + 1;; ++next)
                    folder.Save(next);
            },
            moment);
        shared::CleanProgramFolder(folder.base.Path());
        const auto now = folder.Generation(problem);
        if (!now || *now < g) {
            ++mixed;
            ADD_FAILURE() << "kill " << kill << ": " << problem;
            std::string ignored;
            ASSERT_TRUE(folder.Save(g + 1));
            g = folder.Generation(ignored).value_or(g);
            continue;
        }
        advanced += *now > g;
        g = *now;
    }
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(advanced, 0);
    std::printf("%s set: %d random kills, %d mixed, %d after a finished save\n", GetParam()->name,
                kills, mixed, advanced);
}

// A save fails after its commit and puts the old set back; a kill at any step of that,
// the writing of its undoing journal included, leaves the old set after the next start.
// The commit's folder sync fails (with a new file in the set, then with a removal), or
// the rename of its last file, a new one, when every existing file is replaced already.
TEST_P(FileSetsCrashTest, AKillWhileAFailedCommitIsUndoneLeavesTheOldSet) {
    Folder folder(*GetParam());
    const fs::path lastNew = folder.base / GetParam()->alternating;
    const struct {
        const char* name;
        int generation;
        shared::FileStep step;
        fs::path path;
        int occurrence;  // of that step on that path: the program folder's second sync is
                         // the commit's (its first the prepared journal's)
    } cases[] = {
        {"commit, new file", 0, shared::FileStep::SyncFolder, folder.base.Path(), 1},
        {"commit, removal", 1, shared::FileStep::SyncFolder, folder.base.Path(), 1},
        {"last rename", 0, shared::FileStep::Replace, lastNew, 0},
    };
    for (const auto& c : cases) {
        if (c.step == shared::FileStep::Replace && GetParam()->alternating.empty()) continue;
        SCOPED_TRACE(c.name);
        const int g = c.generation;
        int steps = 0;
        for (int killAt = 0;; ++killAt) {
            ASSERT_TRUE(folder.Save(g));  // a kill before "undoing" may have finished it
            const bool finished = InChild([&] {
                bool failed = false;
                int step = 0, seen = 0;
                shared::SetFileFault([&](shared::FileStep s, const fs::path& path) {
                    if (s != c.step || path != c.path || seen++ != c.occurrence) return false;
                    failed = true;
                    return true;
                });
                shared::SetFileTrace([&](shared::FileStep, const fs::path&) {
                    if (failed && step++ == killAt) ::kill(::getpid(), SIGKILL);
                });
                if (folder.Save(g + 1)) ::_exit(1);
            });
            // Killed after its last rename failed but before its journal said "undoing",
            // the writer had put the whole new set in place: that may be finished.
            const bool mayFinish = c.step == shared::FileStep::Replace &&
                                   JournalPhase(folder.base.Path()) == shared::SetPhase::Committed;
            shared::CleanProgramFolder(folder.base.Path());
            std::string problem;
            const auto now = folder.Generation(problem);
            ASSERT_TRUE(now) << "killed at step " << killAt << ": " << problem;
            if (!mayFinish || *now != g + 1) ASSERT_EQ(*now, g) << "killed at step " << killAt;
            if (finished) {
                steps = killAt;
                break;
            }
        }
        EXPECT_GT(steps, 3);
    }
}

// A save killed at each of its steps, then the recovery of that state killed at each of
// its own steps, twice over, and then a whole recovery: every set ends old or new.
TEST_P(FileSetsCrashTest, AKillOfTheRecoveryAtEveryStepStillLeavesTheOldOrTheNewSet) {
    Folder folder(*GetParam());
    int states = 0;
    for (int writerAt = 0;; ++writerAt) {
        bool writerFinished = false;
        for (int recoveryAt = 0;; ++recoveryAt) {
            ASSERT_TRUE(folder.Save(0));
            writerFinished = InChild([&] {
                int step = 0;
                shared::SetFileTrace([&](shared::FileStep, const fs::path&) {
                    if (step++ == writerAt) ::kill(::getpid(), SIGKILL);
                });
                folder.Save(1);
            });
            bool recoveryFinished = false;
            for (int again = 0; again < 2; ++again)
                recoveryFinished = InChild([&] {
                                       int step = 0;
                                       shared::SetFileTrace([&](shared::FileStep, const fs::path&) {
                                           if (step++ == recoveryAt) ::kill(::getpid(), SIGKILL);
                                       });
                                       shared::CleanProgramFolder(folder.base.Path());
                                   }) ||
                                   recoveryFinished;
            shared::CleanProgramFolder(folder.base.Path());
            ++states;
            std::string problem;
            const auto now = folder.Generation(problem);
            ASSERT_TRUE(now && (*now == 0 || *now == 1))
                << "writer killed at step " << writerAt << ", recovery at step " << recoveryAt
                << ": " << problem;
            if (recoveryFinished) break;
        }
        if (writerFinished) break;
    }
    EXPECT_GT(states, 20);
    std::printf("%s set: %d writer and recovery kill states, none mixed\n", GetParam()->name,
                states);
}

// Two programs saving one scene at once, 500 rounds: each save is whole, so the pair on
// the disk is always one writer's.
TEST(FileSetsTwoWritersTest, TwoWritersOfOneSceneNeverLeaveAMixedPair) {
    ::test::TempFolder base;
    fs::create_directories(base / "Objects");
    const fs::path obj = base / "Objects/Hall.obj";
    const fs::path lig = base / "Objects/Hall.lig";
    const char* figure = std::getenv("QB_WRITER_ROUNDS");
    const int rounds = figure ? std::atoi(figure) : 500;
    int mixed = 0;
    for (int round = 0; round < rounds; ++round) {
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w] = ::fork();
            if (writers[w] == 0) {
                ::close(go[1]);
                char byte;
                static_cast<void>(::read(go[0], &byte, 1));  // both start together
                const std::string tag =
                    "writer " + std::to_string(w) + " round " + std::to_string(round) + "\n";
                const bool ok = shared::ReplaceFiles({{obj, tag + Content(round, "obj")},
                                                      {lig, tag + Content(round, "lig")}})
                                    .ok;
                ::_exit(ok ? 0 : 1);
            }
        }
        ::close(go[0]);
        ::close(go[1]);  // the end of the pipe lets both go
        for (const pid_t writer : writers) {
            int status = 0;
            ::waitpid(writer, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        const std::string objText = ::test::ReadText(obj), ligText = ::test::ReadText(lig);
        const std::string objTag = objText.substr(0, objText.find('\n'));
        if (objTag != ligText.substr(0, ligText.find('\n')) ||
            objText != objTag + "\n" + Content(round, "obj") ||
            ligText != objTag + "\n" + Content(round, "lig")) {
            ++mixed;
            ADD_FAILURE() << "round " << round << ": a mixed or cut pair";
        }
        for (const auto& entry : fs::recursive_directory_iterator(base.Path()))
            if (entry.path().filename().string().find(".~") != std::string::npos)
                ADD_FAILURE() << "round " << round << ": left " << entry.path();
    }
    EXPECT_EQ(mixed, 0);
}

INSTANTIATE_TEST_SUITE_P(Sets, FileSetsCrashTest, ::testing::Values(&Scene, &Export),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
