#include "editor/modelling/qt/StretchWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

#include "editor/modelling/qt/AxisRows.h"
#include "editor/ui/qt/DialogParts.h"

namespace quobix {

StretchWidget::StretchWidget(QWidget* parent, Stretch& model)
    : AxisDialog(parent, model, model.Caption) {
    QGridLayout* grid =
        AxisGrid(this, model_.Check, model_.Stret, "Check", "Stret", check_, stret_);
    // Coming back from the main window sets the factors to 1 like every activation.
    doIt_ = FinishAxes(grid, {}, stret_);
}

void StretchWidget::Sync() {
    SyncAxes(model_.Check, model_.Stret, check_, stret_);
}

QWidget* StretchWidget::FirstFocus() {
    return stret_[0];
}

}  // namespace quobix
