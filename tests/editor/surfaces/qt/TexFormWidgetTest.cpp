/*
 * Runs the texture dialog with a real bitmap reader and real files in a temporary folder, while
 * the file dialogs are answered from a queue in the fake UI. One test goes from an empty list
 * through adding a bitmap, typing a colour key and saving the list to closing with Escape, and
 * each step relies on the state left by the one before. The other asks the reader directly which
 * files have a size.
 */
#include "editor/surfaces/qt/TexFormWidget.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "editor/ui/qt/QtBitmapReader.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

// The model takes the reader by name and the widget takes the model, so both are declared after
// what they use.
class TexFormWidgetTest : public ::testing::Test {
  protected:
    QApplication& app = ::test::QtApp();
    ::test::TempFolder folder;
    test::FakeUi ui;
    test::CountingListener listener;
    test::FakeForms forms;
    QtBitmapReader bitmaps;
    Services svc{ui, listener, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    TexForm model{*cad, svc, forms, bitmaps};
    TexFormWidget widget{model};

    std::string Tex(const std::string& name) const { return (folder / "Textures" / name).string(); }
    // A chequered bitmap of the given size in the Textures folder.
    std::string Bitmap(const std::string& name, int width, int height, const char* format = "BMP") {
        // Creating the folder again does no harm, so this helper can be called several times in a
        // test.
        std::filesystem::create_directories(folder / "Textures");
        QImage image(width, height, QImage::Format_RGB32);
        // Squares are 16 pixels wide and their colour follows the parity of column plus row: pixel
        // (0, 0) gives 0, the light colour, and (16, 0) gives 1, the dark one.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y,
                               ((x / 16 + y / 16) % 2) ? qRgb(200, 60, 30) : qRgb(240, 220, 120));
        // The explicit format overrides the suffix, which is how a PNG can be stored under a .bmp
        // name.
        EXPECT_TRUE(image.save(QString::fromStdString(Tex(name)), format));
        return Tex(name);
    }
    template <class W>
    W* Find(const char* name) {
        W* w = widget.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(TexFormWidgetTest, ShowsCaptionsAndForwardsEvents) {
    model.Activate();
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_EQ(widget.windowTitle(), "Textures");
    EXPECT_EQ(Find<QPushButton>("NewTex")->text(), "Add new texture");
    EXPECT_EQ(Find<QPushButton>("DelTex")->text(), "Delete actual texture");
    EXPECT_EQ(Find<QGroupBox>("ColorFrame")->title(), "Transparency color:");
    EXPECT_EQ(Find<QLabel>("Laber1")->text(), "Green (0.0 - 1.0):");
    EXPECT_EQ(Find<QLabel>("FileLabel")->text(), "There's no texture file opened at the moment.");
    EXPECT_EQ(Find<QLineEdit>("TexCounter")->text(), "<N/A>");
    EXPECT_TRUE(Find<QPushButton>("Accept")->isDefault());
    // With no texture there is nothing to save and no colour key to edit, so these start disabled.
    EXPECT_FALSE(Find<QPushButton>("SaveFile")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>("Inp0")->isEnabled());

    // The queued path is the fake UI's answer to the file dialog, so it must be pushed before the
    // click.
    ui.files.push_back(Bitmap("Brick.bmp", 128, 64));
    QTest::mouseClick(Find<QPushButton>("NewTex"), Qt::LeftButton);
    ASSERT_EQ(model.TexCnt, 1);
    EXPECT_EQ(Find<QLabel>("SizeLabel")->text(), "Size: 128 x 64");
    EXPECT_EQ(Find<QLabel>("InfoLabel")->text(), "of 1 selected.");
    EXPECT_EQ(Find<QLineEdit>("TexCounter")->text(), "1");
    EXPECT_EQ(Find<QLineEdit>("Inp2")->text(), "0");
    EXPECT_TRUE(Find<QPushButton>("SaveFile")->isEnabled());

    // A typed 1 is full intensity on the 0.0 to 1.0 scale, so red becomes 255, the top byte of
    // 0xFF0000, while green and blue stay 0.
    QLineEdit* red = Find<QLineEdit>("Inp0");
    red->selectAll();
    QTest::keyClicks(red, "1");
    EXPECT_EQ(model.TexKeys[0].low, 0xFF0000u);

    // The picture is drawn inside its border: the centre shows the bitmap.
    QWidget* picture = Find<QWidget>("TexAnzeige");
    const QImage shot = picture->grab().toImage();
    // The middle of the 128 x 64 bitmap, (64, 32), is a corner where four squares meet. The offset
    // of 3 moves off that corner, and either square colour is accepted.
    const QRgb centre = shot.pixel(shot.width() / 2 + 3, shot.height() / 2 + 3);
    EXPECT_TRUE(centre == qRgb(200, 60, 30) || centre == qRgb(240, 220, 120));
    if (const char* out = std::getenv("QB_SCREENSHOT")) widget.grab().save(out);

    // The name is long so that the label may have to shorten it. The tool tip must still carry the
    // full path.
    const std::string list = Tex("A rather long name of a texture list for the label.tex");
    ui.files.push_back(list);
    QTest::mouseClick(Find<QPushButton>("SaveFile"), Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(list));
    EXPECT_EQ(Find<QLabel>("FileLabel")->toolTip(), QString::fromStdString(list));

    QTest::keyClick(&widget, Qt::Key_Escape);
    // Escape reaches the form switcher as a request to hide TexForm, the last call recorded.
    EXPECT_EQ(forms.calls.back(), std::make_pair(FormId::TexForm, false));
}

TEST_F(TexFormWidgetTest, BitmapSizesComeOnlyFromWindowsBitmaps) {
    EXPECT_EQ(bitmaps.SizeOf(Bitmap("a.bmp", 32, 8)), (shared::BitmapSize{32, 8}));
    // The content decides, not the suffix: a PNG named .bmp has no size here.
    EXPECT_EQ(bitmaps.SizeOf(Bitmap("png.bmp", 32, 8, "PNG")), std::nullopt);
    EXPECT_EQ(bitmaps.SizeOf(Tex("missing.bmp")), std::nullopt);
}

}  // namespace
}  // namespace quobix
