// The Qt face of the material list editor: a fixed-size modeless dialog that copies
// the MatForm model onto its controls (Sync) and forwards every user event to it.
// The model is owned by the caller and must outlive the widget.
#pragma once

#include <QDialog>
#include <array>

#include "editor/surfaces/MatForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quobix {

class MatFormWidget : public QDialog {
    Q_OBJECT

  public:
    explicit MatFormWidget(MatForm& model, QWidget* parent = nullptr);

    // Copies the model's texts and enabled flags onto the controls.
    void Sync();

  protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box: the form's Unload.
    void reject() override;

  private:
    QPushButton* Button(const MatForm::Control& control, const char* name,
                        void (MatForm::*click)());
    QGroupBox* Frame(const MatForm::Control& control, const char* name);

    MatForm& model_;
    QPushButton *newFile_, *openFile_, *saveFile_;
    QPushButton *newMat_, *delMat_, *first_, *prev_, *next_, *last_, *accept_;
    QLabel *fileLabel_, *info_;
    QLineEdit* counter_;
    std::array<QGroupBox*, 4> frames_{};  // Frame3 - Frame6
    std::array<QLabel*, MatForm::LaberCnt> laber_{};
    std::array<QLineEdit*, MatForm::InpCnt> inp_{};
};

}  // namespace quobix
