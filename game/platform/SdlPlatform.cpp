/*
 * Runs the game's window, OpenGL context, input and message boxes on SDL. Init3D brings up video
 * and the mode list, CreateSurfaces the window, context and painter, and CreateDevice the render
 * target; each needs the one before, and Release3D takes them down in reverse. Drawing goes to the
 * device's framebuffer, which Compose copies into the window with black bars, unless the device
 * draws straight into the window. Keys, Mouse and Pump share SDL's event queue and the quit_ flag,
 * so a quit is noticed whichever of them runs first. A quick start skips the probing window and
 * learns the renderer from the real context.
 */
#include "game/platform/SdlPlatform.h"

#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "game/platform/KeyMap.h"
#include "game/platform/SignalQuit.h"
#include "game/runtime/Rv3d.h"
#include "game/runtime/StdChannel.h"

namespace bolto {
namespace {

// Has to run before a window is made, because SDL chooses the window's pixel format from these
// attributes.
void RequestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// The renderer's name from a hidden window's context; empty when none can be made.
std::string ProbeRenderer() {
    RequestGlContext();
    SDL_Window* window = SDL_CreateWindow("Bolto", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        SDL_GL_MakeCurrent(window, context);
        // The version comes as major times ten plus minor, so 33 is OpenGL 3.3. An older context
        // leaves the name empty, which Init3D treats as no renderer.
        if (epoxy_gl_version() >= 33) {
            const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            name = renderer ? renderer : "unknown";
        }
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
    return name;
}

// Presents follow the display's vertical sync where the driver offers it, adaptive
// first; BOLTO_SWAP_INTERVAL=0 in the environment flips without waiting (benchmarks).
void FollowDisplaySync() {
    const char* wanted = SDL_getenv("BOLTO_SWAP_INTERVAL");
    if (wanted && std::string_view(wanted) == "0") {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // A nonzero result means the driver has no adaptive sync, where a late frame is shown at once;
    // plain sync is tried then.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

}  // namespace

// The largest centred box with the picture's proportions. A 640 by 480 picture in a 1920 by 1080
// window has the scales 3 and 2.25; the smaller gives 1440 by 1080 at x 240, y 0. A size of zero
// or less gives the default box.
Letterbox LetterboxOf(std::int32_t width, std::int32_t height, std::int32_t windowWidth,
                      std::int32_t windowHeight) {
    if (width <= 0 || height <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
    const double scale = std::min(static_cast<double>(windowWidth) / width,
                                  static_cast<double>(windowHeight) / height);
    Letterbox box;
    // Rounding must not make the box larger than the window, or the offsets below would turn
    // negative.
    box.width = std::min(windowWidth, static_cast<std::int32_t>(std::lround(width * scale)));
    box.height = std::min(windowHeight, static_cast<std::int32_t>(std::lround(height * scale)));
    // An odd pixel left over goes to the far side: 343 spare columns give 171 on the left and 172
    // on the right.
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

SdlPlatform::SdlPlatform() = default;

// The watch holds a pointer to this object, so it is removed before the object goes. The
// subsystems are quit only if this object started them, and after the window is gone.
SdlPlatform::~SdlPlatform() {
    Release3D();
    if (watching_) SDL_DelEventWatch(&SdlPlatform::WatchKeys, this);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (inputUp_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Stores the reason and returns false, so a failing step can end with a single return.
bool SdlPlatform::Fail(std::string reason) {
    error_ = std::move(reason);
    return false;
}

bool SdlPlatform::Init3D() {
    if (!videoUp_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return Fail(std::string("SDL video: ") + SDL_GetError());
        videoUp_ = true;
    }
    // The font opens while the window is made; its thread starts only now, as an earlier
    // one would make Xlib take a lock for each byte of its compose table.
    if (quickStart_ && !fonts_ && !painter_) fonts_ = std::make_unique<FontLoader>();
    if (SDL_GetNumVideoDisplays() < 1) return Fail("There is no display.");
    // A quick start takes the renderer from its one context (CreateDevice).
    const std::string renderer = quickStart_ ? "" : ProbeRenderer();
    // Stays DevKindNone in a quick start until CreateDevice has a device to ask.
    devKind_ = renderer.empty() ? DevKindNone : DevKindOf(shared::RendererKindOf(renderer));
    std::vector<DisplayMode> reported;
    // Sizes are clamped before the cast: a mode wider than 32767 would otherwise wrap to a
    // negative 16-bit number.
    for (int k = 0, n = SDL_GetNumDisplayModes(0); k < n; ++k) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, k, &mode) == 0)
            reported.push_back({static_cast<std::int16_t>(std::clamp(mode.w, 0, 32767)),
                                static_cast<std::int16_t>(std::clamp(mode.h, 0, 32767))});
    }
    SDL_DisplayMode desktop{};
    DisplayMode desktopSize;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        desktopSize = {static_cast<std::int16_t>(std::clamp(desktop.w, 0, 32767)),
                       static_cast<std::int16_t>(std::clamp(desktop.h, 0, 32767))};
    modeList_ = BuildModeList(reported, desktopSize);
    // A quick start has not looked for a renderer yet, so only a probed start may fail here.
    if (devKind_ == DevKindNone && !quickStart_) return Fail("No OpenGL 3.3 renderer.");
    if (modeList_.empty()) return Fail("The display reports no usable resolution.");
    return true;
}

// What was made before a failure stays in the members, where Release3D finds it.
bool SdlPlatform::CreateSurfaces(DisplayMode resolution) {
    if (resolution.width <= 0 || resolution.height <= 0) return Fail("No resolution.");
    if (!videoUp_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return Fail(std::string("SDL video: ") + SDL_GetError());
        videoUp_ = true;
    }
    resolution_ = resolution;
    // The borderless window covers the whole display, whatever resolution was chosen; Compose
    // scales the picture into it. If the display's bounds cannot be read, the window takes the
    // chosen size.
    SDL_Rect bounds{0, 0, resolution.width, resolution.height};
    if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0)
        bounds = {0, 0, resolution.width, resolution.height};
    RequestGlContext();
    if (windowed_)
        // A framed window of the chosen size that a window manager can move and close.
        window_ = SDL_CreateWindow("Bolto", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   resolution.width, resolution.height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    else
        window_ = SDL_CreateWindow("Bolto", bounds.x, bounds.y, bounds.w, bounds.h,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!window_) return Fail(std::string("SDL_CreateWindow: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    // Without the probe this is where a missing OpenGL 3.3 shows.
    rendererMissing_ = quickStart_ && (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0 ||
                                       epoxy_gl_version() < 33);
    // Tested before rendererMissing_, which a quick start also sets when there is no context, so
    // that SDL's own reason is reported.
    if (!context_) return Fail(std::string("SDL_GL_CreateContext: ") + SDL_GetError());
    if (rendererMissing_) return Fail("No OpenGL 3.3 renderer.");
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    FollowDisplaySync();
    SDL_RaiseWindow(window_);
    std::string error;
    painter_ = Painter2D::Create(error, fonts_.get());
    // The painter has taken the font out of the loader, so this ends only the loader. Without a
    // loader the painter opened the font itself.
    fonts_.reset();
    if (!painter_) return Fail(error);
    return true;
}

// Needs CreateSurfaces to have succeeded, as it uses both the context and the painter made there.
bool SdlPlatform::CreateDevice() {
    if (!context_) return Fail("No surfaces.");
    std::string error;
    std::int32_t windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(window_, &windowWidth, &windowHeight);
    // Only a window of exactly the target's size can be drawn into directly; any other needs the
    // copy in Compose to scale or centre the picture.
    const bool straight =
        quickStart_ && windowWidth == resolution_.width && windowHeight == resolution_.height;
    device_ = shared::GlDevice::Create(resolution_.width, resolution_.height, error, !straight);
    if (!device_) return Fail(error);
    if (quickStart_) devKind_ = DevKindOf(device_->Kind());
    slot_.Put(device_.get());
    if (!PrepareDevice(*device_, resolution_.width, resolution_.height))
        return Fail("The device refused its set-up.");
    // Until this the painter has width 0 and draws nothing.
    painter_->SetTarget(device_->Framebuffer(), resolution_.width, resolution_.height);
    return true;
}

// May be called again: the flags keep the subsystem from being counted twice and the watch from
// being added twice.
bool SdlPlatform::InitInput() {
    if (!inputUp_) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            return Fail(std::string("SDL events: ") + SDL_GetError());
        inputUp_ = true;
    }
    if (!watching_) {
        SDL_AddEventWatch(&SdlPlatform::WatchKeys, this);
        watching_ = true;
    }
    return true;
}

// SDL calls this as an event enters the queue, so a key pressed and released between two calls of
// Keys still reaches the latch. Repeats are left out, so a held key counts as one press. SDL
// ignores a watch's result.
int SdlPlatform::WatchKeys(void* platform, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN && event->key.repeat == 0)
        static_cast<SdlPlatform*>(platform)->latch_.Down(GameKeyCode(event->key.keysym.scancode));
    return 1;
}

// Works on a half-made state and may run twice, as the destructor calls it again. The order
// matters: the mouse is let go while window and device still exist, and the context goes after the
// painter and the device.
void SdlPlatform::Release3D() {
    if (videoUp_) SDL_ShowCursor(SDL_ENABLE);
    AcquireMouse(false);
    // The painter and the device delete their GL objects below, which needs this context current.
    if (context_ && window_) SDL_GL_MakeCurrent(window_, context_);
    fonts_.reset();
    painter_.reset();
    // Emptied first, so that the slot does not hold a pointer to a destroyed device.
    slot_.Put(nullptr);
    device_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // Comes after the loader's thread has been joined and the painter has closed its font; closing
    // a font after TTF_Quit is not allowed.
    if (TTF_WasInit()) TTF_Quit();
}

void SdlPlatform::Text(std::int32_t x, std::int32_t y, std::string_view text, Rgb colour) {
    // The painter exists before the device does, but has a target only once the device is made.
    if (painter_ && device_) painter_->Text(x, y, text, colour);
}

void SdlPlatform::Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                       Rgb colour) {
    if (painter_ && device_) painter_->Line(x0, y0, x1, y1, colour);
}

void SdlPlatform::StretchBitmap(const shared::RgbaImage& image) {
    if (painter_ && device_) painter_->StretchImage(image);
}

// Puts the finished picture into the window's back buffer without showing it, for Present and
// Screenshot alike. Both sizes are set to the window's in pixels; false means there is no window
// or device.
bool SdlPlatform::Compose(std::int32_t& windowWidth, std::int32_t& windowHeight) {
    if (!window_ || !device_) return false;
    SDL_GL_GetDrawableSize(window_, &windowWidth, &windowHeight);
    if (device_->DrawsIntoWindow()) return true;
    const Letterbox box = LetterboxOf(Width(), Height(), windowWidth, windowHeight);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Clears obey the colour mask, so one left behind by other drawing would spare channels in the
    // bars.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, windowWidth, windowHeight);
    // Only the bars beside or above and below the picture are cleared.
    glClearColor(0, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    // With the picture at x 240 and 1440 wide in a 1920 window, the second bar starts at 1680 and
    // is 240 wide.
    if (box.x > 0) {
        glScissor(0, 0, box.x, windowHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(box.x + box.width, 0, windowWidth - box.x - box.width, windowHeight);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (box.y > 0) {
        glScissor(0, 0, windowWidth, box.y);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, box.y + box.height, windowWidth, windowHeight - box.y - box.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The scissor also cuts the copy below, which would then reach only the last bar.
    glDisable(GL_SCISSOR_TEST);
    // An unscaled copy keeps its pixels exact; linear filtering is for a changed size.
    const bool scaled = box.width != Width() || box.height != Height();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, device_->Framebuffer());
    glBlitFramebuffer(0, 0, Width(), Height(), box.x, box.y, box.x + box.width, box.y + box.height,
                      GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    // Drawing after a present expects the device's framebuffer, not the window's.
    glBindFramebuffer(GL_FRAMEBUFFER, device_->Framebuffer());
    return true;
}

// Switches between drawing into the window and into the device's own framebuffer. Asking for the
// window has no effect unless the sizes match, and then Compose goes on copying.
void SdlPlatform::DrawStraight(bool straight) {
    if (!window_ || !device_) return;
    std::int32_t windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(window_, &windowWidth, &windowHeight);
    const bool window = straight && windowWidth == Width() && windowHeight == Height();
    if (window == device_->DrawsIntoWindow()) return;
    device_->DrawIntoWindow(window);
    // The switch can change the framebuffer, and the painter keeps its own copy of the name.
    if (painter_) painter_->SetTarget(device_->Framebuffer(), Width(), Height());
}

bool SdlPlatform::Present() {
    std::int32_t windowWidth = 0, windowHeight = 0;
    if (!Compose(windowWidth, windowHeight)) return false;
    SDL_GL_SwapWindow(window_);
    return true;
}

// Reads the back buffer before any swap, as its contents are undefined afterwards. The image has
// the window's size, bars included, and is empty when there is nothing to compose.
shared::RgbaImage SdlPlatform::Screenshot() {
    shared::RgbaImage image;
    std::int32_t windowWidth = 0, windowHeight = 0;
    if (!Compose(windowWidth, windowHeight)) return image;
    image.width = windowWidth;
    image.height = windowHeight;
    const std::size_t row = static_cast<std::size_t>(windowWidth) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(windowHeight));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, device_->Framebuffer());
    image.pixels.resize(bottomUp.size());
    // OpenGL delivers the bottom row first: at a height of 480, row 0 of the image comes from row
    // 479 of the buffer.
    for (std::int32_t y = 0; y < windowHeight; ++y)
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(windowHeight - 1 - y) * row, row,
                    image.pixels.data() + static_cast<std::size_t>(y) * row);
    return image;
}

// Pumping updates SDL's key state but leaves the events queued for Pump. The state then passes
// through the latch that WatchKeys feeds. Before SDL is up the last state is returned unchanged.
const KeyState& SdlPlatform::Keys() {
    if (inputUp_ || videoUp_) {
        SDL_PumpEvents();
        PeekQuit();
        int numkeys = 0;
        const std::uint8_t* state = SDL_GetKeyboardState(&numkeys);
        keys_ = latch_.Read(KeyStateFrom(state, numkeys));
    }
    return keys_;
}

// SDL counts the movement since the last such call, so each movement is reported once and a second
// call in the same frame sees almost none. While the mouse is not acquired the state is the
// default.
MouseState SdlPlatform::Mouse() {
    MouseState mouse;
    if (!mouseAcquired_) return mouse;
    SDL_PumpEvents();
    PeekQuit();
    int x = 0, y = 0;
    const std::uint32_t buttons = SDL_GetRelativeMouseState(&x, &y);
    mouse.lX = x;
    mouse.lY = y;
    mouse.button0 = (buttons & SDL_BUTTON_LMASK) ? 0x80 : 0;
    return mouse;
}

void SdlPlatform::AcquireMouse(bool acquire) {
    if (!videoUp_) return;
    if (acquire == mouseAcquired_) return;
    mouseAcquired_ = acquire;
    // A round draws every frame whole: straight into a window of the target's size.
    DrawStraight(acquire);
    SDL_SetRelativeMouseMode(acquire ? SDL_TRUE : SDL_FALSE);
    // Movement from before the game does not count.
    int x = 0, y = 0;
    // Reading the movement resets it, and the values are dropped.
    SDL_GetRelativeMouseState(&x, &y);
}

// Empties the queue and hands each event to the listener, quit events included. It does not clear
// quit_, so after a quit each further call returns false as well.
bool SdlPlatform::Pump() {
    if (!videoUp_ && !inputUp_) return !quit_;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit_ = true;
        // The close box of the game's window.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
            quit_ = true;
        if (listener_) listener_(event);
    }
    return !quit_;
}

// Leaves the event in the queue. With this, a loop that reads only keys or mouse still notes a
// quit, and the next Pump returns false.
void SdlPlatform::PeekQuit() {
    SDL_Event event;
    if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) quit_ = true;
}

// False means a second passed without an event. Without SDL it returns true at once, so a caller
// must not count on it to pause.
bool SdlPlatform::WaitForEvent() {
    if (!videoUp_ && !inputUp_) return true;
    // Peeks only: the next Pump takes the event. The timeout bounds a missed wake-up.
    return SDL_WaitEventTimeout(nullptr, 1000) == 1;
}

void SdlPlatform::ShowCursor(bool show) {
    if (videoUp_) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// Blocks until the box is closed, then puts window, cursor and mouse back as they were. It also
// works before there is a window.
void SdlPlatform::Show(std::string_view text, MessageIcon icon) {
    // The text also for whoever started the game (the editor quotes it).
    WriteAll(STDERR_FILENO, ErrorLine(text) + "\n");
    // Read before the window is hidden, so that one hidden already is not brought up afterwards.
    const bool shown = window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN);
    if (window_) SDL_HideWindow(window_);
    const std::uint32_t flags = icon == MessageIcon::Critical      ? SDL_MESSAGEBOX_ERROR
                                : icon == MessageIcon::Information ? SDL_MESSAGEBOX_INFORMATION
                                                                   : 0;
    const bool cursorHidden = videoUp_ && SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE;
    const bool relative = mouseAcquired_;
    // Relative mode hides and holds the pointer, which the box needs. mouseAcquired_ stays set, so
    // AcquireMouse still knows the round has the mouse.
    if (relative) SDL_SetRelativeMouseMode(SDL_FALSE);
    if (cursorHidden) SDL_ShowCursor(SDL_ENABLE);
    {
        // The braces end this object as soon as the box closes, before the cursor and the mouse
        // are restored.
        const MessageBoxShowing showing;
        SDL_ShowSimpleMessageBox(flags, "Bolto", Cp1252ToUtf8(text).c_str(), nullptr);
    }
    if (cursorHidden) SDL_ShowCursor(SDL_DISABLE);
    if (relative) SDL_SetRelativeMouseMode(SDL_TRUE);
    if (window_ && shown) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
    }
}

}  // namespace bolto
