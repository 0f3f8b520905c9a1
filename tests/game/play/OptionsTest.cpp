/*
 * Checks the options from text to disk: parsing, rewriting the window setting inside existing
 * text, and saving it to Data/Options.ini. Parsing also serves to confirm the other two, since
 * rewritten text and saved files are read back through it. The file tests make chosen write steps
 * fail and require the old contents to survive.
 */
#include "game/play/Options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shared/files/FileSteps.h"
#include "support/TempFolder.h"

namespace bolto {
namespace {

std::string Read(const std::filesystem::path& path) {
    // Binary mode keeps the \r\n line ends as stored, which the exact comparisons below depend on.
    // A file that cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every write it lives for fails at the shared seam.
class FailingWriter final {
    // Returning true makes a step fail; returning false lets it go ahead.
    shared::ScopedFileFault fault_{
        [](shared::FileStep, const std::filesystem::path&) { return true; }};
};

TEST(OptionsTest, TheDefaultsAreTheGameAsItWas) {
    const Options options = ParseOptions("");
    EXPECT_FALSE(options.window);
    EXPECT_EQ(options.mouseSensitivity, 1);
    EXPECT_FALSE(options.invertMouse);
}

TEST(OptionsTest, KeyValueLinesAreReadLeniently) {
    struct Case {
        const char* text;
        bool window;
        float sensitivity;
        bool invert;
    };
    // Key names ignore case, and both ; and # start a comment. Sensitivity is accepted from 0.25
    // to 4; 0.2 and 4.01 are ignored, not moved to the nearest limit. A number with trailing
    // characters, such as 1.5x, is ignored as a whole.
    const Case cases[] = {
        {"window = 1\r\nmouse_sensitivity = 2.5\r\ninvert_mouse = 1\r\n", true, 2.5f, true},
        {"Window=yes\nMOUSE_SENSITIVITY=0.25\ninvert_mouse=on", true, 0.25f, true},
        {"  window\t=  true  ; a comment\n# mouse_sensitivity = 3\n", true, 1, false},
        {"mouse_sensitivity = 4\n", false, 4, false},
        // Bad values and unknown keys keep the defaults.
        {"mouse_sensitivity = 0.2\ninvert_mouse = maybe\nwindow = 2\n", false, 1, false},
        {"mouse_sensitivity = 4.01\nmouse_sensitivity = fast\n", false, 1, false},
        {"mouse_sensitivity = 1.5x\nspeed = 9\n= 1\nwindow\n", false, 1, false},
        {"mouse_sensitivity = nan\nmouse_sensitivity = -2\n", false, 1, false},
        // A later line wins over an earlier one.
        {"window = 1\nwindow = 0\nmouse_sensitivity = 2\nmouse_sensitivity = 3\n", false, 3, false},
        {"\x01\x02garbage\xff\n\n===\n", false, 1, false},
    };
    for (const Case& c : cases) {
        const Options options = ParseOptions(c.text);
        EXPECT_EQ(options.window, c.window) << c.text;
        EXPECT_EQ(options.mouseSensitivity, c.sensitivity) << c.text;
        EXPECT_EQ(options.invertMouse, c.invert) << c.text;
    }
}

TEST(OptionsTest, TheWindowLineChangesInPlaceKeepingEveryOtherLine) {
    struct Case {
        const char* before;
        bool window;
        const char* after;
    };
    // Only the value is replaced, so indentation, spacing and a trailing comment survive. Without
    // a live window line one is appended, and a commented-out line does not count as one. Line
    // ends become \r\n, and a last line without one gains it.
    const Case cases[] = {
        {"", true, "window = 1\r\n"},
        {"mouse_sensitivity = 2\n", false, "mouse_sensitivity = 2\r\nwindow = 0\r\n"},
        {"; mine\r\nwindow=0 ; full screen\r\nfoo = bar\r\n", true,
         "; mine\r\nwindow=1 ; full screen\r\nfoo = bar\r\n"},
        {"  Window\t=  yes\nx=1", false, "  Window\t=  0\r\nx=1\r\n"},
        {"window =\n", true, "window = 1\r\n"},
        // Only the last window line counts when read, so only it changes.
        {"window = 1\nwindow = 1\n", false, "window = 1\r\nwindow = 0\r\n"},
        {"# window = 1\n", true, "# window = 1\r\nwindow = 1\r\n"},
    };
    for (const Case& c : cases) {
        const std::string after = WithWindowLine(c.before, c.window);
        EXPECT_EQ(after, c.after) << c.before;
        // Reading the result back shows that the changed line is the one the parser obeys.
        EXPECT_EQ(ParseOptions(after).window, c.window) << c.before;
    }
}

TEST(OptionsTest, TheFileIsWrittenWholeOrNotAtAll) {
    test::TempFolder folder;
    // The Data folder is created up front, while the options file is left out so that the first
    // read meets a missing file.
    std::filesystem::create_directories(folder / "Data");
    EXPECT_FALSE(ReadOptions(folder.Path()).window);  // no file: the defaults
    ASSERT_TRUE(WriteWindowOption(folder.Path(), true));
    EXPECT_EQ(Read(folder / "Data" / "Options.ini"), "window = 1\r\n");
    EXPECT_TRUE(ReadOptions(folder.Path()).window);

    const std::string before = "mouse_sensitivity = 0.5\r\nwindow = 1\r\n";
    const auto restore = [&] {
        std::ofstream(folder / "Data" / "Options.ini", std::ios::binary) << before;
    };
    restore();
    {
        FailingWriter failing;
        EXPECT_FALSE(WriteWindowOption(folder.Path(), false));
    }
    EXPECT_EQ(Read(folder / "Data" / "Options.ini"), before);
    const Options options = ReadOptions(folder.Path());
    EXPECT_TRUE(options.window);
    EXPECT_EQ(options.mouseSensitivity, 0.5f);

    // Each step of the write failing in turn: reported, and the old file stays whole.
    int steps = 0;
    {
        const shared::ScopedFileFault count(
            [&](shared::FileStep, const std::filesystem::path&) { return ++steps, false; });
        ASSERT_TRUE(WriteWindowOption(folder.Path(), false));
    }
    EXPECT_EQ(Read(folder / "Data" / "Options.ini"), "mouse_sensitivity = 0.5\r\nwindow = 0\r\n");
    ASSERT_GE(steps, 2);  // at least the new file's write and its rename
    for (int failing = 0; failing < steps; ++failing) {
        // The counting run, which succeeded, left window = 0 in the file, so the old contents must
        // be put back before a failure can be judged against them.
        restore();
        int step = 0;
        const shared::ScopedFileFault fault(
            [&](shared::FileStep, const std::filesystem::path&) { return step++ == failing; });
        EXPECT_FALSE(WriteWindowOption(folder.Path(), false)) << "step " << failing;
        EXPECT_EQ(Read(folder / "Data" / "Options.ini"), before) << "step " << failing;
    }
}

}  // namespace
}  // namespace bolto
