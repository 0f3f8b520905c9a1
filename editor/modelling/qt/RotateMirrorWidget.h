// The Qt face of "Rotate / mirror": a fixed-size modeless dialog that copies the
// RotateMirror model onto its controls (Sync) and forwards every event to it.
// The model is owned by the caller and must outlive the widget.
#pragma once

#include <QDialog>
#include <array>

#include "editor/modelling/RotateMirror.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quobix {

class RotateMirrorWidget : public QDialog {
    Q_OBJECT

  public:
    RotateMirrorWidget(QWidget* parent, RotateMirror& model);

    void Sync();

  protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box act as "Cancel".
    void reject() override;

  private:
    RotateMirror& model_;
    std::array<QCheckBox*, 3> rotCheck_{};
    std::array<QLineEdit*, 3> dreh_{};
    std::array<QCheckBox*, 3> mirrCheck_{};
    QPushButton* doIt_ = nullptr;
};

}  // namespace quobix
