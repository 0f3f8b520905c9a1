/*
 * Ties the default level table to the editor's export. The level's points must pass the export's
 * map check without a complaint, and the scene opened from a freshly generated editor folder must
 * export to the same bytes as the generated game folder. All files are written below one temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editor/export/GameLevel.h"
#include "editor/export/MapChecks.h"
#include "editor/scene/ObjectFiles.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"
#include "tools/content/EditorFolder.h"
#include "tools/content/GameFolder.h"
#include "tools/content/Level.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using quobix::test::CountingListener;
using quobix::test::FakeUi;
using ::test::ReadText;
using ::test::TempFolder;

TEST(DefaultLevelExportTest, TheGameCanPlayTheDefaultLevelAsTheExportChecksIt) {
    EXPECT_EQ(quobix::CheckGameMap(MapPointsOf(DefaultLevel())), std::vector<std::string>{});
}

// A user who opens the editor's shipped scene and exports it with the level's points
// into a copy of the shipped game folder gets the shipped level files back.
TEST(DefaultLevelExportTest, ExportingTheEditorsSceneIntoACopyOfTheGameFolderGivesItsLevelFiles) {
    TempFolder root;
    const fs::path editor = root / "quobix", game = root / "bolto", copy = root / "copy";
    ASSERT_TRUE(WriteEditorFolder(editor).Ok());
    ASSERT_TRUE(WriteGameFolder(game).Ok());
    // The export goes into the copy, so the files under game stay untouched as the reference for
    // the comparison.
    fs::copy(game, copy, fs::copy_options::recursive);

    FakeUi ui;
    CountingListener listener;
    quobix::Services svc{ui, listener, editor};
    auto cad = std::make_unique<quobix::CadModul>();
    ASSERT_TRUE(quobix::OpenObjectFile(*cad, svc, (editor / "Objects" / "Landscape.obj").string())
                    .complete);
    // Messages from opening are ruled out before the export, so a later difference does not stem
    // from a scene that opened with complaints.
    ASSERT_TRUE(ui.messages.empty());
    EXPECT_EQ(
        quobix::WriteGameLevel(cad->Scene, svc.ProgramFolder, MapPointsOf(DefaultLevel()), copy),
        std::vector<std::string>{});

    for (const char* name :
         {"Objects/Landscape.obj", "Objects/Landscape.lig", "Textures/Landscape.tex",
          "Data/Startup.dat", "Data/Size.dat", "Data/Collission.dat"}) {
        const std::string shipped = ReadText(game / name);
        // Two empty texts would compare equal, so the reference must have content.
        EXPECT_FALSE(shipped.empty()) << name;
        EXPECT_EQ(ReadText(copy / name), shipped) << name;
    }
}

}  // namespace
}  // namespace content
