// Every save of the editor (the scene's object and light file, a texture list, a
// material list) with each of its file steps failing in turn through the file
// writer's fault seam: the previous files stay byte for byte, no temporary is left
// behind, the user is told and the document stays unsaved. The step after the last
// one lets the save through.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "editor/mainwindow/EditorApp.h"
#include "editor/mainwindow/FileCommands.h"
#include "editor/preview/PreviewFixture.h"
#include "editor/scene/ObjectFiles.h"
#include "shared/files/FileSteps.h"
#include "shared/text/TextValues.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/RecordingCanvas.h"
#include "support/TempFolder.h"

namespace quobix::test {
namespace {

using shared::FileStep;

class BlankPictures : public DcPictures {
  public:
    bool Load(int, const std::string&) override { return false; }
    void Drop(int) override {}
    void PaintBackground(int, const DcRect&) override {}
};

// Every file below a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).string()] =
                ::test::ReadText(entry.path());
    return files;
}

class SaveFaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app->main.Start());
        for (const char* sub : {"Objects", "Textures", "Materials"})
            std::filesystem::create_directories(folder / sub);
    }

    // Runs save once per step it takes, failing that step; `check` looks at the outcome
    // of a failed save. Returns the number of steps of the save that went through.
    int EveryStepFails(const std::function<void()>& prepare, const std::function<bool()>& save,
                       const std::function<void()>& check) {
        for (int failAt = 0; failAt < 50; ++failAt) {
            SCOPED_TRACE("step " + std::to_string(failAt) + " fails");
            prepare();
            const auto before = Snapshot(folder.Path());
            int steps = 0;
            bool failed = false;
            bool saved = false;
            {
                shared::ScopedFileFault fault([&](FileStep, const std::filesystem::path&) {
                    const bool fail = steps++ == failAt;
                    failed = failed || fail;
                    return fail;
                });
                ui.messages.clear();
                saved = save();
            }
            if (!failed) {
                EXPECT_TRUE(saved);
                return failAt;
            }
            EXPECT_FALSE(saved);
            EXPECT_EQ(Snapshot(folder.Path()), before) << "the old files changed";
            check();
        }
        ADD_FAILURE() << "the save never went through";
        return 0;
    }

    ::test::TempFolder folder;
    FakeUi ui;
    FakeForms forms;
    RecordingCanvas canvas;
    BlankPictures pictures;
    FakePlatform platform;
    FakeBitmaps bitmaps;
    std::unique_ptr<EditorApp> app = std::make_unique<EditorApp>(
        EditorServices{ui, forms, canvas, bitmaps, pictures, platform}, folder.Path(), 15);
    CadModul& cad = app->cad();
};

TEST_F(SaveFaultTest, TheSceneKeepsBothOldFiles) {
    const std::string path = (folder / "Objects" / "Room.obj").string();
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "over old files" : "new files");
        const int steps = EveryStepFails(
            [&] {
                std::filesystem::remove(path);
                std::filesystem::remove(LightFilePath(path));
                if (existing) {
                    ::test::WriteText(path, "0\r\n\"\"\r\n\"\"\r\n");
                    ::test::WriteText(LightFilePath(path), "0\r\n");
                }
                cad.Doc.DocFile = path;
                AddPoly(cad, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, true, 3);
                cad.Scene.LightCnt = 1;
                cad.Doc.Saved = false;
            },
            [&] { return FileSave(cad); },
            [&] {
                EXPECT_FALSE(cad.Doc.Saved);
                EXPECT_EQ(ui.Count(SaveFailedMessage(path)), 1);
            });
        EXPECT_GE(steps, 4);  // two writes and two replacements at least
        EXPECT_TRUE(cad.Doc.Saved);
    }
}

TEST_F(SaveFaultTest, TheTextureListKeepsItsOldFile) {
    const std::string path = (folder / "Textures" / "Land.tex").string();
    ::test::WriteText(path, "0\r\n");
    ui.files = {(folder / "Textures" / "a.bmp").string()};
    app->texForm.NewTexClick();
    ASSERT_EQ(app->texForm.TexCnt, 1);
    const int steps = EveryStepFails(
        [&] {
            ui.files = {path};
            app->texForm.TexSaved = false;
        },
        [&] {
            app->texForm.SaveFileClick();
            return app->texForm.TexSaved;
        },
        [&] {
            EXPECT_EQ(ui.Count("The file " + path +
                               " could not be saved. The previous "
                               "version was kept."),
                      1);
        });
    EXPECT_GE(steps, 2);
}

TEST_F(SaveFaultTest, TheMaterialListKeepsItsOldFile) {
    const std::string path = (folder / "Materials" / "Global.mat").string();
    ::test::WriteText(path, "0\r\n");
    app->matForm.NewMatClick();
    const int steps = EveryStepFails(
        [&] {
            ui.files = {path};
            app->matForm.MatSaved = false;
        },
        [&] {
            app->matForm.SaveFileClick();
            return app->matForm.MatSaved;
        },
        [&] {
            EXPECT_EQ(ui.Count("The file " + path +
                               " could not be saved. The previous "
                               "version was kept."),
                      1);
        });
    EXPECT_GE(steps, 2);
}

}  // namespace
}  // namespace quobix::test
