#include "editor/modelling/qt/StretchWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/modelling/qt/AxisRows.h"
#include "editor/ui/qt/DialogParts.h"

namespace quobix {

StretchWidget::StretchWidget(QWidget* parent, Stretch& model)
    : FormDialog(parent, model, model.Caption) {
    QGridLayout* grid =
        AxisGrid(this, model_.Check, model_.Stret, "Check", "Stret", check_, stret_);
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
    SyncAxes(model_.Check, model_.Stret, check_, stret_);
}

QWidget* StretchWidget::FirstFocus() {
    return stret_[0];
}

}  // namespace quobix
