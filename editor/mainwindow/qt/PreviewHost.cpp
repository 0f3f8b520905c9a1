#include "editor/mainwindow/qt/PreviewHost.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include "editor/preview/PreviewEntry.h"
#include "editor/preview/qt/Setting3DFormWidget.h"
#include "editor/ui/qt/LocaleNumbers.h"

namespace quobix {

namespace {

constexpr int Border = 2;  // pixels of the view's frame left free on every side

}  // namespace

PreviewHost::PreviewHost(QWidget* window, MainFormModel& model, FormHost& forms, QtCanvas& canvas)
    : QObject(nullptr),
      window_(window),
      model_(model),
      canvas_(canvas),
      platform_([this](const QImage& frame) { Show(frame); }),
      rv3d_(std::make_unique<Rv3d>(model.cad(), platform_, bitmaps_)) {
    CadModul& cad = model.cad();
    settings_ = &forms.Add<Setting3DForm, Setting3DFormWidget>(
        FormId::Setting3DForm, cad, forms, *rv3d_, LocaleParseNumber(), LocaleFormatNumber());

    PreviewHooks& hooks = model.preview;
    hooks.Init3D = [this] {
        settings_->ActIntens = 1;
        return rv3d_->Start3D();
    };
    hooks.Release3D = [this] { rv3d_->Release3D(); };
    hooks.RenderPreview = [this] { rv3d_->RenderPreview(); };
    hooks.UnloadPreview = [this] { rv3d_->UnloadPreview(); };
    hooks.EnterPreview = [this] { EnterPreview(model_.cad(), model_.view, canvas_, *rv3d_); };
    if (window_) window_->installEventFilter(this);
}

PreviewHost::~PreviewHost() {
    if (window_) window_->removeEventFilter(this);
    model_.preview = {};
    rv3d_.reset();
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
    if (watched == window_ && event->type() == QEvent::WindowActivate) {
        const CadModul& cad = model_.cad();
        if (cad.ViewMode == 2 && cad.SettingsClosed && !QApplication::activeModalWidget())
            model_.Redraw();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quobix
