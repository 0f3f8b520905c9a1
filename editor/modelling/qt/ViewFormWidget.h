// The Qt face of "Set visibility": a fixed-size modeless dialog that copies the
// ViewForm model onto its three options (Sync) and forwards every event to it.
// The model is owned by the caller and must outlive the widget.
#pragma once

#include <QDialog>
#include <array>

#include "editor/modelling/ViewForm.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace quobix {

class ViewFormWidget : public QDialog {
    Q_OBJECT

  public:
    ViewFormWidget(QWidget* parent, ViewForm& model);

    void Sync();

  protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box act as "Cancel".
    void reject() override;

  private:
    ViewForm& model_;
    QButtonGroup* group_ = nullptr;
    std::array<QRadioButton*, 3> viewOption_{};
    QPushButton* accept_ = nullptr;
};

}  // namespace quobix
