/*
 * Keeps the path box and the tree in step while the user moves, types or presses Return. BoltoDir
 * may hold half-typed text, whereas TreeDir changes to a typed path after it passed TreeCanShow,
 * which makes TreeDir the folder to fall back to.
 */
#include "editor/export/GameDirForm.h"

namespace quobix {

namespace {

// A folder the tree can show: an absolute path whose entries can be listed.
bool TreeCanShow(const std::string& path) {
    return std::filesystem::path(path).is_absolute() && CanReadFolder(path);
}

}  // namespace

void GameDirForm::Activate() {
    // A path left from an earlier opening stays when no game folder has been chosen yet.
    if (!memory_.lastChosen.empty() || BoltoDir.empty())
        BoltoDir = StartFolder(svc_.ProgramFolder, memory_);
    TreeDir = BoltoDir;
}

void GameDirForm::BoltoDirChange(const std::string& path) {
    if (path == BoltoDir) return;
    if (!CanReadFolder(path)) {
        svc_.ui.Message(DriveNotReadyMessage, Buttons::Ok, Icon::Critical);
        return;  // the view goes back to BoltoDir
    }
    BoltoDir = TreeDir = path;
}

void GameDirForm::BoltoPathChange(const std::string& text) {
    BoltoDir = text;
    if (TreeCanShow(text)) TreeDir = text;
}

void GameDirForm::BoltoPathEnter(const std::string& text) {
    if (!TreeCanShow(text)) {
        svc_.ui.Message(DriveNotReadyMessage, Buttons::Ok, Icon::Critical);
        BoltoDir = TreeDir;
        return;
    }
    BoltoDir = TreeDir = text;
}

bool GameDirForm::CheckGameDir() {
    if (std::filesystem::path(BoltoDir).is_absolute() && IsGameFolder(BoltoDir)) return true;
    svc_.ui.Message(NotGameFolderMessage, Buttons::Ok, Icon::Critical);
    return false;
}

std::string GameDirForm::TakeGameDir() {
    // Call this after CheckGameDir returned true, since the path is stored here without a test.
    memory_.lastChosen = TreeDir = BoltoDir;
    return BoltoDir;
}

}  // namespace quobix
