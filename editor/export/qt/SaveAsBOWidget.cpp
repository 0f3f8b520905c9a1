/*
 * Lays out the export dialog with the notes on the left, the folder label and view on the right,
 * and the button row below both. The OK button runs SaveAsBO::SaveButtClick. MakeFolders has to
 * run before Finish, which copies the model's folder onto the view.
 */
#include "editor/export/qt/SaveAsBOWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quobix {

namespace {

QLabel* Note(QWidget* parent, const std::string& text, bool red, const QString& name) {
    auto* label = new QLabel(FromBytes(text), parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setFixedWidth(420);
    if (red) {
        // The label's own palette is copied and only its text colour changed, so the other colours
        // still follow the application.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(palette);
    }
    return label;
}

}  // namespace

SaveAsBOWidget::SaveAsBOWidget(QWidget* parent, SaveAsBO& model)
    : GameDirDialog(parent, model, "SaveAsBO") {
    auto* notes = new QVBoxLayout;
    for (std::size_t i = 0; i < SaveAsBO::Notes.size(); ++i)
        notes->addWidget(
            Note(this, SaveAsBO::Notes[i].text, SaveAsBO::Notes[i].red, QString("Note%1").arg(i)));
    // The stretch gathers spare height below the notes instead of spreading them apart.
    notes->addStretch();

    auto* folderColumn = new QVBoxLayout;
    auto* dirLabel = new QLabel(FromBytes(model_.DirLabel), this);
    dirLabel->setObjectName("DirLabel");
    dirLabel->setWordWrap(true);
    dirLabel->setFixedWidth(280);
    folderColumn->addWidget(dirLabel);
    folderColumn->addWidget(MakeFolders(), 1);

    auto* top = new QHBoxLayout;
    top->addLayout(notes);
    top->addLayout(folderColumn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(OkRow(model_.SaveButtCaption, "SaveButt", &SaveAsBO::SaveButtClick));
    Finish(layout);
}

}  // namespace quobix
