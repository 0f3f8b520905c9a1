/*
 * Stacks the label, the stretching folder view and the button row for RestoreBO; Finish must come
 * last because its Sync writes to the view that MakeFolders creates.
 */
#include "editor/export/qt/RestoreBOWidget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quobix {

RestoreBOWidget::RestoreBOWidget(QWidget* parent, RestoreBO& model)
    : GameDirDialog(parent, model, "RestoreBO") {
    auto* label = new QLabel(FromBytes(model_.DirLabel), this);
    label->setObjectName("DirLabel");
    label->setWordWrap(true);
    label->setFixedWidth(320);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(MakeFolders(), 1);
    layout->addLayout(
        OkRow(model_.RestoreButtCaption, "RestoreButt", &RestoreBO::RestoreButtClick));
    Finish(layout);
}

}  // namespace quobix
