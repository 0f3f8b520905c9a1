// Seeded random editor commands through the editor's models (EditorApp over fakes):
// every enabled menu command with random answers and file names, the buttons of the
// dialogs it shows, clicks and drags in the view, the move and rotate buttons, and pastes of the
// scene's own file that let it grow to the polygon limit. After every command the scene's
// invariants hold, and every save reads back as the scene, its object file and its light file.
// Some saves are made to fail at a random file step: they keep every file of the program folder
// byte for byte. The count of commands comes from QB_SOAK_EDITOR_COMMANDS (a short run by
// default; ./run soak runs a long one), the seed from QB_SOAK_SEED.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "editor/mainwindow/EditorApp.h"
#include "editor/mainwindow/FileCommands.h"
#include "editor/scene/ObjectFiles.h"
#include "shared/files/FileSteps.h"
#include "shared/formats/ObjectFormat.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/PreviewFixture.h"
#include "support/RecordingCanvas.h"
#include "support/TempFolder.h"
#include "support/WholeEditor.h"

namespace quobix::test {
namespace {

// A positive whole number from the environment, or fallback.
unsigned long FromEnvironment(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    const unsigned long value = text ? std::strtoul(text, nullptr, 10) : 0;
    return value > 0 ? value : fallback;
}

class EditorSoakTest : public ::testing::Test, protected WholeEditor {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app->main.Start());
        std::filesystem::create_directories(folder / "Objects");
        ::test::WriteText(folder / "Textures" / "Land.tex",
                          "2\r\n\"a.bmp\"\r\n0\r\n0\r\n0\r\n\"b.bmp\"\r\n1\r\n1\r\n1\r\n");
        ::test::WriteText(folder / "Materials" / "Global.mat", "1\r\n\"Stone\"\r\n" + Repeat17());
    }
    static std::string Repeat17() {
        std::string text;
        for (int i = 0; i < 17; ++i)
            text += "0.5\r\n";
        return text;
    }
    bool Enabled(MenuItem item) const { return model->menus[item].enabled; }

    MainFormModel* model = &app->main;

    std::mt19937 rng{
        static_cast<std::mt19937::result_type>(FromEnvironment("QB_SOAK_SEED", 20261221))};
    int kind = 0;          // the command of the last step
    int faultedSaves = 0;  // saves whose injected fault was hit
    int grown = 0;         // pastes of the scene's own file

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    float Coordinate() { return std::uniform_real_distribution<float>(-20, 20)(rng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }
    D3DVECTOR Point() { return {Coordinate(), Coordinate(), Coordinate()}; }
    MouseEvent Spot() {
        return {std::uniform_real_distribution<float>(-500, canvas.width + 500)(rng),
                std::uniform_real_distribution<float>(-500, canvas.height + 500)(rng)};
    }
    Answer AnyAnswer() {
        static const Answer answers[] = {Answer::Yes, Answer::No, Answer::Cancel, Answer::Ok};
        return answers[Below(4)];
    }
    std::string AnyFile() {
        static const char* const names[] = {"A.obj", "B.obj", "", "*.obj", "Sub/C.obj"};
        const std::string name = names[Below(5)];
        if (name.empty() || name == "*.obj") return name;
        return (folder / "Objects" / name).string();
    }

    // Menu commands run only while their item is enabled, as in the window.
    void Click(MenuItem item) {
        if (Enabled(item)) model->MenuClick(item);
    }

    // One random command; answers and file names are queued for whatever it asks.
    void Step() {
        ui.answers.clear();
        ui.files.clear();
        for (int i = 0; i < 3; ++i) {
            ui.answers.push_back(AnyAnswer());
            ui.files.push_back(AnyFile());
        }
        kind = Below(17);
        switch (kind) {
            case 0: {  // a menu command, as far as it is enabled
                static const MenuItem skipped[] = {MenuItem::FileExit, MenuItem::ViewPreview,
                                                   MenuItem::Extra3DSettings};
                const auto item = static_cast<MenuItem>(Below(int(MenuItemCount)));
                if (Info(item).isMenu ||
                    std::find(std::begin(skipped), std::end(skipped), item) != std::end(skipped))
                    break;
                Click(item);
                break;
            }
            case 1:
                Click(MenuItem::EditDel);
                break;
            case 2:
                Click(MenuItem::EditCopy);
                break;
            case 3:
                if (Chance(0.3))
                    FaultedSave();
                else
                    Click(Chance(0.5) ? MenuItem::FileSave : MenuItem::FileSaveAs);
                break;
            case 4:
                Click(Chance(0.5) ? MenuItem::FileOpen : MenuItem::EditPasteFile);
                break;
            case 5:
            case 6: {  // "Add object...": a standard object of its size
                Click(MenuItem::BuildSzeneAddObj);
                if (!forms.IsFormVisible(FormId::AddPolyForm)) break;
                app->addPolyForm.Activate();
                app->addPolyForm.AuswahlClick(Below(AddPolyForm::FirstClickOption));
                app->addPolyForm.OkClick();
                if (forms.IsFormVisible(FormId::EditPosForm)) {
                    app->editPosForm.Activate();
                    static const char* const values[] = {"1",    "2",  "3.5", "6",  "8",
                                                         "0.25", "12", "0",   "-1", "x"};
                    for (auto& box : app->editPosForm.PositionsBox)
                        box.text = values[Chance(0.9) ? Below(7) : 7 + Below(3)];
                    if (Chance(0.9))
                        app->editPosForm.OkClick();
                    else
                        app->editPosForm.CancelClick();
                }
                break;
            }
            case 7: {  // rotate, mirror or stretch the selection
                if (Chance(0.5)) {
                    Click(MenuItem::EditSzeneRotate);
                    if (!forms.IsFormVisible(FormId::RotateMirror)) break;
                    app->rotateMirror.Activate();
                    app->rotateMirror.DoItClick();
                } else {
                    Click(MenuItem::EditSzeneStretch);
                    if (!forms.IsFormVisible(FormId::Stretch)) break;
                    app->stretch.Activate();
                    app->stretch.DoItClick();
                }
                break;
            }
            case 8: {  // lights
                Click(MenuItem::BuildSzeneAddLight);
                if (!forms.IsFormVisible(FormId::LightForm)) break;
                app->lightForm.Activate();
                if (Chance(0.6))
                    app->lightForm.NewLightClick();
                else
                    app->lightForm.DelLightClick();
                app->lightForm.AcceptClick();
                break;
            }
            case 9: {  // textures and materials on the selection
                Click(MenuItem::EditSzeneSetPoly);
                if (!forms.IsFormVisible(FormId::EditPolyForm)) break;
                EditPolyForm& f = app->editPolyForm;
                f.Activate();
                if (Chance(0.2)) {
                    ui.files.push_front((folder / "Textures" / "Land.tex").string());
                    f.OpenTexFileClick();
                }
                if (Chance(0.2)) {
                    ui.files.push_front((folder / "Materials" / "Global.mat").string());
                    f.OpenMatFileClick();
                }
                f.RotOptionClick(Below(4));
                f.WahlOptionClick(0);
                if (Chance(0.5)) f.NextTexClick();
                f.TexAcceptClick();
                f.MatAcceptClick();
                if (Chance(0.2)) f.TexDelClick();
                if (Chance(0.2)) f.MatDelClick();
                f.AcceptClick();
                break;
            }
            case 10:
                Click(MenuItem::FileNew);
                break;
            case 11:
            case 12: {  // a click, or a drag with the rubber band
                const MouseEvent down = Spot();
                cad.Click.CtrlDown = Chance(0.3);
                model->ViewMouseDown(down);
                if (Chance(0.4)) model->ViewMouseMove(Spot());
                model->ViewMouseUp(Chance(0.5) ? down : Spot());
                cad.Click.CtrlDown = false;
                break;
            }
            case 13:
                model->MoveButtClick(Below(6));
                break;
            case 14:
                model->RotateButtClick(Below(6));
                break;
            case 15:
                if (Chance(0.5))
                    Click(Chance(0.5) ? MenuItem::ViewDG : MenuItem::ViewEdit);
                else
                    model->WahlmodusClick(Below(3));
                break;
            case 16:  // the scene's own file pasted into it: the scene doubles
                Grow();
                break;
        }
        // Dialogs left open stay so; a few are closed as the user would.
        if (Chance(0.3)) forms.visible.clear();
    }

    // Every regular file under the program folder with its bytes, helpers and journals included.
    std::map<std::string, std::string> FolderBytes() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
            if (!entry.is_regular_file() || entry.is_symlink()) continue;
            const auto text = shared::ReadFileText(entry.path());
            files[std::filesystem::relative(entry.path(), folder.Path()).string()] =
                text.value_or("<unreadable>");
        }
        return files;
    }

    // Save or Save As with one file step, picked at random, made to fail. When the step is
    // reached the save fails, says so, and leaves every file as it was.
    void FaultedSave() {
        const MenuItem item = Chance(0.5) ? MenuItem::FileSave : MenuItem::FileSaveAs;
        if (!Enabled(item)) return;
        const auto before = FolderBytes();
        int countdown = 1 + Below(10);
        bool hit = false;
        {
            shared::ScopedFileFault fault([&](shared::FileStep, const std::filesystem::path&) {
                if (hit || --countdown > 0) return false;
                hit = true;
                return true;
            });
            model->MenuClick(item);
        }
        if (!hit) return;
        ++faultedSaves;
        const auto after = FolderBytes();
        ASSERT_EQ(after.size(), before.size()) << "a failed save left or lost a file";
        for (const auto& [name, bytes] : before) {
            const auto kept = after.find(name);
            ASSERT_NE(kept, after.end()) << name << " went with a failed save";
            ASSERT_TRUE(kept->second == bytes) << name << " changed in a failed save";
        }
        const bool told = std::any_of(ui.messages.begin(), ui.messages.end(), [](const auto& m) {
            return m.text.find("could not be saved") != std::string::npos;
        });
        ASSERT_TRUE(told) << "a failed save said nothing";
    }

    // Saves the scene when it has a file and pastes that file back into it.
    void Grow() {
        if (cad.Doc.DocFile.empty() || !Enabled(MenuItem::FileSave)) return;
        ui.answers.push_front(Answer::Yes);  // a part-read file may be replaced
        model->MenuClick(MenuItem::FileSave);
        if (!cad.Doc.Saved || !Enabled(MenuItem::EditPasteFile)) return;
        ui.files.push_front(cad.Doc.DocFile);
        model->MenuClick(MenuItem::EditPasteFile);
        ++grown;
    }

    void CheckInvariants() {
        ASSERT_GE(cad.Scene.PolyCnt, 0);
        ASSERT_LE(cad.Scene.PolyCnt, MaxPolys);
        int selected = 0;
        for (int i = 0; i < cad.Scene.PolyCnt; ++i) {
            ASSERT_TRUE(cad.Sel.Selected[i] == 0 || cad.Sel.Selected[i] == 1) << i;
            selected += cad.Sel.Selected[i] == 1;
        }
        ASSERT_EQ(cad.Sel.SelPolyCnt, selected);
        ASSERT_GE(cad.Scene.LightCnt, 0);
        ASSERT_LE(cad.Scene.LightCnt, MaxLights);
        ASSERT_GE(cad.Sel.PickPntsCnt, 0);
        ASSERT_LE(cad.Sel.PickPntsCnt, MaxPickPnts) << "after command kind " << kind;
        for (int i = 0; i < cad.Sel.PickPntsCnt; ++i) {
            ASSERT_LT(cad.Sel.PickPnts[i].PolyNr, cad.Scene.PolyCnt)
                << "picked point " << i << " after command kind " << kind;
            if (cad.Sel.PickPnts[i].PolyNr == PickedPosition) {
                // A plan-view position: its place in PickPos is one of the collected ones.
                ASSERT_GE(cad.Sel.PickPnts[i].VertNr, 0);
                ASSERT_LT(cad.Sel.PickPnts[i].VertNr, cad.Sel.PickPntsCnt);
                continue;
            }
            ASSERT_GE(cad.Sel.PickPnts[i].PolyNr, 0);
        }
        ASSERT_LE(cad.Sel.NearPntsCnt, MaxNearPnts);
        ASSERT_GE(cad.Sel.NearPntsCnt, -1);
        ASSERT_TRUE(cad.Click.ClickMode >= ClickKind::SelectPolygons &&
                    cad.Click.ClickMode <= ClickKind::Action);
        // The menus follow the scene.
        ASSERT_EQ(Enabled(MenuItem::FileSave), cad.Scene.PolyCnt != 0);
        ASSERT_EQ(Enabled(MenuItem::EditDel), cad.Sel.SelPolyCnt != 0);
        ASSERT_EQ(Enabled(MenuItem::EditCopy), cad.Sel.SelPolyCnt != 0);
        ASSERT_EQ(Enabled(MenuItem::BuildSzeneAddObj), cad.Sel.SelPolyCnt == 0);
        for (const auto& m : ui.messages)
            ASSERT_EQ(m.text.find("could not be completed"), std::string::npos) << m.text;
    }

    // Commands that may write or read the scene's file.
    bool TouchesFiles() const { return kind == 0 || kind == 3 || kind == 4 || kind == 16; }

    // A scene that says it is saved reads back from its file as it is.
    void CheckSavedScene() {
        if (!cad.Doc.Saved || cad.Doc.DocFile.empty() || cad.Doc.DocPartRead) return;
        const auto text = shared::ReadFileText(cad.Doc.DocFile);
        ASSERT_TRUE(text.has_value()) << cad.Doc.DocFile;
        shared::ObjectRecords read;
        const auto report = shared::ReadObjectLenient(*text, read, MaxPolys);
        ASSERT_TRUE(report.complete);
        const shared::ObjectRecords scene = ObjectRecordsOf(cad.Scene);
        ASSERT_EQ(read.Polys.size(), scene.Polys.size());
        ASSERT_TRUE(read.Polys == scene.Polys) << "the saved file differs from the scene";
        ASSERT_EQ(read.TexList, scene.TexList);
        ASSERT_EQ(read.MatList, scene.MatList);
        std::vector<D3DLIGHT7> lights;
        ASSERT_TRUE(shared::ReadLightFileStrict(LightFilePath(cad.Doc.DocFile), lights))
            << "the saved light file does not read";
        const std::vector<D3DLIGHT7> sceneLights = LightRecordsOf(cad.Scene);
        ASSERT_EQ(lights.size(), sceneLights.size());
        ASSERT_TRUE(lights == sceneLights) << "the saved light file differs from the scene";
    }
};

TEST_F(EditorSoakTest, RandomCommandsKeepTheSceneConsistent) {
    const auto commands = static_cast<int>(FromEnvironment("QB_SOAK_EDITOR_COMMANDS", 3000));
    int withPolys = 0, withSelection = 0, saved = 0, maxPolys = 0, maxLights = 0, full = 0;
    int fullFor = 0;  // commands in a row with a full table
    for (int step = 0; step < commands; ++step) {
        SCOPED_TRACE("command " + std::to_string(step));
        ui.messages.clear();
        Step();
        CheckInvariants();
        if (HasFatalFailure()) return;
        if (TouchesFiles()) CheckSavedScene();
        if (HasFatalFailure()) return;
        withPolys += cad.Scene.PolyCnt > 0;
        withSelection += cad.Sel.SelPolyCnt > 0;
        saved += cad.Doc.Saved && !cad.Doc.DocFile.empty();
        maxPolys = std::max<int>(maxPolys, cad.Scene.PolyCnt);
        maxLights = std::max<int>(maxLights, cad.Scene.LightCnt);
        full += cad.Scene.PolyCnt == MaxPolys;
        fullFor = cad.Scene.PolyCnt == MaxPolys ? fullFor + 1 : 0;
        // A scene at the limit stays there a while; then New empties it for the next growth.
        if (fullFor > 40) {
            fullFor = 0;
            ui.answers = {Answer::No};
            model->MenuClick(MenuItem::FileNew);
            CheckInvariants();
            if (HasFatalFailure()) return;
        }
    }
    // What the run went through, so that a soak that does nothing shows.
    std::printf(
        "%d commands: %d with polygons (at most %d, %d at the limit), %d with a selection, "
        "%d saved, %d saves failed on purpose, %d pastes of the own file, at most %d lights\n",
        commands, withPolys, maxPolys, full, withSelection, saved, faultedSaves, grown, maxLights);
    EXPECT_GT(withSelection, commands / 20);
    EXPECT_GT(saved, 0);
    EXPECT_GT(faultedSaves, 0);
    EXPECT_EQ(maxPolys, 10000) << "the scene never grew to the polygon limit";
}

}  // namespace
}  // namespace quobix::test
