/*
 * Runs the file, browse and delete commands of a list editor on data that the derived form owns.
 * Parts() hands out references to the derived form's members, so a local ListParts sees at once
 * what the hooks change in them. Commands that replace the list go through ConfirmLoss first.
 * ShowEntry comes before UpdateForm throughout, because the first sets the active index and the
 * second displays it.
 */
#include "editor/surfaces/ListForm.h"

#include <utility>

#include "shared/formats/ListFiles.h"

namespace quobix {
namespace {

std::string Capital(std::string word) {
    if (!word.empty()) word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

std::string NoFileText(const ListForm::Kind& kind) {
    return std::string("There's no ") + kind.entry + " file opened at the moment.";
}

}  // namespace

// The captions are built from the parameter because kind_ is declared last and is not bound yet at
// that point. The form keeps references to kind and svc, so both must outlive it.
ListForm::ListForm(CadModul& cad, const Services& svc, Forms& forms, const Kind& kind,
                   ParseNumber parse, FormatNumber format)
    : FileLabel{NoFileText(kind)},
      Frame2{Capital(kind.entry) + "s"},
      cad_(cad),
      svc_(svc),
      forms_(forms),
      parse_(std::move(parse)),
      format_(std::move(format)),
      kind_(kind) {}

// The pattern doubles as the proposed file name, which is why DialogCancelled also takes an
// unchanged pattern for a cancel.
FileDialogRequest ListForm::Request(FileDialogRequest::Kind kind, const std::string& title,
                                    const char* pattern) const {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.initialFolder = (svc_.ProgramFolder / kind_.folder).string();
    request.fileName = pattern;
    request.filter = pattern;
    return request;
}

// An empty list never asks, even when it is marked unsaved.
bool ListForm::ConfirmLoss() {
    const ListParts list = Parts();
    if (list.saved || list.count <= 0) return true;
    const std::string question = "There are some " + Plural() +
                                 " which are not saved yet. If you continue, they are lost. "
                                 "Continue?";
    return svc_.ui.Message(question, Buttons::YesNo, Icon::None) == Answer::Yes;
}

void ListForm::UpdateList(std::initializer_list<Control*> listControls) {
    const ListParts list = Parts();
    const bool any = list.count > 0;
    // The box counts from 1: active index 0 shows as "1".
    list.counter.text = any ? std::to_string(list.active + 1) : "<N/A>";
    list.counter.enabled = any;
    InfoLabel.caption = lists::InfoText(list.count);
    FileLabel.caption = list.listFile.empty() ? NoFileText(kind_) : list.listFile;
    for (Control* c :
         {&InfoLabel, &list.first, &list.prev, &list.next, &list.last, &SaveFile, &list.delEntry})
        c->enabled = any;
    for (Control* c : listControls)
        c->enabled = any;
}

void ListForm::Activate() {
    const ListParts list = Parts();
    if (list.count > 0) {
        ShowEntry(list.active);
    } else {
        // Brings an empty list to its neutral state, so that no stale index or unsaved mark
        // remains.
        list.active = -1;
        list.saved = true;
    }
    UpdateForm();
}

void ListForm::NewFileClick() {
    if (!ConfirmLoss()) return;
    const ListParts list = Parts();
    // The list is emptied before the hooks run, so ClearShown and UpdateForm already find no
    // entries.
    list.count = 0;
    list.listFile.clear();
    list.active = -1;
    list.saved = true;
    ClearShown();
    UpdateForm();
}

std::string ListForm::AskOpenPath() {
    if (!ConfirmLoss()) return {};
    const std::string title = std::string("Open ") + kind_.entry + " file";
    const std::string path =
        svc_.ui.FileDialog(Request(FileDialogRequest::Kind::Open, title, kind_.pattern));
    if (lists::DialogCancelled(path, kind_.pattern)) return {};
    return path;
}

void ListForm::Opened(const std::string& path, const lists::OpenReport& report) {
    const ListParts list = Parts();
    list.listFile = path;
    if (list.count > 0)
        ShowEntry(0);
    else
        list.active = -1;
    UpdateForm();
    // Set after ShowEntry and UpdateForm, so the freshly opened list ends up as saved whatever
    // those hooks do to the flag.
    list.saved = true;
    if (!report.message.empty()) svc_.ui.Message(report.message, Buttons::Ok, report.icon);
}

std::string ListForm::AskSavePath() {
    const std::string title = std::string("Save ") + kind_.entry + " file";
    const std::string folderMessage = Capital(kind_.entry) +
                                      " files have to be saved in the Quobix\\" + kind_.folder +
                                      " folder.";
    // Asks again until the path lies in the list's own folder or the user cancels; the empty path
    // then tells the caller to write nothing.
    for (;;) {
        const std::string path =
            svc_.ui.FileDialog(Request(FileDialogRequest::Kind::Save, title, kind_.pattern));
        if (lists::DialogCancelled(path, kind_.pattern)) return {};
        if (shared::IsInProgramSubFolder(path, svc_.ProgramFolder, kind_.folder)) return path;
        svc_.ui.Message(folderMessage, Buttons::Ok, Icon::Information);
    }
}

void ListForm::Written(const std::string& path, bool written) {
    // After a failed write the file name and the saved flag stay as they were, so unsaved entries
    // still trigger the loss question.
    if (!written) {
        svc_.ui.Message(lists::SaveFailedMessage(path), Buttons::Ok, Icon::Critical);
        return;
    }
    const ListParts list = Parts();
    list.listFile = path;
    UpdateForm();
    list.saved = true;
}

void ListForm::DelEntryClick() {
    const ListParts list = Parts();
    if (list.active < 0 || list.active >= list.count) return;
    const std::string question =
        std::string("Do you really want to delete the actual selected ") + kind_.entry + "?";
    if (svc_.ui.Message(question, Buttons::YesNo, Icon::None) != Answer::Yes) return;
    RemoveEntry(list.active);
    if (list.count == 0) {
        ClearShown();
        list.active = -1;
    } else {
        // Shows the entry before the deleted one: after deleting index 3 that is 2. After deleting
        // index 0 it is the entry that moved down into 0.
        ShowEntry(list.active > 0 ? list.active - 1 : 0);
    }
    UpdateForm();
    list.saved = false;
}

void ListForm::Go(Integer index) {
    ShowEntry(index);
    UpdateForm();
}

void ListForm::FirstClick() {
    if (Parts().count > 0) Go(0);
}

// At the first entry the form is still refreshed, which replaces a number typed into the counter
// box with that of the active entry.
void ListForm::PrevClick() {
    const ListParts list = Parts();
    if (list.count <= 0) return;
    if (list.active > 0)
        Go(list.active - 1);
    else
        UpdateForm();
}

void ListForm::NextClick() {
    const ListParts list = Parts();
    if (list.count <= 0) return;
    // With three entries the last step goes from index 1 to 2; from 2 on, only the refresh
    // happens.
    if (list.active < list.count - 1)
        Go(list.active + 1);
    else
        UpdateForm();
}

void ListForm::LastClick() {
    const ListParts list = Parts();
    if (list.count > 0) Go(list.count - 1);
}

// With five entries, "2.7" shows index 1. Input without a valid index changes nothing, so the text
// stays as typed.
void ListForm::CounterKeyUp() {
    const ListParts list = Parts();
    if (const auto index = lists::CounterIndex(parse_, list.counter.text, list.count)) Go(*index);
}

// Only hides the window: the list and its saved flag stay, no loss question is asked, and Activate
// shows the same entry again.
void ListForm::AcceptClick() {
    forms_.HideForm(kind_.form);
}

void ListForm::Unload() {
    forms_.HideForm(kind_.form);
}

}  // namespace quobix
