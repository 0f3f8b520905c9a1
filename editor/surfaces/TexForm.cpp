/*
 * Keeps bitmap paths in TexNames and their transparency colours in TexKeys under the same index,
 * and shows one entry at a time. ShowTex is the gate in front of the picture: it changes the
 * display only after the path and the bitmap size have passed. Adding a texture uses this gate on
 * a provisional entry and takes it back on failure, while opening a list keeps refused names as
 * they are. The colour boxes must belong to ActTex, because InpKeyUp writes them into that entry's
 * key.
 */
#include "editor/surfaces/TexForm.h"

#include <cmath>
#include <vector>

#include "editor/scene/BitmapBound.h"
#include "shared/files/Paths.h"
#include "shared/math/Colour.h"

namespace quobix {
namespace {

constexpr const char* BmpPattern = "*.bmp";

constexpr ListForm::Kind TexKind{FormId::TexForm, "texture", shared::TexturesFolder, "*.tex",
                                 shared::MaxTextures};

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

// The form keeps a reference to the bitmap reader, which must therefore outlive it.
TexForm::TexForm(CadModul& cad, const Services& svc, Forms& forms, shared::BitmapReader& bitmaps,
                 ParseNumber parse, FormatNumber format)
    : ListForm(cad, svc, forms, TexKind, std::move(parse), std::move(format)), bitmaps_(bitmaps) {
    UpdateTexForm();
}

ListForm::ListParts TexForm::Parts() {
    return {TexCnt, ActTex,   TexListFile, TexSaved, TexCounter, NewTex,
            DelTex, FirstTex, PrevTex,     NextTex,  LastTex};
}

// Adding, showing and saving share this test, so they agree on which folder counts.
bool TexForm::InTexturesFolder(const std::string& path) const {
    return shared::IsInProgramSubFolder(path, svc_.ProgramFolder, shared::TexturesFolder);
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
    // Nothing on the form is touched before this point, so a refused bitmap leaves the previous
    // picture standing and the caller decides whether to clear it.
    TexAnzeige = {path, *size};
    SizeLabel.caption =
        "Size: " + std::to_string(size->width) + " x " + std::to_string(size->height);
    ShowColour(index);
    return true;
}

void TexForm::ShowColour(Integer index) {
    // The index is not checked here; callers do that. A low value of 0x00FF0000 gives red 1, green
    // 0 and blue 0.
    const shared::Rgb rgb = shared::UnpackColour(TexKeys[index].low);
    Inp[0].text = format_(rgb.r);
    Inp[1].text = format_(rgb.g);
    Inp[2].text = format_(rgb.b);
}

void TexForm::ClearShown() {
    ClearPicture();
    for (auto& box : Inp)
        box.text.clear();
}

// Leaves the colour boxes alone, unlike ClearShown, so that an entry whose bitmap can't be shown
// can still have its colour displayed and edited.
void TexForm::ClearPicture() {
    TexAnzeige = {};
    SizeLabel.caption.clear();
}

void TexForm::ShowEntry(Integer index) {
    ActTex = index;
    if (!ShowTex(index)) {
        ClearPicture();
        // For an index outside the list the boxes keep their text, but InpKeyUp ignores them then.
        if (index >= 0 && index < TexCnt) ShowColour(index);
    }
}

void TexForm::UpdateTexForm() {
    const bool any = TexCnt > 0;
    if (!any) SizeLabel.caption.clear();
    UpdateList({&Label1, &ColorFrame, &Laber[0], &Laber[1], &Laber[2]});
    for (auto& box : Inp)
        box.enabled = any;
}

void TexForm::OpenFileClick() {
    const auto opening = OpenList(shared::ReadEditorTextureList);
    if (!opening) return;
    const auto& [path, read, report] = *opening;
    TexCnt = static_cast<Integer>(read.entries.size());
    std::size_t nextBad = 0;
    std::vector<Integer> refused;
    for (Integer k = 0; k < TexCnt; ++k) {
        const auto& entry = read.entries[k];
        // Walks badNames alongside the entries, which works only while its indices ascend. With
        // badNames {1, 4}, nextBad waits at 1 until k reaches 1, then at 4.
        const bool bad = nextBad < read.badNames.size() && read.badNames[nextBad] == k;
        if (bad) {
            ++nextBad;
            refused.push_back(k);
            TexNames[k] = entry.name;  // never joined to a folder
        } else {
            TexNames[k] = shared::TexturePath(svc_.ProgramFolder, entry.name).string();
        }
        // Refused entries get their key too, so names and keys stay in step.
        TexKeys[k] = entry.Key();
    }
    // The picture and boxes still show the previous list here, so they are emptied before the base
    // class takes over.
    ClearShown();
    Opened(path, report);
    // The message looks the names up in TexNames, so it has to wait until the table is filled.
    if (!refused.empty())
        svc_.ui.Message(BadNamesMessage(path, refused, TexNames), Buttons::Ok, Icon::Information);
}

void TexForm::SaveFileClick() {
    if (TexCnt <= 0) return;
    // Every texture must name a bitmap of the Textures folder that a list can hold.
    std::vector<shared::EditorTexture> textures(static_cast<std::size_t>(TexCnt));
    for (Integer k = 0; k < TexCnt; ++k) {
        const std::string name = shared::FileTitle(TexNames[k]);
        if (!InTexturesFolder(TexNames[k]) || !shared::IsBareName(name) ||
            !shared::IsStorableString(name)) {
            svc_.ui.Message(UnsavableTexMessage(k, TexNames[k]), Buttons::Ok, Icon::Information);
            return;
        }
        // Only the file name goes into the list; OpenFileClick puts the folder back in front with
        // TexturePath. Only the low half of the key is kept, and keys made by NewTexClick or
        // InpKeyUp have two equal halves.
        textures[k] = {name, TexKeys[k].low};
    }

    const std::string path = AskSavePath();
    if (path.empty()) return;
    Written(path, shared::WriteEditorTextureList(path, textures));
}

void TexForm::NewTexClick() {
    if (TexCnt >= MaxTex) {
        svc_.ui.Message(MaxTexMessage, Buttons::Ok, Icon::Information);
        return;
    }
    std::string path;
    // A wrong folder or an unsuitable name brings the dialog back; only a cancelled dialog or an
    // acceptable path ends the loop.
    for (;;) {
        path = svc_.ui.FileDialog(
            Request(FileDialogRequest::Kind::Open, "Add a new texture", BmpPattern));
        if (lists::DialogCancelled(path, BmpPattern)) return;
        if (!InTexturesFolder(path)) {
            svc_.ui.Message(BitmapFolderMessage, Buttons::Ok, Icon::Information);
            continue;
        }
        if (!shared::IsStorableString(shared::FileTitle(path))) {
            svc_.ui.Message(BitmapNameMessage, Buttons::Ok, Icon::Information);
            continue;
        }
        break;
    }
    // ShowTex would refuse an oversized bitmap as well, but its plain false leads to the message
    // about powers of two, so the size gets its own message first.
    if (const auto refused = OversizedBitmapMessage(path)) {
        svc_.ui.Message(*refused, Buttons::Ok, Icon::Information);
        return;
    }

    // The entry is added provisionally, because ShowTex works on an index below TexCnt. With 2
    // textures and ActTex 0, the count becomes 3 and ActTex 2; a refusal restores 2 and 0, empties
    // place 2 and leaves TexSaved untouched.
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
    svc_.ui.Message(InvalidTexMessage, Buttons::Ok, Icon::Information);
    --TexCnt;
    TexNames[TexCnt].clear();
    ActTex = oldTex;
    if (ActTex >= 0) ShowEntry(ActTex);
    UpdateTexForm();
}

void TexForm::RemoveEntry(Integer index) {
    // Both tables move with the old count; lowering it first would leave the last entry out of the
    // shift.
    MoveDown(TexNames, index, TexCnt);
    MoveDown(TexKeys, index, TexCnt);
    --TexCnt;
    TexNames[TexCnt].clear();
}

void TexForm::InpKeyUp(int /*box*/) {
    if (ActTex < 0 || ActTex >= TexCnt) return;
    float rgb[3];
    for (int i = 0; i < 3; ++i) {
        const auto value = parse_(Inp[i].text);
        // The three boxes form one packed value, so a single unusable box keeps the whole old key.
        if (!value || !std::isfinite(static_cast<float>(*value))) return;
        rgb[i] = static_cast<float>(*value);
    }
    const std::uint32_t packed = shared::PackColour(rgb[0], rgb[1], rgb[2]);
    // Equal ends make the key match exactly one colour: 1, 0.2 and 0 give 0x00FF3300, as 0.2 * 255
    // is 51 or 0x33.
    TexKeys[ActTex] = {packed, packed};
}

}  // namespace quobix
