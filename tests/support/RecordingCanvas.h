// A Canvas for tests that records what is on the picture since the last Clear:
// line batches with colour, pen width and invert-pen state, circles, rectangles and texts,
// and the order of every call. Size in twips is settable; 15 twips per pixel.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "editor/view/Canvas.h"

namespace quobix::test {

inline bool SameSegment(const Segment& a, const Segment& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

class RecordingCanvas : public Canvas {
  public:
    enum class Op { Clear, Lines, Circle, Rectangle, Text, PenWidth, InvertPen };

    struct LineBatch {
        std::vector<Segment> lines;
        Colour colour;
        int penWidth = 1;
        bool invert = false;
    };
    struct CircleCall {
        float x = 0, y = 0, radius = 0;
        Colour colour;
        int penWidth = 1;
        bool invert = false;
    };
    struct RectCall {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Colour colour;
        int penWidth = 1;
        bool invert = false;
    };

    struct TextCall {
        float x = 0, y = 0;
        std::string text;
        Colour colour;
    };

    float width = 12000, height = 9000;  // twips

    int clears = 0;                  // every Clear, also before the current picture
    std::vector<LineBatch> batches;  // the picture since the last Clear
    std::vector<CircleCall> circles;
    std::vector<RectCall> rects;
    std::vector<TextCall> texts;
    std::vector<Op> ops;  // calls since the last Clear (Clear itself included)
    std::vector<int> penWidthCalls;
    int penWidth = 1;
    bool invert = false;

    float WidthTwips() const override { return width; }
    float HeightTwips() const override { return height; }
    float TwipsPerPixelX() const override { return 15; }
    float TwipsPerPixelY() const override { return 15; }

    void Clear() override {
        ++clears;
        batches.clear();
        circles.clear();
        rects.clear();
        texts.clear();
        ops.clear();
        penWidthCalls.clear();
        ops.push_back(Op::Clear);
    }
    void Lines(std::span<const Segment> lines, Colour colour) override {
        ops.push_back(Op::Lines);
        batches.push_back(
            {std::vector<Segment>(lines.begin(), lines.end()), colour, penWidth, invert});
    }
    void Circle(float x, float y, float radius, Colour colour) override {
        ops.push_back(Op::Circle);
        circles.push_back({x, y, radius, colour, penWidth, invert});
    }
    void Rectangle(float x1, float y1, float x2, float y2, Colour colour) override {
        ops.push_back(Op::Rectangle);
        rects.push_back({x1, y1, x2, y2, colour, penWidth, invert});
    }
    void Text(float x, float y, std::string_view text, Colour colour) override {
        ops.push_back(Op::Text);
        texts.push_back({x, y, std::string(text), colour});
    }
    void SetPenWidth(int pixels) override {
        ops.push_back(Op::PenWidth);
        penWidthCalls.push_back(pixels);
        penWidth = pixels;
    }
    void SetInvertPen(bool on) override {
        ops.push_back(Op::InvertPen);
        invert = on;
    }
    bool InvertPen() const override { return invert; }

    // Every line of the picture in drawing order, with its colour.
    std::vector<std::pair<Segment, Colour>> AllLines() const {
        std::vector<std::pair<Segment, Colour>> all;
        for (const auto& b : batches)
            for (const auto& s : b.lines)
                all.emplace_back(s, b.colour);
        return all;
    }
    // Lines of one colour in drawing order.
    std::vector<Segment> LinesOf(Colour colour) const {
        std::vector<Segment> out;
        for (const auto& [s, c] : AllLines())
            if (c == colour) out.push_back(s);
        return out;
    }
};

}  // namespace quobix::test
