/*
 * Checks how ParseCommandLine turns an argument list into a folder, a set of flags and an error
 * text, and how the help text and player name are formed. An empty error means the arguments were
 * accepted, so the good cases check it along with the flags. The bad cases compare the error with
 * an expected beginning, because some messages go on with a path that differs on each run.
 */
#include "game/menu/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"

namespace bolto {
namespace {

TEST(CommandLineTest, NoArgumentsIsTheStartScreenOnTheProgramsOwnFolder) {
    const CommandLine line = ParseCommandLine({});
    EXPECT_EQ(line.error, "");
    EXPECT_FALSE(line.folder);
    EXPECT_FALSE(line.play);
}

TEST(CommandLineTest, FolderAndPlayInEitherOrderAndBothSpellings) {
    test::TempFolder folder;
    const std::string path = folder.Path().string();
    // The vector type is spelled out in each row because the loop's initializer list needs one
    // common element type.
    for (const auto& arguments : {std::vector<std::string>{"--folder", path, "--play"},
                                  std::vector<std::string>{"--play", "--folder", path},
                                  std::vector<std::string>{"--folder=" + path, "--play"}}) {
        const CommandLine line = ParseCommandLine(arguments);
        EXPECT_EQ(line.error, "");
        // Must stop the test when no folder is set, since the next lines dereference the optional.
        ASSERT_TRUE(line.folder);
        // Compares the folder on disk rather than the spelling, so a normalised or resolved path
        // still passes.
        EXPECT_TRUE(std::filesystem::equivalent(*line.folder, folder.Path()));
        EXPECT_TRUE(line.folder->is_absolute());
        EXPECT_TRUE(line.play);
    }
    EXPECT_FALSE(ParseCommandLine({"--folder", path}).play);
    EXPECT_TRUE(ParseCommandLine({"--play"}).play);
}

TEST(CommandLineTest, BadCommandLinesSayWhatIsWrong) {
    test::TempFolder folder;
    // A regular file that exists, to show that --folder refuses a path that is there but is not a
    // folder.
    const std::string file = (folder / "Setting.dat").string();
    { std::ofstream(file) << "x"; }
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--folder"},
         "bolto: --folder needs a folder.\nusage: bolto [--folder <game folder>] [--play]"},
        {{"--folder="},
         "bolto: --folder needs a folder.\nusage: bolto [--folder <game folder>] [--play]"},
        {{"--folder", (folder / "missing").string()},
         "bolto: the game folder \""},  // followed by the name
        {{"--folder", file}, "bolto: the game folder \""},
        {{"--folder", folder.Path().string(), "--folder", folder.Path().string()},
         "bolto: --folder is given twice.\nusage: bolto [--folder <game folder>] [--play]"},
        {{"--fast"},
         "bolto: unknown argument \"--fast\".\nusage: bolto [--folder <game folder>] [--play]"},
        {{"play"},
         "bolto: unknown argument \"play\".\nusage: bolto [--folder <game folder>] [--play]"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        // With start position 0, rfind can match only at index 0, so this is a "starts with" test;
        // any other text gives npos. The path after the opening quote is thus left unchecked here.
        EXPECT_EQ(line.error.rfind(c.message, 0), 0u) << line.error;
        EXPECT_FALSE(line.play);
    }
    // The whole message for a missing folder: it quotes the path as given and, unlike the syntax
    // errors, has no usage line.
    EXPECT_EQ(ParseCommandLine({"--folder", (folder / "missing").string()}).error,
              "bolto: the game folder \"" + (folder / "missing").string() + "\" does not exist.");
}

TEST(CommandLineTest, EachSwitchSetsItsOwnFlagOnly) {
    struct Case {
        const char* argument;
        // The expected flags, in the column order of the rows below; each row sets one, so a
        // switch that also changed another flag would fail.
        bool help, play, follow, noClock, botStill;
    };
    const Case cases[] = {
        {"-h", true, false, false, false, false},
        {"--help", true, false, false, false, false},
        {"--play", false, true, false, false, false},
        {"--follow", false, false, true, false, false},
        {"--no-clock", false, false, false, true, false},
        {"--bot-still", false, false, false, false, true},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine({c.argument});
        EXPECT_EQ(line.error, "") << c.argument;
        EXPECT_EQ(line.help, c.help) << c.argument;
        EXPECT_EQ(line.play, c.play) << c.argument;
        EXPECT_EQ(line.follow, c.follow) << c.argument;
        EXPECT_EQ(line.noClock, c.noClock) << c.argument;
        EXPECT_EQ(line.botStill, c.botStill) << c.argument;
    }
    const CommandLine all = ParseCommandLine({"--bot-still", "--follow", "--play", "--no-clock"});
    EXPECT_TRUE(all.play && all.follow && all.noClock && all.botStill);
    // Close spellings must be errors: neither abbreviations nor a different number of dashes
    // count, and a plain switch takes no value, although --folder accepts one after "=".
    for (const char* near : {"-help", "--h", "--follow=1", "--noclock", "--bot"})
        EXPECT_NE(ParseCommandLine({near}).error, "") << near;
}

TEST(CommandLineTest, TheHelpNamesEveryOption) {
    for (const char* option : {"--folder", "--play", "--follow", "--no-clock", "--bot-still", "-h"})
        EXPECT_NE(std::string(HelpText).find(option), std::string::npos) << option;
    // The help must begin with the same usage text.
    EXPECT_EQ(std::string(HelpText).rfind(UsageText, 0), 0u);
}

TEST(CommandLineTest, ThePlayNameIsTheStoredOneOrPlayer) {
    EXPECT_EQ(PlayName(""), "Player");
    // Blanks are trimmed before the check for an empty name, so a name of spaces alone also falls
    // back to "Player".
    EXPECT_EQ(PlayName("   "), "Player");
    EXPECT_EQ(PlayName(" Ann "), "Ann");
    // Long names are cut to 14 characters: these 17 letters lose O, P and Q.
    EXPECT_EQ(PlayName("ABCDEFGHIJKLMNOPQ"), "ABCDEFGHIJKLMN");
}

}  // namespace
}  // namespace bolto
