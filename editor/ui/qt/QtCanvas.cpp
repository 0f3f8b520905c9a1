#include "editor/ui/qt/QtCanvas.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QVector>
#include <algorithm>
#include <cmath>

namespace quobix {

// A painter on the image with the canvas's pen: colour, width, copy or invert mode.
class QtCanvas::Painter : public QPainter {
  public:
    Painter(QtCanvas& canvas, Colour colour) : QPainter(&canvas.image_) {
        setRenderHint(QPainter::Antialiasing, false);
        QColor penColour(colour.r, colour.g, colour.b);
        if (canvas.invert_) {
            setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            penColour = Qt::white;
        }
        QPen pen(penColour);
        pen.setWidth(canvas.penWidth_);
        // Batched lines then match lines drawn one by one, and a line of no length (a
        // point without a successor) shows as a dot.
        pen.setCapStyle(Qt::SquareCap);
        setPen(pen);
        setBrush(Qt::NoBrush);
    }
};

QtCanvas::QtCanvas(double twipsPerPixelX, double twipsPerPixelY)
    : tppX_(twipsPerPixelX), tppY_(twipsPerPixelY), image_(1, 1, QImage::Format_RGB32) {
    image_.fill(Qt::white);
}

void QtCanvas::Resize(QSize pixels) {
    widthTwips_ = heightTwips_ = 0;
    image_ = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void QtCanvas::ResizeTwips(float widthTwips, float heightTwips) {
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
    image_.fill(Qt::white);
}

void QtCanvas::Lines(std::span<const Segment> lines, Colour colour) {
    if (lines.empty()) return;
    QVector<QLineF> batch;
    batch.reserve(static_cast<qsizetype>(lines.size()));
    for (const Segment& s : lines)
        batch.append(QLineF(s.x1 / tppX_, s.y1 / tppY_, s.x2 / tppX_, s.y2 / tppY_));
    Painter painter(*this, colour);
    painter.drawLines(batch);
}

void QtCanvas::Circle(float x, float y, float radius, Colour colour) {
    Painter painter(*this, colour);
    painter.drawEllipse(QPointF(x / tppX_, y / tppY_), radius / tppX_, radius / tppY_);
}

void QtCanvas::Rectangle(float x1, float y1, float x2, float y2, Colour colour) {
    Painter painter(*this, colour);
    const QPointF a(std::min(x1, x2) / tppX_, std::min(y1, y2) / tppY_);
    const QPointF b(std::max(x1, x2) / tppX_, std::max(y1, y2) / tppY_);
    painter.drawRect(QRectF(a, b));
}

void QtCanvas::SetPenWidth(int pixels) {
    penWidth_ = std::max(1, pixels);
}

}  // namespace quobix
