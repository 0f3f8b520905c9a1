// The commands of the menus "File" and "Edit" that start, open, save and leave a
// scene and delete, duplicate and merge polygons. They work on the CadModul or its parts,
// talk to the user through the Services' Ui and end with UpdateMenus and Redraw through
// their Listener.
#pragma once

#include <string>

#include "editor/scene/CadModul.h"

namespace quobix {

inline constexpr const char* SavePromptText =
    "The file hasn't been saved since the last change. Do you wish to save the file now?";
inline constexpr const char* OpenTitle = "Open 3d object";
inline constexpr const char* SaveAsTitle = "Save 3d object as";
inline constexpr const char* PasteTitle = "Insert 3d object from file";
inline constexpr const char* ObjectPattern = "*.obj";

// The object dialogs: initial folder program folder/Objects, name preset and filter "*.obj".
FileDialogRequest ObjectFileRequest(const std::filesystem::path& programFolder,
                                    FileDialogRequest::Kind kind, const std::string& title);
// A dialog counts as cancelled when it returns "" or a name still ending with "*.obj".
bool DialogCancelled(const std::string& chosen);

// While Saved is False, asks whether to save (Yes/No/Cancel, no icon); Yes runs
// FileSave. False when the command must stop: Cancel, or Yes with a save that did not
// write the scene (a cancelled "Save as...", a refused or failed save).
bool SavePrompt(const SceneContent& scene, DocumentState& doc, const Services& svc);

void FileNew(SceneContent& scene, Selection& sel, ClickState& click, DocumentState& doc,
             const Services& svc);
void FileOpen(CadModul& cad, const Services& svc);
// FileOpen once its dialog has chosen path: reads it as the new scene and says what did
// not read.
void OpenChosenFile(CadModul& cad, const Services& svc, const std::string& path);
// FileSaveAs when DocFile is empty. True when the scene was written. A save is refused
// with a message when a list name cannot be stored; a save over the file the scene was
// read from in part (DocPartRead) asks first.
bool FileSave(const SceneContent& scene, DocumentState& doc, const Services& svc);
bool FileSaveAs(const SceneContent& scene, DocumentState& doc, const Services& svc);
// True when the program may end (the caller releases the preview and quits).
bool FileExit(const SceneContent& scene, DocumentState& doc, const Services& svc);

void EditDel(SceneContent& scene, Selection& sel, ClickState& click, DocumentState& doc,
             const Services& svc);
// Duplicates the selection 0.5 m along x and selects the copies; copies nothing
// and says so when the table has no room for all of them.
void EditCopy(SceneContent& scene, Selection& sel, SceneView& view, DocumentState& doc,
              const Services& svc);
void EditPasteFile(CadModul& cad, const Services& svc);

std::string SaveFailedMessage(const std::string& path);
// The save failed because another program kept writing into the file's folder.
std::string SaveBusyMessage(const std::string& path);
std::string ReplacePartReadQuestion(const std::string& path, const DocumentState::PartRead& read);
std::string DeleteQuestion(int count);

}  // namespace quobix
