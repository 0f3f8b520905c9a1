#include "editor/export/qt/SaveAsBOWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/export/qt/GameDirView.h"
#include "editor/ui/qt/DialogParts.h"

namespace quobix {

namespace {

QLabel* Note(QWidget* parent, const std::string& text, bool red, const QString& name) {
    auto* label = new QLabel(FromBytes(text), parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setFixedWidth(420);
    if (red) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(palette);
    }
    return label;
}

}  // namespace

SaveAsBOWidget::SaveAsBOWidget(QWidget* parent, SaveAsBO& model)
    : QDialog(parent, FixedDialogFlags()), model_(model) {
    setObjectName("SaveAsBO");
    setWindowTitle(FromBytes(model_.Caption));
    setModal(false);

    auto* notes = new QVBoxLayout;
    for (std::size_t i = 0; i < SaveAsBO::Notes.size(); ++i)
        notes->addWidget(
            Note(this, SaveAsBO::Notes[i].text, SaveAsBO::Notes[i].red, QString("Note%1").arg(i)));
    notes->addStretch();

    auto* folderColumn = new QVBoxLayout;
    auto* dirLabel = new QLabel(FromBytes(model_.DirLabel), this);
    dirLabel->setObjectName("DirLabel");
    dirLabel->setWordWrap(true);
    dirLabel->setFixedWidth(280);
    folderColumn->addWidget(dirLabel);
    folders_ = new GameDirView(this);
    folderColumn->addWidget(folders_, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(notes);
    top->addLayout(folderColumn);

    const ButtonRow buttons = OkCancelRow(this, FromBytes(model_.SaveButtCaption), "SaveButt",
                                          FromBytes(model_.CancelButtCaption));
    save_ = buttons.ok;
    buttons.cancel->setObjectName("CancelButt");
    connect(save_, &QPushButton::clicked, this, [this] {
        model_.SaveButtClick();
        Sync();
    });
    connect(folders_, &GameDirView::chosen, this, [this](const QString& path) {
        model_.BoltoDirChange(PathBytes(path));
        Sync();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Sync();
}

void SaveAsBOWidget::Sync() {
    folders_->SetPath(FromBytes(model_.BoltoDir));
}

void SaveAsBOWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Sync();
    CentreOnce(this, placed_);
    save_->setFocus();
}

void SaveAsBOWidget::reject() {
    model_.CancelButtClick();
    QDialog::reject();
}

}  // namespace quobix
