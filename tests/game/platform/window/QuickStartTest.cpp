// The game's quick start (--play) on the real platform under Xvfb: one window and one
// context (no hidden window to probe the renderer first), the device drawing straight
// into the window, and its own framebuffer made only when a still screen needs it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "game/platform/SdlPlatform.h"
#include "game/runtime/Services.h"

namespace test {
namespace {

// SDL's video stays up around each test, so window ids count on from one to the next.
class QuickStartTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Window* marker = SDL_CreateWindow("marker", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
        ASSERT_NE(marker, nullptr);
        lastId = SDL_GetWindowID(marker);
        SDL_DestroyWindow(marker);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    // The windows made since SetUp, up to and including the platform's.
    std::uint32_t WindowsMade(bolto::SdlPlatform& platform) const {
        return SDL_GetWindowID(platform.Window()) - lastId;
    }
    std::uint32_t lastId = 0;
};

TEST_F(QuickStartTest, OneWindowOneContextAndTheWindowDrawnIntoUntilAStillScreen) {
    bolto::SdlPlatform platform;
    platform.SetQuickStart(true);
    platform.SetWindowed(true);
    ASSERT_TRUE(platform.Init3D()) << platform.LastError();
    ASSERT_TRUE(platform.CreateSurfaces({640, 480})) << platform.LastError();
    EXPECT_EQ(WindowsMade(platform), 1u);
    ASSERT_TRUE(platform.CreateDevice()) << platform.LastError();
    ASSERT_TRUE(platform.InitInput());
    EXPECT_EQ(platform.DevKind(), bolto::DevKindSoftware);  // from the one context
    EXPECT_TRUE(platform.Gl()->DrawsIntoWindow());
    EXPECT_FALSE(platform.Gl()->HasOwnTarget());

    platform.AcquireMouse(true);  // the round
    EXPECT_FALSE(platform.Gl()->HasOwnTarget());
    platform.AcquireMouse(false);  // the highscore after it keeps its picture
    EXPECT_TRUE(platform.Gl()->HasOwnTarget());
    EXPECT_FALSE(platform.Gl()->DrawsIntoWindow());
    const shared::RgbaImage fresh = platform.Gl()->ReadPixels();
    ASSERT_EQ(fresh.pixels.size(), 640u * 480u * 4u);
    for (std::size_t k = 0; k < fresh.pixels.size(); k += 4)
        ASSERT_EQ(fresh.pixels[k] + fresh.pixels[k + 1] + fresh.pixels[k + 2], 0) << k;
    // The screens draw into it and Present shows it.
    platform.Text(10, 10, "Score: 0", bolto::White);
    EXPECT_TRUE(platform.Present());
    const shared::RgbaImage shown = platform.Screenshot();
    EXPECT_TRUE(std::any_of(shown.pixels.begin(), shown.pixels.end(),
                            [](std::uint8_t v) { return v > 200; }));
    platform.Release3D();
}

TEST_F(QuickStartTest, TheUsualStartProbesWithAWindowOfItsOwnAndDrawsIntoItsFramebuffer) {
    bolto::SdlPlatform platform;
    platform.SetWindowed(true);
    ASSERT_TRUE(platform.Init3D()) << platform.LastError();
    EXPECT_EQ(platform.DevKind(), bolto::DevKindSoftware);  // known before any window
    ASSERT_TRUE(platform.CreateSurfaces({640, 480})) << platform.LastError();
    EXPECT_EQ(WindowsMade(platform), 2u);
    ASSERT_TRUE(platform.CreateDevice()) << platform.LastError();
    EXPECT_TRUE(platform.Gl()->HasOwnTarget());
    EXPECT_FALSE(platform.Gl()->DrawsIntoWindow());
    platform.Release3D();
}

TEST_F(QuickStartTest, AQuickStartIntoALetterboxedWindowHasItsFramebufferAtOnce) {
    bolto::SdlPlatform platform;
    platform.SetQuickStart(true);  // full screen: the display is larger than the target
    ASSERT_TRUE(platform.Init3D()) << platform.LastError();
    ASSERT_TRUE(platform.CreateSurfaces({640, 480})) << platform.LastError();
    ASSERT_TRUE(platform.CreateDevice()) << platform.LastError();
    EXPECT_TRUE(platform.Gl()->HasOwnTarget());
    platform.Release3D();
}

}  // namespace
}  // namespace test
