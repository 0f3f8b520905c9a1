// The real quobix under the test X server ends on SIGTERM and SIGINT in every state,
// with status 128 + the signal's number and without asking: idle, with the file dialog up, and with
// unsaved changes and the save question showing (what was not saved is gone, the file stays).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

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
}

}  // namespace
}  // namespace quobix::test
