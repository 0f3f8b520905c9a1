// The game's platform on SDL2 and OpenGL: the borderless full-screen window "Bolto"
// over the display, a GlDevice render target of the chosen resolution presented scaled
// with black bars (or drawn straight into a window of its size while a round runs), 2D text and
// lines on that target, the keyboard as 256 bytes in the game's key codes, the relative mouse,
// message boxes and SDL_QUIT. One per program; owns the window, the GL context and the device.
// Pixels are render-target pixels.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/platform/Painter2D.h"
#include "game/play/KeyLatch.h"
#include "game/runtime/DeviceSlot.h"
#include "game/runtime/Services.h"
#include "shared/render/gl/GlDevice.h"

namespace bolto {

// Where the target of width x height lands in a window of windowWidth x windowHeight:
// scaled as large as fits keeping its aspect ratio, centred (x, y, w, h; GL rows from
// the bottom are the same since it is centred).
struct Letterbox {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Letterbox&, const Letterbox&) = default;
};
Letterbox LetterboxOf(std::int32_t width, std::int32_t height, std::int32_t windowWidth,
                      std::int32_t windowHeight);

class SdlPlatform final : public Display,
                          public Screen,
                          public Input,
                          public Events,
                          public MessageBox {
  public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Before CreateSurfaces: a window of the chosen size instead of the full screen.
    // Its close box asks to quit, as SDL_QUIT does.
    void SetWindowed(bool windowed) { windowed_ = windowed; }
    // Before Init3D, for a start straight into a round: no hidden window to probe the
    // renderer (DevKind comes from the round's own context), and the device's own
    // framebuffer only once a screen needs it (the round draws into a window of its size).
    void SetQuickStart(bool quick) { quickStart_ = quick; }
    // After a quick start's CreateSurfaces failed: because there is no OpenGL 3.3 (what
    // Init3D's probe finds otherwise).
    bool RendererMissing() const { return rendererMissing_; }

    // Display
    bool Init3D() override;
    std::int32_t DevKind() const override { return devKind_; }
    const std::vector<DisplayMode>& ModeList() const override { return modeList_; }
    bool CreateSurfaces(DisplayMode resolution) override;
    bool CreateDevice() override;
    bool InitInput() override;
    void Release3D() override;
    // A slot forwarding to the GlDevice; it stays valid after Release3D (refusing
    // every call), so objects holding it may be destroyed later.
    shared::Device* Device() override { return device_ ? &slot_ : nullptr; }

    // Screen
    std::int32_t Width() const override { return resolution_.width; }
    std::int32_t Height() const override { return resolution_.height; }
    void Text(std::int32_t x, std::int32_t y, std::string_view text, Rgb colour) override;
    void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              Rgb colour) override;
    void StretchBitmap(const shared::RgbaImage& image) override;
    bool Present() override;

    // Input
    const KeyState& Keys() override;
    MouseState Mouse() override;
    void AcquireMouse(bool acquire) override;

    // Events. Pump hands every event it takes to the listener, if one is set (a start
    // screen of its own reads clicks and typing this way).
    bool Pump() override;
    void SetEventListener(std::function<void(const SDL_Event&)> listener) {
        listener_ = std::move(listener);
    }
    bool QuitRequested() const override { return quit_; }
    void ShowCursor(bool show) override;
    bool WaitForEvent() override;

    // MessageBox: the window is hidden while the box is open; the text goes to standard
    // error as one line as well ("bolto: <text>").
    void Show(std::string_view text, MessageIcon icon) override;

    // The window's picture as Present shows it, read back without presenting.
    shared::RgbaImage Screenshot();

    // For tests and tools: the window, the GL device, the last failure's reason.
    SDL_Window* Window() const { return window_; }
    shared::GlDevice* Gl() const { return device_.get(); }
    Painter2D* Painter() const { return painter_.get(); }
    const std::string& LastError() const { return error_; }

  private:
    bool Fail(std::string reason);
    // Notes every key-down as SDL queues it, so a tap between two reads counts.
    static int WatchKeys(void* platform, SDL_Event* event);
    // Notes a quit waiting in the queue without taking any event.
    void PeekQuit();
    // The letterboxed target in the window's back buffer (nothing to do while the
    // device draws into the window itself).
    bool Compose(std::int32_t& windowWidth, std::int32_t& windowHeight);
    // While a round runs (the mouse acquired) and the window has the target's size, the
    // device and the 2D drawing go straight into the window's back buffer; otherwise
    // into the device's own framebuffer, which keeps the picture between presents.
    void DrawStraight(bool straight);

    bool videoUp_ = false;
    bool inputUp_ = false;
    bool quit_ = false;
    bool mouseAcquired_ = false;
    bool windowed_ = false;
    bool quickStart_ = false;
    bool rendererMissing_ = false;
    std::int32_t devKind_ = DevKindNone;
    std::vector<DisplayMode> modeList_;
    DisplayMode resolution_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<shared::GlDevice> device_;
    DeviceSlot slot_;
    std::unique_ptr<FontLoader> fonts_;  // a quick start's font, opened meanwhile
    std::unique_ptr<Painter2D> painter_;
    KeyState keys_{};
    KeyLatch latch_;
    bool watching_ = false;
    std::function<void(const SDL_Event&)> listener_;
    std::string error_;
};

}  // namespace bolto
