// The Qt face of "Restore original Bolto map": a fixed-size, centred, modeless
// dialog with its label, the folder view and the two buttons over the RestoreBO model.
#pragma once

#include <QDialog>

#include "editor/export/RestoreBO.h"

class QPushButton;

namespace quobix {

class GameDirView;

class RestoreBOWidget : public QDialog {
    Q_OBJECT

  public:
    RestoreBOWidget(QWidget* parent, RestoreBO& model);

    void Sync();
    GameDirView* Folders() const { return folders_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    RestoreBO& model_;
    GameDirView* folders_ = nullptr;
    QPushButton* restore_ = nullptr;
    bool placed_ = false;
};

}  // namespace quobix
