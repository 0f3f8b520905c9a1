// Saving a texture or material list through the real file dialog, as a user types
// the name.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "editor/surfaces/MatForm.h"
#include "editor/surfaces/TexForm.h"
#include "editor/ui/qt/QtUi.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

// Types `name` into the next file dialog and accepts it.
void AnswerNextFileDialog(const QString& name) {
    // The click that opens the dialog blocks in the dialog's own event loop, so the answer is
    // queued beforehand and the zero timer fires inside that loop. The name is captured by value
    // because this function has returned by then.
    QTimer::singleShot(0, [name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // This is the object name of the name field in Qt's own file dialog.
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        // QFileDialog::accept is protected, so it is invoked by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Uses the real QtUi, so the forms open real modal dialogs. Every click that opens one needs an
// AnswerNextFileDialog call before it, or the test would wait for input.
class ListSaveDialogTest : public ::testing::Test {
  protected:
    QApplication& app = ::test::QtApp();
    ::test::TempFolder folder;
    QWidget owner;
    QtUi ui{&owner};
    test::CountingListener listener;
    test::FakeForms forms;
    Services svc{ui, listener, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();

    void SetUp() override {
        std::filesystem::create_directories(folder / "Materials");
        std::filesystem::create_directories(folder / "Textures");
    }
};

TEST_F(ListSaveDialogTest, AMaterialListNamedWithoutExtensionIsSavedAsMat) {
    MatForm form{*cad, svc, forms};
    // Gives the list one material before it is saved.
    form.NewMatClick();
    AnswerNextFileDialog("Global");
    form.SaveFileClick();
    EXPECT_TRUE(std::filesystem::exists(folder / "Materials" / "Global.mat"));
    // The extension must be part of the one file written, with no second file under the bare name.
    EXPECT_FALSE(std::filesystem::exists(folder / "Materials" / "Global"));
    EXPECT_EQ(form.MatListFile, (folder / "Materials" / "Global.mat").string());
    EXPECT_TRUE(form.MatSaved);

    // A name with an extension of its own keeps it.
    AnswerNextFileDialog("Old.txt");
    // The timer fires once, so each save needs its own queued answer.
    form.SaveFileClick();
    EXPECT_TRUE(std::filesystem::exists(folder / "Materials" / "Old.txt"));
}

TEST_F(ListSaveDialogTest, ATextureListNamedWithoutExtensionIsSavedAsTex) {
    // Reports 8 x 8 for whatever path it is asked about, which lets the empty a.bmp below pass as
    // a texture without decoding.
    struct EightSquare : shared::BitmapReader {
        std::optional<shared::BitmapSize> SizeOf(const std::filesystem::path&) override {
            return shared::BitmapSize{8, 8};
        }
        std::optional<shared::RgbaImage> Load(const std::filesystem::path&) override {
            return std::nullopt;
        }
    } bitmaps;
    TexForm form{*cad, svc, forms, bitmaps};
    ::test::WriteText(folder / "Textures" / "a.bmp", "");
    // The first answer picks the bitmap and the later one names the list. Each is queued just
    // before the click that uses it.
    AnswerNextFileDialog("a.bmp");
    form.NewTexClick();
    ASSERT_EQ(form.TexCnt, 1);
    AnswerNextFileDialog("Level");
    form.SaveFileClick();
    EXPECT_EQ(form.TexListFile, (folder / "Textures" / "Level.tex").string());
    // The list starts with the number of textures, here 1, followed by the quoted file name
    // without its folder and three zero lines, each ending in CR LF.
    EXPECT_EQ(::test::ReadText(folder / "Textures" / "Level.tex"),
              "1\r\n\"a.bmp\"\r\n0\r\n0\r\n0\r\n");
}

}  // namespace
}  // namespace quobix
