// The Qt face of "Stretch / compress": a fixed-size modeless dialog that copies the
// Stretch model onto its controls (Sync) and forwards every event to it.
// The model is owned by the caller and must outlive the widget.
#pragma once

#include <QDialog>
#include <array>

#include "editor/modelling/Stretch.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quobix {

class StretchWidget : public QDialog {
    Q_OBJECT

  public:
    StretchWidget(QWidget* parent, Stretch& model);

    void Sync();

  protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box act as "Cancel".
    void reject() override;

  private:
    Stretch& model_;
    std::array<QCheckBox*, 3> check_{};
    std::array<QLineEdit*, 3> stret_{};
    QPushButton* doIt_ = nullptr;
};

}  // namespace quobix
