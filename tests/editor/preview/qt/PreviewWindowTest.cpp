// The preview inside the real main window under X: "Preview (via DirectX 7)" renders
// the lit, textured scene into the view inside its border, the buttons steer the
// camera, "z +" / "z -" of the rotation are off, "3D settings..." opens its dialog,
// and "Polygon model" brings the editor view back. With QB_SCREENSHOT_DIR set, the
// window in the preview and the dialog are saved there (preview.png, setting3d.png).
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>

#include "editor/mainwindow/qt/MainWindow.h"
#include "editor/preview/PreviewPlace.h"
#include "editor/preview/qt/Setting3DFormWidget.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix {
namespace {

class PreviewWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QImage wall(8, 8, QImage::Format_RGB32);
        wall.fill(QColor(200, 100, 50));
        std::filesystem::create_directories(folder / "Textures");
        ASSERT_TRUE(
            wall.save(QString::fromStdString((folder / "Textures" / "Wall.bmp").string()), "BMP"));
        QImage floor(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                floor.setPixelColor(
                    x, y, (x / 2 + y / 2) % 2 ? QColor(60, 140, 60) : QColor(220, 220, 200));
        ASSERT_TRUE(floor.save(QString::fromStdString((folder / "Textures" / "Floor.bmp").string()),
                               "BMP"));
        ::test::WriteText(folder / "Textures" / "Scene.tex",
                          "2\r\n\"Wall.bmp\"\r\n0\r\n0\r\n0\r\n\"Floor.bmp\"\r\n0\r\n0\r\n0\r\n");
        ::test::WriteText(folder / "Materials" / "Scene.mat",
                          "1\r\n\"Plaster\"\r\n0\r\n0.5\r\n0.5\r\n0.5\r\n0\r\n0.8\r\n0.8\r\n0.8\r\n"
                          "0\r\n0.1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");

        // Without OpenGL the start-up message goes to standard error, not into a box.
        window->UiService().SetUnattended(true);
        ASSERT_TRUE(window->Start());
        window->UiService().SetUnattended(false);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        CadModul& cad = Cad();
        const Services& svc = window->Model().services();
        cad.Scene.TexFile = (folder / "Textures" / "Scene.tex").string();
        cad.Scene.MatFile = (folder / "Materials" / "Scene.mat").string();
        shared::D3DLIGHT7 light;
        light.dltType = shared::D3DLIGHT_POINT;
        light.dcvAmbient = {0.4f, 0.4f, 0.4f, 0};
        light.dvPosition = {0, 5, -2};
        light.dvRange = 100;
        light.dvAttenuation0 = 1;
        cad.Scene.Lights[0] = light;
        cad.Scene.LightOn[0] = true;
        cad.Scene.LightCnt = 1;
        // A wall facing the camera and a floor in front of it.
        AddPoly(cad, svc, {-2, 3, 0}, {-2, 7, 0}, {2, 7, 0}, {2, 3, 0}, true, 3);
        AddPoly(cad, svc, {-4, 0, -4}, {-4, 0, 4}, {4, 0, 4}, {4, 0, -4}, true, 1);
        cad.Scene.Polys[0].TexIndex = 0;
        cad.Scene.Polys[1].TexIndex = 1;
        cad.Scene.Polys[0].MatIndex = cad.Scene.Polys[1].MatIndex = 0;
        // The floor's bitmap repeats four times along each side.
        const float tu[6] = {0, 0, 4, 4, 4, 0}, tv[6] = {4, 0, 0, 0, 4, 4};
        for (int v = 0; v < 6; ++v) {
            cad.Scene.Polys[1].Vertex[v].tu = tu[v];
            cad.Scene.Polys[1].Vertex[v].tv = tv[v];
        }
        cad.View.ViewPos = {1, 2, -9};
    }
    void TearDown() override {
        Cad().Doc.Saved = true;  // no prompt on the way out
        window->close();
    }
    CadModul& Cad() { return window->Model().cad(); }
    QColor ViewCentre() const {
        const QImage& picture = window->Canvas().Image();
        return picture.pixelColor(picture.width() / 2, picture.height() / 2);
    }

    QApplication& app = ::test::QtApp();
    ::test::TempFolder folder;
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>(folder.Path());
};

TEST_F(PreviewWindowTest, PreviewRendersIntoTheViewAndLeavingRestoresIt) {
    QAction* item = window->Action(MenuItem::ViewPreview);
    EXPECT_EQ(item->shortcut().toString(), "Ctrl+F3");
    item->trigger();
    CadModul& cad = Cad();
    EXPECT_EQ(cad.View.ViewMode, ViewKind::Preview);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(cad.View.ViewPos, (D3DVECTOR{0, 5, -5}));

    // Full ambient light at start: 0.1 + 0.5 x (1 + 0.4) and 0.5 x 1.4, times the texel.
    const QColor centre = ViewCentre();
    EXPECT_NEAR(centre.red(), std::lround(255 * 0.8 * 200 / 255.0), 3);
    EXPECT_NEAR(centre.green(), std::lround(255 * 0.7 * 100 / 255.0), 3);
    EXPECT_NEAR(centre.blue(), std::lround(255 * 0.7 * 50 / 255.0), 3);
    // The 2-pixel border has the window's background; inside it the frame begins.
    const QImage& picture = window->Canvas().Image();
    const QColor grey = window->palette().color(QPalette::Window);
    EXPECT_EQ(picture.pixelColor(1, 1), grey);
    EXPECT_EQ(picture.pixelColor(picture.width() - 2, picture.height() - 2), grey);

    if (const char* dir = std::getenv("QB_SCREENSHOT_DIR"))
        window->grab().save(QString(dir) + "/preview.png");

    EXPECT_FALSE(window->findChild<QPushButton*>("RotateButt4")->isEnabled());
    EXPECT_FALSE(window->findChild<QPushButton*>("RotateButt5")->isEnabled());
    // "z -" of the position: the camera steps back, the wall gets smaller on screen.
    QTest::mouseClick(window->findChild<QPushButton*>("MoveButt5"), Qt::LeftButton);
    EXPECT_EQ(cad.View.ViewPos, (D3DVECTOR{0, 5, -5.25f}));
    // "y +" of the rotation: the camera looks down at the floor's squares.
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(window->findChild<QPushButton*>("RotateButt2"), Qt::LeftButton);
    EXPECT_NE(ViewCentre(), centre);

    window->Action(MenuItem::ViewDG)->trigger();
    EXPECT_EQ(cad.View.ViewMode, ViewKind::PolygonModel);
    EXPECT_EQ(cad.View.ViewPos, (D3DVECTOR{1, 2, -9}));
    EXPECT_EQ(window->App().preview3D.PrevTexCnt, 0);
}

TEST_F(PreviewWindowTest, TheFrameKeepsItsAspectInAWideViewWithGreyBarsBeside) {
    window->resize(1280, 620);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->View()->height() < 500; }));
    window->Action(MenuItem::ViewPreview)->trigger();
    Cad().View.ViewPos = {0, 1, -3};  // low over the floor, which then fills the frame's foot
    window->Model().Redraw();
    const QImage& picture = window->Canvas().Image();
    ASSERT_GT(picture.width(), 2 * picture.height());
    const ModePair resolution = window->App().preview3D.Resolution;
    const PixelRect place = FitKeepingAspect(resolution.width, resolution.height,
                                             {2, 2, picture.width() - 4, picture.height() - 4});
    ASSERT_EQ(place.height, picture.height() - 4);
    ASSERT_GT(place.x, 20);

    // In the bottom rows the floor reaches from edge to edge of the frame; beside the
    // frame is the window's background grey, also where the scene's white sky meets it.
    const QColor white(255, 255, 255);
    const QColor grey = window->palette().color(QPalette::Window);
    ASSERT_NE(grey, white);
    const int y = place.y + place.height - 3;
    EXPECT_NE(picture.pixelColor(place.x + 1, y), white);
    EXPECT_NE(picture.pixelColor(place.x + place.width - 2, y), white);
    for (const int row : {y, place.y + 2}) {
        for (int x : {0, 2, place.x / 2, place.x - 2})
            EXPECT_EQ(picture.pixelColor(x, row), grey) << x << ", " << row;
        for (int x : {place.x + place.width + 1, picture.width() - 3, picture.width() - 1})
            EXPECT_EQ(picture.pixelColor(x, row), grey) << x << ", " << row;
    }
    // The scene's white background ends at the frame's edge.
    EXPECT_EQ(picture.pixelColor(place.x + 1, place.y + 1), white);
    EXPECT_EQ(picture.pixelColor(place.x - 1, place.y + 1), grey);
    if (const char* dir = std::getenv("QB_SCREENSHOT_DIR"))
        window->grab().save(QString(dir) + "/preview-wide.png");
    // Rows are as wide as the frame: its aspect is the render target's.
    EXPECT_NEAR(static_cast<double>(place.width) / place.height,
                static_cast<double>(resolution.width) / resolution.height, 0.01);
}

TEST_F(PreviewWindowTest, ThreeDSettingsItemOpensTheDialog) {
    window->Action(MenuItem::ViewPreview)->trigger();
    window->Action(MenuItem::Extra3DSettings)->trigger();
    EXPECT_FALSE(window->Model().view.SettingsClosed);
    auto* dialog =
        dynamic_cast<Setting3DFormWidget*>(window->Host().WidgetOf(FormId::Setting3DForm));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    if (const char* dir = std::getenv("QB_SCREENSHOT_DIR"))
        dialog->grab().save(QString(dir) + "/setting3d.png");
    auto* ok = dialog->findChild<QPushButton*>("Accept");
    window->App().setting3DForm.IndLight = "0";
    window->App().setting3DForm.ResolutIndex = 1;
    ok->click();
    EXPECT_TRUE(window->Model().view.SettingsClosed);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_NE(window->App().preview3D.Resolution, (ModePair{640, 480}));
    EXPECT_EQ(window->App().preview3D.PrevTexCnt, 2);
}

}  // namespace
}  // namespace quobix
