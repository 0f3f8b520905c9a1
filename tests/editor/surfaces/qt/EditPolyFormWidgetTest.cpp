/*
 * Drives the polygon texture dialog through real Qt events and checks both sides of it: the text,
 * state and pixels of the child widgets, and the model and scene behind them. The fixture writes a
 * two-entry texture list with its bitmaps and adds a single polygon, while fakes stand in for
 * message boxes and form switching. Each test calls Activate on the model before showing the
 * widget, then clicks or types and reads the result back from the model, the scene, the fakes or a
 * grabbed picture.
 */
#include "editor/surfaces/qt/EditPolyFormWidget.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "editor/scene/Geometry.h"
#include "support/FakeForms.h"
#include "support/FakeUi.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

// Members are built in declaration order and destroyed in reverse: the model refers to cad, svc
// and forms, and the widget to the model, so each has to come after what it uses.
class EditPolyFormWidgetTest : public ::testing::Test {
  protected:
    // A QApplication must exist before a QWidget is constructed, so this comes ahead of widget.
    QApplication& app = ::test::QtApp();
    ::test::TempFolder folder;
    test::FakeUi ui;
    test::CountingListener listener;
    test::FakeForms forms;
    Services svc{ui, listener, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>();
    EditPolyForm model{*cad, svc, forms};
    EditPolyFormWidget widget{model};

    void SetUp() override {
        std::filesystem::create_directories(folder / "Textures");
        // Without a format argument, QImage::save picks the format from the .bmp suffix, so these
        // are real bitmaps. Solid colours let a test tell by one pixel which file is drawn.
        for (const char* name : {"red.bmp", "blue.bmp"}) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(name[0] == 'r' ? Qt::red : Qt::blue);
            ASSERT_TRUE(image.save(QString::fromStdString((folder / "Textures" / name).string())));
        }
        ::test::WriteText(folder / "Textures" / "Two.tex",
                          "2\r\n\"red.bmp\"\r\n0\r\n0\r\n0\r\n\"blue.bmp\"\r\n0\r\n0\r\n0\r\n");
        // The model is constructed before SetUp runs, so it can only learn of this path later,
        // when a test activates it.
        cad->Scene.TexFile = (folder / "Textures" / "Two.tex").string();
        AddPoly(*cad, svc, {0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {0, -1, 0}, false, 3);
    }

    template <class W>
    W* Find(const char* name) {
        // findChild matches both type and object name. A wrong name reports itself here, before
        // the caller uses the pointer.
        W* w = widget.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(EditPolyFormWidgetTest, ShowsCaptionsAndForwardsEvents) {
    model.Activate();
    widget.show();
    // Focus and grabbed pixels are only meaningful once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_EQ(widget.windowTitle(), "Assign texture and material to polygons");
    EXPECT_EQ(Find<QLabel>("InfoLabel")->text(), "At the moment there are 1 polygons selected.");
    EXPECT_EQ(Find<QLabel>("ActMatFile")->text(), "No material file is opened at the moment.");
    EXPECT_EQ(Find<QPushButton>("OpenTexFile")->text(), "Change texture file...");
    EXPECT_EQ(Find<QGroupBox>("Frame1")->title(), "Set the texture");
    EXPECT_EQ(Find<QGroupBox>("AusrFr")->title(), "Alignment");
    EXPECT_EQ(Find<QRadioButton>("RotOption3")->text(), "270 degree rotation");
    EXPECT_TRUE(Find<QRadioButton>("WahlOption0")->isChecked());
    EXPECT_EQ(Find<QPushButton>("TexAccept")->text(), "Assign texure to polygons");
    EXPECT_EQ(Find<QLabel>("PolyMatLook")->text(), "Material of the polygons: none or not unique");
    EXPECT_FALSE(Find<QPushButton>("MatAccept")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("Accept")->isDefault());
    EXPECT_EQ(Find<QLineEdit>("TexNr")->text(), "1");
    EXPECT_EQ(widget.focusWidget(), Find<QLineEdit>("TexNr"));
    EXPECT_EQ(Find<QLabel>("TexCount")->text(), "of 2 selected.");

    // The model counts textures from 0 and the field from 1, so the second texture is ActTex 1 and
    // reads "2".
    QTest::mouseClick(Find<QPushButton>("NextTex"), Qt::LeftButton);
    EXPECT_EQ(model.ActTex, 1);
    EXPECT_EQ(Find<QLineEdit>("TexNr")->text(), "2");
    // The picture shows the bitmap stretched inside its border.
    QFrame* mini = Find<QFrame>("MiniLook");
    const QImage shot = mini->grab().toImage();
    // Blue is the second bitmap. It is only 8 x 8, so finding its colour both in the centre and
    // near the top right corner shows that it was scaled up.
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 4, 4)), QColor(Qt::blue));

    QTest::mouseClick(Find<QRadioButton>("RotOption1"), Qt::LeftButton);
    EXPECT_TRUE(model.RotOption[1].value);
    QTest::mouseClick(Find<QPushButton>("TexAccept"), Qt::LeftButton);
    // Index 1 is blue.bmp, the current texture when the button was clicked. The tv of corner 0
    // then reflects the chosen rotation.
    EXPECT_EQ(cad->Scene.Polys[0].TexIndex, 1);
    EXPECT_EQ(CornerTex(cad->Scene, 0, 0).tv, 1);
    EXPECT_EQ(ui.messages.back().text, "The texture has been set.");
    EXPECT_TRUE(Find<QPushButton>("TexDel")->isEnabled());

    QLineEdit* nr = Find<QLineEdit>("TexNr");
    // Selecting the old "2" makes the typed digit replace it instead of being added to it. The
    // field then reads 1, which is ActTex 0.
    nr->selectAll();
    QTest::keyClicks(nr, "1");
    EXPECT_EQ(model.ActTex, 0);

    // The fake has to hold the form as visible first, otherwise the check after Escape would pass
    // without anything having been hidden.
    forms.ShowForm(FormId::EditPolyForm);
    QTest::keyClick(&widget, Qt::Key_Escape);
    EXPECT_FALSE(forms.IsFormVisible(FormId::EditPolyForm));
    EXPECT_FALSE(widget.isVisible());
}

TEST_F(EditPolyFormWidgetTest, OnlyWindowsBitmapsAreShown) {
    // A PNG picture that only carries the bitmap extension.
    QImage image(8, 8, QImage::Format_RGB32);
    // Green occurs in neither of the fixture's bitmaps, so a green centre could only come from
    // decoding this PNG.
    image.fill(Qt::green);
    ASSERT_TRUE(
        image.save(QString::fromStdString((folder / "Textures" / "fake.bmp").string()), "PNG"));
    ::test::WriteText(folder / "Textures" / "Two.tex",
                      "2\r\n\"red.bmp\"\r\n0\r\n0\r\n0\r\n\"fake.bmp\"\r\n0\r\n0\r\n0\r\n");
    // Scene.TexFile still names Two.tex, so rewriting that file before activation is enough to
    // bring in the new list.
    model.Activate();
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QFrame* mini = Find<QFrame>("MiniLook");
    const auto centre = [mini] {
        const QImage shot = mini->grab().toImage();
        return QColor(shot.pixel(shot.width() / 2, shot.height() / 2));
    };
    EXPECT_EQ(centre(), QColor(Qt::red));
    QTest::mouseClick(Find<QPushButton>("NextTex"), Qt::LeftButton);
    // The model still names the refused file. It is the drawing that leaves it out.
    EXPECT_EQ(model.MiniLook.bitmap, folder / "Textures" / "fake.bmp");
    // Not green means the PNG was not decoded, and not red means the previous picture was not left
    // standing.
    EXPECT_NE(centre(), QColor(Qt::green));
    EXPECT_NE(centre(), QColor(Qt::red));
}

}  // namespace
}  // namespace quobix
