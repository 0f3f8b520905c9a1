// The game's SDL window under Xvfb: set-up, a loaded object drawn through the runtime
// with text and crosshair over it, presented with bars; modes, device kind and quitting.
// Saves the window's picture to build/screenshots/bolto_window.bmp.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "game/platform/SdlBitmapReader.h"
#include "game/platform/SdlPlatform.h"
#include "game/runtime/Rv3d.h"
#include "game/runtime/Rv3dObject.h"
#include "shared/formats/ListFiles.h"
#include "shared/formats/ObjectFormat.h"
#include "support/BitmapFixture.h"
#include "support/RequireAll.h"
#include "support/TempFolder.h"

namespace test {
namespace {

using bolto::SdlPlatform;

struct Pixel {
    int r, g, b;
};

Pixel At(const shared::RgbaImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

void SaveScreenshot(const shared::RgbaImage& image, const std::string& name) {
    std::filesystem::create_directories(QB_SCREENSHOT_DIR);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(SDL_SaveBMP(surface, (std::string(QB_SCREENSHOT_DIR) + "/" + name).c_str()), 0);
    SDL_FreeSurface(surface);
}

// A 2 x 2 bitmap, red on the left and blue on the right, on a quad facing a camera at
// the origin that looks along +z: the quad fills the middle half of the target.
void WriteGameFolder(const std::filesystem::path& folder) {
    ASSERT_TRUE(SaveBitmap(folder / "Textures/Halves.bmp", 2, 2,
                           {{255, 0, 0}, {0, 0, 255}, {255, 0, 0}, {0, 0, 255}}));
    std::filesystem::create_directories(folder / "Materials");
    ASSERT_TRUE(shared::WriteGameTextureList(folder / "Textures/Wall.tex", {"Halves.bmp"}));
    shared::D3DMATERIAL7 white;
    white.emissive = {1, 1, 1, 1};
    ASSERT_TRUE(shared::WriteGameMaterialList(folder / "Materials/Global.mat", {white}));
    shared::ObjectRecords wall;
    wall.TexList = "Wall.tex";
    wall.MatList = "Global.mat";
    shared::PolyRecord poly;
    poly.TexIndex = 0;
    poly.MatIndex = 0;
    // Corners clockwise as seen from the camera: bottom-left, top-left, top-right, bottom-right.
    const shared::D3DVERTEX corners[4] = {{-1, -1, 2, 0, 0, 0, 0, 1},
                                          {-1, 1, 2, 0, 0, 0, 0, 0},
                                          {1, 1, 2, 0, 0, 0, 1, 0},
                                          {1, -1, 2, 0, 0, 0, 1, 1}};
    const int order[6] = {0, 1, 2, 2, 3, 0};
    for (int k = 0; k < 6; ++k)
        poly.Vertex[k] = corners[order[k]];
    wall.Polys.push_back(poly);
    WriteText(folder / "Objects/Wall.obj", shared::WriteObjectText(wall));
    WriteText(folder / "Objects/Wall.lig", "0\r\n");
}

TEST(GameWindowTest, DrawsALoadedObjectWithTextAndCrosshairInTheFullScreenWindow) {
    TempFolder folder;
    WriteGameFolder(folder.Path());
    SdlPlatform platform;
    ASSERT_TRUE(platform.Init3D()) << platform.LastError();
    ASSERT_TRUE(platform.CreateSurfaces({640, 480})) << platform.LastError();
    ASSERT_TRUE(platform.CreateDevice()) << platform.LastError();
    ASSERT_TRUE(platform.InitInput()) << platform.LastError();

    // Borderless, titled, covering the display.
    SDL_Rect bounds{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    int w = 0, h = 0;
    SDL_GetWindowSize(platform.Window(), &w, &h);
    EXPECT_EQ(w, bounds.w);
    EXPECT_EQ(h, bounds.h);
    EXPECT_TRUE(SDL_GetWindowFlags(platform.Window()) & SDL_WINDOW_BORDERLESS);
    EXPECT_STREQ(SDL_GetWindowTitle(platform.Window()), "Bolto");
    // The full-screen font: about 20 pixels per character.
    const int tenChars = platform.Painter()->TextWidth("0123456789");
    EXPECT_GE(tenChars, 180);
    EXPECT_LE(tenChars, 210);

    bolto::SdlBitmapReader bitmaps;
    bolto::Rv3d rv3d(*platform.Device(), bitmaps, folder.Path());
    bolto::Rv3dObject wall(rv3d);
    ASSERT_TRUE(wall.CreateFromFile((folder / "Objects/Wall.obj").string(), false));
    ASSERT_TRUE(rv3d.SetProjection(0.01f, 1000));
    ASSERT_TRUE(rv3d.SetCamera({0, 0, 0}, {0, 0, 1}));
    shared::Device& device = *platform.Device();
    ASSERT_TRUE(device.BeginScene());
    ASSERT_TRUE(
        device.Clear({0, 0, 640, 480}, shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER, 0, 1));
    rv3d.RenderObject(wall);
    ASSERT_TRUE(device.EndScene());
    platform.Text(10, 40, "Score: 0", bolto::White);
    platform.Line(320, 230, 320, 250, bolto::White);
    platform.Line(310, 240, 330, 240, bolto::White);

    const shared::RgbaImage target = platform.Gl()->ReadPixels();
    const Pixel left = At(target, 240, 300);
    const Pixel right = At(target, 400, 300);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 60);
    EXPECT_EQ(At(target, 100, 300).r, 0);  // outside the quad: cleared black
    const Pixel cross = At(target, 320, 234);
    EXPECT_EQ(cross.r + cross.g + cross.b, 3 * 255);
    int whiteInText = 0;
    for (int y = 40; y < 75; ++y)
        for (int x = 10; x < 170; ++x) {
            const Pixel p = At(target, x, y);
            whiteInText += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(whiteInText, 100);

    // In the window: scaled with bars (a 4:3 target in a 5:4 display).
    const shared::RgbaImage shot = platform.Screenshot();
    SaveScreenshot(shot, "bolto_window.bmp");
    ASSERT_EQ(shot.width, w);
    const bolto::Letterbox box = bolto::LetterboxOf(640, 480, w, h);
    ASSERT_GT(box.width, 0);
    const Pixel bar = At(shot, w / 2, box.y / 2);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    const Pixel scaledLeft =
        At(shot, box.x + 240 * box.width / 640, box.y + 300 * box.height / 480);
    EXPECT_GT(scaledLeft.r, 200);
    EXPECT_LT(scaledLeft.b, 60);
    EXPECT_TRUE(platform.Present());

    // Release3D shows the cursor again and drops the device; the object is destroyed
    // after it, releasing its texture into nothing.
    EXPECT_NE(wall.GetTexture(0), shared::NoTexture);
    platform.ShowCursor(false);
    platform.Release3D();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_EQ(platform.Device(), nullptr);
    EXPECT_EQ(platform.Window(), nullptr);
    platform.Release3D();  // twice is harmless
}

// Lines, texts and stretched pictures land on their own pixels and nowhere else, also
// when several are drawn one after the other over a scene.
TEST(GameWindowTest, TwoDimensionalShapesCoverExactlyTheirPixels) {
    SdlPlatform platform;
    ASSERT_TRUE(platform.Init3D()) << platform.LastError();
    ASSERT_TRUE(platform.CreateSurfaces({640, 480})) << platform.LastError();
    ASSERT_TRUE(platform.CreateDevice()) << platform.LastError();
    shared::Device& device = *platform.Device();
    const auto clear = [&device] {
        ASSERT_TRUE(device.BeginScene());
        ASSERT_TRUE(device.Clear({0, 0, 640, 480},
                                 shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER, 0, 1));
        ASSERT_TRUE(device.EndScene());
    };
    clear();
    platform.Line(100, 200, 140, 200, bolto::White);  // across
    platform.Line(300, 50, 300, 90, bolto::White);    // down
    platform.Text(400, 300, "Score: 0", bolto::White);
    const std::int32_t width = platform.Painter()->TextWidth("Score: 0");
    const shared::RgbaImage target = platform.Gl()->ReadPixels();
    const auto white = [&target](int x, int y) {
        const Pixel p = At(target, x, y);
        return p.r == 255 && p.g == 255 && p.b == 255;
    };
    const auto black = [&target](int x, int y) {
        const Pixel p = At(target, x, y);
        return p.r + p.g + p.b == 0;
    };
    // Along a line every pixel but those at its ends (which the rasterizer's rule may
    // keep or leave out), beside it none.
    for (int x = 101; x < 139; ++x) {
        EXPECT_TRUE(white(x, 200)) << x;
        EXPECT_TRUE(black(x, 199)) << x;
        EXPECT_TRUE(black(x, 201)) << x;
    }
    EXPECT_TRUE(black(98, 200));
    EXPECT_TRUE(black(142, 200));
    for (int y = 52; y < 89; ++y) {
        EXPECT_TRUE(white(300, y)) << y;
        EXPECT_TRUE(black(299, y)) << y;
        EXPECT_TRUE(black(301, y)) << y;
    }
    EXPECT_TRUE(black(300, 48));
    EXPECT_TRUE(black(300, 92));
    // The text's glyphs lie in its box right of and below its point, and only there.
    ASSERT_GT(width, 0);
    int inside = 0, outside = 0;
    for (int y = 280; y < 360; ++y)
        for (int x = 380; x < 420 + width; ++x) {
            const bool lit = !black(x, y);
            const bool inBox = x >= 400 && x < 400 + width && y >= 300 && y < 340;
            (inBox ? inside : outside) += lit;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);

    // A stretched picture covers the whole target, its corners in their places.
    shared::RgbaImage picture;
    picture.width = 2;
    picture.height = 2;
    picture.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    clear();
    platform.StretchBitmap(picture);
    const shared::RgbaImage stretched = platform.Gl()->ReadPixels();
    const Pixel topLeft = At(stretched, 0, 0), topRight = At(stretched, 639, 0);
    const Pixel bottomLeft = At(stretched, 0, 479), bottomRight = At(stretched, 639, 479);
    EXPECT_EQ(topLeft.r, 255);
    EXPECT_EQ(topLeft.g + topLeft.b, 0);
    EXPECT_EQ(topRight.g, 255);
    EXPECT_EQ(topRight.r + topRight.b, 0);
    EXPECT_EQ(bottomLeft.b, 255);
    EXPECT_EQ(bottomLeft.r + bottomLeft.g, 0);
    EXPECT_EQ(bottomRight.r + bottomRight.g + bottomRight.b, 3 * 255);
    platform.Release3D();
}

TEST(GameWindowTest, ModesAndDeviceKindUnderXvfb) {
    SdlPlatform platform;
    ASSERT_TRUE(platform.Init3D()) << platform.LastError();
    const auto& modes = platform.ModeList();
    ASSERT_FALSE(modes.empty());
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    EXPECT_EQ(modes.back(), (bolto::DisplayMode{static_cast<std::int16_t>(desktop.w),
                                                static_cast<std::int16_t>(desktop.h)}));
    for (std::size_t k = 1; k < modes.size(); ++k)
        EXPECT_LT(std::pair(modes[k - 1].width, modes[k - 1].height),
                  std::pair(modes[k].width, modes[k].height));
    // Xvfb renders with Mesa's llvmpipe: the software device.
    EXPECT_EQ(platform.DevKind(), bolto::DevKindSoftware);
}

TEST(GameWindowTest, WindowCloseAndSignalsAskToQuit) {
    for (const int signal : {0, SIGINT, SIGTERM}) {
        SdlPlatform platform;
        ASSERT_TRUE(platform.Init3D());
        ASSERT_TRUE(platform.CreateSurfaces({640, 480}));
        ASSERT_TRUE(platform.InitInput());
        EXPECT_TRUE(platform.Pump());
        if (signal == 0) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            ASSERT_EQ(SDL_PushEvent(&quit), 1);
        } else {
            ASSERT_EQ(std::raise(signal), 0);
        }
        // Reading the keyboard notices the quit as well; Pump then reports it.
        platform.Keys();
        EXPECT_TRUE(platform.QuitRequested()) << signal;
        std::vector<std::uint32_t> seen;
        platform.SetEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
        EXPECT_FALSE(platform.Pump()) << signal;
        EXPECT_NE(std::find(seen.begin(), seen.end(), std::uint32_t{SDL_QUIT}), seen.end());
        EXPECT_FALSE(platform.Pump());
    }
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// Keys pressed and the mouse moved through the X server, as a player would.
TEST(GameWindowTest, KeyboardInGameCodesAndRelativeMouse) {
    if (std::system("command -v xdotool > /dev/null") != 0) QB_SKIP_OR_FAIL("no xdotool");
    bolto::SdlPlatform platform;
    ASSERT_TRUE(platform.Init3D());
    ASSERT_TRUE(platform.CreateSurfaces({640, 480}));
    ASSERT_TRUE(platform.CreateDevice());
    ASSERT_TRUE(platform.InitInput());
    // Let the window map and take the focus.
    for (int k = 0; k < 20; ++k) {
        platform.Pump();
        platform.Present();
        SDL_Delay(10);
    }
    // Held keys show in the state until released.
    ASSERT_EQ(std::system("xdotool keydown Up keydown KP_Enter"), 0);
    bool seen = false;
    for (int k = 0; k < 100 && !seen; ++k) {
        SDL_Delay(10);
        const bolto::KeyState& keys = platform.Keys();
        seen = bolto::IsKeyDown(keys, bolto::KeyUp) && bolto::IsKeyDown(keys, bolto::KeyPadEnter);
    }
    ASSERT_EQ(std::system("xdotool keyup Up keyup KP_Enter"), 0);
    EXPECT_TRUE(seen);
    bool released = false;
    for (int k = 0; k < 100 && !released; ++k) {
        SDL_Delay(10);
        released = !bolto::IsKeyDown(platform.Keys(), bolto::KeyUp);
    }
    EXPECT_TRUE(released);

    // A tap that is down and up again before the next read counts for that read.
    ASSERT_EQ(std::system("xdotool key Escape"), 0);
    SDL_Delay(100);
    EXPECT_TRUE(bolto::IsKeyDown(platform.Keys(), bolto::KeyEscape));
    EXPECT_FALSE(bolto::IsKeyDown(platform.Keys(), bolto::KeyEscape));

    // Not acquired: no movement. Acquired: relative counts and button 0.
    ASSERT_EQ(std::system("xdotool mousemove_relative -- 30 0"), 0);
    SDL_Delay(50);
    const bolto::MouseState idle = platform.Mouse();
    EXPECT_EQ(idle.lX, 0);
    EXPECT_EQ(idle.lY, 0);
    platform.AcquireMouse(true);
    ASSERT_EQ(std::system("xdotool mousemove_relative -- 25 -15 mousedown 1"), 0);
    int dx = 0, dy = 0;
    bool button = false;
    for (int k = 0; k < 100 && !(dx != 0 && dy != 0 && button); ++k) {
        SDL_Delay(10);
        const bolto::MouseState m = platform.Mouse();
        dx += m.lX;
        dy += m.lY;
        button = button || m.button0 != 0;
    }
    ASSERT_EQ(std::system("xdotool mouseup 1"), 0);
    EXPECT_GT(dx, 0);
    EXPECT_LT(dy, 0);
    EXPECT_TRUE(button);
    platform.AcquireMouse(false);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// The box is answered with a click on OK from another thread, which also looks at the
// game's window while the box is open.
TEST(GameWindowTest, MessageBoxHidesTheWindowWhileItIsOpen) {
    if (std::system("command -v xdotool > /dev/null") != 0) QB_SKIP_OR_FAIL("no xdotool");
    bolto::SdlPlatform platform;
    ASSERT_TRUE(platform.Init3D());
    ASSERT_TRUE(platform.CreateSurfaces({640, 480}));
    ASSERT_TRUE(platform.CreateDevice());
    platform.Present();
    int w = 0, h = 0;
    SDL_GetWindowSize(platform.Window(), &w, &h);
    const std::string gameWindow = " " + std::to_string(w) + "x" + std::to_string(h) + "+";
    std::atomic<bool> hiddenWhileOpen{false};
    std::atomic<bool> answered{false};
    std::thread answer([&] {
        // The box is the window titled "Bolto" that is not the size of the game's; its
        // OK button sits centred at the bottom.
        const std::string find =
            "for i in $(seq 200); do g=$(xwininfo -root -tree | grep -F '\"Bolto\": ()' | "
            "grep -vF '" +
            gameWindow +
            "' | awk '{print $4}' | head -1); "
            "[ -n \"$g\" ] && break; sleep 0.05; done; [ -n \"$g\" ] || exit 1";
        const std::string click =
            find +
            "; c=$(echo $g | awk -F'[x+]' '{print int($3 + $1 / 2), int($4 + $2 - 22)}'); "
            "xdotool mousemove $c; sleep 0.2; xdotool click 1";
        answered = std::system((find + "; exit 0").c_str()) == 0;
        hiddenWhileOpen = (SDL_GetWindowFlags(platform.Window()) & SDL_WINDOW_SHOWN) == 0;
        answered = std::system(click.c_str()) == 0 && answered;
    });
    platform.Show("There was an error while loading DirectInput.", bolto::MessageIcon::Critical);
    answer.join();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(hiddenWhileOpen);
    // Back after the box, for the messages that are not fatal.
    EXPECT_TRUE(SDL_GetWindowFlags(platform.Window()) & SDL_WINDOW_SHOWN);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// Green cleared into the target, read as the window shows it.
Pixel ClearedCentre(SdlPlatform& platform, std::int32_t w, std::int32_t h) {
    shared::Device& device = *platform.Device();
    EXPECT_TRUE(device.BeginScene());
    EXPECT_TRUE(device.Clear({0, 0, w, h}, shared::D3DCLEAR_TARGET | shared::D3DCLEAR_ZBUFFER,
                             0xFF00FF00, 1));
    EXPECT_TRUE(device.EndScene());
    const shared::RgbaImage shot = platform.Screenshot();
    return At(shot, shot.width / 2, shot.height / 2);
}

// While a round runs in a window of the target's size the device draws straight into
// the window; a smaller target is presented with bars as before.
TEST(GameWindowTest, ARoundDrawsStraightIntoAWindowOfTheTargetsSize) {
    SDL_Rect bounds{};
    {
        SdlPlatform platform;
        ASSERT_TRUE(platform.Init3D());
        ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
        const bolto::DisplayMode full{static_cast<std::int16_t>(bounds.w),
                                      static_cast<std::int16_t>(bounds.h)};
        ASSERT_TRUE(platform.CreateSurfaces(full));
        ASSERT_TRUE(platform.CreateDevice());
        ASSERT_TRUE(platform.InitInput());
        EXPECT_FALSE(platform.Gl()->DrawsIntoWindow());  // the menu keeps its picture
        platform.AcquireMouse(true);
        EXPECT_TRUE(platform.Gl()->DrawsIntoWindow());
        const Pixel centre = ClearedCentre(platform, bounds.w, bounds.h);
        EXPECT_EQ(centre.g, 255);
        EXPECT_EQ(centre.r + centre.b, 0);
        EXPECT_EQ(platform.Gl()->ReadPixels().width, bounds.w);
        EXPECT_TRUE(platform.Present());
        platform.AcquireMouse(false);
        EXPECT_FALSE(platform.Gl()->DrawsIntoWindow());
    }
    SdlPlatform platform;
    ASSERT_TRUE(platform.Init3D());
    ASSERT_TRUE(platform.CreateSurfaces({640, 480}));
    ASSERT_TRUE(platform.CreateDevice());
    ASSERT_TRUE(platform.InitInput());
    platform.AcquireMouse(true);
    EXPECT_FALSE(platform.Gl()->DrawsIntoWindow());
    EXPECT_EQ(ClearedCentre(platform, 640, 480).g, 255);
    const shared::RgbaImage shot = platform.Screenshot();
    const Pixel corner = At(shot, 0, 0);  // a bar
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
    platform.AcquireMouse(false);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// A window of the chosen size instead of the full screen: framed, drawn straight into
// while a round holds the mouse, and its close box asks to quit.
TEST(GameWindowTest, AWindowOfTheChosenSizeHoldsTheMouseInARoundAndClosesLikeAQuit) {
    SdlPlatform platform;
    ASSERT_TRUE(platform.Init3D());
    platform.SetWindowed(true);
    ASSERT_TRUE(platform.CreateSurfaces({640, 480}));
    ASSERT_TRUE(platform.CreateDevice());
    ASSERT_TRUE(platform.InitInput());
    int w = 0, h = 0;
    SDL_GetWindowSize(platform.Window(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_FALSE(SDL_GetWindowFlags(platform.Window()) & SDL_WINDOW_BORDERLESS);
    EXPECT_STREQ(SDL_GetWindowTitle(platform.Window()), "Bolto");

    platform.AcquireMouse(true);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);
    EXPECT_TRUE(platform.Gl()->DrawsIntoWindow());
    EXPECT_EQ(ClearedCentre(platform, 640, 480).g, 255);
    platform.AcquireMouse(false);

    EXPECT_TRUE(platform.Pump());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(platform.Window());
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    EXPECT_FALSE(platform.Pump());
    EXPECT_TRUE(platform.QuitRequested());
}

}  // namespace
}  // namespace test
