/*
 * Builds a grid of labelled number boxes over the EditPosForm model. Typed text flows into the
 * model at once, while Sync carries the model's texts and enabled states back to the widgets. OK
 * hands over to the model and then syncs. Coming back to the window activates the model afresh, so
 * text typed earlier does not survive that.
 */
#include "editor/modelling/qt/EditPosFormWidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/qt/DialogParts.h"

namespace quobix {
EditPosFormWidget::EditPosFormWidget(QWidget* parent, EditPosForm& model)
    : QDialog(parent, FixedDialogFlags()), model_(model) {
    setWindowTitle(FromBytes(model_.Caption));
    setModal(false);

    auto* frame = new QGroupBox(FromBytes(model_.frameCaption), this);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < EditPosForm::BoxCount; ++i) {
        labels_[i] = new QLabel(FromBytes(model_.TextLabels[i].caption), frame);
        labels_[i]->setObjectName(QString("TextLabels%1").arg(i));
        boxes_[i] = new QLineEdit(frame);
        boxes_[i]->setObjectName(QString("PositionsBox%1").arg(i));
        boxes_[i]->setFixedWidth(90);
        // The buddy link lets a mnemonic in the label's caption move the focus to its box.
        labels_[i]->setBuddy(boxes_[i]);
        // textEdited reports typing but not setText, so text set by the program is not written
        // back to the model.
        connect(boxes_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            model_.PositionsBox[i].text = NumberBytes(text);
        });
        grid->addWidget(labels_[i], i, 0);
        grid->addWidget(boxes_[i], i, 1);
    }

    const ButtonRow buttons =
        OkCancelRow(this, FromBytes(model_.okCaption), "OK", FromBytes(model_.cancelCaption));
    connect(buttons.ok, &QPushButton::clicked, this, [this] {
        model_.OkClick();
        Sync();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab walks the boxes in number order (disabled ones are skipped), then the buttons.
    TabChain(this, boxes_);
    // Starts at the last box so that this chain continues the one above instead of forming a
    // separate one.
    TabChain(this, {boxes_.back(), buttons.ok, buttons.cancel});

    // Coming back from the main window empties the boxes like every activation.
    new ActivationWatch(this, [this] {
        // The model has to be reset first, because both Sync and the choice of the box to focus
        // read its state.
        model_.Activate();
        Sync();
        FocusFirstBox();
    });
    Sync();
}

void EditPosFormWidget::Sync() {
    for (int i = 0; i < EditPosForm::BoxCount; ++i) {
        SyncBox(boxes_[i], model_.PositionsBox[i]);
        labels_[i]->setEnabled(model_.TextLabels[i].enabled);
    }
}

void EditPosFormWidget::FocusFirstBox() {
    const int first = model_.FocusBox();
    // A negative index means there is no box to focus, and the focus then stays where it is.
    if (first >= 0) boxes_[first]->setFocus();
}

void EditPosFormWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Sync();
    CentreOnce(this, placed_);
    // Runs after Sync because Qt ignores setFocus on a disabled widget, and Sync brings the
    // enabled states up to date.
    FocusFirstBox();
}

void EditPosFormWidget::reject() {
    model_.CancelClick();
    QDialog::reject();
}

}  // namespace quobix
