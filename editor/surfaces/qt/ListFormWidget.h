// The Qt face of the list editors' shared half: a fixed-size modeless dialog with the
// "File" frame, the list frame's New/Delete and browse rows and Done over a ListForm
// model. A list editor's widget adds its own rows with ListLayout, ends its constructor
// with Finish and implements SyncForm. The model must outlive the widget.
#pragma once

#include <QDialog>
#include <string_view>
#include <vector>

#include "editor/surfaces/ListForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace quobix {

class ListFormWidget : public QDialog {
    Q_OBJECT

  public:
    // Copies the model's texts, enabled flags and pictures onto the controls.
    void Sync();

  protected:
    // `stem` names the entry controls: NewTex, DelTex, FirstTex … LastTex, TexCounter;
    // the info label is as wide as it is for a list at its kind's limit.
    ListFormWidget(ListForm& model, std::string_view caption, const char* stem, QWidget* parent);

    // Builds the "File" frame, the list frame with its two rows (`counterLabel` before
    // the counter box) and Done; the form's own rows go into the layout returned.
    QVBoxLayout* ListLayout(QLabel* counterLabel);
    // The last step of the subclass's constructor: Tab walks `boxes`, the counter box
    // and Done; the first enabled box takes the focus on showing.
    void Finish(std::vector<QWidget*> boxes);
    QGroupBox* Frame(const ListForm::Control& control, const char* name);
    QLineEdit* Counter() const { return counter_; }

    virtual void SyncForm() = 0;

    void showEvent(QShowEvent* event) override;
    // Escape and the close box: the form's Unload.
    void reject() override;

  private:
    QPushButton* Button(const ListForm::Control& control, const QString& name,
                        void (ListForm::*click)());

    ListForm& list_;
    QPushButton *newFile_, *openFile_, *saveFile_;
    QPushButton *newEntry_, *delEntry_, *first_, *prev_, *next_, *last_, *accept_;
    QLabel *label2_, *fileLabel_, *info_;
    QLineEdit* counter_;
    std::vector<QWidget*> boxes_;
};

}  // namespace quobix
