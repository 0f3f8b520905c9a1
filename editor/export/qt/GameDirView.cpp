/*
 * Pairs a path box with a folder tree and reports user changes as chosen, typed and entered. The
 * owner answers through SetPath, which stores the tree's target in wanted_; ShowCurrent applies it
 * at once and again as folders finish loading.
 */
#include "editor/export/qt/GameDirView.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

namespace quobix {

GameDirView::GameDirView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    path_ = new QLineEdit(this);
    path_->setObjectName("BoltoPath");
    layout->addWidget(path_);

    folders_ = new QFileSystemModel(this);
    // Folders and drives only; files are not listed.
    folders_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    folders_->setRootPath(QDir::rootPath());
    tree_ = new QTreeView(this);
    tree_->setObjectName("BoltoDir");
    tree_->setModel(folders_);
    // Leaves just the name column.
    for (int column = 1; column < folders_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->header()->hide();
    tree_->setMinimumSize(260, 300);
    layout->addWidget(tree_);

    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) emit chosen(folders_->filePath(current));
            });
    // Folders load in the background: show the current one again once its way is there.
    connect(folders_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // For a wanted "/games/bolto", the loading of "/games" triggers another try.
        if (wanted_.startsWith(loaded)) ShowCurrent();
    });
    // textEdited fires for user edits only, so setText in SetPath does not come back as typed.
    connect(path_, &QLineEdit::textEdited, this, &GameDirView::typed);
    // Return in the path line goes to the typed folder; it does not press the
    // dialog's default button.
    path_->installEventFilter(this);
}

bool GameDirView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == path_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit entered(path_->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GameDirView::SetPath(const QString& path, const QString& treePath) {
    // Setting equal text would still move the cursor to the end while the user types.
    if (path_->text() != path) path_->setText(path);
    wanted_ = treePath;
    ShowCurrent();
}

void GameDirView::ShowCurrent() {
    // Without the block, setting the current index would emit chosen as if the user had clicked.
    const QSignalBlocker block(tree_->selectionModel());
    const QModelIndex index = wanted_.isEmpty() ? QModelIndex() : folders_->index(wanted_);
    if (!index.isValid()) {
        // Nothing highlighted that the buttons would not take.
        if (wanted_.isEmpty()) tree_->setCurrentIndex(QModelIndex());
        // A wanted path the model cannot find yet stays in wanted_ for a later load.
        return;
    }
    tree_->setCurrentIndex(index);
    tree_->expand(index);
    tree_->scrollTo(index);
}

}  // namespace quobix
