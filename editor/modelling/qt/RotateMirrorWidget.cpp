#include "editor/modelling/qt/RotateMirrorWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/qt/DialogParts.h"

namespace quobix {

RotateMirrorWidget::RotateMirrorWidget(QWidget* parent, RotateMirror& model)
    : FormDialog(parent, model, model.Caption) {
    auto* rotGrid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        rotCheck_[i] = new QCheckBox(FromBytes(model_.RotCheck[i].caption), this);
        rotCheck_[i]->setObjectName(QString("RotCheck%1").arg(i));
        connect(rotCheck_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            model_.RotCheck[i].checked = on;
            Sync();
        });
        dreh_[i] = new QLineEdit(this);
        dreh_[i]->setObjectName(QString("Dreh%1").arg(i));
        dreh_[i]->setFixedWidth(70);
        connect(dreh_[i], &QLineEdit::textEdited, this,
                [this, i](const QString& text) { model_.Dreh[i].text = NumberBytes(text); });
        rotGrid->addWidget(rotCheck_[i], i, 0);
        rotGrid->addWidget(dreh_[i], i, 1);
        rotGrid->addWidget(new QLabel(FromBytes(model_.DegreeLabel), this), i, 2);
    }

    auto* mirror = new QGroupBox(FromBytes(model_.MirrorFrame), this);
    auto* mirrorBox = new QVBoxLayout(mirror);
    for (int i = 0; i < 3; ++i) {
        mirrCheck_[i] = new QCheckBox(FromBytes(model_.MirrCheck[i].caption), this);
        mirrCheck_[i]->setObjectName(QString("MirrCheck%1").arg(i));
        connect(mirrCheck_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            model_.MirrCheck[i].checked = on;
            Sync();
        });
        mirrorBox->addWidget(mirrCheck_[i]);
    }

    const ButtonRow buttons =
        Buttons(model_.DoItCaption, "DoIt", model_.CancelCaption, &RotateMirror::DoItClick);
    doIt_ = buttons.ok;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rotGrid);
    layout->addWidget(mirror);
    layout->addLayout(buttons.layout);

    // Tab walks the angle boxes in number order.
    TabChain(this, dreh_);
    // Coming back from the main window clears the boxes like every activation.
    Finish(layout);
}

void RotateMirrorWidget::Sync() {
    for (int i = 0; i < 3; ++i) {
        rotCheck_[i]->setChecked(model_.RotCheck[i].checked);
        mirrCheck_[i]->setChecked(model_.MirrCheck[i].checked);
        SyncBox(dreh_[i], model_.Dreh[i]);
    }
}

QWidget* RotateMirrorWidget::FirstFocus() {
    return dreh_[0];
}

}  // namespace quobix
