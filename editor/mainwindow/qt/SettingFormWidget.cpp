#include "editor/mainwindow/qt/SettingFormWidget.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstring>

#include "editor/ui/qt/DialogParts.h"

namespace quobix {

namespace {

constexpr int DesignWidth = 6060;  // twips
constexpr int DesignHeight = 6150;

}  // namespace

SettingFormWidget::SettingFormWidget(QWidget* parent, SettingForm& model)
    : QDialog(parent, FixedDialogFlags() | Qt::CustomizeWindowHint), model_(model) {
    setObjectName("SettingForm");
    setWindowTitle(FromBytes(SettingForm::Caption));
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    const auto& infos = SettingForm::Boxes();
    for (const char* frameCaption : SettingForm::Frames) {
        auto* frame = new QGroupBox(frameCaption, this);
        auto* grid = new QGridLayout(frame);
        grid->setColumnStretch(0, 1);
        int row = 0;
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
        layout->addWidget(frame);
    }
    layout->addStretch(1);

    const ButtonRow buttons = OkCancelRow(this, "OK", "OK", "Cancel");
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;
    layout->addLayout(buttons.layout);

    // Tab walks the boxes in the order of their numbers, then the buttons.
    TabChain(this, boxes_);
    TabChain(this, {boxes_.back(), ok_, cancel_});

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
    setFixedSize(design.expandedTo(sizeHint()));
}

void SettingFormWidget::Sync() {
    for (int i = 0; i < SettingForm::BoxCount; ++i) {
        SyncBox(boxes_[i], model_.boxes[static_cast<std::size_t>(i)]);
    }
}

void SettingFormWidget::TakeTexts() {
    for (int i = 0; i < SettingForm::BoxCount; ++i)
        model_.boxes[static_cast<std::size_t>(i)].text = NumberBytes(boxes_[i]->text());
}

void SettingFormWidget::reject() {
    model_.CancelClick();
    if (isVisible()) QDialog::reject();
}

void SettingFormWidget::closeEvent(QCloseEvent* event) {
    model_.QueryUnload();
    QDialog::closeEvent(event);
}

void SettingFormWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnce(this, placed_);
    for (QLineEdit* box : boxes_) {
        if (box->isEnabled()) {
            box->setFocus();
            box->selectAll();
            break;
        }
    }
}

}  // namespace quobix
