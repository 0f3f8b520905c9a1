// The real quobix under the test X server ends on SIGTERM and SIGINT in every state,
// with status 128 + the signal's number and without asking: idle, with the file dialog up, and with
// unsaved changes and the save question showing (the file stays as it was, the unsaved
// scene goes to the recovery file). An editor killed after its periodic write, or ended
// by a signal, offers the unsaved scene at the next start (build/screenshots/
// recovery_offer.png); a signal ends the play-test's game with the editor.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/mainwindow/UnsavedRecovery.h"
#include "support/ProgramWindows.h"
#include "support/RequireAll.h"
#include "support/TempFolder.h"

namespace quobix::test {
namespace {

namespace fs = std::filesystem;

void Xdotool(const std::string& arguments) {
    const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

class SignalQuitGuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) QB_SKIP_OR_FAIL("no X server");
        for (const char* sub : {"Objects", "Textures", "Materials"})
            fs::create_directories(folder / sub);
        fs::copy_file(fs::path(QB_QUOBIX_FOLDER) / "quobix", folder / "quobix");
        // One square, no light file and no lists: opening it shows three messages.
        ::test::WriteText(folder / "Objects" / "Hall.obj", Square());
        // The recovery file of these editors, not the user's.
        setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_STATE_HOME"); }
    // The recovery file an editor left ("" for none).
    fs::path RecoveryFile() const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder / "state" / "quobix", ec))
            if (entry.path().extension() == RecoverySuffix) return entry.path();
        return {};
    }
    // Waits up to `seconds` until a recovery file's existence is `there`.
    bool RecoveryBecomes(bool there, double seconds = 60) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (RecoveryFile().empty() == there) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }
    // The polygon count of the scene in the recovery file; -1 without a whole file.
    int RecoveredPolygons() const {
        if (RecoveryFile().empty()) return -1;
        const auto scene = ParseRecoveryText(::test::ReadText(RecoveryFile()));
        return scene ? std::stoi(scene->objectText) : -1;
    }
    // Opens Hall.obj with Ctrl+O and closes the messages it shows.
    void OpenHall(::test::Program& editor, unsigned long main) {
        Xdotool("key ctrl+o");
        ASSERT_TRUE(editor.Window(main));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        Xdotool("type --delay 20 '" + (folder / "Objects" / "Hall.obj").string() + "'");
        Xdotool("key Return");
        CloseBoxes(editor, main);
    }
    // Waits up to 30 s until main is the editor's only visible window.
    static bool OnlyMainLeft(::test::Program& editor, unsigned long main) {
        for (int i = 0; i < 300; ++i) {
            const auto shown = ::test::WindowsOf(editor.Pid(), true);
            if (shown.size() == 1 && shown[0] == main) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Waits until the editor has handled every key sent before: Ctrl+O on the unsaved
    // scene asks about saving first, and Escape (Cancel) takes the question away.
    static void Settle(::test::Program& editor, unsigned long main) {
        Xdotool("key ctrl+o");
        ASSERT_TRUE(editor.Window(main));
        Xdotool("key Escape");
        ASSERT_TRUE(OnlyMainLeft(editor, main));
    }
    // Ctrl+A, then Ctrl+C `copies` times: each copy duplicates the copy before, one change each.
    static void Copies(int copies) {
        std::string keys = "key --delay 30 ctrl+a";
        for (int i = 0; i < copies; ++i)
            keys += " ctrl+c";
        Xdotool(keys);
    }
    static std::string Square() {
        std::string text = "1\r\n\"\"\r\n\"\"\r\n3\r\n-1\r\n-1\r\n";
        for (int v = 0; v < 30; ++v)
            text += (v % 8 == 0 ? "1" : "0") + std::string("\r\n");
        return text;
    }
    // Waits until the program has ended by itself; its status, or nullopt after 20 s.
    static std::optional<int> EndedWithin(::test::Program& editor) {
        for (int i = 0; i < 200 && !editor.Ended(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!editor.Ended()) return std::nullopt;
        return editor.Stop();
    }
    // Polls until done() or 20 s have passed; done()'s last answer.
    template <typename Done>
    static bool Within(Done&& done) {
        for (int i = 0; i < 200; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return done();
    }
    static bool Shown(pid_t pid, unsigned long window) {
        const auto ids = ::test::WindowsOf(pid, true);
        return std::find(ids.begin(), ids.end(), window) != ids.end();
    }
    // The window that has the keyboard focus, 0 when none.
    static unsigned long Focused() {
        unsigned long id = 0;
        if (FILE* pipe = popen("xdotool getwindowfocus 2>/dev/null", "r")) {
            if (std::fscanf(pipe, "%lu", &id) != 1) id = 0;
            pclose(pipe);
        }
        return id;
    }
    // Presses Return on every window of the editor but main until none is left, each
    // time waiting until the box has the focus and then until it has gone.
    static void CloseBoxes(::test::Program& editor, unsigned long main) {
        for (int i = 0; i < 10; ++i) {
            const auto box = editor.Window(main, 3);
            if (!box) return;
            ASSERT_TRUE(Within([&] { return Focused() == *box; })) << "box " << *box;
            Xdotool("key Return");
            ASSERT_TRUE(Within([&] { return !Shown(editor.Pid(), *box); })) << "box " << *box;
        }
    }
    ::test::TempFolder folder;
};

TEST_F(SignalQuitGuiTest, IdleOrWithTheFileDialogUpItEndsAtOnce) {
    for (const int signal : {SIGTERM, SIGINT}) {
        for (const bool dialog : {false, true}) {
            SCOPED_TRACE(std::string(signal == SIGTERM ? "SIGTERM" : "SIGINT") +
                         (dialog ? " with the file dialog" : " idle"));
            ::test::Program editor({(folder / "quobix").string()});
            const auto main = editor.Window();
            ASSERT_TRUE(main);
            if (dialog) {
                Xdotool("key ctrl+o");
                ASSERT_TRUE(editor.Window(main));
            }
            kill(editor.Pid(), signal);
            EXPECT_EQ(EndedWithin(editor), 128 + signal);
        }
    }
}

TEST_F(SignalQuitGuiTest, WithUnsavedChangesAndTheSaveQuestionUpItEndsWithoutSaving) {
    ::test::Program editor({(folder / "quobix").string()});
    const auto main = editor.Window();
    ASSERT_TRUE(main);
    Xdotool("key ctrl+o");
    const auto dialog = editor.Window(main);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(Within([&] { return Focused() == *dialog; }));
    Xdotool("type --delay 20 '" + (folder / "Objects" / "Hall.obj").string() + "'");
    Xdotool("key Return");
    CloseBoxes(editor, *main);
    // Select all and copy: the scene differs from its file; New asks about saving.
    Xdotool("key ctrl+a");
    Xdotool("key ctrl+c");
    Xdotool("key ctrl+n");
    ASSERT_TRUE(editor.Window(main));
    kill(editor.Pid(), SIGTERM);
    EXPECT_EQ(EndedWithin(editor), 128 + SIGTERM);
    EXPECT_EQ(::test::ReadText(folder / "Objects" / "Hall.obj"), Square());
    EXPECT_FALSE(fs::exists(folder / "Objects" / "Hall.lig"));
    EXPECT_EQ(RecoveredPolygons(), 2);
}

TEST_F(SignalQuitGuiTest, KilledAfterFiftyChangesItOffersThemAtTheNextStart) {
    {
        ::test::Program editor({(folder / "quobix").string()});
        const auto main = editor.Window();
        ASSERT_TRUE(main);
        OpenHall(editor, *main);
        Copies(50);
        ASSERT_TRUE(RecoveryBecomes(true));
        kill(editor.Pid(), SIGKILL);
        EXPECT_EQ(EndedWithin(editor), -1);
    }
    EXPECT_EQ(RecoveredPolygons(), 51);

    ::test::Program again({(folder / "quobix").string()});
    const auto main = again.Window();
    ASSERT_TRUE(main);
    ASSERT_TRUE(again.Window(main));  // the question
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    fs::create_directories(QB_SCREENSHOT_DIR);
    const std::string shot = std::string(QB_SCREENSHOT_DIR) + "/recovery_offer.png";
    EXPECT_EQ(std::system(("import -window root " + shot).c_str()), 0);
    Xdotool("key Return");  // Yes
    ASSERT_TRUE(OnlyMainLeft(again, *main));
    // The restored 51 polygons, all copied once more: 102 in the file a signal writes.
    Copies(1);
    Settle(again, *main);
    kill(again.Pid(), SIGTERM);
    EXPECT_EQ(EndedWithin(again), 128 + SIGTERM);
    EXPECT_EQ(RecoveredPolygons(), 102);
}

TEST_F(SignalQuitGuiTest, KilledAMinuteAfterOneChangeItOffersItAtTheNextStart) {
    {
        ::test::Program editor({(folder / "quobix").string()});
        const auto main = editor.Window();
        ASSERT_TRUE(main);
        OpenHall(editor, *main);
        const auto changed = std::chrono::steady_clock::now();
        Copies(1);
        ASSERT_TRUE(RecoveryBecomes(true, 80));
        // Not before its minute (the change came after the clock was read).
        EXPECT_GE(std::chrono::steady_clock::now() - changed, std::chrono::seconds(59));
        kill(editor.Pid(), SIGKILL);
        EXPECT_EQ(EndedWithin(editor), -1);
    }
    EXPECT_EQ(RecoveredPolygons(), 2);
    ::test::Program again({(folder / "quobix").string()});
    const auto main = again.Window();
    ASSERT_TRUE(main);
    ASSERT_TRUE(again.Window(main));  // the question
    Xdotool("key Return");            // Yes
    ASSERT_TRUE(OnlyMainLeft(again, *main));
    Copies(1);  // the two restored squares copied: four
    Settle(again, *main);
    kill(again.Pid(), SIGTERM);
    EXPECT_EQ(EndedWithin(again), 128 + SIGTERM);
    EXPECT_EQ(RecoveredPolygons(), 4);
}

TEST_F(SignalQuitGuiTest, NoAtTheOfferDiscardsTheRecoveryFile) {
    {
        ::test::Program editor({(folder / "quobix").string()});
        const auto main = editor.Window();
        ASSERT_TRUE(main);
        OpenHall(editor, *main);
        Copies(1);
        Settle(editor, *main);
        kill(editor.Pid(), SIGTERM);
        EXPECT_EQ(EndedWithin(editor), 128 + SIGTERM);
    }
    ASSERT_EQ(RecoveredPolygons(), 2);
    ::test::Program again({(folder / "quobix").string()});
    const auto main = again.Window();
    ASSERT_TRUE(main);
    ASSERT_TRUE(again.Window(main));
    Xdotool("key Escape");  // No
    EXPECT_TRUE(RecoveryBecomes(false));
    kill(again.Pid(), SIGTERM);
    EXPECT_EQ(EndedWithin(again), 128 + SIGTERM);
    EXPECT_TRUE(RecoveryFile().empty());  // nothing unsaved
}

// The processes the editor started (children of any of its threads).
std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::vector<pid_t> children;
    std::error_code ec;
    for (const auto& task :
         fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "task", ec)) {
        std::ifstream in(task.path() / "children");
        pid_t child = 0;
        while (in >> child)
            children.push_back(child);
    }
    return children;
}

TEST_F(SignalQuitGuiTest, SigtermEndsThePlayTestsGameFirst) {
    ::test::TempFolder root;
    fs::copy(QB_EDITOR_FOLDER, root / "quobix", fs::copy_options::recursive);
    fs::copy(QB_GAME_FOLDER, root / "bolto", fs::copy_options::recursive);
    setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    ::test::Program editor({(root / "quobix" / "quobix").string()});
    unsetenv("XDG_CACHE_HOME");
    const auto main = editor.Window();
    ASSERT_TRUE(main);
    Xdotool("key ctrl+o");
    ASSERT_TRUE(editor.Window(main));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Xdotool("type --delay 20 '" + (root / "quobix" / "Objects" / "Landscape.obj").string() + "'");
    Xdotool("key Return");
    CloseBoxes(editor, *main);

    // F5; a question about the map is answered Yes.
    Xdotool("key F5");
    pid_t game = 0;
    for (int i = 0; i < 600 && game == 0 && !editor.Ended(); ++i) {
        const auto children = ChildrenOf(editor.Pid());
        if (!children.empty()) {
            game = children.front();
            break;
        }
        if (editor.Window(main, 0.5)) Xdotool("key Return");
    }
    ASSERT_GT(game, 0);
    bool shown = false;
    for (int i = 0; i < 600 && !shown; ++i) {
        shown = !::test::WindowsOf(game, true).empty();
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(shown);

    kill(editor.Pid(), SIGTERM);
    EXPECT_EQ(EndedWithin(editor), 128 + SIGTERM);
    // The game went with the editor, not after it.
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = kill(game, 0) != 0;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(gone);
    if (!gone) kill(game, SIGKILL);
    EXPECT_TRUE(::test::WindowsGone(game));
}

}  // namespace
}  // namespace quobix::test
