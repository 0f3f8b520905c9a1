// The half the texture and the material list editor share: the "File" frame (New, Open,
// Save and the file label), browsing the list (<<, <, the counter box, >, >>, the info
// label), deleting the shown entry and Done. A list editor derives from it, keeps its
// list under its own names and answers the hooks; indices are 0-based, -1 for none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "editor/scene/CadModul.h"
#include "editor/surfaces/ListFormParts.h"
#include "editor/ui/Forms.h"
#include "editor/ui/NumberFormat.h"
#include "shared/formats/ListFiles.h"
#include "shared/math/Table.h"

namespace quobix {

class ListForm {
  public:
    using Control = lists::Control;

    // The form's own members the shared code works on.
    struct ListParts {
        Integer& count;
        Integer& active;
        std::string& listFile;
        bool& saved;
        TextBox& counter;
        Control &newEntry, &delEntry, &first, &prev, &next, &last;
    };

    // What one kind of list differs in; the messages name the entries by `entry`.
    struct Kind {
        FormId form;
        const char* entry;    // "texture"
        const char* folder;   // the program's sub-folder lists are kept in
        const char* pattern;  // the file dialogs' name and filter: "*.tex"
        std::int16_t limit;   // the most entries a list holds
    };

    ListForm(const ListForm&) = delete;
    ListForm& operator=(const ListForm&) = delete;
    virtual ~ListForm() = default;

    Control Frame1{"File"};
    Control NewFile{"New"}, OpenFile{"Open"}, SaveFile{"Save"};
    Control Label2{"Actual file:"};
    Control FileLabel;
    Control Frame2;
    Control InfoLabel{"selected."};
    Control Accept{"Done"};

    virtual ListParts Parts() = 0;
    const Kind& ListKind() const { return kind_; }

    void Activate();
    void NewFileClick();
    virtual void OpenFileClick() = 0;
    virtual void SaveFileClick() = 0;
    virtual void NewEntryClick() = 0;
    void DelEntryClick();
    // Browsing, each only with a non-empty list: "<" stops at the first entry, ">" at
    // the last.
    void FirstClick();
    void PrevClick();
    void NextClick();
    void LastClick();
    // The counter box's number n (rounded down) shows entry n - 1; others are ignored.
    void CounterKeyUp();
    void AcceptClick();
    // The window's close box (and Escape): hides like Done.
    void Unload();

  protected:
    ListForm(CadModul& cad, const Services& svc, Forms& forms, const Kind& kind, ParseNumber parse,
             FormatNumber format);

    // Makes `index` the active entry and shows it.
    virtual void ShowEntry(Integer index) = 0;
    // Counter, labels and enabled flags anew (UpdateTexForm, UpdateMatForm).
    virtual void UpdateForm() = 0;
    // Entry `index` leaves the list; the ones after it move one place down.
    virtual void RemoveEntry(Integer index) = 0;
    // What "New", "Open" and deleting the last entry empty beside the list.
    virtual void ClearShown() {}

    // The part of UpdateForm every list editor has; `listControls` are enabled only
    // while the list holds entries.
    void UpdateList(std::initializer_list<Control*> listControls);
    // True when nothing unsaved would be lost or the user lets it go.
    bool ConfirmLoss();
    // A list file read for "Open".
    template <class Entry>
    struct Opening {
        std::string path;
        shared::ListRead<Entry> read;
        lists::OpenReport report;
    };
    // After the loss question, the list file the user picks, read by `read`; nothing
    // when cancelled or when nothing could be read (told here).
    template <class Entry>
    std::optional<Opening<Entry>> OpenList(
        shared::ListRead<Entry> (*read)(const std::filesystem::path&));
    // The list was taken from `path`: its first entry shows and the report is told.
    void Opened(const std::string& path, const lists::OpenReport& report);
    // A path in the list's folder to save under; empty when cancelled.
    std::string AskSavePath();
    // The list was written (or not) to `path`.
    void Written(const std::string& path, bool written);
    FileDialogRequest Request(FileDialogRequest::Kind kind, const std::string& title,
                              const char* pattern) const;

    CadModul& cad_;
    const Services& svc_;
    Forms& forms_;
    ParseNumber parse_;
    FormatNumber format_;

  private:
    // After the loss question, the list file to open; empty when cancelled.
    std::string AskOpenPath();
    void Go(Integer index);
    std::string Plural() const { return std::string(kind_.entry) + "s"; }

    const Kind& kind_;
};

template <class Entry>
std::optional<ListForm::Opening<Entry>> ListForm::OpenList(
    shared::ListRead<Entry> (*read)(const std::filesystem::path&)) {
    std::string path = AskOpenPath();
    if (path.empty()) return std::nullopt;
    Opening<Entry> opening{path, read(path), {}};
    const auto& r = opening.read;
    opening.report = lists::ReportListRead(path, r.status, r.entries.size(), r.declaredCount,
                                           r.line, Plural(), kind_.limit);
    if (opening.report.outcome != lists::OpenOutcome::Refused) return opening;
    svc_.ui.Message(opening.report.message, Buttons::Ok, opening.report.icon);
    return std::nullopt;
}

// Moves the entries after `index` of a list of `count` one place down.
template <class T, std::size_t N>
void MoveDown(Table<T, N>& table, Integer index, Integer count) {
    for (Integer k = index; k < count - 1; ++k)
        table[k] = std::move(table[k + 1]);
}

}  // namespace quobix
