// Scripted services for playing rounds in tests: a clock that gives listed times and
// then steps on, a keyboard and mouse scripted per read, a screen that records what
// each frame wrote, message boxes and window events that only count.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/runtime/Services.h"

namespace test {

class FakeClock final : public bolto::Clock {
  public:
    double now = 1000;
    double step = 0.02;  // added after each read once `next` is used up
    std::deque<double> next;
    double wall = 86390;  // seconds since midnight; jumps as a test likes
    double wallStep = 0.02;
    int reads = 0;
    double Seconds() override {
        ++reads;
        if (!next.empty()) {
            now = next.front();
            next.pop_front();
            return now;
        }
        const double t = now;
        now += step;
        return t;
    }
    double SecondsSinceMidnight() override {
        wall += wallStep;
        if (wall >= 86400) wall -= 86400;
        return wall;
    }
};

class FakeRandom final : public bolto::Random {
  public:
    float value = 0.5f;
    void Seed(std::uint32_t) override {}
    float Next() override { return value; }
};

// Keys() gives the scripted states in turn, then `rest`; Mouse() likewise.
class FakeInput final : public bolto::Input {
  public:
    std::deque<bolto::KeyState> keys;
    bolto::KeyState rest{};
    std::deque<bolto::MouseState> mice;
    bolto::MouseState restMouse;
    std::vector<bool> acquireCalls;
    int keyReads = 0;
    const bolto::KeyState& Keys() override {
        ++keyReads;
        if (!keys.empty()) {
            current_ = keys.front();
            keys.pop_front();
        } else {
            current_ = rest;
        }
        return current_;
    }
    bolto::MouseState Mouse() override {
        if (mice.empty()) return restMouse;
        const bolto::MouseState m = mice.front();
        mice.pop_front();
        return m;
    }
    void AcquireMouse(bool acquire) override { acquireCalls.push_back(acquire); }

  private:
    bolto::KeyState current_{};
};

struct DrawnText {
    std::int32_t x = 0, y = 0;
    std::string text;
    bolto::Rgb colour;
};
struct DrawnLine {
    std::int32_t x0, y0, x1, y1;
    bolto::Rgb colour;
};

// Texts and lines since the last Present are one frame.
class FakeScreen final : public bolto::Screen {
  public:
    std::int32_t width = 640, height = 480;
    std::vector<DrawnText> texts;
    std::vector<DrawnLine> lines;
    std::vector<std::vector<DrawnText>> frames;
    std::vector<std::vector<DrawnLine>> frameLines;
    int presents = 0;
    std::int32_t Width() const override { return width; }
    std::int32_t Height() const override { return height; }
    void Text(std::int32_t x, std::int32_t y, std::string_view text, bolto::Rgb colour) override {
        texts.push_back({x, y, std::string(text), colour});
    }
    void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              bolto::Rgb colour) override {
        lines.push_back({x0, y0, x1, y1, colour});
    }
    void StretchBitmap(const shared::RgbaImage&) override {}
    bool Present() override {
        ++presents;
        frames.push_back(std::move(texts));
        frameLines.push_back(std::move(lines));
        texts.clear();
        lines.clear();
        return true;
    }
    // The text of frame f that starts with `prefix`, or "".
    std::string FrameText(std::size_t f, const std::string& prefix) const {
        for (const DrawnText& t : frames.at(f))
            if (t.text.rfind(prefix, 0) == 0) return t.text;
        return "";
    }
};

struct ShownMessage {
    std::string text;
    bolto::MessageIcon icon;
};
class FakeMessageBox final : public bolto::MessageBox {
  public:
    std::vector<ShownMessage> shown;
    void Show(std::string_view text, bolto::MessageIcon icon) override {
        shown.push_back({std::string(text), icon});
    }
};

class FakeEvents final : public bolto::Events {
  public:
    int pumps = 0;
    int quitAfter = -1;  // Pump fails from this pump on; -1 never
    bool cursor = true;
    bool Pump() override {
        ++pumps;
        return quitAfter < 0 || pumps < quitAfter;
    }
    bool QuitRequested() const override { return quitAfter >= 0 && pumps >= quitAfter; }
    void ShowCursor(bool show) override { cursor = show; }
};

struct FakeServices {
    FakeClock clock;
    FakeRandom random;
    FakeInput input;
    FakeScreen screen;
    FakeMessageBox box;
    FakeEvents events;
    bolto::Services services{clock, random, input, screen, box, events};
};

}  // namespace test
