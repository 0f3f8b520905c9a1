// Everything the game logic asks of the platform, as small interfaces, so a round runs
// in tests with fakes and in the program over SDL (game/platform). Screen coordinates
// are pixels of the render target (Resolution), top-left 0, 0; times are seconds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/render/Device.h"

namespace bolto {

// The keyboard as 256 bytes, one per key code; a key is down when its byte is not 0.
using KeyState = std::array<std::uint8_t, 256>;

// The key codes the game reads.
inline constexpr int KeyEscape = 1;
inline constexpr int KeyReturn = 28;
inline constexpr int KeyPadEnter = 156;
inline constexpr int KeyUp = 200;
inline constexpr int KeyLeft = 203;
inline constexpr int KeyRight = 205;
inline constexpr int KeyDown = 208;
inline constexpr int KeyW = 17;
inline constexpr int KeyA = 30;
inline constexpr int KeyS = 31;
inline constexpr int KeyD = 32;

inline bool IsKeyDown(const KeyState& keys, int code) {
    return code >= 0 && code < 256 && keys[static_cast<std::size_t>(code)] != 0;
}

// Mouse movement in counts since the last read, and button 0 (down when not 0).
struct MouseState {
    std::int32_t lX = 0;
    std::int32_t lY = 0;
    std::uint8_t button0 = 0;
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb Red{255, 0, 0};

class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic seconds from an arbitrary start; never goes back.
    virtual double Seconds() = 0;
    // Local wall-clock seconds since midnight (0 ... 86400), for seeding.
    virtual double SecondsSinceMidnight() = 0;
};

class Random {
  public:
    virtual ~Random() = default;
    virtual void Seed(std::uint32_t seed) = 0;
    // Uniform in [0, 1).
    virtual float Next() = 0;
};

class Input {
  public:
    virtual ~Input() = default;
    // Reads the keyboard now.
    virtual const KeyState& Keys() = 0;
    // Reads the mouse: the movement since the last read. All zero while not acquired.
    virtual MouseState Mouse() = 0;
    // The mouse is acquired (relative mode) only while a round runs.
    virtual void AcquireMouse(bool acquire) = 0;
};

// 2D drawing on the render target, after the 3D scene of a frame. Text is drawn in
// the full-screen font (about 20 pixels per character); (x, y) is its top-left corner.
class Screen {
  public:
    virtual ~Screen() = default;
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    virtual void Text(std::int32_t x, std::int32_t y, std::string_view text, Rgb colour) = 0;
    virtual void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                      Rgb colour) = 0;
    // The image stretched over the whole target.
    virtual void StretchBitmap(const shared::RgbaImage& image) = 0;
    // Shows the target on the display without waiting ("flip"). Drawing on the front
    // surface is drawing into the target and presenting at once.
    virtual bool Present() = 0;
};

enum class MessageIcon { None, Information, Critical };

class MessageBox {
  public:
    virtual ~MessageBox() = default;
    // An OK box titled "Bolto"; returns when the player closed it.
    virtual void Show(std::string_view text, MessageIcon icon) = 0;
};

// Window messages, the cursor and leaving the program.
class Events {
  public:
    virtual ~Events() = default;
    // Processes pending window messages; false once the program was asked to quit
    // (window closed, SIGINT, SIGTERM). Every loop of the game ends then.
    virtual bool Pump() = 0;
    virtual bool QuitRequested() const = 0;
    virtual void ShowCursor(bool show) = 0;
    // Sleeps until a window message or input arrives, for the screens that wait for a
    // key; false when a second passed without one. A platform without waiting returns
    // true at once.
    virtual bool WaitForEvent() { return true; }
};

struct DisplayMode {
    std::int16_t width = 0;
    std::int16_t height = 0;
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// DevKind values.
inline constexpr std::int32_t DevKindSoftware = 0;
inline constexpr std::int32_t DevKindHardware = 1;
inline constexpr std::int32_t DevKindNone = 2;

// The set-up steps of the game's device module on the platform. Each returns false on a
// failure of the platform; the caller shows its message and calls Release3D.
class Display {
  public:
    virtual ~Display() = default;
    // Finds the display, DevKind and ModeList.
    virtual bool Init3D() = 0;
    virtual std::int32_t DevKind() const = 0;
    virtual const std::vector<DisplayMode>& ModeList() const = 0;
    // The full-screen window "Bolto" and a render target of resolution with depth.
    virtual bool CreateSurfaces(DisplayMode resolution) = 0;
    // The device drawing into the target, prepared as PrepareDevice does (Rv3d.h).
    virtual bool CreateDevice() = 0;
    virtual bool InitInput() = 0;
    // Every step even after a failure; the cursor is shown again. Safe to call twice.
    virtual void Release3D() = 0;
    // The device after CreateDevice, else nullptr.
    virtual shared::Device* Device() = 0;
};

// The editor's channel of a game started with --follow: level commands as whole lines
// (from standard input), replies (to standard output) and reasons (to standard error).
class Channel {
  public:
    virtual ~Channel() = default;
    // The next line that came in, without its end; nullopt when none is waiting (also
    // after the end of the input, which is no error).
    virtual std::optional<std::string> NextLine() = 0;
    // One line to the editor, e.g. "loaded <name>".
    virtual void Reply(std::string_view line) = 0;
    // One line "bolto: <text>" for the editor's report.
    virtual void Error(std::string_view text) = 0;
};

// What a round and the menus reach. The channel is there only with --follow.
struct Services {
    Clock& clock;
    Random& random;
    Input& input;
    Screen& screen;
    MessageBox& box;
    Events& events;
    Channel* channel = nullptr;
};

}  // namespace bolto
