#include "editor/modelling/qt/ViewFormWidget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/ui/qt/DialogParts.h"

namespace quobix {

ViewFormWidget::ViewFormWidget(QWidget* parent, ViewForm& model)
    : QDialog(parent, FixedDialogFlags()), model_(model) {
    setWindowTitle(FromBytes(model_.Caption));
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    group_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        viewOption_[i] = new QRadioButton(FromBytes(model_.ViewOption[i].caption), this);
        viewOption_[i]->setObjectName(QString("ViewOption%1").arg(i));
        group_->addButton(viewOption_[i], i);
        connect(viewOption_[i], &QRadioButton::clicked, this, [this, i] {
            model_.ViewOptionClick(i);
            Sync();
        });
        layout->addWidget(viewOption_[i]);
    }

    auto* change = ModelButton(this, model_, FromBytes(model_.ViewChangeCaption), "ViewChange",
                               &ViewForm::ViewChangeClick);
    const ButtonRow buttons = OkCancelRow(this, FromBytes(model_.AcceptCaption), "Accept",
                                          FromBytes(model_.CancelCaption));
    accept_ = buttons.ok;
    connect(accept_, &QPushButton::clicked, this, [this] {
        model_.AcceptClick();
        Sync();
    });
    buttons.layout->insertWidget(0, change);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Coming back from the main window, where the selection may have changed, reads it again.
    ActivateOnReturn(this, model_);
    Sync();
}

void ViewFormWidget::Sync() {
    // An exclusive group cannot show "none chosen"; lift it while copying.
    group_->setExclusive(false);
    for (int i = 0; i < 3; ++i)
        viewOption_[i]->setChecked(model_.ViewOption[i].value);
    group_->setExclusive(true);
}

void ViewFormWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Sync();
    accept_->setFocus();
}

void ViewFormWidget::reject() {
    model_.CancelClick();
    QDialog::reject();
}

}  // namespace quobix
