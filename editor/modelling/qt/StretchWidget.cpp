#include "editor/modelling/qt/StretchWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/qt/DialogParts.h"

namespace quobix {

StretchWidget::StretchWidget(QWidget* parent, Stretch& model)
    : FormDialog(parent, model, model.Caption) {
    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        check_[i] = new QCheckBox(FromBytes(model_.Check[i].caption), this);
        check_[i]->setObjectName(QString("Check%1").arg(i));
        connect(check_[i], &QCheckBox::clicked, this, [this, i](bool on) {
            model_.Check[i].checked = on;
            Sync();
        });
        stret_[i] = new QLineEdit(this);
        stret_[i]->setObjectName(QString("Stret%1").arg(i));
        stret_[i]->setFixedWidth(70);
        connect(stret_[i], &QLineEdit::textEdited, this,
                [this, i](const QString& text) { model_.Stret[i].text = NumberBytes(text); });
        grid->addWidget(check_[i], i, 0);
        grid->addWidget(stret_[i], i, 1);
    }

    const ButtonRow buttons =
        Buttons(model_.DoItCaption, "DoIt", model_.CancelCaption, &Stretch::DoItClick);
    doIt_ = buttons.ok;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.layout);

    TabChain(this, stret_);
    // Coming back from the main window sets the factors to 1 like every activation.
    Finish(layout);
}

void StretchWidget::Sync() {
    for (int i = 0; i < 3; ++i) {
        check_[i]->setChecked(model_.Check[i].checked);
        SyncBox(stret_[i], model_.Stret[i]);
    }
}

QWidget* StretchWidget::FirstFocus() {
    return stret_[0];
}

}  // namespace quobix
