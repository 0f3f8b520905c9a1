// Seeded random editor commands through the main window model: menu commands with
// random answers and file names, clicks and drags in the view, the move and rotate
// buttons and polygons added as the add dialogs add them. After every command the
// scene's invariants hold, and every save reads back as the scene. The count of
// commands comes from QB_SOAK_EDITOR_COMMANDS (a short run by default; ./run soak
// runs a long one), the seed from QB_SOAK_SEED.
#include <gtest/gtest.h>

#include "MainFormFixture.h"

#include <cstdlib>
#include <random>
#include <string>

#include "editor/mainwindow/FileCommands.h"
#include "editor/scene/ObjectFiles.h"
#include "shared/ObjectFormat.h"
#include "support/TempFolder.h"

namespace quobix::test {
namespace {

// A positive whole number from the environment, or fallback.
unsigned long FromEnvironment(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    const unsigned long value = text ? std::strtoul(text, nullptr, 10) : 0;
    return value > 0 ? value : fallback;
}

class EditorSoakTest : public MainFormFixture {
  protected:
    std::mt19937 rng{
        static_cast<std::mt19937::result_type>(FromEnvironment("QB_SOAK_SEED", 20261221))};
    int kind = 0;  // the command of the last step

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
        kind = Below(14);
        switch (kind) {
            case 0:
            case 1: {  // the add dialogs append polygons
                const int n = 1 + Below(Chance(0.05) ? 400 : 4);
                for (int i = 0; i < n; ++i)
                    AddPoly(cad, Point(), Point(), Point(), Point(), Chance(0.5),
                            static_cast<Long>(1 + Below(3)));
                model->UpdateMenus();
                break;
            }
            case 2:
                Click(MenuItem::EditDel);
                break;
            case 3:
                Click(MenuItem::EditCopy);
                break;
            case 4:
                Click(Chance(0.5) ? MenuItem::EditSelectAll : MenuItem::EditSelectAllNotReady);
                break;
            case 5:
                Click(Chance(0.5) ? MenuItem::FileSave : MenuItem::FileSaveAs);
                break;
            case 6:
                Click(Chance(0.5) ? MenuItem::FileOpen : MenuItem::EditPasteFile);
                break;
            case 7:
                Click(MenuItem::FileNew);
                break;
            case 8:
            case 9: {  // a click, or a drag with the rubber band
                const MouseEvent down = Spot();
                cad.CtrlDown = Chance(0.3);
                model->ViewMouseDown(down);
                if (Chance(0.4)) model->ViewMouseMove(Spot());
                model->ViewMouseUp(Chance(0.5) ? down : Spot());
                cad.CtrlDown = false;
                break;
            }
            case 10:
                model->MoveButtClick(Below(6));
                break;
            case 11:
                model->RotateButtClick(Below(6));
                break;
            case 12:
                Click(Chance(0.5) ? MenuItem::ViewDG : MenuItem::ViewEdit);
                break;
            case 13:
                model->WahlmodusClick(Below(3));
                break;
        }
    }

    void CheckInvariants() {
        ASSERT_GE(cad.PolyCnt, 0);
        ASSERT_LE(cad.PolyCnt, MaxPolys);
        int selected = 0;
        for (int i = 0; i < cad.PolyCnt; ++i) {
            ASSERT_TRUE(cad.Polys[i].Selected == 0 || cad.Polys[i].Selected == 1) << i;
            selected += cad.Polys[i].Selected == 1;
        }
        ASSERT_EQ(cad.SelPolyCnt, selected);
        ASSERT_GE(cad.LightCnt, 0);
        ASSERT_LE(cad.LightCnt, MaxLights);
        ASSERT_GE(cad.PickPntsCnt, 0);
        ASSERT_LE(cad.PickPntsCnt, MaxPickPnts) << "after command kind " << kind;
        for (int i = 0; i < cad.PickPntsCnt; ++i) {
            ASSERT_LT(cad.PickPnts[i].PolyNr, cad.PolyCnt)
                << "picked point " << i << " after command kind " << kind;
            ASSERT_GE(cad.PickPnts[i].PolyNr, 0);
        }
        ASSERT_LE(cad.NearPntsCnt, MaxNearPnts);
        ASSERT_GE(cad.NearPntsCnt, -1);
        ASSERT_TRUE(cad.ClickMode >= 1 && cad.ClickMode <= 3);
        // The menus follow the scene.
        ASSERT_EQ(Enabled(MenuItem::FileSave), cad.PolyCnt != 0);
        ASSERT_EQ(Enabled(MenuItem::EditDel), cad.SelPolyCnt != 0);
        ASSERT_EQ(Enabled(MenuItem::EditCopy), cad.SelPolyCnt != 0);
        ASSERT_EQ(Enabled(MenuItem::BuildSzeneAddObj), cad.SelPolyCnt == 0);
        for (const auto& m : ui.messages)
            ASSERT_EQ(m.text.find("could not be completed"), std::string::npos) << m.text;
    }

    // A scene that says it is saved reads back from its file as it is.
    void CheckSavedScene() {
        if (!cad.Saved || cad.DocFile.empty() || cad.DocPartRead) return;
        const auto text = shared::ReadFileText(cad.DocFile);
        ASSERT_TRUE(text.has_value()) << cad.DocFile;
        shared::ObjectRecords read;
        const auto report = shared::ReadObjectLenient(*text, read, MaxPolys);
        ASSERT_TRUE(report.complete);
        const shared::ObjectRecords scene = ObjectRecordsOf(cad);
        ASSERT_EQ(read.Polys.size(), scene.Polys.size());
        ASSERT_TRUE(read.Polys == scene.Polys) << "the saved file differs from the scene";
    }
};

TEST_F(EditorSoakTest, RandomCommandsKeepTheSceneConsistent) {
    const auto commands = static_cast<int>(FromEnvironment("QB_SOAK_EDITOR_COMMANDS", 3000));
    for (int step = 0; step < commands; ++step) {
        SCOPED_TRACE("command " + std::to_string(step));
        ui.messages.clear();
        Step();
        CheckInvariants();
        if (HasFatalFailure()) return;
        CheckSavedScene();
        if (HasFatalFailure()) return;
        // Keep the scene small enough for a long run; New empties it now and then.
        if (cad.PolyCnt > 2000) {
            ui.answers = {Answer::No};
            model->MenuClick(MenuItem::FileNew);
        }
    }
}

}  // namespace
}  // namespace quobix::test
