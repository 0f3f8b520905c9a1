/*
 * Checks which path GameFiles picks when a program folder and an optional level folder may both
 * hold a file. The fixture writes both trees under one temporary root, and the tests compare the
 * path Find returns, not the file's contents.
 */
#include "game/runtime/GameFiles.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace bolto {
namespace {

class GameFilesTest : public testing::Test {
  protected:
    GameFilesTest() {
        // Landscape.obj is in both folders and shows which one wins; the other two exist only here
        // and show the fallback.
        for (const char* file : {"Objects/Landscape.obj", "Objects/Weapon.obj", "Data/Size.dat"})
            test::WriteText(program / file, "program");
        test::WriteText(level / "Objects/Landscape.obj", "level");
    }
    // Declared before the two paths, whose initializers use it.
    test::TempFolder root;
    std::filesystem::path program = root / "play";
    std::filesystem::path level = root / "play/levels/L1";
};

TEST_F(GameFilesTest, TheLevelFolderFirstThenTheProgramFolder) {
    const GameFiles files(program, level);
    EXPECT_EQ(files.Find("Objects", "Landscape.obj"), level / "Objects/Landscape.obj");
    EXPECT_EQ(files.Find("Objects", "Weapon.obj"), program / "Objects/Weapon.obj");
    EXPECT_EQ(files.Find("Data", "Size.dat"), program / "Data/Size.dat");  // no Data there
    EXPECT_EQ(GameFiles(program).Find("Objects", "Landscape.obj"),
              program / "Objects/Landscape.obj");
}

TEST_F(GameFilesTest, ALinkInTheLevelFolderIsNotFollowed) {
    test::WriteText(root / "elsewhere/Weapon.obj", "elsewhere");
    test::WriteText(root / "elsewhere/Data/Size.dat", "elsewhere");
    // One link is the file itself, the other a folder above a real file.
    std::filesystem::create_symlink(root / "elsewhere/Weapon.obj", level / "Objects/Weapon.obj");
    std::filesystem::create_directory_symlink(root / "elsewhere/Data", level / "Data");
    const GameFiles files(program, level);
    EXPECT_EQ(files.Find("Objects", "Weapon.obj"), program / "Objects/Weapon.obj");
    EXPECT_EQ(files.Find("Data", "Size.dat"), program / "Data/Size.dat");
}

TEST_F(GameFilesTest, ANameThatIsNoBareFileNameIsFoundNowhere) {
    const GameFiles files(program, level);
    // The first name would resolve to an existing file, so its empty result comes from the name's
    // form.
    for (const char* name : {"../Objects/Weapon.obj", "", "a/b", ".."})
        EXPECT_TRUE(files.Find("Objects", name).empty()) << name;
}

}  // namespace
}  // namespace bolto
