#include "editor/modelling/qt/StretchWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/qt/ActivationWatch.h"

namespace quobix {

StretchWidget::StretchWidget(QWidget* parent, Stretch& model)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      model_(model) {
    setWindowTitle(QString::fromStdString(model_.Caption));
    setModal(false);

    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        check_[i] = new QCheckBox(QString::fromStdString(model_.Check[i].caption), this);
        check_[i]->setObjectName(QString("Check%1").arg(i));
        connect(check_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            model_.Check[i].checked = on;
            Sync();
        });
        stret_[i] = new QLineEdit(this);
        stret_[i]->setObjectName(QString("Stret%1").arg(i));
        stret_[i]->setFixedWidth(70);
        connect(stret_[i], &QLineEdit::textEdited, this,
                [this, i](const QString& text) { model_.Stret[i].text = text.toStdString(); });
        grid->addWidget(check_[i], i, 0);
        grid->addWidget(stret_[i], i, 1);
    }

    doIt_ = new QPushButton(QString::fromStdString(model_.DoItCaption), this);
    doIt_->setObjectName("DoIt");
    doIt_->setDefault(true);
    connect(doIt_, &QPushButton::clicked, this, [this] {
        model_.DoItClick();
        Sync();
    });
    auto* cancel = new QPushButton(QString::fromStdString(model_.CancelCaption), this);
    cancel->setObjectName("Cancel");
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(doIt_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(stret_[0], stret_[1]);
    setTabOrder(stret_[1], stret_[2]);
    // Coming back from the main window sets the factors to 1 like every activation.
    new ActivationWatch(this, [this] {
        model_.Activate();
        Sync();
    });
    Sync();
}

void StretchWidget::Sync() {
    for (int i = 0; i < 3; ++i) {
        check_[i]->setChecked(model_.Check[i].checked);
        const QString text = QString::fromStdString(model_.Stret[i].text);
        if (stret_[i]->text() != text) stret_[i]->setText(text);
        stret_[i]->setEnabled(model_.Stret[i].enabled);
    }
}

void StretchWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Sync();
    stret_[0]->setFocus();
}

void StretchWidget::reject() {
    model_.CancelClick();
    QDialog::reject();
}

}  // namespace quobix
