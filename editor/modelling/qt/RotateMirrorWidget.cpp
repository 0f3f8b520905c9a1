#include "editor/modelling/qt/RotateMirrorWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/qt/ActivationWatch.h"

namespace quobix {

RotateMirrorWidget::RotateMirrorWidget(QWidget* parent, RotateMirror& model)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      model_(model) {
    setWindowTitle(QString::fromStdString(model_.Caption));
    setModal(false);

    auto* rotGrid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        rotCheck_[i] = new QCheckBox(QString::fromStdString(model_.RotCheck[i].caption), this);
        rotCheck_[i]->setObjectName(QString("RotCheck%1").arg(i));
        connect(rotCheck_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            model_.RotCheck[i].checked = on;
            Sync();
        });
        dreh_[i] = new QLineEdit(this);
        dreh_[i]->setObjectName(QString("Dreh%1").arg(i));
        dreh_[i]->setFixedWidth(70);
        connect(dreh_[i], &QLineEdit::textEdited, this,
                [this, i](const QString& text) { model_.Dreh[i].text = text.toStdString(); });
        rotGrid->addWidget(rotCheck_[i], i, 0);
        rotGrid->addWidget(dreh_[i], i, 1);
        rotGrid->addWidget(new QLabel(QString::fromStdString(model_.DegreeLabel), this), i, 2);
    }

    auto* mirror = new QGroupBox(QString::fromStdString(model_.MirrorFrame), this);
    auto* mirrorBox = new QVBoxLayout(mirror);
    for (int i = 0; i < 3; ++i) {
        mirrCheck_[i] = new QCheckBox(QString::fromStdString(model_.MirrCheck[i].caption), this);
        mirrCheck_[i]->setObjectName(QString("MirrCheck%1").arg(i));
        connect(mirrCheck_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            model_.MirrCheck[i].checked = on;
            Sync();
        });
        mirrorBox->addWidget(mirrCheck_[i]);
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
    layout->addLayout(rotGrid);
    layout->addWidget(mirror);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab walks the angle boxes in number order.
    setTabOrder(dreh_[0], dreh_[1]);
    setTabOrder(dreh_[1], dreh_[2]);
    // Coming back from the main window clears the boxes like every activation.
    new ActivationWatch(this, [this] {
        model_.Activate();
        Sync();
    });
    Sync();
}

void RotateMirrorWidget::Sync() {
    for (int i = 0; i < 3; ++i) {
        rotCheck_[i]->setChecked(model_.RotCheck[i].checked);
        mirrCheck_[i]->setChecked(model_.MirrCheck[i].checked);
        const QString text = QString::fromStdString(model_.Dreh[i].text);
        if (dreh_[i]->text() != text) dreh_[i]->setText(text);
        dreh_[i]->setEnabled(model_.Dreh[i].enabled);
    }
}

void RotateMirrorWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Sync();
    dreh_[0]->setFocus();
}

void RotateMirrorWidget::reject() {
    model_.CancelClick();
    QDialog::reject();
}

}  // namespace quobix
