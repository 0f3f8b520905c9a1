// The frame of the two game-folder dialogs over their model (SaveAsBO, RestoreBO): a
// fixed-size, centred, modeless dialog with the folder view and an OK/Cancel row. Showing
// copies the model's BoltoDir onto the path box (its TreeDir onto the tree while the two
// agree) and gives OK the focus; Escape and the close
// box are the model's CancelButtClick. The model must outlive the dialog.
#pragma once

#include <QDialog>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>
#include <string_view>

#include "editor/export/qt/GameDirView.h"
#include "editor/ui/qt/DialogParts.h"

namespace quobix {

template <class Model>
class GameDirDialog : public QDialog {
  public:
    void Sync() {
        const bool same = model_.TreeDir == model_.BoltoDir;
        folders_->SetPath(FromBytes(model_.BoltoDir), same ? FromBytes(model_.TreeDir) : QString());
    }
    GameDirView* Folders() const { return folders_; }

  protected:
    GameDirDialog(QWidget* parent, Model& model, const char* name)
        : QDialog(parent, FixedDialogFlags()), model_(model) {
        setObjectName(name);
        setWindowTitle(FromBytes(model_.Caption));
        setModal(false);
    }

    // The folder view; a move in the tree goes to the model's BoltoDirChange, an edit of
    // the path box to BoltoPathChange, Return in it to BoltoPathEnter.
    GameDirView* MakeFolders() {
        folders_ = new GameDirView(this);
        connect(folders_, &GameDirView::chosen, this, [this](const QString& path) {
            model_.BoltoDirChange(PathBytes(path));
            Sync();
        });
        connect(folders_, &GameDirView::typed, this, [this](const QString& text) {
            model_.BoltoPathChange(PathBytes(text));
            Sync();
        });
        connect(folders_, &GameDirView::entered, this, [this](const QString& text) {
            model_.BoltoPathEnter(PathBytes(text));
            Sync();
        });
        return folders_;
    }

    // The OK/Cancel row ("CancelButt"); OK runs the model's `ok`, then Sync.
    QHBoxLayout* OkRow(std::string_view okCaption, const char* okName, void (Model::*ok)()) {
        const ButtonRow buttons =
            OkCancelRow(this, FromBytes(okCaption), okName, FromBytes(model_.CancelButtCaption));
        ok_ = buttons.ok;
        buttons.cancel->setObjectName("CancelButt");
        connect(ok_, &QPushButton::clicked, this, [this, ok] {
            (model_.*ok)();
            Sync();
        });
        return buttons.layout;
    }

    // The last step of the subclass's constructor.
    void Finish(QLayout* layout) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
        Sync();
    }

    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        Sync();
        CentreOnce(this, placed_);
        ok_->setFocus();
    }
    void reject() override {
        model_.CancelButtClick();
        QDialog::reject();
    }

    Model& model_;

  private:
    GameDirView* folders_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool placed_ = false;
};

}  // namespace quobix
