// The view's drawing area in twips (origin top left, y down). Lines are handed
// over in batches that draw exactly like the same lines one by one. The Qt view
// paints into a kept image; tests use a recording canvas.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quobix {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour Blue{0, 0, 255};
inline constexpr Colour Red{255, 0, 0};
inline constexpr Colour Green{0, 255, 0};
inline constexpr Colour Orange{255, 128, 0};
inline constexpr Colour Black{0, 0, 0};
inline constexpr Colour Yellow{255, 255, 0};

struct Segment {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips
};

class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual float WidthTwips() const = 0;
    virtual float HeightTwips() const = 0;
    virtual float TwipsPerPixelX() const = 0;
    virtual float TwipsPerPixelY() const = 0;
    // Fills with white.
    virtual void Clear() = 0;
    virtual void Lines(std::span<const Segment> lines, Colour colour) = 0;
    virtual void Circle(float x, float y, float radius, Colour colour) = 0;
    virtual void Rectangle(float x1, float y1, float x2, float y2, Colour colour) = 0;
    // One line of text, its top left corner at x, y, in the canvas's plain font.
    virtual void Text(float x, float y, std::string_view text, Colour colour) = 0;
    virtual void SetPenWidth(int pixels) = 0;
    // Invert pen: drawing the same shape twice restores the picture.
    virtual void SetInvertPen(bool on) = 0;
    virtual bool InvertPen() const = 0;
    // A background kept by key (the plan view's grid): RestoreBackground puts the picture
    // kept under key back in place of Clear and says whether it could; KeepBackground keeps
    // the picture as it is now under key. A canvas that keeps nothing draws it anew.
    virtual bool RestoreBackground(std::uint64_t /*key*/) { return false; }
    virtual void KeepBackground(std::uint64_t /*key*/) {}
    // Brackets many drawing calls (one redraw), so that a canvas can keep one painter
    // open for all of them; the picture is the same with or without. Not around Clear.
    virtual void BeginPaint() {}
    virtual void EndPaint() {}
};

// BeginPaint ... EndPaint for a scope.
class PaintScope {
  public:
    explicit PaintScope(Canvas& canvas) : canvas_(canvas) { canvas_.BeginPaint(); }
    ~PaintScope() { canvas_.EndPaint(); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

  private:
    Canvas& canvas_;
};

}  // namespace quobix
