// The real preview through the Qt GL context under X: device kind and display modes
// of the platform, a textured, lit quad whose centre pixel is what the lighting
// equation gives, the culled back side leaving the white background, and a texture
// list whose bitmap is missing.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <random>

#include "editor/preview/Rv3d.h"
#include "editor/preview/qt/QtPlatform3D.h"
#include "editor/ui/qt/QtBitmapReader.h"
#include "support/FakeUi.h"
#include "support/QtApp.h"
#include "support/TempFolder.h"

namespace quobix::test {
namespace {

TEST(PreviewPlatformTest, DisplayModesAreCommonSizesThatFitAndTheScreen) {
    ::test::QtApp();
    const auto modes = DisplayModesFor({1280, 1024});
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.front().width, 320);
    EXPECT_EQ(modes.back().width, 1280);
    EXPECT_EQ(modes.back().height, 1024);
    for (const auto& mode : modes)
        EXPECT_TRUE(mode.width <= 1280 && mode.height <= 1024);

    const auto odd = DisplayModesFor({1000, 700});
    EXPECT_EQ(odd.back().width, 1000);
    EXPECT_EQ(odd.back().height, 700);
    EXPECT_EQ(odd[odd.size() - 2].width, 800);
}

TEST(PreviewPlatformTest, RendererNamesTheDevice) {
    EXPECT_EQ(DeviceIdsFor("llvmpipe (LLVM 15.0.6, 256 bits)"),
              (std::vector<std::string>{RgbDevice}));
    EXPECT_EQ(DeviceIdsFor("softpipe"), (std::vector<std::string>{RgbDevice}));
    EXPECT_EQ(DeviceIdsFor("NVIDIA GeForce RTX 3060/PCIe/SSE2"),
              (std::vector<std::string>{HalDevice}));
    EXPECT_TRUE(DeviceIdsFor("").empty());
}

class PreviewGlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::test::QtApp();
        // A 4 x 4 bitmap of one colour, an editor texture list naming it, and one material.
        QImage wall(4, 4, QImage::Format_RGB32);
        wall.fill(QColor(200, 100, 50));
        std::filesystem::create_directories(folder / "Textures");
        ASSERT_TRUE(
            wall.save(QString::fromStdString((folder / "Textures" / "Wall.bmp").string()), "BMP"));
        ::test::WriteText(folder / "Textures" / "Scene.tex",
                          "2\r\n\"Wall.bmp\"\r\n0\r\n0\r\n0\r\n\"Gone.bmp\"\r\n0\r\n0\r\n0\r\n");
        // ambient a r g b, diffuse a r g b, emissive a r g b, power, specular a r g b
        ::test::WriteText(folder / "Materials" / "Scene.mat",
                          "1\r\n\"Plaster\"\r\n0\r\n0.5\r\n0.5\r\n0.5\r\n0\r\n0.8\r\n0.8\r\n0.8\r\n"
                          "0\r\n0.1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        cad->Scene.TexFile = (folder / "Textures" / "Scene.tex").string();
        cad->Scene.MatFile = (folder / "Materials" / "Scene.mat").string();

        // A point light in front of the quad, near enough for its range, with ambient 0.4.
        shared::D3DLIGHT7 light;
        light.dltType = shared::D3DLIGHT_POINT;
        light.dcvAmbient = {0.4f, 0.4f, 0.4f, 0};
        light.dcvDiffuse = {1, 1, 1, 0};
        light.dvPosition = {0, 5, -2};
        light.dvRange = 100;
        light.dvAttenuation0 = 1;
        cad->Scene.Lights[0] = light;
        cad->Scene.LightOn[0] = true;
        cad->Scene.LightCnt = 1;

        // A 4 m square in the plane z = 0 around the camera's line of sight, front to -z.
        AddPoly(*cad, svc, {-2, 3, 0}, {-2, 7, 0}, {2, 7, 0}, {2, 3, 0}, true, 3);
        cad->Scene.Polys[0].TexIndex = 0;
        cad->Scene.Polys[0].MatIndex = 0;
        cad->View.ViewPos = {0, 5, -5};
        cad->View.ViewRot = {0, 0, 0};

        ASSERT_TRUE(rv3d->Start3D()) << (ui.messages.empty() ? "" : ui.messages[0].text);
        rv3d->SetAmbient(0.5f);
    }
    QColor Centre() const { return frame.pixelColor(frame.width() / 2, frame.height() / 2); }

    ::test::TempFolder folder;
    FakeUi ui;
    CountingListener app;
    Services svc{ui, app, folder.Path()};
    std::unique_ptr<CadModul> cad = std::make_unique<CadModul>(15);
    QImage frame;
    QtPlatform3D platform{[this](const QImage& image) { frame = image.copy(); }};
    QtBitmapReader bitmaps;
    std::unique_ptr<Rv3d> rv3d = std::make_unique<Rv3d>(*cad, svc, platform, bitmaps);
};

TEST_F(PreviewGlTest, SoftwareRendererUnderXvfb) {
    EXPECT_TRUE(platform.Renderer().contains("llvmpipe") ||
                platform.Renderer().contains("softpipe"))
        << platform.Renderer().toStdString();
    EXPECT_EQ(rv3d->DevGuid, RgbDevice);
    EXPECT_EQ(rv3d->Resolution, (ModePair{640, 480}));
}

TEST_F(PreviewGlTest, CentrePixelOfTheLitTexturedQuad) {
    rv3d->LoadPreview();
    ASSERT_EQ(rv3d->PrevTexCnt, 1);  // the second bitmap is missing
    ASSERT_EQ(ui.Count("Your graphics card has too less memory or anohter error occured. The "
                       "preview can't be rendered correctly.\n" +
                       (folder / "Textures" / "Gone.bmp").string()),
              1);
    rv3d->RenderPreview();
    ASSERT_EQ(frame.size(), QSize(640, 480));

    // emissive + ambient_m x (global ambient + atten x ambient_l); the zero normals give
    // no diffuse light; the texture modulates.
    const double lit[3] = {0.1 + 0.5 * (0.5 + 0.4), 0.5 * (0.5 + 0.4), 0.5 * (0.5 + 0.4)};
    const double texel[3] = {200 / 255.0, 100 / 255.0, 50 / 255.0};
    const QColor centre = Centre();
    const int got[3] = {centre.red(), centre.green(), centre.blue()};
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(got[c], std::lround(255 * lit[c] * texel[c]), 2) << "channel " << c;

    // Texture k beyond the loaded list: the lit colour alone.
    cad->Scene.Polys[0].TexIndex = 1;
    rv3d->RenderPreview();
    const QColor plain = Centre();
    EXPECT_NEAR(plain.red(), std::lround(255 * lit[0]), 2);
    EXPECT_NEAR(plain.green(), std::lround(255 * lit[1]), 2);
    // The corner outside the quad keeps the white background.
    EXPECT_EQ(frame.pixelColor(2, 2), QColor(255, 255, 255));
}

TEST_F(PreviewGlTest, BackSideOnlyLeavesTheBackground) {
    cad->Scene.Polys[0].Visibility = 2;
    rv3d->LoadPreview();
    rv3d->RenderPreview();
    EXPECT_EQ(Centre(), QColor(255, 255, 255));
    cad->Scene.Polys[0].Visibility = 1;
    rv3d->RenderPreview();
    EXPECT_NE(Centre(), QColor(255, 255, 255));
}

TEST_F(PreviewGlTest, NewResolutionRendersAtThatSize) {
    rv3d->LoadPreview();
    rv3d->UnloadPreview();
    rv3d->Resolution = {800, 600};
    ASSERT_TRUE(rv3d->Reinit3D(0));
    rv3d->LoadPreview();
    EXPECT_EQ(rv3d->PrevTexCnt, 1);
    rv3d->RenderPreview();
    EXPECT_EQ(frame.size(), QSize(800, 600));
    EXPECT_NE(Centre(), QColor(255, 255, 255));
}

TEST_F(PreviewGlTest, TheFourMetreSquareIsAsHighAsWideAtEveryResolution) {
    struct Size {
        Integer width, height;
    };
    for (const Size size : {Size{640, 480}, Size{800, 600}, Size{1280, 1024}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        rv3d->UnloadPreview();
        rv3d->Resolution = {size.width, size.height};
        ASSERT_TRUE(rv3d->Reinit3D(0));
        rv3d->LoadPreview();
        rv3d->RenderPreview();
        ASSERT_EQ(frame.size(), QSize(size.width, size.height));
        int left = frame.width(), right = -1, top = frame.height(), bottom = -1;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.pixelColor(x, y) != QColor(255, 255, 255)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        const int wide = right - left + 1, high = bottom - top + 1;
        // 4 m at 5 m with 45 degrees to each side: four tenths of the width.
        EXPECT_NEAR(wide, 0.4 * size.width, 2);
        EXPECT_NEAR(high, wide, 0.02 * wide) << wide << " x " << high << " pixels";
    }
}

}  // namespace
}  // namespace quobix::test

namespace quobix::test {
namespace {

TEST_F(PreviewGlTest, BatchedDrawsGiveThePictureOfOneDrawPerPolygon) {
    // Overlapping squares at several depths: runs of equal texture, material and
    // visibility, polygons skipped without texture or material between them, and equal
    // depths where the draw order decides.
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> at(-3, 3), depth(-1, 2);
    for (int i = 0; i < 400; ++i) {
        const float x = at(rng), y = 5 + at(rng) * 0.7f, z = i % 7 == 0 ? 0.5f : depth(rng);
        AddPoly(*cad, svc, {x - 1, y - 1, z}, {x - 1, y + 1, z}, {x + 1, y + 1, z},
                {x + 1, y - 1, z}, true, 3);
        Poly& p = cad->Scene.Polys[cad->Scene.PolyCnt - 1];
        const int run = i / 9;
        p.TexIndex = i % 23 == 0 ? -1 : run % 3 == 0 ? 1 : 0;
        p.MatIndex = i % 31 == 0 ? -1 : run % 2;
        p.Visibility = 1 + run % 3;
        for (int v = 0; v < 6; ++v) {
            p.Vertex[v].tu = float(v % 2);
            p.Vertex[v].tv = float(v / 3);
        }
    }
    rv3d->LoadPreview();
    ASSERT_NE(rv3d->PrevBuffer, shared::NoVertexBuffer);
    rv3d->RenderPreview(Rv3d::DrawPath::Batched);
    const QImage batched = frame;
    rv3d->RenderPreview(Rv3d::DrawPath::PerPolygon);
    ASSERT_EQ(batched.size(), frame.size());
    EXPECT_TRUE(batched == frame);
    EXPECT_NE(batched.pixelColor(batched.width() / 2, batched.height() / 2), QColor(255, 255, 255));
}

}  // namespace
}  // namespace quobix::test
