/*
 * Builds the dialog's widgets from the AddPolyForm model and keeps the two in step. A click goes
 * to the model first, and Sync then copies the resulting option and frame states back, so the
 * model decides what is chosen and enabled. Sync also runs at the end of construction and on each
 * show event.
 */
#include "editor/modelling/qt/AddPolyFormWidget.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/ui/qt/DialogParts.h"

namespace quobix {
AddPolyFormWidget::AddPolyFormWidget(QWidget* parent, AddPolyForm& model)
    : QDialog(parent, FixedDialogFlags()), model_(model) {
    setWindowTitle(FromBytes(model_.Caption));
    setModal(false);

    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    // The order of this array must match the numbers returned by InnerFrameOf: 0 and 1 are the
    // size frames, 2 and 3 the section frames.
    QGroupBox* inner[4] = {new QGroupBox(FromBytes(model_.SizeFr1.caption), this),
                           new QGroupBox(FromBytes(model_.SizeFr2.caption), this),
                           new QGroupBox(FromBytes(model_.SecFr1.caption), this),
                           new QGroupBox(FromBytes(model_.SecFr2.caption), this)};
    QVBoxLayout* innerLayout[4];
    for (int f = 0; f < 4; ++f)
        innerLayout[f] = new QVBoxLayout(inner[f]);
    for (int i = 0; i < AddPolyForm::OptionCount; ++i) {
        auswahl_[i] = new QRadioButton(FromBytes(model_.Auswahl[i].caption), this);
        auswahl_[i]->setObjectName(QString("Auswahl%1").arg(i));
        group_->addButton(auswahl_[i], i);
        innerLayout[AddPolyForm::InnerFrameOf(i)]->addWidget(auswahl_[i]);
        // The clicked signal comes from the user and not from setChecked, so the calls in Sync do
        // not lead back into the model.
        connect(auswahl_[i], &QRadioButton::clicked, this, [this, i] {
            model_.AuswahlClick(i);
            Sync();
        });
    }
    // The stretch takes up spare height below the buttons, so a frame with fewer options keeps
    // them at the top.
    for (auto* layout : innerLayout)
        layout->addStretch();
    secFr1_ = inner[2];
    secFr2_ = inner[3];
    secFr1_->setObjectName("SecFr1");
    secFr2_->setObjectName("SecFr2");

    auto* sizeFr = new QGroupBox(FromBytes(model_.SizeFr.caption), this);
    sizeFr->setObjectName("SizeFr");
    auto* sizeLayout = new QHBoxLayout(sizeFr);
    sizeLayout->addWidget(inner[0]);
    sizeLayout->addWidget(inner[1]);
    secFr_ = new QGroupBox(FromBytes(model_.SecFr.caption), this);
    secFr_->setObjectName("SecFr");
    auto* secLayout = new QHBoxLayout(secFr_);
    secLayout->addWidget(secFr1_);
    secLayout->addWidget(secFr2_);

    auto* ok = new QPushButton(FromBytes(model_.okCaption), this);
    ok->setObjectName("OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        model_.OkClick();
        Sync();
    });
    auto* diCr =
        ModelButton(this, model_, FromBytes(model_.diCrCaption), "DiCr", &AddPolyForm::DiCrClick);
    auto* cancel = new QPushButton(FromBytes(model_.cancelCaption), this);
    cancel->setObjectName("Cancel");
    // Without this, Cancel would become the button that Return presses whenever it has the focus,
    // because push buttons in a dialog are auto-default.
    cancel->setAutoDefault(false);
    // Goes through the override of reject, so the button takes the same path as Escape and the
    // model hears of the cancel.
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(diCr);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sizeFr);
    layout->addWidget(secFr_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ActivateOnReturn(this, model_);
    Sync();
}

void AddPolyFormWidget::Sync() {
    // With no option set in the model, the group must be non-exclusive while the loop runs, or the
    // button checked last would stay checked.
    bool anyChosen = false;
    for (const auto& option : model_.Auswahl)
        anyChosen = anyChosen || option.value;
    // An exclusive group cannot clear its checked button directly.
    group_->setExclusive(anyChosen);
    for (int i = 0; i < AddPolyForm::OptionCount; ++i) {
        auswahl_[i]->setChecked(model_.Auswahl[i].value);
        auswahl_[i]->setEnabled(model_.Auswahl[i].enabled);
    }
    // Restored after the loop in either case, so the user's next click again leaves a single
    // button checked.
    group_->setExclusive(true);
    secFr_->setEnabled(model_.SecFr.enabled);
    secFr1_->setEnabled(model_.SecFr1.enabled);
    secFr2_->setEnabled(model_.SecFr2.enabled);
}

void AddPolyFormWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Sync();
    CentreOnce(this, placed_);
    // The result of Choice is used directly as an index, so it must lie between 0 and OptionCount
    // - 1 whenever the dialog is shown.
    auswahl_[model_.Choice()]->setFocus();
}

void AddPolyFormWidget::reject() {
    model_.CancelClick();
    QDialog::reject();
}

}  // namespace quobix
