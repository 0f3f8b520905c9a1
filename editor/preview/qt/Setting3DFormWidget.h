// The Qt face of "3D settings": a fixed-size modeless dialog with the device label,
// the resolution list, the intensity box (centred, 3 characters) and OK (Return) /
// Cancel (Escape, close box). It copies the Setting3DForm model onto its controls
// (Sync) and forwards every event; the model is owned by the caller and outlives it.
#pragma once

#include <QDialog>

#include "editor/preview/Setting3DForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quobix {

class Setting3DFormWidget final : public QDialog {
    Q_OBJECT

  public:
    Setting3DFormWidget(QWidget* parent, Setting3DForm& model);

    void Sync();

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    Setting3DForm& model_;
    QLabel* renderDev_ = nullptr;
    QComboBox* resolut_ = nullptr;
    QLineEdit* indLight_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace quobix
