/*
 * Checks what writing a level into a game folder leaves there: the landscape object and its
 * lights, the texture list with its bitmaps, and the data files with start points, map size and
 * collision points. The tests change the scene, the points or the folders of the fixture, call
 * WriteGameLevel and read the game's files back. An empty result means success; otherwise it names
 * the step that failed, and the game folder must then be exactly as before.
 */
#include "editor/export/GameLevel.h"

#include <gtest/gtest.h>

#include "shared/files/FileSteps.h"
#include "shared/formats/LevelFiles.h"
#include "shared/text/TextValues.h"
#include "support/ExportFixture.h"

namespace quobix::test {
namespace {

class GameLevelTest : public ExportFixture {};

TEST_F(GameLevelTest, WritesTheLandscapeTheListItsBitmapsAndTheDataFiles) {
    ASSERT_EQ(WriteGameLevel(cad->Scene, svc.ProgramFolder, GoodPoints(), game),
              std::vector<std::string>{});

    const std::string obj = Game("Objects/Landscape.obj");
    // The 16 is the length of the searched text: two line ends of 2 characters and the quoted name
    // of 12. The cut thus ends right after the material line.
    EXPECT_EQ(obj.substr(0, obj.find("\r\n\"Global.mat\"\r\n") + 16),
              "2\r\n\"Castle.tex\"\r\n\"Global.mat\"\r\n");
    EXPECT_EQ(obj, LandscapeObjectText(cad->Scene, "Castle.tex"));
    EXPECT_EQ(Game("Objects/Landscape.lig"), LandscapeLightText(cad->Scene));
    EXPECT_EQ(Game("Textures/Castle.tex"), "2\r\n\"Stone.bmp\"\r\n\"Blood.bmp\"\r\n");
    EXPECT_EQ(Game("Textures/Stone.bmp"), "editor Stone.bmp");
    EXPECT_EQ(Game("Textures/Blood.bmp"), "editor Blood.bmp");  // overwritten
    EXPECT_FALSE(GameHas("Textures/Landscape.tex"));
    // The number of collision points comes first, then x, y and z of each. Size.dat holds the
    // lowest and highest x, then the lowest and highest z.
    EXPECT_EQ(Game("Data/Collission.dat"), "1\r\n20\r\n0\r\n30\r\n");
    EXPECT_EQ(Game("Data/Size.dat"), "0\r\n60\r\n0\r\n70\r\n");
    // Three groups of five values, the player's first: x, y, z, a 0 and the look angle in radians.
    EXPECT_EQ(
        Game("Data/Startup.dat"),
        "30\r\n0\r\n40\r\n0\r\n1.57075\r\n10\r\n1\r\n20\r\n0\r\n0\r\n50\r\n0\r\n50\r\n0\r\n0\r\n");
    EXPECT_EQ(Game("Objects/Weapon.obj"), "game weapon");
}

TEST_F(GameLevelTest, StartAndCornersComeOutAsTheGameReadsThem) {
    MapPoints points = GoodPoints();
    points.StartUpPos.player = {10.5f, 0, -4.25f};
    points.StartUpAngle[0] = shared::LookAngleRadians(90);
    // The corners are given in mixed order on purpose of the check below: x 40 and -5 must come
    // out as -5, 40, while z 2 and 60 already stand in order.
    points.MapArea = {D3DVECTOR{40, 0, 2}, D3DVECTOR{-5, 0, 60}};
    points.ColDetPnts.clear();
    ASSERT_TRUE(WriteGameLevel(cad->Scene, svc.ProgramFolder, points, game).empty());
    // The first 28 characters are the player's five lines, line ends included.
    EXPECT_EQ(Game("Data/Startup.dat").substr(0, 28), "10.5\r\n0\r\n-4.25\r\n0\r\n1.57075\r\n");
    EXPECT_EQ(Game("Data/Size.dat"), "-5\r\n40\r\n2\r\n60\r\n");
    // Without collision points the file is still written, with a count of 0.
    EXPECT_EQ(Game("Data/Collission.dat"), "0\r\n");
}

// A list named Landscape.tex, in any case, rewrites the game's list from the editor's
// and copies no bitmap: the game's own are used, and one the game lacks is named.
TEST_F(GameLevelTest, AListNamedLandscapeCopiesNoBitmap) {
    for (const char* name : {"Landscape.tex", "LANDSCAPE.TEX", "landscape.Tex"}) {
        SCOPED_TRACE(name);
        // The round before has rewritten the list and removed Stone.bmp, so the game's files are
        // put back first. Stone.bmp gets a text of its own to show that the editor's bitmap does
        // not replace it.
        for (const auto& [path, text] : GameOriginals())
            ::test::WriteText(game / path, text);
        ::test::WriteText(game / "Textures" / "Stone.bmp", "game stone");
        cad->Scene.TexFile = (program / "Textures" / name).string();
        ASSERT_TRUE(WriteGameLevel(cad->Scene, svc.ProgramFolder, GoodPoints(), game).empty());
        EXPECT_EQ(Game("Textures/Landscape.tex"), "2\r\n\"Grass.bmp\"\r\n\"Stone.bmp\"\r\n");
        EXPECT_EQ(Game("Textures/Grass.bmp"), "game grass");
        EXPECT_EQ(Game("Textures/Stone.bmp"), "game stone");
        // The object names the list in the spelling of the scene, while the game's file keeps its
        // name Landscape.tex.
        EXPECT_EQ(Game("Objects/Landscape.obj").rfind("2\r\n\"" + std::string(name) + "\"\r\n", 0),
                  0u);

        // A bitmap the game lacks is not brought from the editor: nothing is written.
        fs::remove(game / "Textures" / "Stone.bmp");
        // Taken after the bitmap is removed, since this state, not the original one, must survive
        // the failed call.
        const auto before = GameFiles();
        const std::vector<std::string> failures =
            WriteGameLevel(cad->Scene, svc.ProgramFolder, GoodPoints(), game);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0], "find the bitmap " + (game / "Textures" / "Stone.bmp").string());
        EXPECT_EQ(GameFiles(), before);
    }
}

// Any step that cannot be done leaves every file of the game as it was.
TEST_F(GameLevelTest, AFailingStepWritesNoFileOfTheLevel) {
    const struct {
        const char* what;
        std::function<void()> arrange;
        const char* failure;
    } cases[] = {
        {"a refused bitmap name",
         [&] {
             ::test::WriteText(
                 program / "Textures" / "Castle.tex",
                 "2\r\n\"Stone.bmp\"\r\n0\r\n0\r\n0\r\n\"../x.bmp\"\r\n0\r\n0\r\n0\r\n");
         },
         "use the bitmap name \"../x.bmp\""},
        {"a missing bitmap", [&] { fs::remove(program / "Textures" / "Blood.bmp"); },
         "find the bitmap"},
        {"an unreadable list",
         [&] { ::test::WriteText(program / "Textures" / "Castle.tex", "x\r\n"); },
         "read the texture list"},
        {"a missing list", [&] { fs::remove(program / "Textures" / "Castle.tex"); },
         "read the texture list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils the editor's list or Blood.bmp, so both are made whole again before the
        // next one; otherwise an earlier fault could be the one reported.
        WriteEditorList("Castle.tex", {"Stone.bmp", "Blood.bmp"});
        ::test::WriteText(program / "Textures" / "Blood.bmp", "editor Blood.bmp");
        c.arrange();
        const std::vector<std::string> failures =
            WriteGameLevel(cad->Scene, svc.ProgramFolder, GoodPoints(), game);
        ASSERT_EQ(failures.size(), 1u);
        // Only the start of the message is compared, as some messages go on with a path.
        EXPECT_EQ(failures[0].rfind(c.failure, 0), 0u) << failures[0];
        EXPECT_EQ(GameFiles(), Originals());
    }
}

TEST_F(GameLevelTest, AWriteThatFailsInObjectsKeepsEveryLevelFileByteForByte) {
    for (const char* file : {"Landscape.obj", "Landscape.lig"}) {
        SCOPED_TRACE(file);
        const fs::path failing = game / "Objects" / file;
        std::vector<std::string> failures;
        {
            // Makes just the replacing of this one file fail. If Landscape.obj has already been
            // replaced when Landscape.lig fails, its old content has to come back.
            shared::ScopedFileFault fault([&](shared::FileStep step, const fs::path& path) {
                return step == shared::FileStep::Replace && path == failing;
            });
            failures = WriteGameLevel(cad->Scene, svc.ProgramFolder, GoodPoints(), game);
        }
        // The fault is lifted by now, and the one failure names the file that could not be
        // written.
        EXPECT_EQ(failures, std::vector<std::string>{"write " + failing.string()});
        EXPECT_EQ(GameFiles(), Originals());
    }
}

TEST_F(GameLevelTest, FilesOfTheGameAreFoundWhateverTheirCase) {
    // The level must go into the folder and file that exist under another case, not into a second
    // "Objects" beside "objects".
    fs::rename(game / "Objects", game / "objects");
    fs::rename(game / "Data" / "Size.dat", game / "Data" / "SIZE.DAT");
    ASSERT_TRUE(WriteGameLevel(cad->Scene, svc.ProgramFolder, GoodPoints(), game).empty());
    EXPECT_EQ(Game("objects/Landscape.obj"), LandscapeObjectText(cad->Scene, "Castle.tex"));
    EXPECT_EQ(Game("Data/SIZE.DAT"), "0\r\n60\r\n0\r\n70\r\n");
    EXPECT_FALSE(GameHas("Objects"));
    EXPECT_FALSE(GameHas("Data/Size.dat") && !GameHas("Data/SIZE.DAT"));
}

}  // namespace
}  // namespace quobix::test
