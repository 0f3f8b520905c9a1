// The Qt face of "Set visibility": a FormDialog that copies the ViewForm model onto
// its three options (Sync) and forwards every event to it.
#pragma once

#include <array>

#include "editor/modelling/ViewForm.h"
#include "editor/ui/qt/FormDialog.h"

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace quobix {

class ViewFormWidget : public FormDialog<ViewForm> {
    Q_OBJECT

  public:
    ViewFormWidget(QWidget* parent, ViewForm& model);

    void Sync() override;

  protected:
    QWidget* FirstFocus() override;

  private:
    QButtonGroup* group_ = nullptr;
    std::array<QRadioButton*, 3> viewOption_{};
    QPushButton* accept_ = nullptr;
};

}  // namespace quobix
