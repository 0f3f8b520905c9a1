/*
 * Checks the path helpers at two levels. The table-driven tests work on strings alone, splitting
 * paths and judging names without touching the disk. The fixture tests build a small folder tree
 * with fixed letter case, then look paths up in it with other spellings.
 */
#include "shared/files/Paths.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace shared {
namespace {

struct SplitCase {
    // A path without a separator, such as Landscape.tex, expects both parts empty, so the title is
    // not the whole name. Otherwise the folder keeps its closing separator, and title appended to
    // folder gives back path.
    const char* path;
    const char* title;
    const char* folder;
};

TEST(PathsTest, FileTitleAndFilePathSplitAtTheLastSeparatorOfEitherKind) {
    const SplitCase cases[] = {
        {"C:\\Quobix\\Textures\\Landscape.tex", "Landscape.tex", "C:\\Quobix\\Textures\\"},
        {"/home/u/Textures/Landscape.tex", "Landscape.tex", "/home/u/Textures/"},
        {"a/b\\c.bmp", "c.bmp", "a/b\\"},
        {"a\\b/c.bmp", "c.bmp", "a\\b/"},
        {"Landscape.tex", "", ""},
        {"Textures/", "", "Textures/"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileTitle(c.path), c.title);
        EXPECT_EQ(FilePath(c.path), c.folder);
    }
}

TEST(PathsTest, IsBareNameTakesOnlyPlainFileNames) {
    // The last row passes a length of 3 because a plain literal would end at the embedded null and
    // be tested as the valid name "a".
    const std::pair<std::string_view, bool> cases[] = {
        {"Stone.bmp", true},
        {"Bot Stand.obj", true},
        {"..x", true},
        {"a..b.tex", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"..\\x", false},
        {"x\\y", false},
        {"../evil.bmp", false},
        {"/etc", false},
        {std::string_view("a\0b", 3), false},
    };
    for (const auto& [name, bare] : cases) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(IsBareName(name), bare);
    }
}

class ResolvePathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::test::WriteText(dir / "Materials" / "GLOBAL.MAT", "0\r\n");
        ::test::WriteText(dir / "textures" / "Stone.bmp", "BM");
    }
    ::test::TempFolder dir;
};

TEST_F(ResolvePathTest, FindsAFileOfAnotherCase) {
    // Path equality compares spelling, so this passes only if the on-disk case is returned.
    EXPECT_EQ(ResolvePath(dir / "Materials" / "Global.mat"), dir / "Materials" / "GLOBAL.MAT");
}

TEST_F(ResolvePathTest, FindsAFolderOfAnotherCase) {
    EXPECT_EQ(ResolvePath(dir / "Textures" / "STONE.BMP"), dir / "textures" / "Stone.bmp");
}

TEST_F(ResolvePathTest, ExactOrMissingPathsComeBackUnchanged) {
    EXPECT_EQ(ResolvePath(dir / "textures" / "Stone.bmp"), dir / "textures" / "Stone.bmp");
    EXPECT_EQ(ResolvePath(dir / "Nowhere" / "Grass.bmp"), dir / "Nowhere" / "Grass.bmp");
}

TEST_F(ResolvePathTest, AMissingFileLandsInTheFolderFound) {
    // Only the folder part is corrected; the missing file keeps the requested spelling.
    EXPECT_EQ(ResolvePath(dir / "Textures" / "Grass.bmp"), dir / "textures" / "Grass.bmp");
}

TEST_F(ResolvePathTest, FileInFolderRefusesNamesThatLeaveTheFolder) {
    EXPECT_EQ(FileInFolder(dir / "Textures", "stone.bmp"), dir / "textures" / "Stone.bmp");
    // The target exists on disk, so the empty result shows the name was refused, not merely
    // unfound.
    EXPECT_TRUE(FileInFolder(dir / "Textures", "../Materials/GLOBAL.MAT").empty());
    EXPECT_TRUE(FileInFolder(dir / "Textures", "").empty());
}

TEST_F(ResolvePathTest, FileExistsOnlyForRegularFiles) {
    EXPECT_TRUE(FileExists(dir / "Materials" / "GLOBAL.MAT"));
    EXPECT_FALSE(FileExists(dir / "Materials" / "Other.mat"));
    EXPECT_FALSE(FileExists(dir / "Materials"));
}

}  // namespace
}  // namespace shared
