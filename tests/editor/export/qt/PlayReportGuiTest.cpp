// F5 in the real editor with a stand-in for the game that fails at once: the editor's
// box quotes the status and the game's own message line from its error output. And F5
// with no game program built says where it looked and how to build it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "editor/mainwindow/qt/MainWindow.h"
#include "support/BoxAnswerer.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

namespace fs = std::filesystem;

class PlayReportGuiTest : public ::testing::Test {
  protected:
    PlayReportGuiTest() {
        fs::copy(QB_EDITOR_FOLDER, root / "quobix", fs::copy_options::recursive);
        fs::copy(QB_GAME_FOLDER, root / "bolto", fs::copy_options::recursive);
        setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    }
    ~PlayReportGuiTest() override {
        if (window) {
            window->Model().cad().Doc.Saved = true;
            window->close();
        }
        unsetenv("XDG_CACHE_HOME");
    }

    // The real editor, answering its boxes, with a floor and a light to play.
    void OpenEditor() {
        window = std::make_unique<MainWindow>(root / "quobix");
        window->UiService().SetUnattended(false);
        ASSERT_TRUE(window->Start());
        CadModul& cad = window->Model().cad();
        const Services& svc = window->Model().services();
        cad.Scene.TexFile = (root / "quobix" / "Textures" / "Landscape.tex").string();
        cad.Scene.MatFile = (root / "quobix" / "Materials" / "Global.mat").string();
        AddPoly(cad, svc, {0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}, true, 3);
        cad.Scene.Polys[0].TexIndex = 0;
        cad.Scene.Polys[0].MatIndex = 0;
        cad.Scene.LightCnt = 1;
        cad.Scene.Lights[0].dltType = 3;
        cad.Scene.Lights[0].dcvDiffuse = {1, 1, 1, 1};
        cad.Scene.Lights[0].dvDirection = {0, -1, 0};
        cad.Scene.LightOn[0] = true;
        cad.View.ViewPos = {15, 2, 5};
        window->Model().UpdateMenus();
    }
    bool WaitForBox() {
        return QTest::qWaitFor([this] { return !answers.messages.empty(); }, 30000);
    }

    QApplication& app = ::test::QtApp();  // before the answerer's timer
    ::test::TempFolder root;
    ::test::BoxAnswerer answers;
    std::unique_ptr<MainWindow> window;
};

TEST_F(PlayReportGuiTest, AGameThatFailsIsReportedWithItsOwnMessage) {
    const fs::path game = root / "bolto" / "bolto";
    fs::remove(game);
    ::test::WriteText(game,
                      "#!/bin/sh\n"
                      "echo 'some library noise' >&2\n"
                      "echo 'bolto: Objects/Landscape.obj could not be loaded.' >&2\n"
                      "exit 1\n");
    fs::permissions(game, fs::perms::owner_all);
    OpenEditor();
    window->Action(MenuItem::BOPlayInBolto)->trigger();
    ASSERT_TRUE(WaitForBox());
    EXPECT_EQ(answers.messages.back().toStdString(),
              "Bolto ended with the status 1.\nObjects/Landscape.obj could not be loaded.");
    EXPECT_FALSE(window->Launcher().Running());
}

TEST_F(PlayReportGuiTest, NoGameBuiltSaysWhereF5LookedAndHowToBuildIt) {
    fs::remove(root / "bolto" / "bolto");
    OpenEditor();
    window->Action(MenuItem::BOPlayInBolto)->trigger();
    ASSERT_TRUE(WaitForBox());
    const std::string text = answers.messages.back().toStdString();
    EXPECT_NE(text.find("There is no Bolto program \"bolto\" in "), std::string::npos) << text;
    EXPECT_NE(text.find("bolto."), std::string::npos) << text;
    EXPECT_NE(text.find("\"./run editor\" or \"./run build\""), std::string::npos) << text;
    EXPECT_FALSE(window->Launcher().Running());
}

}  // namespace
}  // namespace quobix
