// The Qt face of the light editor: a fixed-size modeless dialog that copies the
// LightForm model onto its controls (Sync) and forwards every user event to it.
// The model is owned by the caller and must outlive the widget.
#pragma once

#include <QDialog>
#include <array>

#include "editor/lights/LightForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quobix {

class LightFormWidget : public QDialog {
    Q_OBJECT

  public:
    explicit LightFormWidget(LightForm& model, QWidget* parent = nullptr);

    // Copies the model's texts, checks and enabled flags onto the controls.
    void Sync();

  protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box: the form's Unload.
    void reject() override;

  private:
    QPushButton* Button(const LightForm::Control& control, const char* name,
                        void (LightForm::*click)());
    // The light's type list and its on/off check box.
    void MakeKindControls();
    // The labelled number boxes, in the order of their numbers.
    void MakeBoxes();
    QGroupBox* Frame(int index, int firstBox, QPushButton* button);

    LightForm& model_;
    std::array<QLineEdit*, LightForm::InpCnt> inp_{};
    std::array<QLabel*, LightForm::InpCnt> laber_{};
    std::array<QGroupBox*, LightForm::FrameCnt> frames_{};
    QPushButton *newLight_, *delLight_, *first_, *prev_, *next_, *last_;
    QPushButton *setPos_, *setDir_, *accept_;
    QLineEdit* counter_;
    QLabel* info_;
    QComboBox* typ_;
    QCheckBox* state_;
};

}  // namespace quobix
