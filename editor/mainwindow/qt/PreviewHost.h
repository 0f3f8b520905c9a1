// Puts the preview into the main window: owns the GL platform the editor's Rv3d module
// draws with, and presents each frame inside a 2-pixel border of the view's picture, as
// large as fits with its aspect kept, centred between bars of the window's background.
// While the preview shows, the main window coming back to the front renders again unless
// a settings dialog is open. The main window owns the host; it outlives the editor logic
// that uses the platform.
#pragma once

#include <QObject>

#include "editor/preview/qt/QtPlatform3D.h"
#include "editor/scene/CadModul.h"
#include "editor/ui/qt/QtCanvas.h"
#include "editor/view/ViewControls.h"

namespace quobix {

class PreviewHost final : public QObject {
    Q_OBJECT

  public:
    PreviewHost(QWidget* window, QtCanvas& canvas);
    ~PreviewHost() override;

    QtPlatform3D& Platform() { return platform_; }
    // From now on the window's activation redraws the scene's preview.
    void Watch(const CadModul& cad, const ViewControls& controls, Listener& app) {
        cad_ = &cad;
        controls_ = &controls;
        app_ = &app;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Show(const QImage& frame);

    QWidget* window_;
    QtCanvas& canvas_;
    QtPlatform3D platform_;
    const CadModul* cad_ = nullptr;
    const ViewControls* controls_ = nullptr;
    Listener* app_ = nullptr;
};

}  // namespace quobix
