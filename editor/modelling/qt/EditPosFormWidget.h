// The Qt face of "Specify the size": a fixed-size modeless dialog that copies the
// EditPosForm model onto its seven labelled boxes and two buttons (Sync) and forwards
// every event to it. The model is owned by the caller and outlives the widget.
#pragma once

#include <QDialog>
#include <array>

#include "editor/modelling/EditPosForm.h"

class QLabel;
class QLineEdit;

namespace quobix {

class EditPosFormWidget : public QDialog {
    Q_OBJECT

  public:
    EditPosFormWidget(QWidget* parent, EditPosForm& model);

    void Sync();

  protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box act as "Cancel".
    void reject() override;

  private:
    void FocusFirstBox();

    EditPosForm& model_;
    std::array<QLabel*, EditPosForm::BoxCount> labels_{};
    std::array<QLineEdit*, EditPosForm::BoxCount> boxes_{};
    bool placed_ = false;
};

}  // namespace quobix
