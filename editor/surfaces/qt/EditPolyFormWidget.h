// The Qt face of the assignment dialog: a fixed-size modeless dialog that copies the
// EditPolyForm model onto its controls (Sync), shows the two pictures' bitmaps scaled
// into their boxes and forwards every user event to the model. The model is owned by
// the caller and must outlive the widget.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

#include "editor/surfaces/EditPolyForm.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quobix {

class BitmapBox;

class EditPolyFormWidget : public QDialog {
    Q_OBJECT

  public:
    explicit EditPolyFormWidget(EditPolyForm& model, QWidget* parent = nullptr);
    // The argument order FormHost::Add uses.
    EditPolyFormWidget(QWidget* parent, EditPolyForm& model) : EditPolyFormWidget(model, parent) {}

    // Copies the model's captions, texts, choices, pictures and enabled flags.
    void Sync();

  protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box act as "Done".
    void reject() override;

  private:
    QPushButton* Button(const EditPolyForm::Control& control, const char* name,
                        void (EditPolyForm::*click)());
    QLabel* Label(const EditPolyForm::Control& control, const QString& name);
    QLineEdit* NumberBox(const char* name, TextBox EditPolyForm::*box,
                         void (EditPolyForm::*keyUp)());
    QRadioButton* Option(const EditPolyForm::Option& o, const QString& name, QWidget* parentBox,
                         std::function<void()> click);
    // The controls of the texture and the material frame, made in the order Tab takes them.
    void MakeTexControls();
    void MakeMatControls();
    // The frames: the two list files, then the texture and the material frame.
    QGridLayout* FileRows();
    QGroupBox* TexFrame();
    QGroupBox* MatFrame();

    EditPolyForm& model_;
    QLabel *info_, *actTexFile_, *actMatFile_;
    QPushButton *openTexFile_, *openMatFile_;
    QGroupBox *frame1_, *ausrFr_, *frame2_;
    QPushButton *firstTex_, *prevTex_, *nextTex_, *lastTex_;
    std::array<QLabel*, 3> laberTex_{};
    QLineEdit* texNr_;
    QLabel* texCount_;
    BitmapBox *miniLook_, *polyTexLook_;
    std::array<QRadioButton*, EditPolyForm::RotOptionCnt> rotOption_{};
    std::array<QRadioButton*, EditPolyForm::WahlOptionCnt> wahlOption_{};
    QPushButton *texAccept_, *texDel_;
    QPushButton *firstMat_, *prevMat_, *nextMat_, *lastMat_;
    QLabel* laberMat_;
    QLineEdit* matNr_;
    QLabel *matCount_, *matName_, *polyMatLook_;
    QPushButton *matAccept_, *matDel_, *accept_;
};

}  // namespace quobix
