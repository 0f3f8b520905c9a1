// The Qt face of "Restore original Bolto map": the game-folder dialog with its label,
// the folder view and the two buttons over the RestoreBO model.
#pragma once

#include "editor/export/RestoreBO.h"
#include "editor/export/qt/GameDirDialog.h"

namespace quobix {

class RestoreBOWidget : public GameDirDialog<RestoreBO> {
    Q_OBJECT

  public:
    RestoreBOWidget(QWidget* parent, RestoreBO& model);
};

}  // namespace quobix
