#include "editor/modelling/qt/EditPosFormWidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "editor/ui/qt/ActivationWatch.h"

namespace quobix {
namespace {

QString Caption(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

}  // namespace

EditPosFormWidget::EditPosFormWidget(QWidget* parent, EditPosForm& model)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      model_(model) {
    setWindowTitle(Caption(model_.caption));
    setModal(false);

    auto* frame = new QGroupBox(Caption(model_.frameCaption), this);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < EditPosForm::BoxCount; ++i) {
        labels_[i] = new QLabel(Caption(model_.TextLabels[i].caption), frame);
        labels_[i]->setObjectName(QString("TextLabels%1").arg(i));
        boxes_[i] = new QLineEdit(frame);
        boxes_[i]->setObjectName(QString("PositionsBox%1").arg(i));
        boxes_[i]->setFixedWidth(90);
        labels_[i]->setBuddy(boxes_[i]);
        connect(boxes_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            model_.PositionsBox[i].text = text.toStdString();
        });
        grid->addWidget(labels_[i], i, 0);
        grid->addWidget(boxes_[i], i, 1);
    }

    auto* ok = new QPushButton(Caption(model_.okCaption), this);
    ok->setObjectName("OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        model_.OkClick();
        Sync();
    });
    auto* cancel = new QPushButton(Caption(model_.cancelCaption), this);
    cancel->setObjectName("Cancel");
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab walks the boxes in number order (disabled ones are skipped), then the buttons.
    for (int i = 0; i + 1 < EditPosForm::BoxCount; ++i)
        setTabOrder(boxes_[i], boxes_[i + 1]);
    setTabOrder(boxes_[EditPosForm::BoxCount - 1], ok);
    setTabOrder(ok, cancel);

    // Coming back from the main window empties the boxes like every activation.
    new ActivationWatch(this, [this] {
        model_.Activate();
        Sync();
        FocusFirstBox();
    });
    Sync();
}

void EditPosFormWidget::Sync() {
    for (int i = 0; i < EditPosForm::BoxCount; ++i) {
        const QString text = QString::fromStdString(model_.PositionsBox[i].text);
        if (boxes_[i]->text() != text) boxes_[i]->setText(text);
        boxes_[i]->setEnabled(model_.PositionsBox[i].enabled);
        labels_[i]->setEnabled(model_.TextLabels[i].enabled);
    }
}

void EditPosFormWidget::FocusFirstBox() {
    const int first = model_.FocusBox();
    if (first >= 0) boxes_[first]->setFocus();
}

void EditPosFormWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Sync();
    if (!placed_ && screen()) {
        move(screen()->availableGeometry().center() - rect().center());
        placed_ = true;
    }
    FocusFirstBox();
}

void EditPosFormWidget::reject() {
    model_.CancelClick();
    QDialog::reject();
}

}  // namespace quobix
