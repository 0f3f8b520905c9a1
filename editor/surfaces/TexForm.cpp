#include "editor/surfaces/TexForm.h"

#include <cmath>
#include <vector>

#include "editor/scene/BitmapBound.h"
#include "shared/Colour.h"
#include "shared/Paths.h"

namespace quobix {
namespace {

constexpr const char* TexPattern = "*.tex";
constexpr const char* BmpPattern = "*.bmp";

// Names the refused bitmaps of an opened file.
std::string BadNamesMessage(const std::string& path, const std::vector<Integer>& indices,
                            const Table<std::string, TexForm::MaxTex>& names) {
    return lists::BadNamesText(path, indices, [&names](Integer k) { return names[k]; }) +
           " They stay in the list so that the other textures keep their numbers, but they are "
           "not shown. Delete them before saving the list.";
}

std::string UnsavableTexMessage(Integer index, const std::string& name) {
    return "Texture " + std::to_string(index + 1) + " (\"" + name +
           "\") is not a bitmap file of the Quobix\\Textures folder, so the list can't be saved. "
           "Delete this texture first.";
}

}  // namespace

TexForm::TexForm(CadModul& cad, Forms& forms, shared::BitmapReader& bitmaps, ParseNumber parse,
                 FormatNumber format)
    : cad_(cad),
      forms_(forms),
      bitmaps_(bitmaps),
      parse_(std::move(parse)),
      format_(std::move(format)) {
    UpdateTexForm();
}

FileDialogRequest TexForm::Request(FileDialogRequest::Kind kind, const char* title,
                                   const char* pattern) const {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.initialFolder = (cad_.ProgramFolder / shared::TexturesFolder).string();
    request.fileName = pattern;
    request.filter = pattern;
    return request;
}

bool TexForm::InTexturesFolder(const std::string& path) const {
    return shared::IsInProgramSubFolder(path, cad_.ProgramFolder, shared::TexturesFolder);
}

bool TexForm::ConfirmLoss() {
    if (!Unsaved()) return true;
    return cad_.ui.Message(TexNotSavedQuestion, Buttons::YesNo, Icon::None) == Answer::Yes;
}

bool TexForm::ShowTex(Integer index) {
    if (index < 0 || index >= TexCnt) return false;
    const std::string& path = TexNames[index];
    // Only bitmaps of the Textures folder are ever loaded; names refused on opening
    // are held as read and fail here.
    if (!InTexturesFolder(path) || !shared::IsBareName(shared::FileTitle(path))) return false;
    const auto size = bitmaps_.SizeOf(path);
    if (!size || !shared::IsPow2Size(*size) || !shared::FitsTextureLimits(*size, bitmaps_.Limits()))
        return false;
    TexAnzeige = {path, *size};
    SizeLabel.caption =
        "Size: " + std::to_string(size->width) + " x " + std::to_string(size->height);
    ShowColour(index);
    return true;
}

void TexForm::ShowColour(Integer index) {
    const shared::Rgb rgb = shared::UnpackColour(TexKeys[index].low);
    Inp[0].text = format_(rgb.r);
    Inp[1].text = format_(rgb.g);
    Inp[2].text = format_(rgb.b);
}

void TexForm::ClearPicture() {
    TexAnzeige = {};
    SizeLabel.caption.clear();
}

void TexForm::Show(Integer index) {
    ActTex = index;
    if (!ShowTex(index)) {
        ClearPicture();
        if (index >= 0 && index < TexCnt) ShowColour(index);
    }
}

void TexForm::UpdateTexForm() {
    const bool any = TexCnt > 0;
    if (any) {
        TexCounter.text = std::to_string(ActTex + 1);
    } else {
        TexCounter.text = "<N/A>";
        SizeLabel.caption.clear();
    }
    InfoLabel.caption = lists::InfoText(TexCnt);
    FileLabel.caption = TexListFile.empty() ? NoTexFileText : TexListFile;
    for (Control* c : {&Label1, &InfoLabel, &FirstTex, &PrevTex, &NextTex, &LastTex, &SaveFile,
                       &DelTex, &ColorFrame, &Laber[0], &Laber[1], &Laber[2]})
        c->enabled = any;
    TexCounter.enabled = any;
    for (auto& box : Inp)
        box.enabled = any;
}

void TexForm::Activate() {
    if (TexCnt > 0) {
        Show(ActTex);
    } else {
        ActTex = -1;
        TexSaved = true;
    }
    UpdateTexForm();
}

void TexForm::NewFileClick() {
    if (!ConfirmLoss()) return;
    TexCnt = 0;
    TexListFile.clear();
    ActTex = -1;
    TexSaved = true;
    ClearPicture();
    for (auto& box : Inp)
        box.text.clear();
    UpdateTexForm();
}

void TexForm::OpenFileClick() {
    if (!ConfirmLoss()) return;
    const std::string path =
        cad_.ui.FileDialog(Request(FileDialogRequest::Kind::Open, "Open texture file", TexPattern));
    if (lists::DialogCancelled(path, TexPattern)) return;

    const auto read = shared::ReadEditorTextureList(path);
    const auto report =
        lists::ReportListRead(path, read.status, read.entries.size(), read.declaredCount, read.line,
                              "textures", shared::MaxTextures);
    if (report.outcome == lists::OpenOutcome::Refused) {
        cad_.ui.Message(report.message, Buttons::Ok, report.icon);
        return;
    }

    TexListFile = path;
    TexCnt = static_cast<Integer>(read.entries.size());
    std::size_t nextBad = 0;
    std::vector<Integer> refused;
    for (Integer k = 0; k < TexCnt; ++k) {
        const auto& entry = read.entries[k];
        const bool bad = nextBad < read.badNames.size() && read.badNames[nextBad] == k;
        if (bad) {
            ++nextBad;
            refused.push_back(k);
            TexNames[k] = entry.name;  // never joined to a folder
        } else {
            TexNames[k] = shared::TexturePath(cad_.ProgramFolder, entry.name).string();
        }
        TexKeys[k] = entry.Key();
    }

    ClearPicture();
    for (auto& box : Inp)
        box.text.clear();
    if (TexCnt > 0)
        Show(0);
    else
        ActTex = -1;
    UpdateTexForm();
    TexSaved = true;

    if (!report.message.empty()) cad_.ui.Message(report.message, Buttons::Ok, report.icon);
    if (!refused.empty())
        cad_.ui.Message(BadNamesMessage(path, refused, TexNames), Buttons::Ok, Icon::Information);
}

void TexForm::SaveFileClick() {
    if (TexCnt <= 0) return;
    // Every texture must name a bitmap of the Textures folder that a list can hold.
    std::vector<shared::EditorTexture> textures(static_cast<std::size_t>(TexCnt));
    for (Integer k = 0; k < TexCnt; ++k) {
        const std::string name = shared::FileTitle(TexNames[k]);
        if (!InTexturesFolder(TexNames[k]) || !shared::IsBareName(name) ||
            !shared::IsStorableString(name)) {
            cad_.ui.Message(UnsavableTexMessage(k, TexNames[k]), Buttons::Ok, Icon::Information);
            return;
        }
        textures[k] = {name, TexKeys[k].low};
    }

    std::string path;
    for (;;) {
        path = cad_.ui.FileDialog(
            Request(FileDialogRequest::Kind::Save, "Save texture file", TexPattern));
        if (lists::DialogCancelled(path, TexPattern)) return;
        if (InTexturesFolder(path)) break;
        cad_.ui.Message(TexFolderMessage, Buttons::Ok, Icon::Information);
    }

    if (!shared::WriteEditorTextureList(path, textures)) {
        cad_.ui.Message(lists::SaveFailedMessage(path), Buttons::Ok, Icon::Critical);
        return;
    }
    TexListFile = path;
    UpdateTexForm();
    TexSaved = true;
}

void TexForm::NewTexClick() {
    if (TexCnt >= MaxTex) {
        cad_.ui.Message(MaxTexMessage, Buttons::Ok, Icon::Information);
        return;
    }
    std::string path;
    for (;;) {
        path = cad_.ui.FileDialog(
            Request(FileDialogRequest::Kind::Open, "Add a new texture", BmpPattern));
        if (lists::DialogCancelled(path, BmpPattern)) return;
        if (!InTexturesFolder(path)) {
            cad_.ui.Message(BitmapFolderMessage, Buttons::Ok, Icon::Information);
            continue;
        }
        if (!shared::IsStorableString(shared::FileTitle(path))) {
            cad_.ui.Message(BitmapNameMessage, Buttons::Ok, Icon::Information);
            continue;
        }
        break;
    }
    if (const auto refused = OversizedBitmapMessage(path)) {
        cad_.ui.Message(*refused, Buttons::Ok, Icon::Information);
        return;
    }

    TexNames[TexCnt] = path;
    TexKeys[TexCnt] = {0, 0};
    const Integer oldTex = ActTex;
    ActTex = TexCnt;
    ++TexCnt;

    if (ShowTex(ActTex)) {
        UpdateTexForm();
        TexSaved = false;
        return;
    }
    cad_.ui.Message(InvalidTexMessage, Buttons::Ok, Icon::Information);
    --TexCnt;
    TexNames[TexCnt].clear();
    ActTex = oldTex;
    if (ActTex >= 0) Show(ActTex);
    UpdateTexForm();
}

void TexForm::DelTexClick() {
    if (ActTex < 0 || ActTex >= TexCnt) return;
    if (cad_.ui.Message(DeleteTexQuestion, Buttons::YesNo, Icon::None) != Answer::Yes) return;
    for (Integer k = ActTex; k < TexCnt - 1; ++k) {
        TexNames[k] = std::move(TexNames[k + 1]);
        TexKeys[k] = TexKeys[k + 1];
    }
    --TexCnt;
    TexNames[TexCnt].clear();

    if (TexCnt == 0) {
        ClearPicture();
        ActTex = -1;
        for (auto& box : Inp)
            box.text.clear();
    } else if (ActTex > 0) {
        Show(ActTex - 1);
    } else {
        Show(0);
    }
    UpdateTexForm();
    TexSaved = false;
}

void TexForm::FirstTexClick() {
    if (TexCnt <= 0) return;
    Show(0);
    UpdateTexForm();
}

void TexForm::PrevTexClick() {
    if (TexCnt <= 0) return;
    if (ActTex > 0) Show(ActTex - 1);
    UpdateTexForm();
}

void TexForm::NextTexClick() {
    if (TexCnt <= 0) return;
    if (ActTex < TexCnt - 1) Show(ActTex + 1);
    UpdateTexForm();
}

void TexForm::LastTexClick() {
    if (TexCnt <= 0) return;
    Show(TexCnt - 1);
    UpdateTexForm();
}

void TexForm::TexCounterKeyUp() {
    const auto index = lists::CounterIndex(parse_, TexCounter.text, TexCnt);
    if (!index) return;
    Show(*index);
    UpdateTexForm();
}

void TexForm::InpKeyUp(int /*box*/) {
    if (ActTex < 0 || ActTex >= TexCnt) return;
    float rgb[3];
    for (int i = 0; i < 3; ++i) {
        const auto value = parse_(Inp[i].text);
        if (!value || !std::isfinite(static_cast<float>(*value))) return;
        rgb[i] = static_cast<float>(*value);
    }
    const std::uint32_t packed = shared::PackColour(rgb[0], rgb[1], rgb[2]);
    TexKeys[ActTex] = {packed, packed};
}

void TexForm::AcceptClick() {
    forms_.HideForm(FormId::TexForm);
}

void TexForm::Unload() {
    forms_.HideForm(FormId::TexForm);
}

}  // namespace quobix
