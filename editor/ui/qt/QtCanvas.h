// A Canvas on a QImage that is kept between paints (the picture survives being
// covered): the main window's view and the Direct Creator's three views. Twips convert
// to pixels by the screen's twips per pixel; lines are drawn in batches without
// antialiasing; the invert pen XORs with white. The owner shows the image.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QSize>
#include <QVector>
#include <cstdint>
#include <memory>
#include <optional>

#include "editor/view/Canvas.h"

namespace quobix {

class QtCanvas final : public Canvas {
  public:
    QtCanvas(double twipsPerPixelX, double twipsPerPixelY);

    // New size in pixels; the picture is cleared (the caller redraws).
    void Resize(QSize pixels);
    // New size in twips, exactly that wide and high; the image is that rounded to pixels.
    void ResizeTwips(float widthTwips, float heightTwips);
    const QImage& Image() const { return image_; }
    // The preview presents its frames into the picture (counted as a change).
    QImage& Image() {
        ++revision_;
        return image_;
    }
    // Grows with every change of the picture: a view repaints only when it moved on.
    std::uint64_t Revision() const { return revision_; }

    float WidthTwips() const override;
    float HeightTwips() const override;
    float TwipsPerPixelX() const override { return static_cast<float>(tppX_); }
    float TwipsPerPixelY() const override { return static_cast<float>(tppY_); }
    void Clear() override;
    void Lines(std::span<const Segment> lines, Colour colour) override;
    void Circle(float x, float y, float radius, Colour colour) override;
    void Rectangle(float x1, float y1, float x2, float y2, Colour colour) override;
    void Text(float x, float y, std::string_view text, Colour colour) override;
    void SetPenWidth(int pixels) override;
    void SetInvertPen(bool on) override { invert_ = on; }
    bool InvertPen() const override { return invert_; }
    // The kept background is a copy of the image; a resize drops it.
    bool RestoreBackground(std::uint64_t key) override;
    void KeepBackground(std::uint64_t key) override;
    // One painter for everything drawn in between, its pen set per call.
    void BeginPaint() override;
    void EndPaint() override;

  private:
    class Painter;
    // The open painter set up for the colour, or a new one for this call only.
    QPainter& PainterFor(Colour colour, std::optional<Painter>& own);
    void SetUp(QPainter& painter, Colour colour) const;

    double tppX_, tppY_;
    float widthTwips_ = 0, heightTwips_ = 0;  // 0: the image's size in twips
    QImage image_;
    int penWidth_ = 1;
    bool invert_ = false;
    std::uint64_t revision_ = 0;
    std::unique_ptr<QPainter> open_;
    int openDepth_ = 0;
    // The pen the open painter has.
    struct PenKey {
        Colour colour;
        int width;
        bool invert;
        friend bool operator==(const PenKey&, const PenKey&) = default;
    };
    std::optional<PenKey> openPen_;
    QVector<QLineF> batch_;  // the last call's lines in pixels
    QImage background_;
    std::optional<std::uint64_t> backgroundKey_;
};

}  // namespace quobix
