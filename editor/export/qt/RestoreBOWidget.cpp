#include "editor/export/qt/RestoreBOWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/export/qt/GameDirView.h"
#include "editor/ui/qt/DialogParts.h"

namespace quobix {

RestoreBOWidget::RestoreBOWidget(QWidget* parent, RestoreBO& model)
    : QDialog(parent, FixedDialogFlags()), model_(model) {
    setObjectName("RestoreBO");
    setWindowTitle(FromBytes(model_.Caption));
    setModal(false);

    auto* label = new QLabel(FromBytes(model_.DirLabel), this);
    label->setObjectName("DirLabel");
    label->setWordWrap(true);
    label->setFixedWidth(320);
    folders_ = new GameDirView(this);

    const ButtonRow buttons = OkCancelRow(this, FromBytes(model_.RestoreButtCaption), "RestoreButt",
                                          FromBytes(model_.CancelButtCaption));
    restore_ = buttons.ok;
    buttons.cancel->setObjectName("CancelButt");
    connect(restore_, &QPushButton::clicked, this, [this] {
        model_.RestoreButtClick();
        Sync();
    });
    connect(folders_, &GameDirView::chosen, this, [this](const QString& path) {
        model_.BoltoDirChange(PathBytes(path));
        Sync();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(folders_, 1);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Sync();
}

void RestoreBOWidget::Sync() {
    folders_->SetPath(FromBytes(model_.BoltoDir));
}

void RestoreBOWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Sync();
    CentreOnce(this, placed_);
    restore_->setFocus();
}

void RestoreBOWidget::reject() {
    model_.CancelButtClick();
    QDialog::reject();
}

}  // namespace quobix
