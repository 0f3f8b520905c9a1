// The folder view of the two game-folder dialogs: the chosen path in a line (which
// also takes a typed path) above a tree of the folders. It reports every move the
// user makes with `chosen`; SetPath shows the model's folder again.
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

    void SetPath(const QString& path);
    QLineEdit* PathBox() const { return path_; }
    QTreeView* Tree() const { return tree_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    void chosen(const QString& path);

  private:
    void ShowCurrent();

    QString wanted_;
    QFileSystemModel* folders_ = nullptr;
    QLineEdit* path_ = nullptr;
    QTreeView* tree_ = nullptr;
};

}  // namespace quobix
