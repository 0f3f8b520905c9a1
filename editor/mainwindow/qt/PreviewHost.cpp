#include "editor/mainwindow/qt/PreviewHost.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "editor/preview/PreviewPlace.h"

namespace quobix {

namespace {

constexpr int Border = 2;  // pixels of the view's frame left free on every side

}  // namespace

PreviewHost::PreviewHost(QWidget* window, QtCanvas& canvas)
    : QObject(nullptr),
      window_(window),
      canvas_(canvas),
      platform_([this](const QImage& frame) { Show(frame); }) {
    if (window_) window_->installEventFilter(this);
}

PreviewHost::~PreviewHost() {
    if (window_) window_->removeEventFilter(this);
}

void PreviewHost::Show(const QImage& frame) {
    QImage& picture = canvas_.Image();
    const QRect inside = picture.rect().adjusted(Border, Border, -Border, -Border);
    if (inside.isEmpty()) return;
    const PixelRect place = FitKeepingAspect(
        frame.width(), frame.height(), {inside.x(), inside.y(), inside.width(), inside.height()});
    if (place.width <= 0) return;
    // Bars in the window's own background, so the frame's edge shows on a white scene.
    const QColor bars =
        (window_ ? window_->palette() : QApplication::palette()).color(QPalette::Window);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), bars);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(place.x, place.y, place.width, place.height), frame);
}

bool PreviewHost::eventFilter(QObject* watched, QEvent* event) {
    // The view is painted again when the window comes back; in the preview that is a
    // new frame, but not while a settings dialog is open or a message box waits.
    if (cad_ && watched == window_ && event->type() == QEvent::WindowActivate) {
        if (cad_->View.ViewMode == ViewKind::Preview && controls_->SettingsClosed &&
            !QApplication::activeModalWidget())
            app_->Redraw();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quobix
