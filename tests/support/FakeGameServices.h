// Fakes of the game's services for logic tests: a clock set by the test, scripted
// keys and mouse, a random source from a list, and a screen, message box, event pump
// and editor channel that record what the game did. No SDL.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/runtime/Services.h"

namespace test {

class FakeClock final : public bolto::Clock {
  public:
    double now = 0;
    double midnightSeconds = 0;
    // Added to now after every read, for loops that only read the clock.
    double step = 0;
    double Seconds() override {
        const double t = now;
        now += step;
        return t;
    }
    double SecondsSinceMidnight() override { return midnightSeconds; }
};

class FakeRandom final : public bolto::Random {
  public:
    std::deque<float> values;  // handed out in turn; 0 when empty
    std::uint32_t seed = 0;
    int seeds = 0;
    void Seed(std::uint32_t s) override {
        seed = s;
        ++seeds;
    }
    float Next() override {
        if (values.empty()) return 0;
        const float v = values.front();
        values.pop_front();
        return v;
    }
};

// Keys and mouse as the test sets them; a queue of frames is taken one per Keys().
class FakeInput final : public bolto::Input {
  public:
    bolto::KeyState keys{};
    std::deque<bolto::KeyState> script;  // when not empty, each Keys() takes the next
    bolto::MouseState mouse;             // returned by every Mouse() while acquired
    std::deque<bolto::MouseState> mouseScript;
    bool acquired = false;
    int keyReads = 0;

    void Press(int code) { keys[static_cast<std::size_t>(code)] = 0x80; }
    void Release(int code) { keys[static_cast<std::size_t>(code)] = 0; }

    const bolto::KeyState& Keys() override {
        ++keyReads;
        if (!script.empty()) {
            keys = script.front();
            script.pop_front();
        }
        return keys;
    }
    bolto::MouseState Mouse() override {
        if (!acquired) return {};
        if (!mouseScript.empty()) {
            const bolto::MouseState m = mouseScript.front();
            mouseScript.pop_front();
            return m;
        }
        return mouse;
    }
    void AcquireMouse(bool acquire) override { acquired = acquire; }
};

struct DrawnText {
    std::int32_t x = 0, y = 0;
    std::string text;
    bolto::Rgb colour;
};

struct DrawnLine {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bolto::Rgb colour;
};

// Records each frame's 2D drawing; Present closes a frame.
class RecordingScreen final : public bolto::Screen {
  public:
    explicit RecordingScreen(std::int32_t width = 640, std::int32_t height = 480)
        : width_(width), height_(height) {}

    std::vector<DrawnText> texts;                        // since the last Present
    std::vector<DrawnLine> lines;                        // since the last Present
    std::vector<std::vector<DrawnText>> presentedTexts;  // one entry per Present
    int bitmaps = 0;
    int presents = 0;

    std::int32_t Width() const override { return width_; }
    std::int32_t Height() const override { return height_; }
    void Text(std::int32_t x, std::int32_t y, std::string_view text, bolto::Rgb colour) override {
        texts.push_back({x, y, std::string(text), colour});
    }
    void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              bolto::Rgb colour) override {
        lines.push_back({x0, y0, x1, y1, colour});
    }
    void StretchBitmap(const shared::RgbaImage&) override { ++bitmaps; }
    bool Present() override {
        ++presents;
        presentedTexts.push_back(texts);
        texts.clear();
        lines.clear();
        return true;
    }

  private:
    std::int32_t width_, height_;
};

struct ShownMessage {
    std::string text;
    bolto::MessageIcon icon;
};

class RecordingMessageBox final : public bolto::MessageBox {
  public:
    std::vector<ShownMessage> shown;
    void Show(std::string_view text, bolto::MessageIcon icon) override {
        shown.push_back({std::string(text), icon});
    }
};

// Pump says quit once quitAfter pumps have run (never while it is negative).
class FakeEvents final : public bolto::Events {
  public:
    int pumps = 0;
    int quitAfter = -1;
    bool quit = false;
    bool cursorShown = true;
    bool Pump() override {
        ++pumps;
        if (quitAfter >= 0 && pumps >= quitAfter) quit = true;
        return !quit;
    }
    bool QuitRequested() const override { return quit; }
    void ShowCursor(bool show) override { cursorShown = show; }
    int waits = 0;
    bool woken = true;  // what every wait answers: an event came in
    bool WaitForEvent() override {
        ++waits;
        return woken;
    }
};

// The editor's channel: lines the test queues, replies and errors recorded.
class FakeChannel final : public bolto::Channel {
  public:
    std::deque<std::string> lines;
    std::vector<std::string> replies;
    std::vector<std::string> errors;
    std::optional<std::string> NextLine() override {
        if (lines.empty()) return std::nullopt;
        std::string line = lines.front();
        lines.pop_front();
        return line;
    }
    void Reply(std::string_view line) override { replies.emplace_back(line); }
    void Error(std::string_view text) override { errors.emplace_back(text); }
};

// All of them, and the bundle the game takes.
struct FakeGameServices {
    FakeClock clock;
    FakeRandom random;
    FakeInput input;
    RecordingScreen screen;
    RecordingMessageBox box;
    FakeEvents events;
    FakeChannel channel;
    bolto::Services services{clock, random, input, screen, box, events, &channel};
};

}  // namespace test
