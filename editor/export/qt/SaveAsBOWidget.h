// The Qt face of "Save as Bolto map": the game-folder dialog with the conditions (the
// red ones red) beside the folder view, over the SaveAsBO model.
#pragma once

#include "editor/export/SaveAsBO.h"
#include "editor/export/qt/GameDirDialog.h"

namespace quobix {

class SaveAsBOWidget : public GameDirDialog<SaveAsBO> {
    Q_OBJECT

  public:
    SaveAsBOWidget(QWidget* parent, SaveAsBO& model);
};

}  // namespace quobix
