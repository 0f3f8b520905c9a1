// The Qt face of "Stretch / compress": an AxisDialog that copies the Stretch model
// onto its controls (Sync) and forwards every event to it.
#pragma once

#include <array>

#include "editor/modelling/Stretch.h"
#include "editor/modelling/qt/AxisRows.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quobix {

class StretchWidget : public AxisDialog<Stretch> {
    Q_OBJECT

  public:
    StretchWidget(QWidget* parent, Stretch& model);

    void Sync() override;

  protected:
    QWidget* FirstFocus() override;

  private:
    std::array<QCheckBox*, 3> check_{};
    std::array<QLineEdit*, 3> stret_{};
    QPushButton* doIt_ = nullptr;
};

}  // namespace quobix
