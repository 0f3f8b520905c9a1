// Puts the preview into the main window: owns the GL platform, the bitmap loader and
// the Rv3d module, registers the "3D settings" dialog with the form host, fills the
// main window model's preview hooks (start-up, release, frame, unload, entering) and
// presents each frame stretched into the view's picture inside a 2-pixel border. While
// the preview shows, the main window coming back to the front renders again unless a
// settings dialog is open. The main window owns the host and outlives it.
#pragma once

#include <QObject>
#include <memory>

#include "editor/mainwindow/MainFormModel.h"
#include "editor/preview/Rv3d.h"
#include "editor/preview/Setting3DForm.h"
#include "editor/preview/qt/QtPlatform3D.h"
#include "editor/ui/qt/FormHost.h"
#include "editor/ui/qt/QtBitmapReader.h"
#include "editor/ui/qt/QtCanvas.h"

namespace quobix {

class PreviewHost final : public QObject {
    Q_OBJECT

  public:
    PreviewHost(QWidget* window, MainFormModel& model, FormHost& forms, QtCanvas& canvas);
    ~PreviewHost() override;

    Rv3d& Module() { return *rv3d_; }
    Setting3DForm& Settings() { return *settings_; }
    QtPlatform3D& Platform() { return platform_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Show(const QImage& frame);

    QWidget* window_;
    MainFormModel& model_;
    QtCanvas& canvas_;
    QtPlatform3D platform_;
    QtBitmapReader bitmaps_;
    std::unique_ptr<Rv3d> rv3d_;
    Setting3DForm* settings_ = nullptr;
};

}  // namespace quobix
