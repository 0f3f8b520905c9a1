// The real "Bolto" menu, SaveAsBO and RestoreBO in the main window under X: the
// user picks the game folder, exports with no collision points, clicks the three
// start points and the two corners, answers the input and message boxes, and the
// files are read back; then the restore brings the game's files back.
#include <gtest/gtest.h>

#include <QFileSystemModel>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <deque>
#include <memory>

#include "editor/export/qt/GameDirView.h"
#include "editor/export/qt/RestoreBOWidget.h"
#include "editor/export/qt/SaveAsBOWidget.h"
#include "editor/mainwindow/qt/MainWindow.h"
#include "shared/formats/ListFiles.h"
#include "support/BoxAnswerer.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

namespace fs = std::filesystem;

using ::test::BoxAnswerer;

// Runs the real main window on two folders under one temporary root: quobix with the editor's
// files and bolto with the game's original level. The texts of that level are held once in
// originals, so SetUp writes the same ones that the tests compare with after a restore.
class ExportGuiTest : public ::testing::Test {
  protected:
    // The files come first, because the window is given the program folder when it is built. The
    // scene then gets one polygon of 4 x 4 m with corner 0 at (-2, 2), 1 at (-2, 6), 2 at (2, 6)
    // and 3 at (2, 2) in x and z; the file contents expected after an export follow from these
    // numbers.
    void SetUp() override {
        for (const char* sub : {"Objects", "Textures", "Materials"})
            fs::create_directories(program / sub);
        ASSERT_TRUE(shared::WriteEditorTextureList(program / "Textures" / "Castle.tex",
                                                   {{"Stone.bmp", 0}}));
        ::test::WriteText(program / "Textures" / "Stone.bmp", "stone");
        ::test::WriteText(program / "Materials" / "Global.mat", "0\r\n");
        for (const char* sub : {"Data", "Materials", "Objects", "Textures"})
            fs::create_directories(game / sub);
        for (const auto& [path, text] : originals)
            ::test::WriteText(game / path, text);

        window = std::make_unique<MainWindow>(program);
        ASSERT_TRUE(window->Start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        CadModul& cad = window->Model().cad();
        const Services& svc = window->Model().services();
        AddPoly(cad, svc, {-2, 0, 2}, {-2, 0, 6}, {2, 0, 6}, {2, 0, 2}, false, 3);
        cad.Scene.TexFile = (program / "Textures" / "Castle.tex").string();
        cad.Scene.MatFile = (program / "Materials" / "Global.mat").string();
        window->Model().UpdateMenus();
        window->Model().Redraw();
    }
    void TearDown() override {
        // The BoxAnswerer of a test body is already destroyed here, so a question coming up on
        // close would find nothing to answer it. The document is therefore marked as saved first.
        window->Model().cad().Doc.Saved = true;
        window->close();
    }

    // Clicks corner k of polygon 0 where the last picture drew it.
    void ClickCorner(int k) {
        // The screen points are in twips, so they are divided by the twips per pixel and rounded
        // to the nearest pixel. A corner outside the view is not clicked, but the failed ASSERT
        // ends only this helper and the calling test goes on.
        CadModul& cad = window->Model().cad();
        const QPoint at(static_cast<int>(std::lround(cad.View.ScreenPnts[0].x[k] /
                                                     window->Canvas().TwipsPerPixelX())),
                        static_cast<int>(std::lround(cad.View.ScreenPnts[0].y[k] /
                                                     window->Canvas().TwipsPerPixelY())));
        ASSERT_TRUE(window->View()->rect().contains(at));
        QTest::mouseClick(window->View(), Qt::LeftButton, {}, at);
    }
    // Saves a picture only when QB_SHOT_DIR is set; otherwise it does nothing.
    void Shot(QWidget* w, const char* name) {
        if (const QByteArray dir = qgetenv("QB_SHOT_DIR"); !dir.isEmpty())
            w->grab().save(QString(dir) + "/" + name);
    }
    std::string Game(const std::string& path) { return ::test::ReadText(game / path); }

    // The order of these members matters: the application must exist before any widget, program
    // and game are built from root, and the window comes last so that it is destroyed before the
    // others.
    QApplication& app = ::test::QtApp();
    ::test::TempFolder root;
    const fs::path program = root / "quobix";
    const fs::path game = root / "bolto";
    const std::map<std::string, std::string> originals = {
        {"Data/Collission.dat", "0\r\n"},
        {"Data/Size.dat", "0\r\n60\r\n0\r\n70\r\n"},
        {"Data/Startup.dat", "game startup\r\n"},
        {"Objects/Landscape.obj", "0\r\n\"Landscape.tex\"\r\n\"Global.mat\"\r\n"},
        {"Objects/Landscape.lig", "0\r\n"},
        {"Textures/Landscape.tex", "0\r\n"},
    };
    std::unique_ptr<MainWindow> window;
};

TEST_F(ExportGuiTest, MenuFolderChainAndRestoreThroughTheRealDialogs) {
    window->Action(MenuItem::BOSaveAsBoltoMap)->trigger();
    auto* dialog = qobject_cast<SaveAsBOWidget*>(window->Host().WidgetOf(FormId::SaveAsBO));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->windowTitle(), "Save as Bolto map");
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());  // fixed size
    // The dialog starts at the game folder beside the editor's.
    EXPECT_EQ(dialog->Folders()->PathBox()->text().toStdString(),
              fs::weakly_canonical(game).string());
    auto* note1 = dialog->findChild<QLabel*>("Note1");
    ASSERT_NE(note1, nullptr);
    EXPECT_EQ(note1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_NE(dialog->findChild<QLabel*>("Note0")->palette().color(QPalette::WindowText),
              QColor(Qt::red));
    auto* save = dialog->findChild<QPushButton*>("SaveButt");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), "Export the map to Bolto");
    EXPECT_EQ(dialog->findChild<QPushButton*>("CancelButt")->text(), "Cancel");
    QTest::qWait(200);
    Shot(dialog, "SaveAsBO.png");

    // A folder that is not there: the message, and the view goes back.
    BoxAnswerer answers;
    QLineEdit* path = dialog->Folders()->PathBox();
    path->setText(QString::fromStdString((root / "missing").string()));
    // Return makes the dialog go to the typed folder, and the message comes up within this call.
    // The answerer therefore has to exist before the key is sent, or the box would hold up the
    // test.
    QTest::keyClick(path, Qt::Key_Return);
    EXPECT_EQ(answers.messages, QStringList{"This drive is not ready."});
    EXPECT_EQ(path->text().toStdString(), fs::weakly_canonical(game).string());

    // The user types the game folder, exports with no collision points and clicks.
    path->setText(QString::fromStdString(game.string()));
    QTest::keyClick(path, Qt::Key_Return);
    // The answers go out in the order the prompts come. The first 0 asks for no collision points,
    // and the 90 returns in Startup.dat as 1.57075, which is 90 degrees in radians with 3.1415 for
    // pi.
    answers.inputs = {"0", "90", "0"};
    // A 4 x 4 m field misses the bonus places: kept when asked after the corners, and the
    // starts near its edges are kept at the end.
    answers.yesNo = {QMessageBox::No, QMessageBox::Yes};
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(window->Model().cad().Click.ClickAction, 16);
    // ClickCorner aims at the last picture, so the scene is drawn again once the dialog has
    // closed. The click action is 16 before the three starts are clicked and 17 before the two
    // corners.
    window->Model().Redraw();
    for (int k : {0, 1, 2})
        ClickCorner(k);
    EXPECT_EQ(window->Model().cad().Click.ClickAction, 17);
    ClickCorner(0);
    ClickCorner(2);
    // The second corner ends the chain: clicks select polygons again, and the files are already
    // written when that click returns.
    EXPECT_EQ(window->Model().cad().Click.ClickMode, ClickKind::SelectPolygons);

    ASSERT_EQ(answers.prompts.size(), 3) << answers.prompts.join("|").toStdString();
    EXPECT_EQ(answers.prompts[0],
              "How many collision detection points would you like to define (0 means none)?");
    ASSERT_GE(answers.messages.size(), 4);
    EXPECT_EQ(answers.messages.back(),
              "The map has been saved sucessfully in the Bolto file format. To play your level, "
              "just start the Bolto exe as usual.");
    EXPECT_EQ(Game("Data/Collission.dat"), "0\r\n");
    // Corners 0 and 2 lie opposite each other, so the field spans x from -2 to 2 and z from 2 to
    // 6.
    EXPECT_EQ(Game("Data/Size.dat"), "-2\r\n2\r\n2\r\n6\r\n");
    // Three starts of five values each, in the order of the clicks. The first has the place of
    // corner 0 (-2, 0, 2), then 0 and the angle typed as 90; the other two carry the x and z of
    // corners 1 and 2 in their first and third values.
    EXPECT_EQ(
        Game("Data/Startup.dat"),
        "-2\r\n0\r\n2\r\n0\r\n1.57075\r\n-2\r\n1\r\n6\r\n0\r\n0\r\n2\r\n0\r\n6\r\n0\r\n0\r\n");
    // Compares the head alone: 3 characters for the first line and 14 for each of the two quoted
    // names with its line end, 31 in all.
    EXPECT_EQ(Game("Objects/Landscape.obj").substr(0, 31),
              "1\r\n\"Castle.tex\"\r\n\"Global.mat\"\r\n");
    EXPECT_EQ(Game("Textures/Castle.tex"), "1\r\n\"Stone.bmp\"\r\n");
    EXPECT_EQ(Game("Textures/Stone.bmp"), "stone");
    // The level now names Castle.tex, and the game's own list has left Textures. The loop after
    // the restore checks that it comes back.
    EXPECT_FALSE(fs::exists(game / "Textures" / "Landscape.tex"));
    EXPECT_EQ(Game("Backup/Startup.dat"), "game startup\r\n");

    // The restore starts at the folder chosen for the export.
    window->Action(MenuItem::BORestoreOriginalMap)->trigger();
    auto* restore = qobject_cast<RestoreBOWidget*>(window->Host().WidgetOf(FormId::RestoreBO));
    ASSERT_NE(restore, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(restore));
    EXPECT_EQ(restore->windowTitle(), "Restore original Bolto map");
    EXPECT_EQ(restore->Folders()->PathBox()->text().toStdString(), game.string());
    QTest::qWait(200);
    Shot(restore, "RestoreBO.png");
    auto* restoreButt = restore->findChild<QPushButton*>("RestoreButt");
    ASSERT_NE(restoreButt, nullptr);
    EXPECT_EQ(restoreButt->text(), "Restore original Bolto map");
    QTest::mouseClick(restoreButt, Qt::LeftButton);
    EXPECT_EQ(answers.messages.back(), "The original map was sucessfully restored.");
    for (const auto& [file, text] : originals)
        EXPECT_EQ(Game(file), text) << file;
    EXPECT_FALSE(fs::exists(game / "Backup"));
    // The export created this list, so there is no original to put back and the restore has to
    // delete it.
    EXPECT_FALSE(fs::exists(game / "Textures" / "Castle.tex"));

    // Info.
    window->Action(MenuItem::BOInfo)->trigger();
    EXPECT_TRUE(answers.messages.back().contains("Halvard"));
}

// The text in the path box decides which folder is used, even if Return was not pressed after
// typing. A second complete game folder beside bolto shows it: the export has to change the typed
// one and leave bolto as it was.
TEST_F(ExportGuiTest, TypedFolderIsExportedIntoAndRestoredWithoutReturn) {
    const fs::path typed = root / "typed";
    // None of the original files lies in Materials, so that folder is made by hand; without it the
    // typed folder would be refused as no game folder.
    fs::create_directories(typed / "Materials");
    for (const auto& [file, text] : originals)
        ::test::WriteText(typed / file, text);

    window->Action(MenuItem::BOSaveAsBoltoMap)->trigger();
    auto* dialog = qobject_cast<SaveAsBOWidget*>(window->Host().WidgetOf(FormId::SaveAsBO));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QLineEdit* path = dialog->Folders()->PathBox();
    const QString highlighted = QString::fromStdString(fs::weakly_canonical(game).string());
    ASSERT_EQ(path->text(), highlighted);

    // A folder that is no game folder, typed: refused as it stands, nothing asked.
    BoxAnswerer answers;
    auto* save = dialog->findChild<QPushButton*>("SaveButt");
    path->selectAll();
    // The root exists but has no Materials folder, so it is refused for not being a game folder,
    // not for being missing. The old text is selected first because typing would otherwise add to
    // it.
    QTest::keyClicks(path, QString::fromStdString(root.Path().string()));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(answers.messages,
              QStringList{"The choosen directory is not valid. Please specify the Bolto game "
                          "directory."});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(answers.prompts.empty());

    // The tree follows what is typed: nothing highlighted while it names no folder.
    auto* tree = dialog->Folders()->Tree();
    auto* folders = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(folders, nullptr);
    path->selectAll();
    QTest::keyClicks(path, QString::fromStdString((root / "nowhere").string()));
    EXPECT_FALSE(tree->currentIndex().isValid());
    path->selectAll();
    QTest::keyClicks(path, QString::fromStdString(typed.string()));
    // QFileSystemModel reads folders in the background, so the tree may reach the typed folder
    // only a little later and the check has to wait for it.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return folders->filePath(tree->currentIndex()) == QString::fromStdString(typed.string());
    }));
    QTest::qWait(100);
    Shot(dialog, "SaveAsBO-typed.png");

    answers.inputs = {"0", "90", "0"};
    answers.yesNo = {QMessageBox::No, QMessageBox::Yes};
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    window->Model().Redraw();
    for (int k : {0, 1, 2})
        ClickCorner(k);
    ClickCorner(0);
    ClickCorner(2);
    ASSERT_FALSE(answers.messages.empty());
    EXPECT_EQ(answers.messages.back(),
              "The map has been saved sucessfully in the Bolto file format. To play your level, "
              "just start the Bolto exe as usual.");
    EXPECT_EQ(::test::ReadText(typed / "Data/Size.dat"), "-2\r\n2\r\n2\r\n6\r\n");
    EXPECT_TRUE(fs::exists(typed / "Backup"));
    for (const auto& [file, text] : originals)
        EXPECT_EQ(Game(file), text) << file;  // the folder highlighted at first
    EXPECT_FALSE(fs::exists(game / "Backup"));

    // Restore: the view goes to the first folder (Return), then another is typed.
    fs::create_directories(game / "Backup");
    // The empty Backup folder just made in bolto is a marker. Below, bolto is confirmed with
    // Return while the other folder is only typed, so a restore that went by the last confirmed
    // folder would leave the typed folder's Backup standing and fail the checks at the end.
    window->Action(MenuItem::BORestoreOriginalMap)->trigger();
    auto* restore = qobject_cast<RestoreBOWidget*>(window->Host().WidgetOf(FormId::RestoreBO));
    ASSERT_NE(restore, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(restore));
    QLineEdit* restorePath = restore->Folders()->PathBox();
    restorePath->selectAll();
    QTest::keyClicks(restorePath, QString::fromStdString(game.string()));
    QTest::keyClick(restorePath, Qt::Key_Return);
    ASSERT_EQ(restorePath->text().toStdString(), game.string());
    restorePath->selectAll();
    QTest::keyClicks(restorePath, QString::fromStdString(typed.string()));
    QTest::mouseClick(restore->findChild<QPushButton*>("RestoreButt"), Qt::LeftButton);
    EXPECT_EQ(answers.messages.back(), "The original map was sucessfully restored.");
    for (const auto& [file, text] : originals)
        EXPECT_EQ(::test::ReadText(typed / file), text) << file;
    EXPECT_FALSE(fs::exists(typed / "Backup"));
    EXPECT_TRUE(fs::exists(game / "Backup"));
}

}  // namespace
}  // namespace quobix
