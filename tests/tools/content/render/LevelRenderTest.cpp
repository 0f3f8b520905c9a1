// The default level as the game draws it: the generated game folder's landscape with
// its lights, textures and materials through the OpenGL device, seen from the
// player's start. With the game's indirect light of 0.2 and the editor preview's
// full one, the lit colour must keep every surface visible, stay short of saturation
// and still differ between lamp pools and the stretches between them. Setting
// QB_CONTENT_SHOTS to a folder also writes the pictures there as bitmaps.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "editor/scene/ObjectFiles.h"
#include "render/GlTestContext.h"
#include "shared/ListFiles.h"
#include "shared/Matrices.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"
#include "tools/content/GameFolder.h"
#include "tools/content/Level.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using namespace shared;

constexpr int Width = 640, Height = 480;
constexpr D3DCOLOR Background = 0xFF00FF;  // magenta: not drawn

shared::RgbaImage LoadBitmap(const fs::path& path) {
    shared::RgbaImage image;
    SDL_Surface* loaded = SDL_LoadBMP(path.string().c_str());
    if (!loaded) return image;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(4 * rgba->w * rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, 4 * rgba->w,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(4 * rgba->w * y));
    SDL_FreeSurface(rgba);
    return image;
}

void SaveImage(const shared::RgbaImage& image, const fs::path& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        4 * image.width, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return;
    SDL_SaveBMP(surface, path.string().c_str());
    SDL_FreeSurface(surface);
}

struct View {
    const char* name;
    D3DVECTOR eye, at;
};

class LevelRenderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new ::test::TempFolder;
        std::vector<std::string> errors;
        generated_ = GenerateGameContent(folder_->Path(), errors);
    }
    static void TearDownTestSuite() { delete folder_; }

    void SetUp() override {
        ASSERT_TRUE(generated_);
        std::string error;
        if (!::test::GlTestContext::Get(error)) GTEST_SKIP() << "no OpenGL context: " << error;
        device = shared::GlDevice::Create(Width, Height, error);
        ASSERT_TRUE(device) << error;
        const auto projection = shared::ProjectionMatrix(0.01f, 1000, 1.570795f);
        ASSERT_TRUE(projection);
        ASSERT_TRUE(device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, *projection));

        cad = std::make_unique<quobix::CadModul>(ui, listener, folder_->Path());
        quobix::OpenObjectFile(*cad, (folder_->Path() / "Objects" / "Landscape.obj").string());
        ASSERT_TRUE(ui.messages.empty()) << ui.messages.front().text;
        const auto names =
            shared::ReadGameTextureList(folder_->Path() / "Textures" / "Landscape.tex");
        ASSERT_TRUE(names.Complete());
        for (const std::string& name : names.entries) {
            const auto image = LoadBitmap(shared::TexturePath(folder_->Path(), name));
            ASSERT_GT(image.width, 0) << name;
            textures.push_back(device->CreateTexture(image, std::nullopt));
            ASSERT_NE(textures.back(), NoTexture) << name;
        }
        const auto read =
            shared::ReadGameMaterialList(folder_->Path() / "Materials" / "Global.mat");
        ASSERT_TRUE(read.Complete());
        materials = read.entries;
        for (int j = 0; j < cad->LightCnt; ++j) {
            ASSERT_TRUE(device->SetLight(j, cad->Lights[j]));
            ASSERT_TRUE(device->LightEnable(j, true));
        }
    }

    // Draws the landscape from the view with the indirect light at `ambient`.
    shared::RgbaImage Render(const View& view, float ambient, bool textured) {
        const auto matrix = shared::ViewMatrix(view.eye, view.at, {0, 1, 0});
        EXPECT_TRUE(matrix);
        device->SetTransform(D3DTRANSFORMSTATE_VIEW, *matrix);
        const auto level = static_cast<D3DCOLOR>(ambient * 255 + 0.5f);
        device->SetRenderState(D3DRENDERSTATE_AMBIENT, level << 16 | level << 8 | level);
        device->Clear({0, 0, Width, Height}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, Background, 1);
        EXPECT_TRUE(device->BeginScene());
        for (int i = 0; i < cad->PolyCnt; ++i) {
            const quobix::Poly& poly = cad->Polys[i];
            device->SetTexture(0, textured ? textures.at(poly.TexIndex) : NoTexture);
            device->SetMaterial(materials.at(poly.MatIndex));
            device->SetRenderState(D3DRENDERSTATE_CULLMODE,
                                   static_cast<std::uint32_t>(poly.Visibility));
            EXPECT_TRUE(device->DrawPrimitive(D3DPT_TRIANGLELIST, poly.Vertex, 6));
        }
        EXPECT_TRUE(device->EndScene());
        auto image = device->ReadPixels();
        if (const char* shots = std::getenv("QB_CONTENT_SHOTS")) {
            const std::string name = std::string(view.name) + (textured ? "" : "-light") + "-" +
                                     std::to_string(static_cast<int>(ambient * 100)) + ".bmp";
            SaveImage(image, fs::path(shots) / name);
        }
        return image;
    }

    static ::test::TempFolder* folder_;
    static bool generated_;
    quobix::test::FakeUi ui;
    quobix::test::CountingListener listener;
    std::unique_ptr<quobix::CadModul> cad;
    std::unique_ptr<shared::GlDevice> device;
    std::vector<TextureHandle> textures;
    std::vector<D3DMATERIAL7> materials;
};

::test::TempFolder* LevelRenderTest::folder_ = nullptr;
bool LevelRenderTest::generated_ = false;

// Brightness (the largest channel) of every drawn pixel, sorted.
std::vector<int> DrawnBrightness(const shared::RgbaImage& image) {
    std::vector<int> values;
    for (std::size_t at = 0; at < image.pixels.size(); at += 4) {
        const int r = image.pixels[at], g = image.pixels[at + 1], b = image.pixels[at + 2];
        if (r == 255 && g == 0 && b == 255) continue;
        values.push_back(std::max({r, g, b}));
    }
    std::sort(values.begin(), values.end());
    return values;
}

int Percentile(const std::vector<int>& sorted, double p) {
    return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
}

std::vector<View> Views() {
    const LevelTable& level = DefaultLevel();
    const D3DVECTOR player = level.startUpPos[0];
    const D3DVECTOR eye{player.x, 2.8f, player.z};
    return {
        {"start", eye, {eye.x, eye.y, eye.z + 1}},
        {"overview", {4, 14, 10}, {30, 0, 36}},
    };
}

TEST_F(LevelRenderTest, LitColourShowsEverySurfaceWithLightAndShadeAtBothIndirectLights) {
    for (const View& view : Views()) {
        for (const float ambient : {0.2f, 1.0f}) {
            const auto values = DrawnBrightness(Render(view, ambient, false));
            ASSERT_GT(values.size(), static_cast<std::size_t>(Width * Height / 3)) << view.name;
            const int dark = Percentile(values, 0.05), bright = Percentile(values, 0.95);
            SCOPED_TRACE(std::string(view.name) + " at " + std::to_string(ambient));
            EXPECT_GT(dark, 50);              // visible
            EXPECT_LT(bright, 250);           // short of saturation
            EXPECT_GT(bright, dark * 3 / 2);  // pools of light and darker stretches
        }
        Render(view, 0.2f, true);
        Render(view, 1.0f, true);
    }
}

}  // namespace
}  // namespace content
