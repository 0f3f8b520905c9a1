/*
 * Builds a dialog of three radio buttons and forwards their clicks to the ViewForm model. After a
 * click Sync copies the model's three values back, so the buttons show the model's decision rather
 * than Qt's own toggle. The change button shares a row with Accept and Cancel, and Accept gets the
 * first focus.
 */
#include "editor/modelling/qt/ViewFormWidget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/ui/qt/DialogParts.h"

namespace quobix {

ViewFormWidget::ViewFormWidget(QWidget* parent, ViewForm& model)
    : FormDialog(parent, model, model.Caption) {
    auto* layout = new QVBoxLayout(this);
    group_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        viewOption_[i] = new QRadioButton(FromBytes(model_.ViewOption[i].caption), this);
        viewOption_[i]->setObjectName(QString("ViewOption%1").arg(i));
        group_->addButton(viewOption_[i], i);
        // clicked is not emitted by setChecked, so the Sync in this handler does not trigger it
        // again.
        connect(viewOption_[i], &QRadioButton::clicked, this, [this, i] {
            model_.ViewOptionClick(i);
            Sync();
        });
        layout->addWidget(viewOption_[i]);
    }

    auto* change = ModelButton(this, model_, FromBytes(model_.ViewChangeCaption), "ViewChange",
                               &ViewForm::ViewChangeClick);
    const ButtonRow buttons =
        Buttons(model_.AcceptCaption, "Accept", model_.CancelCaption, &ViewForm::AcceptClick);
    accept_ = buttons.ok;
    // Index 0 puts the change button ahead of those already in the row.
    buttons.layout->insertWidget(0, change);
    layout->addLayout(buttons.layout);
    // Coming back from the main window, where the selection may have changed, reads it again.
    Finish(layout);
}

void ViewFormWidget::Sync() {
    // An exclusive group cannot show "none chosen"; lift it while copying.
    group_->setExclusive(false);
    for (int i = 0; i < 3; ++i)
        viewOption_[i]->setChecked(model_.ViewOption[i].value);
    // Exclusive again once all three are copied, so the user's next click clears the other
    // options.
    group_->setExclusive(true);
}

QWidget* ViewFormWidget::FirstFocus() {
    return accept_;
}

}  // namespace quobix
