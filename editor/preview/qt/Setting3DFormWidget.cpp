/*
 * Builds the settings dialog and keeps its controls and the model in step. The user's edits reach
 * the model as they happen, through the combo box and line edit handlers, while Sync carries the
 * model's values back at construction, on each show and after OK.
 */
#include "editor/preview/qt/Setting3DFormWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/ui/qt/DialogParts.h"

namespace quobix {

Setting3DFormWidget::Setting3DFormWidget(QWidget* parent, Setting3DForm& model)
    : QDialog(parent, FixedDialogFlags()), model_(model) {
    setObjectName("Setting3DForm");
    setWindowTitle(FromBytes(Setting3DForm::Caption));
    setModal(false);

    renderDev_ = new QLabel(this);
    renderDev_->setObjectName("RenderDev");

    auto* label2 = new QLabel(ResolutionCaption, this);
    label2->setObjectName("Label2");
    resolut_ = new QComboBox(this);
    resolut_->setObjectName("Resolut");
    label2->setBuddy(resolut_);
    // activated fires only on a user's choice, so the setCurrentIndex in Sync does not write back
    // into the model.
    connect(resolut_, &QComboBox::activated, this,
            [this](int index) { model_.ResolutIndex = index; });

    auto* label3 = new QLabel(IntensityCaption, this);
    label3->setObjectName("Label3");
    indLight_ = new QLineEdit(this);
    indLight_->setObjectName("IndLight");
    indLight_->setMaxLength(Setting3DForm::IndLightMaxLength);
    indLight_->setAlignment(Qt::AlignCenter);
    // Room for five digits plus 12 pixels, wider than the typing limit because Sync may show a
    // longer value.
    indLight_->setFixedWidth(indLight_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                             12);
    label3->setBuddy(indLight_);
    connect(indLight_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.IndLight = NumberBytes(text);
        // Once the user has shortened a longer value, typing keeps to the limit again.
        if (text.size() <= Setting3DForm::IndLightMaxLength)
            indLight_->setMaxLength(Setting3DForm::IndLightMaxLength);
    });

    const ButtonRow buttons = OkCancelRow(this, "OK", "Accept", "Cancel");
    accept_ = buttons.ok;
    cancel_ = buttons.cancel;
    // The text is read again before AcceptClick, so the model gets exactly what the box shows.
    // Sync then displays whatever the model holds afterwards.
    connect(accept_, &QPushButton::clicked, this, [this] {
        model_.IndLight = NumberBytes(indLight_->text());
        model_.AcceptClick();
        Sync();
    });

    auto* grid = new QGridLayout;
    grid->addWidget(label2, 0, 0);
    grid->addWidget(resolut_, 0, 1, Qt::AlignLeft);
    grid->addWidget(label3, 1, 0);
    grid->addWidget(indLight_, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(renderDev_);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    TabChain(this, {resolut_, indLight_, accept_, cancel_});
    Sync();
}

void Setting3DFormWidget::Sync() {
    renderDev_->setText(FromBytes(model_.RenderDev));
    // clear, addItems and setCurrentIndex would otherwise emit index changes while the list is
    // half built.
    const QSignalBlocker block(resolut_);
    QStringList entries;
    for (const std::string& entry : model_.Resolut)
        entries << FromBytes(entry);
    QStringList shown;
    for (int i = 0; i < resolut_->count(); ++i)
        shown << resolut_->itemText(i);
    // An unchanged list is not rebuilt; the index is set below in either case.
    if (shown != entries) {
        resolut_->clear();
        resolut_->addItems(entries);
    }
    resolut_->setCurrentIndex(model_.ResolutIndex);
    // The limit is for typing: a longer value such as 0.05 is shown whole, not cut to
    // "0.0" and then taken by OK.
    const QString intensity = FromBytes(model_.IndLight);
    // Must precede setText, which cuts text to the current limit: "0.05" has four characters, so a
    // limit of 3 becomes 4.
    indLight_->setMaxLength(
        std::max<int>(Setting3DForm::IndLightMaxLength, static_cast<int>(intensity.size())));
    indLight_->setText(intensity);
}

// Changes made to the model while the dialog was hidden are picked up here, before the text is
// selected for overtyping.
void Setting3DFormWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Sync();
    indLight_->setFocus();
    indLight_->selectAll();
}

// QDialog routes Escape and the close box here, so the model hears of them before the dialog
// hides.
void Setting3DFormWidget::reject() {
    model_.CancelClick();
    QDialog::reject();
}

}  // namespace quobix
