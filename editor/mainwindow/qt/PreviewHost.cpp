#include "editor/mainwindow/qt/PreviewHost.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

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
    const QRect target = picture.rect().adjusted(Border, Border, -Border, -Border);
    if (target.isEmpty()) return;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, frame);
}

bool PreviewHost::eventFilter(QObject* watched, QEvent* event) {
    // The view is painted again when the window comes back; in the preview that is a
    // new frame, but not while a settings dialog is open or a message box waits.
    if (cad_ && watched == window_ && event->type() == QEvent::WindowActivate) {
        if (cad_->ViewMode == 2 && cad_->SettingsClosed && !QApplication::activeModalWidget())
            cad_->app.Redraw();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quobix
