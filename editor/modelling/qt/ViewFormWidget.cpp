#include "editor/modelling/qt/ViewFormWidget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/ui/qt/ActivationWatch.h"

namespace quobix {

ViewFormWidget::ViewFormWidget(QWidget* parent, ViewForm& model)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      model_(model) {
    setWindowTitle(QString::fromStdString(model_.Caption));
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    group_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        viewOption_[i] =
            new QRadioButton(QString::fromStdString(model_.ViewOption[i].caption), this);
        viewOption_[i]->setObjectName(QString("ViewOption%1").arg(i));
        group_->addButton(viewOption_[i], i);
        connect(viewOption_[i], &QRadioButton::clicked, this, [this, i] {
            model_.ViewOptionClick(i);
            Sync();
        });
        layout->addWidget(viewOption_[i]);
    }

    auto* change = new QPushButton(QString::fromStdString(model_.ViewChangeCaption), this);
    change->setObjectName("ViewChange");
    change->setAutoDefault(false);
    connect(change, &QPushButton::clicked, this, [this] {
        model_.ViewChangeClick();
        Sync();
    });
    accept_ = new QPushButton(QString::fromStdString(model_.AcceptCaption), this);
    accept_->setObjectName("Accept");
    accept_->setDefault(true);
    connect(accept_, &QPushButton::clicked, this, [this] {
        model_.AcceptClick();
        Sync();
    });
    auto* cancel = new QPushButton(QString::fromStdString(model_.CancelCaption), this);
    cancel->setObjectName("Cancel");
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(change);
    buttons->addStretch();
    buttons->addWidget(accept_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Coming back from the main window, where the selection may have changed, reads it again.
    new ActivationWatch(this, [this] {
        model_.Activate();
        Sync();
    });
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
