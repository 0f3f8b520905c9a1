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
#include <optional>
#include <vector>

#include "editor/scene/ObjectFiles.h"
#include "shared/files/Paths.h"
#include "shared/formats/ListFiles.h"
#include "shared/math/Matrices.h"
#include "shared/math/Rotation.h"
#include "support/FakeUi.h"
#include "support/GlTestContext.h"
#include "support/RequireAll.h"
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
    bool pools = true;  // lamp pools in sight (the west wall lies in the shade)
};

// Where an object goes: turned by `turn`, then centred on x and z (and y when
// centreY) and moved to `to`, as the game places its models. None: as stored.
struct Placing {
    D3DVECTOR turn;
    D3DVECTOR to;
    bool centreY = false;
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
        if (!::test::GlTestContext::Get(error)) QB_SKIP_OR_FAIL("no OpenGL context: " << error);
        device = shared::GlDevice::Create(Width, Height, error);
        ASSERT_TRUE(device) << error;
        const auto projection =
            shared::ProjectionMatrix(0.01f, 1000, 1.570795f, float(Width) / float(Height));
        ASSERT_TRUE(projection);
        ASSERT_TRUE(device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, *projection));
        const auto read =
            shared::ReadGameMaterialList(folder_->Path() / "Materials" / "Global.mat");
        ASSERT_TRUE(read.Complete());
        materials = read.entries;
        landscape = Load("Landscape.obj", std::nullopt);
        ASSERT_FALSE(HasFailure());
        const quobix::CadModul& cad = *landscape.cad;
        for (int j = 0; j < cad.Scene.LightCnt; ++j) {
            ASSERT_TRUE(device->SetLight(j, cad.Scene.Lights[j]));
            ASSERT_TRUE(device->LightEnable(j, true));
        }
    }

    struct Thing {
        std::unique_ptr<quobix::CadModul> cad;
        std::vector<TextureHandle> textures;
    };

    Thing Load(const std::string& object, std::optional<Placing> placing) {
        Thing thing;
        quobix::Services svc{ui, listener, folder_->Path()};
        thing.cad = std::make_unique<quobix::CadModul>();
        auto& cad = *thing.cad;
        quobix::OpenObjectFile(cad, svc, (folder_->Path() / "Objects" / object).string());
        EXPECT_TRUE(ui.messages.empty()) << object;
        if (placing) {
            D3DVECTOR lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
            for (int i = 0; i < cad.Scene.PolyCnt; ++i)
                for (auto& v : cad.Scene.Polys[i].Vertex) {
                    const D3DVECTOR p = shared::RotateVector({v.x, v.y, v.z}, placing->turn);
                    v.x = p.x, v.y = p.y, v.z = p.z;
                    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
                    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
                }
            const D3DVECTOR to = placing->to;
            const D3DVECTOR shift{to.x - (lo.x + hi.x) / 2,
                                  to.y - (placing->centreY ? (lo.y + hi.y) / 2 : 0),
                                  to.z - (lo.z + hi.z) / 2};
            for (int i = 0; i < cad.Scene.PolyCnt; ++i)
                for (auto& v : cad.Scene.Polys[i].Vertex)
                    v.x += shift.x, v.y += shift.y, v.z += shift.z;
        }
        const auto names = shared::ReadGameTextureList(shared::ResolvePath(cad.Scene.TexFile));
        EXPECT_TRUE(names.Complete()) << object;
        for (const std::string& name : names.entries) {
            const auto image = LoadBitmap(shared::TexturePath(folder_->Path(), name));
            EXPECT_GT(image.width, 0) << name;
            thing.textures.push_back(device->CreateTexture(image, std::nullopt));
        }
        return thing;
    }

    void Draw(const Thing& thing, bool textured) {
        for (int i = 0; i < thing.cad->Scene.PolyCnt; ++i) {
            const quobix::Poly& poly = thing.cad->Scene.Polys[i];
            device->SetTexture(0, textured ? thing.textures.at(poly.TexIndex) : NoTexture);
            device->SetMaterial(materials.at(poly.MatIndex));
            device->SetRenderState(D3DRENDERSTATE_CULLMODE,
                                   static_cast<std::uint32_t>(poly.Visibility));
            EXPECT_TRUE(device->DrawPrimitive(D3DPT_TRIANGLELIST, poly.Vertex, 6));
        }
    }

    // Draws the landscape and the actors from the view with the indirect light at `ambient`.
    shared::RgbaImage Render(const View& view, float ambient, bool textured) {
        const auto matrix = shared::ViewMatrix(view.eye, view.at, {0, 1, 0});
        EXPECT_TRUE(matrix);
        device->SetTransform(D3DTRANSFORMSTATE_VIEW, *matrix);
        const auto level = static_cast<D3DCOLOR>(ambient * 255 + 0.5f);
        device->SetRenderState(D3DRENDERSTATE_AMBIENT, level << 16 | level << 8 | level);
        device->Clear({0, 0, Width, Height}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, Background, 1);
        EXPECT_TRUE(device->BeginScene());
        Draw(landscape, textured);
        for (const Thing& actor : actors)
            Draw(actor, textured);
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
    std::unique_ptr<shared::GlDevice> device;
    std::vector<D3DMATERIAL7> materials;
    Thing landscape;
    std::vector<Thing> actors;  // drawn after the landscape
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
    const D3DVECTOR player = level.startUpPos.player;
    const D3DVECTOR eye{player.x, 2.8f, player.z};
    return {
        {"start", eye, {eye.x, eye.y, eye.z + 1}},
        {"overview", {4, 14, 10}, {30, 0, 36}},
        {"window", {16, 2.8f, 54}, {2, 2, 57.5f}, false},
        {"north", {40, 2.8f, 30}, {20, 1, 60}},
    };
}

TEST_F(LevelRenderTest, LitColourShowsEverySurfaceWithLightAndShadeAtBothIndirectLights) {
    for (const View& view : Views()) {
        for (const float ambient : {0.2f, 1.0f}) {
            const auto values = DrawnBrightness(Render(view, ambient, false));
            ASSERT_GT(values.size(), static_cast<std::size_t>(Width * Height / 3)) << view.name;
            const int dark = Percentile(values, 0.05), bright = Percentile(values, 0.95);
            SCOPED_TRACE(std::string(view.name) + " at " + std::to_string(ambient));
            EXPECT_GT(dark, 50);                              // visible
            EXPECT_LT(bright, 250);                           // short of saturation
            if (view.pools) EXPECT_GT(bright, dark * 3 / 2);  // pools and darker stretches
        }
        Render(view, 0.2f, true);
        Render(view, 1.0f, true);
    }
}

}  // namespace
}  // namespace content

namespace content {
namespace {

// The bot's four key frames side by side where the bot starts, the weapon lying
// where it starts and the weapon in the player's hands, at the game's indirect light.
TEST_F(LevelRenderTest, ModelsStandOutFromTheLevelAtTheGamesIndirectLight) {
    const LevelTable& level = DefaultLevel();
    const D3DVECTOR bot = level.startUpPos.bot;
    const D3DVECTOR eye{bot.x, 2.8f, bot.z - 7};
    const View view{"models", eye, {bot.x, 1.4f, bot.z}};
    const auto empty = Render(view, 0.2f, true);
    const char* frames[] = {"Bot Stand.obj", "Bot StepRight.obj", "Bot StepLeft.obj",
                            "Bot Died.obj"};
    const float across[] = {0, -2.4f, 2.4f, -5.5f};
    for (int k = 0; k < 4; ++k)
        actors.push_back(Load(frames[k], Placing{{}, {bot.x + across[k], 0, bot.z}}));
    actors.push_back(Load("Weapon.obj", Placing{{}, {bot.x + 3, 1, bot.z - 3}, true}));
    // Held: turned as the level start turns it, at the weapon offset from the eye.
    actors.push_back(Load(
        "Weapon.obj", Placing{{0, 1.57075f, 0}, {eye.x + 1.1f, eye.y - 0.9f, eye.z + 1.3f}, true}));
    ASSERT_FALSE(HasFailure());
    const auto shown = Render(view, 0.2f, true);
    Render(view, 1.0f, true);
    Render(view, 0.2f, false);

    // The standing bot in the middle of the picture: drawn, visible and unlike the place behind it.
    int changed = 0, visible = 0;
    for (int y = Height / 2 - 60; y < Height / 2 + 20; ++y)
        for (int x = Width / 2 - 10; x < Width / 2 + 10; ++x) {
            const auto a = ::test::PixelAt(empty, x, y), b = ::test::PixelAt(shown, x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
            visible += std::max({b.r, b.g, b.b}) > 60;
        }
    EXPECT_GT(changed, 80 * 20 * 3 / 4);
    EXPECT_GT(visible, 80 * 20 * 3 / 4);
}

}  // namespace
}  // namespace content

namespace content {
namespace {

// A lamp the user makes red in the light editor tints its pool red even at the
// preview's full indirect light: the lit colour there is short of saturation.
TEST_F(LevelRenderTest, ALampMadeRedTintsItsPool) {
    const shared::D3DLIGHT7 lamp = landscape.cad->Scene.Lights[0];
    const D3DVECTOR below{lamp.dvPosition.x + 3, 0, lamp.dvPosition.z - 3};
    const View view{"pool", {below.x, 6, below.z - 6}, below};
    const auto white = ::test::PixelAt(Render(view, 1.0f, false), Width / 2, Height / 2);
    shared::D3DLIGHT7 red = lamp;
    red.dcvAmbient = red.dcvDiffuse = {255, 0, 0, 0};
    ASSERT_TRUE(device->SetLight(0, red));
    const auto tinted = ::test::PixelAt(Render(view, 1.0f, false), Width / 2, Height / 2);
    EXPECT_LT(white.r, 250);
    EXPECT_GE(tinted.r, white.r - 5);
    EXPECT_LT(tinted.g, white.g - 25);
    EXPECT_LT(tinted.b, white.b - 20);
}

}  // namespace
}  // namespace content
