// The Qt face of "Add object": a fixed-size modeless dialog that copies the AddPolyForm
// model onto its fifteen option buttons, four frames and three buttons (Sync) and
// forwards every event to it. The model is owned by the caller and outlives the widget.
#pragma once

#include <QDialog>
#include <array>

#include "editor/modelling/AddPolyForm.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace quobix {

class AddPolyFormWidget : public QDialog {
    Q_OBJECT

  public:
    AddPolyFormWidget(QWidget* parent, AddPolyForm& model);

    void Sync();

  protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box act as "Cancel".
    void reject() override;

  private:
    AddPolyForm& model_;
    std::array<QRadioButton*, AddPolyForm::OptionCount> auswahl_{};
    QButtonGroup* group_ = nullptr;
    QGroupBox* secFr_ = nullptr;
    QGroupBox* secFr1_ = nullptr;
    QGroupBox* secFr2_ = nullptr;
    bool placed_ = false;
};

}  // namespace quobix
