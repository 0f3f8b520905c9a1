// The game's own models from build/bolto (when the content is there): every object
// loads with the runtime, the bot's key frames blend, the blood effect is prepared,
// and the landscape seen from above the field's edge fills the window with colour.
// Saves build/screenshots/bolto_models.bmp.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "game/platform/SdlBitmapReader.h"
#include "game/platform/SdlPlatform.h"
#include "game/runtime/Rv3d.h"
#include "game/runtime/Rv3dAnimatedObject.h"
#include "game/runtime/Rv3dEffectObject.h"
#include "game/runtime/Rv3dObject.h"
#include "support/RequireAll.h"

namespace test {
namespace {

// The platform comes first because Rv3d draws through its device, and every object is built on
// that one Rv3d. Loading checks run object by object. Then a single scene draws the landscape, the
// blood and a blended bot, and the picture is judged by how much of it is lit.
TEST(ShippedModelsTest, LoadAndDraw) {
    const std::filesystem::path game = QB_GAME_FOLDER;
    // The landscape stands for the whole content: once it is there, any other file that is missing
    // fails the test instead of skipping it.
    if (!std::filesystem::exists(game / "Objects/Landscape.obj"))
        QB_SKIP_OR_FAIL("no game content in " << game);
    bolto::SdlPlatform platform;
    ASSERT_TRUE(platform.Init3D());
    ASSERT_TRUE(platform.CreateSurfaces({800, 600}));
    ASSERT_TRUE(platform.CreateDevice());
    bolto::SdlBitmapReader bitmaps;
    bolto::Rv3d rv3d(*platform.Device(), bitmaps, game);
    const auto object = [&](const char* name) { return (game / "Objects" / name).string(); };

    bolto::Rv3dObject landscape(rv3d);
    ASSERT_TRUE(landscape.CreateFromFile(object("Landscape.obj"), true));
    EXPECT_GT(landscape.VertexCount, 0);
    // Compared before the next object is loaded, while the landscape is the only one that can have
    // taken lights.
    EXPECT_EQ(rv3d.LightNext, landscape.LightCount);
    bolto::Rv3dObject weapon(rv3d);
    ASSERT_TRUE(weapon.CreateFromFile(object("Weapon.obj"), false));
    EXPECT_GE(weapon.LightCount, 1);  // the muzzle flash
    bolto::Rv3dObject bullet(rv3d);
    ASSERT_TRUE(bullet.CreateFromFile(object("Bullet.obj"), false));

    // frames owns the objects and pointers lists them in the same order for the bot. Holding them
    // by unique_ptr keeps their addresses valid while the vector grows.
    std::vector<std::unique_ptr<bolto::Rv3dObject>> frames;
    std::vector<bolto::Rv3dObject*> pointers;
    for (const char* name :
         {"Bot Stand.obj", "Bot StepRight.obj", "Bot StepLeft.obj", "Bot Died.obj"}) {
        frames.push_back(std::make_unique<bolto::Rv3dObject>(rv3d));
        ASSERT_TRUE(frames.back()->CreateFromFile(object(name), false)) << name;
        frames.back()->Central(true, false, true);
        pointers.push_back(frames.back().get());
    }
    bolto::Rv3dAnimatedObject bot(rv3d);
    ASSERT_TRUE(bot.CreateFromObjects(pointers));
    // Blends frame 0 with each of the frames 1 to 3, so the bound has to follow the number of
    // names in the list above.
    for (std::int16_t k = 1; k < 4; ++k)
        EXPECT_NE(bot.CalcAnimObject(0, k, 50), nullptr) << k;
    // The same point is the camera's target below, which puts the bot in the middle of the view;
    // the blood at z 25 lies between it and the camera at z 2.
    bot.MoveTo({29, 0, 30});

    bolto::Rv3dEffectObject blood(rv3d);
    blood.Initsialize(5400);
    ASSERT_TRUE(blood.EffectFileLoad(game / "Objects/Blood.obj"));
    EXPECT_EQ(blood.FileVcnt, 6);
    EXPECT_TRUE(blood.TextureSet(game / "Textures/Blood.bmp"));
    ASSERT_TRUE(blood.MaterialSet(game / "Materials/Global.mat", 0));
    blood.EffectFileAdd({29, 0.01f, 25});

    ASSERT_TRUE(rv3d.SetProjection(0.01f, 1000));
    ASSERT_TRUE(rv3d.SetCamera({29, 6, 2}, {29, 0, 30}));
    shared::Device& device = *platform.Device();
    ASSERT_TRUE(device.BeginScene());
    ASSERT_TRUE(
        device.Clear({0, 0, 800, 600}, shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER, 0, 1));
    rv3d.RenderObject(landscape);
    rv3d.RenderEffect(blood);
    rv3d.RenderObject(*bot.CalcAnimObject(0, 1, 50));
    ASSERT_TRUE(device.EndScene());
    platform.Text(10, 10, "Time: 1:31", bolto::White);

    const shared::RgbaImage target = platform.Gl()->ReadPixels();
    std::size_t coloured = 0;
    // The clear colour is 0, so a pixel nothing was drawn on sums to 0. A pixel of 10, 10, 10 sums
    // to 30 and does not count, while 10, 10, 11 does; alpha is left out.
    for (std::size_t i = 0; i < target.pixels.size(); i += 4)
        coloured += target.pixels[i] + target.pixels[i + 1] + target.pixels[i + 2] > 30;
    // The size is in bytes, four to a pixel: 800 by 600 gives 480000 pixels, so more than 160000
    // must be coloured.
    EXPECT_GT(coloured, target.pixels.size() / 4 / 3) << "the field should fill much of the view";

    const shared::RgbaImage shot = platform.Screenshot();
    std::filesystem::create_directories(QB_SCREENSHOT_DIR);
    // The surface borrows the pixels of shot without copying them, so shot must outlive it. Saving
    // only reads them, which is why casting the const away does no harm.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(shot.pixels.data()), shot.width, shot.height, 32, shot.width * 4,
        SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    SDL_SaveBMP(surface, QB_SCREENSHOT_DIR "/bolto_models.bmp");
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace test
