#include "editor/export/GameDirForm.h"

namespace quobix {

void GameDirForm::Activate() {
    if (!memory_.lastChosen.empty() || BoltoDir.empty())
        BoltoDir = StartFolder(svc_.ProgramFolder, memory_);
}

void GameDirForm::BoltoDirChange(const std::string& path) {
    if (path == BoltoDir) return;
    if (!CanReadFolder(path)) {
        svc_.ui.Message(DriveNotReadyMessage, Buttons::Ok, Icon::Critical);
        return;  // the view goes back to BoltoDir
    }
    BoltoDir = path;
}

bool GameDirForm::CheckGameDir() {
    if (IsGameFolder(BoltoDir)) return true;
    svc_.ui.Message(NotGameFolderMessage, Buttons::Ok, Icon::Critical);
    return false;
}

std::string GameDirForm::TakeGameDir() {
    memory_.lastChosen = BoltoDir;
    return BoltoDir;
}

}  // namespace quobix
