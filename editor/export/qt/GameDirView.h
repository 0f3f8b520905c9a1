// The folder view of the two game-folder dialogs: the path box above a tree of the
// folders. It reports a move in the tree with `chosen`, every edit of the box with
// `typed` and Return in the box with `entered`; SetPath shows the model's path and
// highlights its tree folder (none for an empty one).
#pragma once

#include <QWidget>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace quobix {

class GameDirView : public QWidget {
    Q_OBJECT

  public:
    explicit GameDirView(QWidget* parent = nullptr);

    void SetPath(const QString& path, const QString& treePath);
    QLineEdit* PathBox() const { return path_; }
    QTreeView* Tree() const { return tree_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    void chosen(const QString& path);
    void typed(const QString& text);
    void entered(const QString& text);

  private:
    void ShowCurrent();

    QString wanted_;
    QFileSystemModel* folders_ = nullptr;
    QLineEdit* path_ = nullptr;
    QTreeView* tree_ = nullptr;
};

}  // namespace quobix
