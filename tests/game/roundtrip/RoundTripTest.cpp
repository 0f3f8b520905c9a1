// The way from the editor into the game: a small level built with the editor's
// library, exported into a copy of the game folder, played by the game's logic.
#include <gtest/gtest.h>

#include <memory>

#include "editor/export/GameLevel.h"
#include "editor/scene/CadModul.h"
#include "game/play/Highscore.h"
#include "shared/formats/ListFiles.h"
#include "support/FakeUi.h"
#include "support/GameFolder.h"
#include "support/ScriptedRound.h"

namespace bolto {
namespace {

namespace fs = std::filesystem;

class RoundTripTest : public test::GameFolderTest {
  protected:
    RoundTripTest() {
        for (const char* sub : {"Objects", "Textures", "Materials"})
            fs::create_directories(editor.Path() / sub);
        EXPECT_TRUE(
            shared::WriteEditorTextureList(editor / "Textures/Meadow.tex", {{"Meadow.bmp", 0}}));
        ::test::WriteText(editor / "Textures/Meadow.bmp", "meadow bitmap");
        shared::D3DMATERIAL7 grass;
        grass.ambient = grass.diffuse = {0.2f, 0.8f, 0.2f, 1};
        EXPECT_TRUE(
            shared::WriteEditorMaterialList(editor / "Materials/Global.mat", {{"Grass", grass}}));
        cad->Scene.TexFile = (editor / "Textures/Meadow.tex").string();
        cad->Scene.MatFile = (editor / "Materials/Global.mat").string();
        // A floor of 60 x 70, textured, and a lamp above it.
        quobix::AddPoly(*cad, svc, {0, 0, 0}, {0, 0, 70}, {60, 0, 70}, {60, 0, 0}, true, 3);
        cad->Scene.Polys[0].TexIndex = 0;
        cad->Scene.Polys[0].MatIndex = 0;
        cad->Scene.LightCnt = 1;
        cad->Scene.Lights[0] = ::test::PointLight(30, 10, 35);
        cad->Scene.LightOn[0] = true;
    }

    // Player at (30, 0, 30) looking along +z, the weapon 6 m ahead, the bot 20 m ahead.
    static quobix::MapPoints Points() {
        quobix::MapPoints points;
        points.StartUpPos = {D3DVECTOR{30, 0, 30}, D3DVECTOR{30, 0, 36}, D3DVECTOR{30, 0, 50}};
        points.StartUpAngle = {0, 0};
        points.MapArea = {D3DVECTOR{0, 0, 0}, D3DVECTOR{60, 0, 70}};
        return points;
    }

    ::test::TempFolder editor;
    quobix::test::FakeUi ui;
    quobix::test::CountingListener app;
    quobix::Services svc{ui, app, editor.Path()};
    std::unique_ptr<quobix::CadModul> cad = std::make_unique<quobix::CadModul>();
};

TEST_F(RoundTripTest, AnExportedLevelIsPlayedToAFragAndAHighscoreEntry) {
    // The fixture's own level differs: a field one metre wide.
    WriteLevel("0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n",
               "0\r\n1\r\n0\r\n1\r\n", "0\r\n");
    ASSERT_EQ(quobix::WriteGameLevel(cad->Scene, svc.ProgramFolder, Points(), folder.Path()),
              std::vector<std::string>{});

    test::ScriptInput(fake, {/*walk*/ 43, /*wait*/ 21, /*fire*/ 40});
    const auto score = StartGame(game, services);
    ASSERT_TRUE(score.has_value());
    EXPECT_TRUE(fake.box.shown.empty());
    // The landscape is the exported floor with its texture, material and light.
    EXPECT_EQ(game.objects.Landscape.VertexCount, 6);
    EXPECT_EQ(game.objects.Landscape.TextureCount, 1);
    EXPECT_EQ(game.objects.Landscape.LightCount, 1);
    EXPECT_EQ(game.round.field.maxZ, 70);

    EXPECT_TRUE(test::Messages(fake.screen).count("BOT FAST FRAG: + 150"));
    EXPECT_GE(*score, 145);
    EXPECT_LT(*score, 150);
    const ScoreEntry entry = EnterScoreInFile(folder.Path(), "Tester", *score);
    EXPECT_EQ(entry.rank, 0);
    EXPECT_EQ(ReadHighscore(folder.Path())[0], (HighscoreEntry{"Tester", *score}));
}

}  // namespace
}  // namespace bolto
