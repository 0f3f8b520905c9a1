// What the two game-folder dialogs share: the path box (BoltoDir), which the buttons
// take as it stands, the tree that follows it (TreeDir), the move to another folder
// that cannot be read ("This drive is not ready.", back to the previous folder), the
// game-folder test with its message and the start folder.
#pragma once

#include <filesystem>
#include <string>

#include "editor/export/GameFolder.h"
#include "editor/scene/CadModul.h"

namespace quobix {

inline constexpr const char* DriveNotReadyMessage = "This drive is not ready.";
inline constexpr const char* NotGameFolderMessage =
    "The choosen directory is not valid. Please specify the Bolto game directory.";
// The editor's own folder holds its lists in the editor's layout, not the game's.
inline constexpr const char* EditorFolderChosenMessage =
    "The choosen directory is the Quobix program directory. Please specify the Bolto game "
    "directory.";

class GameDirForm {
  public:
    GameDirForm(CadModul& cad, const Services& svc, GameDirMemory& memory)
        : cad_(cad), svc_(svc), memory_(memory) {}

    // What the path box shows: the folder the export or restore takes.
    std::string BoltoDir;
    // The folder the tree shows: BoltoDir while that names a folder that can be read.
    std::string TreeDir;

    // Starts at the last game folder chosen in this run, else where it was.
    void Activate();
    // The user moved the tree to path.
    void BoltoDirChange(const std::string& path);
    // The user typed into the path box; the tree follows when text names a folder.
    void BoltoPathChange(const std::string& text);
    // Return in the path box: the view goes to the typed folder, or back to TreeDir.
    void BoltoPathEnter(const std::string& text);

  protected:
    // True when BoltoDir, taken as it stands, is an absolute path of a game folder; else
    // the message is shown.
    bool CheckGameDir();
    // BoltoDir, remembered as the last game folder chosen.
    std::string TakeGameDir();

    CadModul& cad_;
    const Services& svc_;
    GameDirMemory& memory_;
};

}  // namespace quobix
