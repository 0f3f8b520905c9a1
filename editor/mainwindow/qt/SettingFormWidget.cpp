/*
 * Builds the settings dialog from the static tables of SettingForm and moves values between its
 * controls and that model. OK copies the controls into the model, lets the model act on them, then
 * shows whatever state the model is left in. Escape and the close box are passed to the model
 * before the dialog itself closes. A control and its model entry share one index, so both arrays
 * must keep the same order.
 */
#include "editor/mainwindow/qt/SettingFormWidget.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cstring>

#include "editor/ui/qt/DialogParts.h"

namespace quobix {

namespace {

// At 96 DPI a pixel is 15 twips, so the design measures 404 by 410 pixels.
constexpr int DesignWidth = 6060;  // twips
constexpr int DesignHeight = 6150;

}  // namespace

SettingFormWidget::SettingFormWidget(QWidget* parent, SettingForm& model)
    : QDialog(parent, FixedDialogFlags() | Qt::CustomizeWindowHint), model_(model) {
    setObjectName("SettingForm");
    setWindowTitle(FromBytes(SettingForm::Caption));
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);
    const auto& infos = SettingForm::Boxes();
    for (const char* frameCaption : SettingForm::Frames) {
        const bool plan = std::strcmp(frameCaption, SettingForm::PlanFrame) == 0;
        auto* frame = new QGroupBox(frameCaption, this);
        auto* grid = new QGridLayout(frame);
        grid->setColumnStretch(0, 1);
        int row = 0;
        if (plan) {
            auto* label = new QLabel(SettingForm::GridStepLabel, frame);
            gridStep_ = new QComboBox(frame);
            gridStep_->setObjectName("GridStep");
            label->setBuddy(gridStep_);
            grid->addWidget(label, row, 0);
            grid->addWidget(gridStep_, row, 1);
            ++row;
        }
        // Goes through all boxes for each frame and takes those naming it, keeping their model
        // index. A box whose frame matches none of the captions would leave a null entry in
        // boxes_, which TakeTexts dereferences.
        for (int i = 0; i < SettingForm::BoxCount; ++i) {
            if (std::strcmp(infos[i].frame, frameCaption) != 0) continue;
            auto* label = new QLabel(infos[i].label, frame);
            auto* box = new QLineEdit(frame);
            box->setObjectName(infos[i].name);
            box->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
            label->setBuddy(box);
            grid->addWidget(label, row, 0);
            grid->addWidget(box, row, 1);
            boxes_[static_cast<std::size_t>(i)] = box;
            ++row;
        }
        (plan ? right : left)->addWidget(frame);
    }
    left->addStretch(1);
    right->addStretch(1);

    const ButtonRow buttons = OkCancelRow(this, "OK", "OK", "Cancel");
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    layout->addLayout(buttons.layout);

    // Tab walks the boxes in the order of their numbers (the grid step before the plan
    // view's boxes), then the buttons.
    TabChain(this, boxes_);
    // Fits the grid step in between two boxes already chained, so it has to follow the chain over
    // all boxes.
    TabChain(this, {boxes_[SettingForm::MinClickDiff], gridStep_, boxes_[SettingForm::WallHeight]});
    TabChain(this, {boxes_.back(), ok_, cancel_});

    // OkClick gets no arguments, so the texts must be in the model before it runs.
    connect(ok_, &QPushButton::clicked, this, [this] {
        TakeTexts();
        model_.OkClick();
        Sync();
    });

    // Coming back from another editor window fills the boxes again, like every
    // activation: a zoom made in the view meanwhile is what OK then keeps.
    ActivateOnReturn(this, model_);

    const double twipsPerPixel = 1440.0 / logicalDpiX();
    const QSize design(static_cast<int>(DesignWidth / twipsPerPixel),
                       static_cast<int>(DesignHeight / twipsPerPixel));
    // The larger value counts in each direction: a size hint of 420 by 380 against 404 by 410
    // gives 420 by 410.
    setFixedSize(design.expandedTo(sizeHint()));
}

void SettingFormWidget::Sync() {
    for (int i = 0; i < SettingForm::BoxCount; ++i) {
        SyncBox(boxes_[i], model_.boxes[static_cast<std::size_t>(i)]);
    }
    // Refilling the list and setting its index would otherwise emit change signals as if the user
    // had chosen.
    const QSignalBlocker quiet(gridStep_);
    // Items are renamed in place once the count is right; the first call finds an empty list and
    // appends them all.
    if (gridStep_->count() != SettingForm::GridStepCount) gridStep_->clear();
    for (int i = 0; i < SettingForm::GridStepCount; ++i) {
        const QString item = FromBytes(model_.gridStepItems[static_cast<std::size_t>(i)]);
        if (i < gridStep_->count())
            gridStep_->setItemText(i, item);
        else
            gridStep_->addItem(item);
    }
    gridStep_->setCurrentIndex(model_.gridStepIndex);
}

// Hands over the texts unchecked, and a grid step index of -1 when nothing is chosen.
void SettingFormWidget::TakeTexts() {
    for (int i = 0; i < SettingForm::BoxCount; ++i)
        model_.boxes[static_cast<std::size_t>(i)].text = NumberBytes(boxes_[i]->text());
    model_.gridStepIndex = gridStep_->currentIndex();
}

// CancelClick may already have hidden the dialog; the base class then has nothing left to close.
void SettingFormWidget::reject() {
    model_.CancelClick();
    if (isVisible()) QDialog::reject();
}

// The base handler rejects a dialog that is still visible, so the close box then reaches
// CancelClick too, after QueryUnload.
void SettingFormWidget::closeEvent(QCloseEvent* event) {
    model_.QueryUnload();
    QDialog::closeEvent(event);
}

void SettingFormWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnce(this, placed_);
    // A disabled box can't take the focus, so the first enabled one gets it, with its text
    // selected for overtyping.
    for (QLineEdit* box : boxes_) {
        if (box->isEnabled()) {
            box->setFocus();
            box->selectAll();
            break;
        }
    }
}

}  // namespace quobix
