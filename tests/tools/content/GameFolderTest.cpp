/*
 * Generates one game folder for the suite and reads it back in several ways: the objects with the
 * editor's reader and with the strict one, and the lists, bitmaps and level files with the shared
 * readers. The expected values come from the tables and build functions for the landscape, models,
 * materials and level. The suite's folder is shared and must stay as generated, so the test that
 * changes a file makes a folder of its own.
 */
#include "tools/content/GameFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "editor/scene/Geometry.h"
#include "editor/scene/ObjectFiles.h"
#include "shared/formats/BitmapReader.h"
#include "shared/formats/LevelFiles.h"
#include "shared/formats/ListFiles.h"
#include "shared/formats/ObjectFormat.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"
#include "tools/content/BmpFile.h"
#include "tools/content/Catalogue.h"
#include "tools/content/Landscape.h"
#include "tools/content/Level.h"
#include "tools/content/Models.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using quobix::test::CountingListener;
using quobix::test::FakeUi;
using ::test::ReadText;
using ::test::TempFolder;

// One generated game folder.
class GameFolderTest : public ::testing::Test {
  protected:
    // Runs once for the suite; the folder comes first because WriteGameFolder fills it and the
    // report describes that run.
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        report_ = new ContentReport(WriteGameFolder(folder_->Path()));
    }
    static void TearDownTestSuite() {
        delete report_;
        delete folder_;
    }
    static const fs::path& Folder() { return folder_->Path(); }

    // The object file opened as the editor opens it, with no message expected.
    std::unique_ptr<quobix::CadModul> Open(const std::string& object) {
        quobix::Services svc{ui, listener, Folder()};
        auto cad = std::make_unique<quobix::CadModul>();
        const auto read =
            quobix::OpenObjectFile(*cad, svc, (Folder() / "Objects" / object).string());
        EXPECT_TRUE(read.complete) << object;
        // ui lasts for the whole test and is not cleared between calls, so a message caused by one
        // object also fails this check for the objects opened after it; the first failure names
        // the cause.
        EXPECT_TRUE(ui.messages.empty()) << object << ": " << ui.messages.front().text;
        return cad;
    }

    static TempFolder* folder_;
    static ContentReport* report_;
    FakeUi ui;
    CountingListener listener;
};

TempFolder* GameFolderTest::folder_ = nullptr;
ContentReport* GameFolderTest::report_ = nullptr;

// What the game's loader demands of an object: its files read by the strict reader,
// the Global.mat material list, a texture list whose bitmaps exist and are whole, and
// texture and material indices inside both lists.
void ExpectStrictlyReadable(const fs::path& folder, const std::string& object, std::size_t lights) {
    // An ASSERT below returns from this function only, so the caller's loop still goes on to the
    // next object; the trace says which object a failure belongs to.
    SCOPED_TRACE(object);
    const fs::path path = folder / "Objects" / object;
    shared::ObjectRecords records;
    ASSERT_TRUE(shared::ReadObjectFileStrict(path, records));
    // Without this an object with no polygons would pass the index loop below untested.
    ASSERT_FALSE(records.Polys.empty());
    std::vector<shared::D3DLIGHT7> read;
    ASSERT_TRUE(shared::ReadLightFileStrict(shared::LightFilePath(path.string()), read));
    EXPECT_EQ(read.size(), lights);

    EXPECT_EQ(records.MatList, "Global.mat");
    const auto textures = shared::ReadGameTextureList(folder / "Textures" / records.TexList);
    ASSERT_TRUE(textures.Complete()) << records.TexList;
    for (const std::string& name : textures.entries)
        EXPECT_TRUE(shared::IsCompleteBmpFile(shared::TexturePath(folder, name))) << name;
    for (std::size_t i = 0; i < records.Polys.size(); ++i) {
        const int tex = records.Polys[i].TexIndex, mat = records.Polys[i].MatIndex;
        EXPECT_TRUE(tex >= 0 && tex < static_cast<int>(textures.entries.size())) << i;
        // Material indices are measured against GameMaterials() and not against the file, which
        // MaterialListHoldsTheEditorsMaterialsInTheirOrder reads back separately.
        EXPECT_TRUE(mat >= 0 && mat < static_cast<int>(GameMaterials().size())) << i;
    }
}

TEST_F(GameFolderTest, WritesEveryFileTheGameLoadsAndNothingItMakesItself) {
    EXPECT_TRUE(report_->Ok()) << report_->errors.front();
    std::vector<std::string> files = {"Objects/Landscape.obj",  "Objects/Landscape.lig",
                                      "Textures/Landscape.tex", "Textures/Blood.bmp",
                                      "Materials/Global.mat",   "Data/Startup.dat",
                                      "Data/Size.dat",          "Data/Collission.dat",
                                      "Data/Background.bmp",    "Data/Title.bmp"};
    for (const Model& model : Models()) {
        const std::string object = model.object;
        files.push_back("Objects/" + object);
        // Cutting three characters leaves the dot in place: "Bot Stand.obj" becomes "Bot Stand."
        // and then "Bot Stand.lig". The object name must therefore end in a three-letter
        // extension.
        files.push_back("Objects/" + object.substr(0, object.size() - 3) + "lig");
        files.push_back(std::string("Textures/") + model.textureList);
    }
    for (const std::string& name : files)
        EXPECT_TRUE(fs::is_regular_file(Folder() / name)) << name;
    for (const char* absent :
         {"Data/Setting.dat", "Data/Highscore.dat", "Backup", ".editor-scene", ".make_content-new"})
        EXPECT_FALSE(fs::exists(Folder() / absent)) << absent;
}

TEST_F(GameFolderTest, EveryObjectReadsBackWithTheEditorsReaderAsBuilt) {
    std::vector<std::pair<std::string, void (*)(quobix::CadModul&, const quobix::Services&)>>
        built = {{"Landscape.obj", [](quobix::CadModul& cad, const quobix::Services& svc) {
                      BuildLandscape(cad, svc);
                  }}};
    for (const Model& model : Models())
        built.emplace_back(model.object, model.build);
    for (const auto& [object, build] : built) {
        SCOPED_TRACE(object);
        const auto cad = Open(object);
        // A separate Ui takes the messages of building, so the next call to Open does not mistake
        // them for messages of reading.
        FakeUi otherUi;
        quobix::Services madeSvc{otherUi, listener, Folder()};
        auto made = std::make_unique<quobix::CadModul>();
        build(*made, madeSvc);
        // The counts must agree before the loop, which uses one index for both scenes.
        ASSERT_EQ(cad->Scene.PolyCnt, made->Scene.PolyCnt);
        for (int i = 0; i < cad->Scene.PolyCnt; ++i) {
            ASSERT_EQ(cad->Scene.Polys[i].Visibility, made->Scene.Polys[i].Visibility) << i;
            ASSERT_EQ(cad->Scene.Polys[i].TexIndex, made->Scene.Polys[i].TexIndex) << i;
            ASSERT_EQ(cad->Scene.Polys[i].MatIndex, made->Scene.Polys[i].MatIndex) << i;
            for (int k = 0; k < 6; ++k)
                ASSERT_EQ(cad->Scene.Polys[i].Vertex[k], made->Scene.Polys[i].Vertex[k]);
        }
        ASSERT_EQ(cad->Scene.LightCnt, made->Scene.LightCnt);
        for (int j = 0; j < cad->Scene.LightCnt; ++j)
            EXPECT_EQ(cad->Scene.Lights[j], made->Scene.Lights[j]);
    }
}

TEST_F(GameFolderTest, EveryObjectHoldsWhatTheGamesLoaderDemands) {
    ExpectStrictlyReadable(Folder(), "Landscape.obj", 4);
    // The comparison converts to the expected number of lights: 1 for Weapon.obj and 0 for every
    // other model.
    for (const Model& model : Models())
        ExpectStrictlyReadable(Folder(), model.object, std::string(model.object) == "Weapon.obj");
}

TEST_F(GameFolderTest, EveryTextureBitmapHasPowerOfTwoSides) {
    int bitmaps = 0;
    for (const auto& entry : fs::directory_iterator(Folder() / "Textures")) {
        // The folder also holds the .tex lists, which are not bitmaps.
        if (entry.path().extension() != ".bmp") continue;
        const auto size = ReadBmpSize(entry.path());
        ASSERT_TRUE(size) << entry.path();
        EXPECT_TRUE(shared::IsCompleteBmpFile(entry.path())) << entry.path();
        EXPECT_TRUE(shared::IsPow2(size->width) && shared::IsPow2(size->height)) << entry.path();
        ++bitmaps;
    }
    // Guards the loop above, which would pass without checking anything if it found no bitmap.
    EXPECT_GE(bitmaps, 10);
    for (const char* picture : {"Background.bmp", "Title.bmp"})
        EXPECT_TRUE(shared::IsCompleteBmpFile(Folder() / "Data" / picture)) << picture;
}

TEST_F(GameFolderTest, MaterialListHoldsTheEditorsMaterialsInTheirOrder) {
    const auto game = shared::ReadGameMaterialList(Folder() / "Materials" / "Global.mat");
    ASSERT_TRUE(game.Complete());
    const auto editor = EditorMaterials();
    // Equal sizes are asserted first because the loop indexes both lists with one counter.
    ASSERT_EQ(game.entries.size(), editor.size());
    for (std::size_t k = 0; k < editor.size(); ++k)
        EXPECT_EQ(game.entries[k], editor[k].material) << k;
}

TEST_F(GameFolderTest, LevelFilesHoldTheDefaultLevel) {
    const LevelTable& level = DefaultLevel();
    shared::StartupData startup;
    ASSERT_TRUE(shared::ReadStartupFile(Folder() / "Data", startup).Ok());
    // The expected positions take only x and z from the level table; the heights are fixed, 0 for
    // the player and the bot and 1 for the pickup.
    EXPECT_EQ(startup.PlayerPos,
              (shared::D3DVECTOR{level.startUpPos.player.x, 0, level.startUpPos.player.z}));
    EXPECT_EQ(startup.PickupPos,
              (shared::D3DVECTOR{level.startUpPos.weapon.x, 1, level.startUpPos.weapon.z}));
    EXPECT_EQ(startup.BotPos,
              (shared::D3DVECTOR{level.startUpPos.bot.x, 0, level.startUpPos.bot.z}));
    // StartUpAngles gives the player's angle at index 0 and the bot's at index 1; the bot's is
    // read from the y part of its rotation.
    EXPECT_EQ(startup.PlayerYaw, StartUpAngles(level)[0]);
    EXPECT_EQ(startup.BotRot.y, StartUpAngles(level)[1]);
    shared::XzRect size;
    ASSERT_TRUE(shared::ReadSizeFile(Folder() / "Data", size).Ok());
    std::vector<shared::D3DVECTOR> points;
    ASSERT_TRUE(shared::ReadCollissionFile(Folder() / "Data", points).Ok());
    ASSERT_EQ(points.size(), level.collision.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(points[k].x, level.collision[k].x) << k;
        EXPECT_EQ(points[k].z, level.collision[k].z) << k;
    }
    // The field is the floor: it holds the free-spot range with room for the player.
    EXPECT_LE(size.minX + PlayerHalfSide, 4);
    EXPECT_GE(size.maxX - PlayerHalfSide, 54);
    EXPECT_LE(size.minZ + PlayerHalfSide, 10);
    EXPECT_GE(size.maxZ - PlayerHalfSide, 60);
}

TEST_F(GameFolderTest, TwoRunsWriteTheSameBytes) {
    TempFolder other;
    ASSERT_TRUE(WriteGameFolder(other.Path()).Ok());
    // Collects the relative paths of both folders in one set, so a file written by just one of the
    // runs is still compared, and a file in both is compared once.
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(other.Path()))
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(other.Path()));
    for (const auto& entry : fs::recursive_directory_iterator(Folder()))
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(Folder()));
    for (const fs::path& relative : files)
        EXPECT_EQ(ReadText(other.Path() / relative), ReadText(Folder() / relative)) << relative;
    EXPECT_GT(files.size(), 30u);
}

// A user's export into the shipped folder survives the next build.
TEST(GameFolderKeepTest, AnExportedLevelIsKeptByTheNextRun) {
    TempFolder folder;
    ASSERT_TRUE(WriteGameFolder(folder.Path()).Ok());
    ::test::WriteText(folder / "Data/Size.dat", "0\r\n10\r\n0\r\n10\r\n");
    // The second run meets a Size.dat that differs from what the first run wrote, and must succeed
    // without overwriting it.
    const ContentReport again = WriteGameFolder(folder.Path());
    EXPECT_TRUE(again.Ok());
    // The list must hold this one name and no other: files still as the first run left them do not
    // count as kept.
    EXPECT_EQ(again.install.kept, (std::vector<std::string>{"Data/Size.dat"}));
    EXPECT_EQ(ReadText(folder / "Data/Size.dat"), "0\r\n10\r\n0\r\n10\r\n");
}

// The game centres the bot's key frames in x and z only, so each file as shipped must
// stand on the floor: its lowest vertex at y = 0.
TEST_F(GameFolderTest, TheBotsKeyFramesStandOnTheFloorAsTheGameReadsThem) {
    for (const char* name :
         {"Bot Stand.obj", "Bot StepRight.obj", "Bot StepLeft.obj", "Bot Died.obj"}) {
        shared::ObjectRecords bot;
        ASSERT_TRUE(shared::ReadObjectFileStrict(Folder() / "Objects" / name, bot)) << name;
        // Starts above any real vertex. An object without polygons would leave it at 1e9 and fail
        // the check below.
        float low = 1e9f;
        for (const shared::PolyRecord& p : bot.Polys)
            for (const auto& v : p.Vertex)
                low = std::min(low, v.y);
        // The tolerance works both ways, so a key frame sunk into the floor fails just like one
        // floating above it.
        EXPECT_NEAR(low, 0, 1e-5) << name;
    }
}

}  // namespace
}  // namespace content
