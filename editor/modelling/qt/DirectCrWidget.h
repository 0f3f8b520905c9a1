// The Qt face of the Direct Creator. DcBoard holds the three views' images (kept
// between paints) and their background bitmaps, read by QtBitmapReader; it is the
// DirectCr model's canvas and picture service and must be made before the model.
// DirectCrWidget is the fixed-size modeless window with the three drawing areas;
// it forwards mouse and key events in twips and copies the model's state in Sync.
// The caller owns board and model; both must outlive the widget.
#pragma once

#include <QDialog>
#include <QImage>
#include <array>
#include <memory>

#include "editor/modelling/DirectCr.h"
#include "editor/ui/qt/QtCanvas.h"

class QPushButton;
class QRadioButton;

namespace quobix {

class DcBoard final : public DcPictures {
  public:
    // Twips per pixel of the screen; every view is 3000 twips square.
    DcBoard(double twipsPerPixelX, double twipsPerPixelY);
    ~DcBoard() override;

    Canvas& ViewCanvas(int view);
    const QImage& Image(int view) const;
    bool HasPicture(int view) const;
    double TwipsPerPixelX() const { return tppX_; }
    double TwipsPerPixelY() const { return tppY_; }

    bool Load(int view, const std::string& path) override;
    void Drop(int view) override;
    void PaintBackground(int view, const DcRect& inner) override;

  private:
    double tppX_, tppY_;
    std::array<std::unique_ptr<QtCanvas>, 3> views_;
    std::array<QImage, 3> pictures_;
};

class DcViewArea;

class DirectCrWidget : public QDialog {
    Q_OBJECT

  public:
    // Attaches the board's canvases to the model.
    DirectCrWidget(QWidget* parent, DirectCr& model, DcBoard& board);
    ~DirectCrWidget() override;

    // Copies the options and repaints the three areas from the board's images.
    void Sync();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    DirectCr& model_;
    DcBoard& board_;
    std::array<DcViewArea*, 3> areas_{};
    std::array<QRadioButton*, 2> actWork_{};
    bool centred_ = false;
};

}  // namespace quobix
