/*
 * Carries out the commands that replace, write or edit the scene, asking first wherever work could
 * be lost. A command settles its questions and its path before it touches the scene, so a
 * cancelled one returns early and leaves it as it was. Saves run through SaveAs or Save into
 * WriteScene, which alone sets Saved after a successful write. Opening and pasting first recover
 * the chosen file's folder, then read, then report from the ReadReport. The commands that change
 * the scene close with Finish, which refreshes menus and view.
 */
#include "editor/mainwindow/FileCommands.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "editor/scene/ObjectFiles.h"
#include "shared/files/Paths.h"

namespace quobix {

namespace {

std::string OpenFailedMessage(const std::string& path) {
    return "The file " + path + " could not be opened.";
}

// One message for a file that was taken only as far as it could be read.
std::string PartlyReadMessage(const std::string& path, const ReadReport& report,
                              std::string_view verb) {
    return "The file " + path + " is incomplete or damaged. Only the " +
           std::to_string(report.taken) + " polygons and " + std::to_string(report.lightsTaken) +
           " lights that were read completely were " + std::string(verb) + ".";
}

// Tells the declared counts from the taken ones: the first come from the file, the second are what
// fitted under MaxPolys and MaxLights.
std::string TooLargeMessage(const std::string& path, const ReadReport& report) {
    return "The file " + path + " holds " + std::to_string(report.declared) + " polygons and " +
           std::to_string(report.lightsDeclared) + " lights, more than the editor can hold (" +
           std::to_string(MaxPolys) + " polygons, " + std::to_string(MaxLights) +
           " lights). Only the first " + std::to_string(report.taken) + " polygons and " +
           std::to_string(report.lightsTaken) + " lights were opened.";
}

void Finish(Listener& app) {
    app.UpdateMenus();
    app.Redraw();
}

// Cancelled and Failed both leave the scene unwritten. Failed has already shown its message, while
// Cancelled is the user's own choice and needs none.
enum class SaveResult { Written, Cancelled, Failed };

// The list names the object file would store, or the message that says why it can't.
std::optional<std::string> UnstorableListName(const SceneContent& scene) {
    // The entries refer to the scene's strings without copying them, so they must not outlive
    // scene. The texture list is tested first, and when both names are bad only that one is
    // reported.
    const struct {
        const std::string& file;
        const char* kind;
    } lists[] = {{scene.TexFile, "texture"}, {scene.MatFile, "material"}};
    for (const auto& list : lists) {
        const std::string name = shared::FileTitle(list.file);
        if (!shared::IsStorableListName(name)) return UnstorableListNameMessage(list.kind, name);
    }
    return std::nullopt;
}

// Yes when the file may be replaced by a scene that holds only part of it.
bool MayReplacePartRead(const DocumentState& doc, Ui& ui) {
    if (!doc.DocPartRead) return true;
    return ui.Message(ReplacePartReadQuestion(doc.DocFile, *doc.DocPartRead), Buttons::YesNo,
                      Icon::None) == Answer::Yes;
}

// True when both paths name one file, however they are spelled.
bool SameFile(const std::string& a, const std::string& b) {
    // The error code keeps equivalent from throwing. If a path does not exist yet, as with a new
    // name in "Save as...", the call yields false and the two count as different files.
    std::error_code ec;
    return a == b || (!a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec));
}

// Writes DocFile; a failure is reported and leaves Saved as it was. askPartRead: DocFile
// is the file the scene was read from in part.
SaveResult WriteScene(const SceneContent& scene, DocumentState& doc, Ui& ui, bool askPartRead) {
    // The names are tested before the question, so the user is not asked to confirm a save that
    // would be refused anyway.
    if (const auto message = UnstorableListName(scene)) {
        ui.Message(*message, Buttons::Ok, Icon::Critical);
        return SaveResult::Failed;
    }
    if (askPartRead && !MayReplacePartRead(doc, ui)) return SaveResult::Cancelled;
    const shared::WriteOutcome outcome = WriteObjectFiles(scene, doc);
    if (!outcome.ok) {
        // busy separates a folder in use by another program, where trying again can help, from
        // other failures.
        ui.Message(outcome.busy ? SaveBusyMessage(doc.DocFile) : SaveFailedMessage(doc.DocFile),
                   Buttons::Ok, Icon::Critical);
        return SaveResult::Failed;
    }
    doc.Saved = true;
    doc.DocPartRead.reset();  // the file now holds the scene
    return SaveResult::Written;
}

SaveResult SaveAs(const SceneContent& scene, DocumentState& doc, const Services& svc) {
    const std::string path = svc.ui.FileDialog(
        ObjectFileRequest(svc.ProgramFolder, FileDialogRequest::Kind::Save, SaveAsTitle));
    if (DialogCancelled(path)) return SaveResult::Cancelled;
    // A copy, because DocFile is overwritten next and both the comparison and the way back need
    // the old path.
    const std::string previous = doc.DocFile;
    // WriteScene writes to doc.DocFile, so the new path has to be in place before the call. With
    // "a.obj" open and "b.obj" chosen, a failed write puts "a.obj" back and the next Save goes
    // there.
    doc.DocFile = path;
    // The question about a partly read file applies only when the chosen file is the one the scene
    // came from; writing elsewhere leaves the unread part intact.
    const SaveResult result = WriteScene(scene, doc, svc.ui, SameFile(path, previous));
    if (result != SaveResult::Written) doc.DocFile = previous;  // that file does not hold the scene
    return result;
}

// A set of the file that a kill had cut short is finished or rolled back first; the
// user hears of it once.
void TellRecovered(RecoveredFiles& recovered, Ui& ui, const std::string& path) {
    recovered.RecoverFolderOf(path);
    if (const auto note = recovered.TakeNote(path))
        ui.Message(*note, Buttons::Ok, Icon::Information);
}

// A scene without a file needs a path first. Otherwise DocFile is the file the scene was read from
// or last written to, so a part read has to be confirmed.
SaveResult Save(const SceneContent& scene, DocumentState& doc, const Services& svc) {
    return doc.DocFile.empty() ? SaveAs(scene, doc, svc) : WriteScene(scene, doc, svc.ui, true);
}

}  // namespace

std::string ReplacePartReadQuestion(const std::string& path, const DocumentState::PartRead& read) {
    std::string text = "Only " + std::to_string(read.polysTaken) + " polygons and " +
                       std::to_string(read.lightsTaken) + " lights were read from the file " + path;
    // Both declared counts are added as soon as one kind fell short. With 500 polygons declared
    // and 120 taken the clause appears even if the lights are complete; with equal counts it is
    // left out.
    if (read.polysDeclared > read.polysTaken || read.lightsDeclared > read.lightsTaken)
        text += " (it declares " + std::to_string(read.polysDeclared) + " polygons and " +
                std::to_string(read.lightsDeclared) + " lights)";
    return text +
           ". Saving replaces the file with the scene, and what was not read is lost. Do you "
           "wish to replace the file?";
}

std::string SaveFailedMessage(const std::string& path) {
    return "The file " + path + " could not be saved. The previous version was kept.";
}

std::string SaveBusyMessage(const std::string& path) {
    return "The file " + path +
           " could not be saved: another program is saving files in its folder. The previous "
           "version was kept and the scene is not saved; try again in a moment.";
}

std::string DeleteQuestion(int count) {
    return std::to_string(count) +
           " polygons are selected at the moment. Do you wish to delete them all?";
}

FileDialogRequest ObjectFileRequest(const std::filesystem::path& programFolder,
                                    FileDialogRequest::Kind kind, const std::string& title) {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.initialFolder = (programFolder / "Objects").string();
    // The pattern stands in the name field, so confirming the dialog without choosing a file
    // returns it unchanged, which DialogCancelled recognises.
    request.fileName = ObjectPattern;
    request.filter = ObjectPattern;
    return request;
}

bool DialogCancelled(const std::string& chosen) {
    return chosen.empty() || std::string_view(chosen).ends_with(ObjectPattern);
}

bool SavePrompt(const SceneContent& scene, DocumentState& doc, const Services& svc) {
    if (doc.Saved) return true;
    switch (svc.ui.Message(SavePromptText, Buttons::YesNoCancel, Icon::None)) {
        case Answer::Yes:
            // Only a scene that was written lets the command go on: a cancelled
            // "Save as..." or a failed save stops it, so nothing is lost.
            return Save(scene, doc, svc) == SaveResult::Written;
        case Answer::No:
            return true;
        // Cancel and whatever else the dialog may return stop the command, so an unclear answer
        // does not discard changes.
        default:
            return false;
    }
}

void FileNew(SceneContent& scene, Selection& sel, ClickState& click, DocumentState& doc,
             const Services& svc) {
    if (!SavePrompt(scene, doc, svc)) return;
    ++doc.DocNumber;
    ResetInteraction(scene, sel, click);
    // Setting the counts to 0 is what empties the scene; the table entries themselves are not
    // cleared here.
    scene.PolyCnt = 0;
    scene.LightCnt = 0;
    doc.DocFile.clear();
    doc.DocPartRead.reset();
    doc.PlayStart.reset();
    doc.Saved = true;
    Finish(svc.app);
}

void FileOpen(CadModul& cad, const Services& svc) {
    // The save question comes before the file dialog. Cancelling the dialog afterwards keeps the
    // current scene, which may have been saved by then.
    if (!SavePrompt(cad.Scene, cad.Doc, svc)) return;
    const std::string path = svc.ui.FileDialog(
        ObjectFileRequest(svc.ProgramFolder, FileDialogRequest::Kind::Open, OpenTitle));
    if (DialogCancelled(path)) return;
    OpenChosenFile(cad, svc, path);
}

// Asks nothing about unsaved changes, so the caller must have settled that, as FileOpen does with
// SavePrompt.
void OpenChosenFile(CadModul& cad, const Services& svc, const std::string& path) {
    // Must come before the read, so that the reader meets a set of files that is finished or
    // rolled back and not one half written.
    TellRecovered(cad.Doc.Recovered, svc.ui, path);
    ++cad.Doc.DocNumber;
    cad.Doc.PlayStart.reset();
    ResetInteraction(cad.Scene, cad.Sel, cad.Click);
    cad.View.SceneCentreValid = false;
    // At most one message follows: not opened goes before incomplete, and incomplete before
    // truncated. Finish runs in each case, because the interaction was already reset above.
    const ReadReport report = OpenObjectFile(cad, svc, path);
    if (!report.opened)
        svc.ui.Message(OpenFailedMessage(path), Buttons::Ok, Icon::Critical);
    else if (!report.complete)
        svc.ui.Message(PartlyReadMessage(path, report, "opened"), Buttons::Ok, Icon::Information);
    else if (report.truncated)
        svc.ui.Message(TooLargeMessage(path, report), Buttons::Ok, Icon::Information);
    Finish(svc.app);
}

bool FileSave(const SceneContent& scene, DocumentState& doc, const Services& svc) {
    return Save(scene, doc, svc) == SaveResult::Written;
}

bool FileSaveAs(const SceneContent& scene, DocumentState& doc, const Services& svc) {
    return SaveAs(scene, doc, svc) == SaveResult::Written;
}

// Settles only the question of unsaved work; MainFormModel::Exit acts on the result.
bool FileExit(const SceneContent& scene, DocumentState& doc, const Services& svc) {
    return SavePrompt(scene, doc, svc);
}

void EditDel(SceneContent& scene, Selection& sel, ClickState& click, DocumentState& doc,
             const Services& svc) {
    if (sel.SelPolyCnt == 0) return;
    // A single polygon is deleted without asking; the question starts at two.
    if (sel.SelPolyCnt > 1 &&
        svc.ui.Message(DeleteQuestion(sel.SelPolyCnt), Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    DeletePolysWhere(scene, sel, doc, [](const Poly&, Long selected) { return selected == 1; });
    sel.SelPolyCnt = 0;
    sel.MoveTarget = ButtonTarget::View;
    sel.RotTarget = ButtonTarget::View;
    click.ClickMode = ClickKind::SelectPolygons;
    // Picked and near points name polygons by index, which the deletion shifted.
    sel.PickPntsCnt = 0;
    sel.NearPntsCnt = 0;
    Finish(svc.app);
}

void EditCopy(SceneContent& scene, Selection& sel, SceneView& view, DocumentState& doc,
              const Services& svc) {
    // The count is fixed here because CopyPoly makes PolyCnt grow. With 10 polygons and 3
    // selected, the copies take indices 10 to 12, and the last loop selects exactly those.
    const int count = scene.PolyCnt;
    int selected = 0;
    for (int i = 0; i < count; ++i)
        selected += sel.Selected[i] == 1;
    if (selected == 0) return;
    // Tested for the whole selection before the first copy, so a full table does not leave half of
    // it duplicated. Reaching MaxPolys exactly is still allowed.
    if (count + selected > MaxPolys) {
        svc.ui.Message(MaxPolysMessage, Buttons::Ok, Icon::Information);
        Finish(svc.app);
        return;
    }
    const D3DVECTOR offset{0.5f, 0, 0};
    for (int i = 0; i < count; ++i)
        if (sel.Selected[i] == 1)
            CopyPoly(scene, sel, view, doc, static_cast<Integer>(i), true, offset);
    // The originals must be deselected first, or they would stay selected together with their
    // copies.
    DeselectAll(scene, sel);
    for (int i = count; i < scene.PolyCnt; ++i)
        SelectPoly(sel, static_cast<Integer>(i));
    Finish(svc.app);
}

// Adds to the open scene instead of replacing it, so there is no save question and DocFile stays
// as it is.
void EditPasteFile(CadModul& cad, const Services& svc) {
    const std::string path = svc.ui.FileDialog(
        ObjectFileRequest(svc.ProgramFolder, FileDialogRequest::Kind::Open, PasteTitle));
    if (DialogCancelled(path)) return;
    TellRecovered(cad.Doc.Recovered, svc.ui, path);
    const ReadReport report = PasteObjectFile(cad, svc, path);
    if (!report.opened)
        svc.ui.Message(OpenFailedMessage(path), Buttons::Ok, Icon::Critical);
    else if (!report.complete)
        svc.ui.Message(PartlyReadMessage(path, report, "pasted"), Buttons::Ok, Icon::Information);
    Finish(svc.app);
}

}  // namespace quobix
