// The "Save as Bolto map" dialog without a toolkit: its labels, the folder view,
// "Export the map to Bolto" that starts the chain of questions and clicks (collision
// points generated along the walls first, when the user wants them), and
// SaveBoltoMap, which the last click action calls with the collected points: check
// the map, keep the game's files in Backup, write the level all or none, report.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editor/export/GameDirForm.h"
#include "editor/export/GameLevel.h"
#include "editor/ui/Forms.h"
#include "shared/rules/GameRules.h"

namespace quobix {

// What the user was asked while picking and chose to keep; not asked again at the end.
struct ExportChecks {
    std::vector<std::string> answered;
};

class SaveAsBO : public GameDirForm {
  public:
    SaveAsBO(CadModul& cad, const Services& svc, Forms& forms, GameDirMemory& memory);

    struct Label {
        std::string text;
        bool red = false;
    };

    static constexpr std::string_view Caption = "Save as Bolto map";
    static const std::array<Label, 7> Notes;  // the conditions, top to bottom
    const std::string DirLabel =
        "Please select the Bolto game directory to export the map direct into the game.";
    const std::string SaveButtCaption = "Export the map to Bolto";
    const std::string CancelButtCaption = "Cancel";

    // The folder taken when the export started; kept until the map is written.
    std::string GameDir;
    ExportChecks checks;

    void SaveButtClick();
    void CancelButtClick();
    void SaveBoltoMap(const MapPoints& points);

  private:
    Forms& forms_;
};

// Leaves the export chain: back to polygon selection, nothing written.
void EndExportChain(Selection& sel, ClickState& click, Listener& app);
// Starts collecting the three start points (action 16) with its instruction.
void StartStartPoints(ClickState& click, const Services& svc);

}  // namespace quobix
