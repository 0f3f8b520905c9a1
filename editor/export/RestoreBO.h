// The "Restore original Bolto map" dialog without a toolkit: the folder view and
// "Restore original Bolto map", which puts the game's kept files back from Backup.
#pragma once

#include <string>

#include "editor/export/GameDirForm.h"
#include "editor/ui/Forms.h"

namespace quobix {

class RestoreBO : public GameDirForm {
  public:
    RestoreBO(CadModul& cad, const Services& svc, Forms& forms, GameDirMemory& memory);

    static constexpr std::string_view Caption = "Restore original Bolto map";
    const std::string DirLabel =
        "Please select the Bolto game directory to restore the original Bolto map.";
    const std::string RestoreButtCaption = "Restore original Bolto map";
    const std::string CancelButtCaption = "Cancel";

    void RestoreButtClick();
    void CancelButtClick();

  private:
    Forms& forms_;
};

}  // namespace quobix
