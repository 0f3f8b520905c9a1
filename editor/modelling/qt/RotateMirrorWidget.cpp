/*
 * Builds the rotate and mirror dialog from the shared axis rows plus a group of three mirror
 * checks. The constructor creates the controls and FinishAxes completes the dialog around them.
 * Sync then copies the model's state onto the rows and the mirror checks.
 */
#include "editor/modelling/qt/RotateMirrorWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editor/modelling/qt/AxisRows.h"
#include "editor/ui/qt/DialogParts.h"

namespace quobix {

RotateMirrorWidget::RotateMirrorWidget(QWidget* parent, RotateMirror& model)
    : AxisDialog(parent, model, model.Caption) {
    QGridLayout* rotGrid =
        AxisGrid(this, model_.RotCheck, model_.Dreh, "RotCheck", "Dreh", rotCheck_, dreh_);
    // The unit label goes into column 2 of the three axis rows.
    for (int i = 0; i < 3; ++i)
        rotGrid->addWidget(new QLabel(FromBytes(model_.DegreeLabel), this), i, 2);

    auto* mirror = new QGroupBox(FromBytes(model_.MirrorFrame), this);
    auto* mirrorBox = new QVBoxLayout(mirror);
    for (int i = 0; i < 3; ++i) {
        mirrCheck_[i] = AxisCheck(this, model_.MirrCheck[i], QString("MirrCheck%1").arg(i));
        // addWidget makes the group box the parent of the check box, so it is shown and destroyed
        // with the group.
        mirrorBox->addWidget(mirrCheck_[i]);
    }

    // Coming back from the main window clears the boxes like every activation.
    doIt_ = FinishAxes(rotGrid, {mirror}, dreh_);
}

void RotateMirrorWidget::Sync() {
    SyncAxes(model_.RotCheck, model_.Dreh, rotCheck_, dreh_);
    for (int i = 0; i < 3; ++i)
        mirrCheck_[i]->setChecked(model_.MirrCheck[i].checked);
}

QWidget* RotateMirrorWidget::FirstFocus() {
    return dreh_[0];
}

}  // namespace quobix
