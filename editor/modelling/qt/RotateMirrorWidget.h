// The Qt face of "Rotate / mirror": an AxisDialog that copies the RotateMirror model
// onto its controls (Sync) and forwards every event to it.
#pragma once

#include <array>

#include "editor/modelling/RotateMirror.h"
#include "editor/modelling/qt/AxisRows.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quobix {

class RotateMirrorWidget : public AxisDialog<RotateMirror> {
    Q_OBJECT

  public:
    RotateMirrorWidget(QWidget* parent, RotateMirror& model);

    void Sync() override;

  protected:
    QWidget* FirstFocus() override;

  private:
    std::array<QCheckBox*, 3> rotCheck_{};
    std::array<QLineEdit*, 3> dreh_{};
    std::array<QCheckBox*, 3> mirrCheck_{};
    QPushButton* doIt_ = nullptr;
};

}  // namespace quobix
