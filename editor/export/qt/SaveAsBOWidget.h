// The Qt face of "Save as Bolto map": a fixed-size, centred, modeless dialog with
// the conditions (the red ones red), the folder view and the two buttons; it copies
// the SaveAsBO model (Sync) and forwards every event to it.
#pragma once

#include <QDialog>

#include "editor/export/SaveAsBO.h"

class QPushButton;

namespace quobix {

class GameDirView;

class SaveAsBOWidget : public QDialog {
    Q_OBJECT

  public:
    SaveAsBOWidget(QWidget* parent, SaveAsBO& model);

    void Sync();
    GameDirView* Folders() const { return folders_; }

  protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box act as "Cancel".
    void reject() override;

  private:
    SaveAsBO& model_;
    GameDirView* folders_ = nullptr;
    QPushButton* save_ = nullptr;
    bool placed_ = false;
};

}  // namespace quobix
