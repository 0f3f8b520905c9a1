/*
 * Argument lists go through ParseCommandLine, and the tests read back the error text, the optional
 * folder and the play flag. An empty error means the line was accepted. The folder is checked
 * against the real disk, so those tests work in a temporary folder. PlayName, which cleans up a
 * stored player name, is tested on its own at the end.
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
    for (const auto& arguments : {std::vector<std::string>{"--folder", path, "--play"},
                                  std::vector<std::string>{"--play", "--folder", path},
                                  std::vector<std::string>{"--folder=" + path, "--play"}}) {
        const CommandLine line = ParseCommandLine(arguments);
        EXPECT_EQ(line.error, "");
        ASSERT_TRUE(line.folder);
        // equivalent() asks the file system whether both paths are the same folder, so a
        // differently spelled path passes; being absolute is therefore checked separately.
        EXPECT_TRUE(std::filesystem::equivalent(*line.folder, folder.Path()));
        EXPECT_TRUE(line.folder->is_absolute());
        EXPECT_TRUE(line.play);
    }
    EXPECT_FALSE(ParseCommandLine({"--folder", path}).play);
    EXPECT_TRUE(ParseCommandLine({"--play"}).play);
}

TEST(CommandLineTest, BadCommandLinesSayWhatIsWrong) {
    test::TempFolder folder;
    // An existing plain file, used below to show that a path which exists but is not a folder is
    // refused too.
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
        // rfind with position 0 can match only at the start, so this is a prefix test. The two
        // folder messages contain a temporary path and are given only up to the opening quote.
        EXPECT_EQ(line.error.rfind(c.message, 0), 0u) << line.error;
        EXPECT_FALSE(line.play);
    }
    EXPECT_EQ(ParseCommandLine({"--folder", (folder / "missing").string()}).error,
              "bolto: the game folder \"" + (folder / "missing").string() + "\" does not exist.");
}

// Surrounding spaces are dropped, and a name with nothing left becomes "Player". Names are cut to
// 14 characters: the 17 letters A to Q end at N.
TEST(CommandLineTest, ThePlayNameIsTheStoredOneOrPlayer) {
    EXPECT_EQ(PlayName(""), "Player");
    EXPECT_EQ(PlayName("   "), "Player");
    EXPECT_EQ(PlayName(" Ann "), "Ann");
    EXPECT_EQ(PlayName("ABCDEFGHIJKLMNOPQ"), "ABCDEFGHIJKLMN");
}

}  // namespace
}  // namespace bolto
