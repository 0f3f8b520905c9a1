// The Qt face of the texture list editor: a fixed-size modeless dialog that copies
// the TexForm model onto its controls (Sync), paints the shown bitmap and forwards
// every user event to the model. The model is owned by the caller and must outlive
// the widget.
#pragma once

#include <QDialog>
#include <array>

#include "editor/surfaces/TexForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quobix {

class TexPicture;

class TexFormWidget : public QDialog {
    Q_OBJECT

  public:
    explicit TexFormWidget(TexForm& model, QWidget* parent = nullptr);

    // Copies the model's texts, enabled flags and picture onto the controls.
    void Sync();

  protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box: the form's Unload.
    void reject() override;

  private:
    QPushButton* Button(const TexForm::Control& control, const char* name,
                        void (TexForm::*click)());

    TexForm& model_;
    QPushButton *newFile_, *openFile_, *saveFile_;
    QPushButton *newTex_, *delTex_, *first_, *prev_, *next_, *last_, *accept_;
    QLabel *fileLabel_, *label1_, *info_, *size_;
    QLineEdit* counter_;
    TexPicture* picture_;
    QGroupBox* colorFrame_;
    std::array<QLabel*, 3> laber_{};
    std::array<QLineEdit*, 3> inp_{};
};

}  // namespace quobix
