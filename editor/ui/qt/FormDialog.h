// The frame of a simple editor dialog over its form model: fixed size, modeless, the
// model's caption as title; showing copies the model onto the controls and gives the
// first box the focus; Escape and the close box are the model's CancelClick; coming
// back from another editor window runs the model's Activate again. A subclass builds
// its controls, adds the OK/Cancel row with Buttons, ends its constructor with Finish
// and implements Sync and FirstFocus. The model must outlive the dialog.
#pragma once

#include <QDialog>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>
#include <string_view>

#include "editor/ui/qt/DialogParts.h"

namespace quobix {

template <class Model>
class FormDialog : public QDialog {
  public:
    // Copies the model's state onto the controls.
    virtual void Sync() = 0;

  protected:
    FormDialog(QWidget* parent, Model& model, std::string_view caption)
        : QDialog(parent, FixedDialogFlags()), model_(model) {
        setWindowTitle(FromBytes(caption));
        setModal(false);
    }

    // The OK/Cancel row; OK runs the model's ok event, then Sync.
    ButtonRow Buttons(std::string_view okCaption, const char* okName,
                      std::string_view cancelCaption, void (Model::*ok)()) {
        const ButtonRow row =
            OkCancelRow(this, FromBytes(okCaption), okName, FromBytes(cancelCaption));
        connect(row.ok, &QPushButton::clicked, this, [this, ok] {
            (model_.*ok)();
            Sync();
        });
        return row;
    }

    // The last step of the subclass's constructor.
    void Finish(QLayout* layout) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
        ActivateOnReturn(this, model_);
        Sync();
    }

    // The control that has the focus when the dialog shows.
    virtual QWidget* FirstFocus() = 0;

    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        Sync();
        if (QWidget* first = FirstFocus()) first->setFocus();
    }
    void reject() override {
        model_.CancelClick();
        QDialog::reject();
    }

    Model& model_;
};

}  // namespace quobix
