/*
 * Draws shapes given in twips into a QImage, dividing each coordinate by the twips per pixel of
 * its axis. Drawing calls get their painter from PainterFor: the shared one between BeginPaint and
 * EndPaint, otherwise one that lives for that call. Each change of the picture raises revision_.
 * Resizing ends an open painter and drops the kept background, since both depend on the old image.
 */
#include "editor/ui/qt/QtCanvas.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace quobix {

// A painter on the image with the canvas's pen: colour, width, copy or invert mode.
class QtCanvas::Painter : public QPainter {
  public:
    Painter(QtCanvas& canvas, Colour colour) : QPainter(&canvas.image_) {
        canvas.SetUp(*this, colour);
    }
};

void QtCanvas::SetUp(QPainter& painter, Colour colour) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    QColor penColour(colour.r, colour.g, colour.b);
    // XOR with white flips every colour bit, so the second drawing undoes the first: a channel of
    // 240 becomes 15, then 240 again. The colour passed in has no effect in this mode.
    if (invert_) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        penColour = Qt::white;
    } else {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    QPen pen(penColour);
    pen.setWidth(penWidth_);
    // Batched lines then match lines drawn one by one, and a line of no length (a
    // point without a successor) shows as a dot.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
}

// The caller's `own` holds the temporary painter, so it stays alive through the drawing call and
// ends when the caller returns. While a shared painter is open it must be used, because an image
// takes only one active painter at a time.
QPainter& QtCanvas::PainterFor(Colour colour, std::optional<Painter>& own) {
    ++revision_;
    if (open_) {
        // The open painter is set up again only when its pen would differ.
        const PenKey key{colour, penWidth_, invert_};
        if (!(openPen_ && *openPen_ == key)) {
            SetUp(*open_, colour);
            openPen_ = key;
        }
        return *open_;
    }
    own.emplace(*this, colour);
    return *own;
}

bool QtCanvas::RestoreBackground(std::uint64_t key) {
    // Refused while a painter is open, since the pixels are overwritten behind its back. Size and
    // format must match because the copy below takes the whole buffer by image_'s byte count.
    if (openDepth_ > 0 || !backgroundKey_ || *backgroundKey_ != key ||
        background_.size() != image_.size() || background_.format() != image_.format())
        return false;
    ++revision_;
    std::memcpy(image_.bits(), background_.constBits(),
                static_cast<std::size_t>(image_.sizeInBytes()));
    return true;
}

void QtCanvas::KeepBackground(std::uint64_t key) {
    if (openDepth_ > 0) return;
    // A deep copy: a plain assignment would share the pixels and only postpone the copying to the
    // next drawing.
    background_ = image_.copy();
    backgroundKey_ = key;
}

void QtCanvas::BeginPaint() {
    // Brackets may nest; only the outermost one creates the painter, and only its EndPaint ends
    // it.
    if (openDepth_++ == 0) open_ = std::make_unique<QPainter>(&image_);
}

void QtCanvas::EndPaint() {
    // The depth test ignores an EndPaint left over after Resize has set the depth to 0.
    if (openDepth_ > 0 && --openDepth_ == 0) {
        open_.reset();
        // A new painter starts with Qt's default pen; a key left from the old one could match and
        // skip its SetUp.
        openPen_.reset();
    }
}

QtCanvas::QtCanvas(double twipsPerPixelX, double twipsPerPixelY)
    : tppX_(twipsPerPixelX), tppY_(twipsPerPixelY), image_(1, 1, QImage::Format_RGB32) {
    image_.fill(Qt::white);
}

void QtCanvas::Resize(QSize pixels) {
    ++revision_;
    // The painter must end before the image it draws on is replaced.
    open_.reset();
    openPen_.reset();
    openDepth_ = 0;
    widthTwips_ = heightTwips_ = 0;
    backgroundKey_.reset();
    background_ = QImage();
    // At least 1 by 1 pixel, because a null image can't be painted on.
    image_ = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void QtCanvas::ResizeTwips(float widthTwips, float heightTwips) {
    // Resize zeroes the twip sizes, so they are set after it. At 15 twips per pixel, 1000 twips
    // make 67 pixels, which would read back as 1005; the stored value keeps 1000.
    Resize(QSize(static_cast<int>(std::lround(widthTwips / tppX_)),
                 static_cast<int>(std::lround(heightTwips / tppY_))));
    widthTwips_ = widthTwips;
    heightTwips_ = heightTwips;
}

float QtCanvas::WidthTwips() const {
    return widthTwips_ > 0 ? widthTwips_ : static_cast<float>(image_.width() * tppX_);
}

float QtCanvas::HeightTwips() const {
    return heightTwips_ > 0 ? heightTwips_ : static_cast<float>(image_.height() * tppY_);
}

void QtCanvas::Clear() {
    ++revision_;
    image_.fill(Qt::white);
}

void QtCanvas::Lines(std::span<const Segment> lines, Colour colour) {
    // Nothing drawn, so the revision stays and no view repaints for it.
    if (lines.empty()) return;
    // The pixel lines go into a buffer kept from call to call.
    batch_.resize(static_cast<qsizetype>(lines.size()));
    QLineF* out = batch_.data();
    for (const Segment& s : lines)
        *out++ = QLineF(s.x1 / tppX_, s.y1 / tppY_, s.x2 / tppX_, s.y2 / tppY_);
    std::optional<Painter> own;
    PainterFor(colour, own).drawLines(batch_.constData(), static_cast<int>(batch_.size()));
}

void QtCanvas::Circle(float x, float y, float radius, Colour colour) {
    std::optional<Painter> own;
    // Each axis has its own radius in pixels, so the circle stays round in twips even where pixels
    // aren't square.
    PainterFor(colour, own)
        .drawEllipse(QPointF(x / tppX_, y / tppY_), radius / tppX_, radius / tppY_);
}

void QtCanvas::Rectangle(float x1, float y1, float x2, float y2, Colour colour) {
    // Sorting the coordinates lets the caller give any two opposite corners.
    const QPointF a(std::min(x1, x2) / tppX_, std::min(y1, y2) / tppY_);
    const QPointF b(std::max(x1, x2) / tppX_, std::max(y1, y2) / tppY_);
    std::optional<Painter> own;
    PainterFor(colour, own).drawRect(QRectF(a, b));
}

void QtCanvas::Text(float x, float y, std::string_view text, Colour colour) {
    std::optional<Painter> own;
    QPainter& painter = PainterFor(colour, own);
    const QString line = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    const QPointF at(x / tppX_, y / tppY_);
    // The box is as large as the image and starts at the text's corner, so long text runs to the
    // image's edge and is cut there.
    painter.drawText(QRectF(at, QSizeF(image_.width(), image_.height())),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, line);
}

void QtCanvas::SetPenWidth(int pixels) {
    // Zero and negative widths become 1. An open painter picks the new width up at its next
    // drawing call, as the width is part of PenKey.
    penWidth_ = std::max(1, pixels);
}

}  // namespace quobix
