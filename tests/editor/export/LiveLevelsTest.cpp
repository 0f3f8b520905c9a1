// The level folders a running game is handed: their names, the game's answers, a level
// written whole under its final name only, and the old ones removed.
#include "editor/export/LiveLevels.h"

#include <gtest/gtest.h>

#include <set>

#include "support/ExportFixture.h"

namespace quobix::test {
namespace {

// Checks the life of one live level: its name, the game's reply about it, its folder below
// "levels" in the play folder, and its removal. The first test covers only string rules and needs
// no files. The others write through a fixture's scene and folders and compare the result on disk,
// where an empty result from the writer means success and anything else a failure.
TEST(LiveLevelNameTest, NamesNumbersAndTheGamesAnswers) {
    EXPECT_EQ(LiveLevelName(7), "level7");
    EXPECT_EQ(LiveLevelNumber("level7"), 7);
    EXPECT_EQ(LiveLevelNumber("level12.part"), 12);
    for (const char* other :
         {"level", "level0", "level07", "levelx", "Level3", "level3.old", "level99999999999", "x"})
        EXPECT_EQ(LiveLevelNumber(other), std::nullopt) << other;

    // A reply is one of two lower-case words, one space and a valid level name. Ordinary output
    // such as "fps 60" must give nullopt, since the game's other lines come the same way as its
    // answers.
    const struct {
        const char* line;
        std::optional<LevelReply> reply;
    } lines[] = {
        {"loaded level3", LevelReply{true, "level3"}},
        {"failed level3", LevelReply{false, "level3"}},
        {"loaded ", std::nullopt},
        {"loaded level 3", std::nullopt},
        {"loaded ../x", std::nullopt},
        {"load level3", std::nullopt},
        {"Loaded level3", std::nullopt},
        {"fps 60", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& l : lines)
        EXPECT_EQ(ParseLevelReply(l.line), l.reply) << l.line;
}

class LiveLevelsTest : public ExportFixture {
  protected:
    const fs::path play = root / "play";
};

TEST_F(LiveLevelsTest, ALevelFolderHoldsTheLevelAsAGameFolderDoesAndNoPartIsLeft) {
    const MapPoints points = GoodPoints();
    ASSERT_TRUE(WriteLiveLevel(cad->Scene, program, points, play, "level1").empty());
    const fs::path level = play / "levels" / "level1";
    EXPECT_FALSE(fs::exists(play / "levels" / "level1.part"));
    // The same files, at the same relative paths, as the export writes into a game folder.
    ASSERT_TRUE(WriteGameLevel(cad->Scene, program, points, game).empty());
    for (const char* file : {"Objects/Landscape.obj", "Objects/Landscape.lig",
                             "Textures/Castle.tex", "Textures/Stone.bmp", "Textures/Blood.bmp",
                             "Data/Size.dat", "Data/Collission.dat", "Data/Startup.dat"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::is_regular_file(level / file));
        EXPECT_EQ(::test::ReadText(level / file), Game(file));
    }
    // The scene's own texture list keeps its name, here Castle.tex, so no second list called
    // Landscape.tex may appear beside it.
    EXPECT_FALSE(fs::exists(level / "Textures" / "Landscape.tex"));

    // A level that cannot be written leaves no folder behind, whole or part.
    cad->Scene.TexFile = (program / "Textures" / "Missing.tex").string();
    EXPECT_FALSE(WriteLiveLevel(cad->Scene, program, points, play, "level2").empty());
    EXPECT_FALSE(fs::exists(play / "levels" / "level2"));
    EXPECT_FALSE(fs::exists(play / "levels" / "level2.part"));
    // Joined to play/levels, this name would lead to play/level3, one folder too high. It has to
    // be refused before anything is created there.
    EXPECT_FALSE(WriteLiveLevel(cad->Scene, program, points, play, "../level3").empty());
    EXPECT_FALSE(fs::exists(play / "level3"));
}

TEST_F(LiveLevelsTest, ALandscapeListTakesThePlayFoldersBitmaps) {
    cad->Scene.TexFile = (program / "Textures" / "landscape.TEX").string();
    const MapPoints points = GoodPoints();
    // Without the game's bitmaps in the play folder there is no level.
    EXPECT_FALSE(WriteLiveLevel(cad->Scene, program, points, play, "level1").empty());
    ::test::WriteText(play / "Textures" / "Grass.bmp", "game grass");
    ::test::WriteText(play / "Textures" / "Stone.bmp", "game stone");
    // The same name works after the failed try above, so a failure must not leave "level1"
    // blocked.
    ASSERT_TRUE(WriteLiveLevel(cad->Scene, program, points, play, "level1").empty());
    const fs::path level = play / "levels" / "level1";
    EXPECT_EQ(::test::ReadText(level / "Textures" / "Grass.bmp"), "game grass");
    EXPECT_EQ(::test::ReadText(level / "Textures" / "Stone.bmp"), "game stone");
    // The list starts with the number of bitmaps, then has one quoted name on each line, with CRLF
    // line ends.
    EXPECT_EQ(::test::ReadText(level / "Textures" / "landscape.TEX"),
              "2\r\n\"Grass.bmp\"\r\n\"Stone.bmp\"\r\n");
    EXPECT_EQ(::test::ReadText(play / "Textures" / "Grass.bmp"), "game grass");
}

// With the limit 4, level1 and level2.part go and level4 stays, as the limit itself is kept.
// level10 stays because numbers are compared: as text it would sort before level4.
TEST_F(LiveLevelsTest, OnlyOurLevelFoldersBelowTheNumberAreRemoved) {
    for (const char* name : {"level1", "level2.part", "level4", "level10", "notes"})
        ::test::WriteText(play / "levels" / name / "x", "x");
    const fs::path elsewhere = root / "elsewhere";
    ::test::WriteText(elsewhere / "keep", "keep");
    // The number 3 is below the limit, yet a link is not a folder written here. Both the link and
    // the files behind it must survive.
    fs::create_directory_symlink(elsewhere, play / "levels" / "level3");
    RemoveLevelsBefore(play, 4);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(play / "levels"))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"level3", "level4", "level10", "notes"}));
    EXPECT_TRUE(fs::exists(elsewhere / "keep"));
}

}  // namespace
}  // namespace quobix::test
