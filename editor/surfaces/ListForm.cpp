#include "editor/surfaces/ListForm.h"

#include <utility>

#include "shared/ListFiles.h"

namespace quobix {

ListForm::ListForm(CadModul& cad, Forms& forms, const Kind& kind, ParseNumber parse,
                   FormatNumber format)
    : FileLabel{kind.noFileText},
      Frame2{kind.frame},
      cad_(cad),
      forms_(forms),
      parse_(std::move(parse)),
      format_(std::move(format)),
      kind_(kind) {}

FileDialogRequest ListForm::Request(FileDialogRequest::Kind kind, const char* title,
                                    const char* pattern) const {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.initialFolder = (cad_.ProgramFolder / kind_.folder).string();
    request.fileName = pattern;
    request.filter = pattern;
    return request;
}

bool ListForm::ConfirmLoss() {
    const ListParts list = Parts();
    if (list.saved || list.count <= 0) return true;
    return cad_.ui.Message(kind_.notSavedQuestion, Buttons::YesNo, Icon::None) == Answer::Yes;
}

void ListForm::UpdateList(std::initializer_list<Control*> listControls) {
    const ListParts list = Parts();
    const bool any = list.count > 0;
    list.counter.text = any ? std::to_string(list.active + 1) : "<N/A>";
    list.counter.enabled = any;
    InfoLabel.caption = lists::InfoText(list.count);
    FileLabel.caption = list.listFile.empty() ? kind_.noFileText : list.listFile;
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
        list.active = -1;
        list.saved = true;
    }
    UpdateForm();
}

void ListForm::NewFileClick() {
    if (!ConfirmLoss()) return;
    const ListParts list = Parts();
    list.count = 0;
    list.listFile.clear();
    list.active = -1;
    list.saved = true;
    ClearShown();
    UpdateForm();
}

std::string ListForm::AskOpenPath() {
    if (!ConfirmLoss()) return {};
    const std::string path =
        cad_.ui.FileDialog(Request(FileDialogRequest::Kind::Open, kind_.openTitle, kind_.pattern));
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
    list.saved = true;
    if (!report.message.empty()) cad_.ui.Message(report.message, Buttons::Ok, report.icon);
}

std::string ListForm::AskSavePath() {
    for (;;) {
        const std::string path = cad_.ui.FileDialog(
            Request(FileDialogRequest::Kind::Save, kind_.saveTitle, kind_.pattern));
        if (lists::DialogCancelled(path, kind_.pattern)) return {};
        if (shared::IsInProgramSubFolder(path, cad_.ProgramFolder, kind_.folder)) return path;
        cad_.ui.Message(kind_.folderMessage, Buttons::Ok, Icon::Information);
    }
}

void ListForm::Written(const std::string& path, bool written) {
    if (!written) {
        cad_.ui.Message(lists::SaveFailedMessage(path), Buttons::Ok, Icon::Critical);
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
    if (cad_.ui.Message(kind_.deleteQuestion, Buttons::YesNo, Icon::None) != Answer::Yes) return;
    RemoveEntry(list.active);
    if (list.count == 0) {
        ClearShown();
        list.active = -1;
    } else {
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
    if (list.active < list.count - 1)
        Go(list.active + 1);
    else
        UpdateForm();
}

void ListForm::LastClick() {
    const ListParts list = Parts();
    if (list.count > 0) Go(list.count - 1);
}

void ListForm::CounterKeyUp() {
    const ListParts list = Parts();
    if (const auto index = lists::CounterIndex(parse_, list.counter.text, list.count)) Go(*index);
}

void ListForm::AcceptClick() {
    forms_.HideForm(kind_.form);
}

void ListForm::Unload() {
    forms_.HideForm(kind_.form);
}

}  // namespace quobix
