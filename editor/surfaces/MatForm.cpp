#include "editor/surfaces/MatForm.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "editor/lights/LightTemplate.h"

namespace quobix {
namespace {

constexpr const char* MatPattern = "*.mat";

std::string UnsavableNameMessage(Integer index) {
    return "The name of material " + std::to_string(index + 1) +
           " contains a double quote, which a material file can't store. Please change the "
           "name before saving.";
}

// The transparency in per cent as the box shows it: seven significant digits, so
// the Single 0.3 shows 30, not 30.000002.
float PerCent(float alpha) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", double(alpha) * 100);
    return std::strtof(buffer, nullptr);
}

}  // namespace

MatForm::MatForm(CadModul& cad, Forms& forms, ParseNumber parse, FormatNumber format)
    : cad_(cad), forms_(forms), parse_(std::move(parse)), format_(std::move(format)) {
    static constexpr const char* Channels[3] = {
        "Red (0.0 - 1.0):", "Green (0.0 - 1.0):", "Blue (0.0 - 1.0):"};
    for (int i = 0; i < 9; ++i)
        Laber[i].caption = Channels[i % 3];
    Laber[9].caption = "Intensity:";
    Laber[10].caption = "Transparency intensity in per cent:";
    Laber[11].caption = "Material";
    Laber[12].caption = "Name:";
    UpdateMatForm();
}

FileDialogRequest MatForm::Request(FileDialogRequest::Kind kind, const char* title) const {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.initialFolder = (cad_.ProgramFolder / shared::MaterialsFolder).string();
    request.fileName = MatPattern;
    request.filter = MatPattern;
    return request;
}

bool MatForm::ConfirmLoss() {
    if (MatSaved || MatCnt <= 0) return true;
    return cad_.ui.Message(MatNotSavedQuestion, Buttons::YesNo, Icon::None) == Answer::Yes;
}

std::optional<float> MatForm::Absolute(int box) const {
    const auto value = parse_(Inp[box].text);
    if (!value) return std::nullopt;
    const auto single = static_cast<float>(std::fabs(*value));
    if (!std::isfinite(single)) return std::nullopt;
    return single;
}

void MatForm::ShowMat(Integer index) {
    if (!Valid(index)) return;
    const auto& m = Mats[index];
    const float values[10] = {m.ambient.r,  m.ambient.g,  m.ambient.b,  m.emissive.r, m.emissive.g,
                              m.emissive.b, m.specular.r, m.specular.g, m.specular.b, m.power};
    for (int i = 0; i < 10; ++i)
        Inp[i].text = format_(values[i]);
    Inp[10].text = format_(PerCent(m.ambient.a));
    Inp[11].text = MatNames[index];
}

void MatForm::StoreMat(Integer index) {
    if (!Valid(index)) return;
    auto& m = Mats[index];
    auto take = [&](int box, float& member) {
        if (const auto value = Absolute(box)) member = *value;
    };
    if (const auto value = Absolute(10)) m.ambient.a = *value / 100;
    take(0, m.ambient.r);
    take(1, m.ambient.g);
    take(2, m.ambient.b);
    m.diffuse = m.ambient;
    m.emissive.a = m.ambient.a;
    take(3, m.emissive.r);
    take(4, m.emissive.g);
    take(5, m.emissive.b);
    m.specular.a = m.ambient.a;
    take(6, m.specular.r);
    take(7, m.specular.g);
    take(8, m.specular.b);
    take(9, m.power);
    MatNames[index] = Inp[11].text;
}

void MatForm::ReadMat(const shared::EditorMaterial& entry, Integer index) {
    MatNames[index] = entry.name;
    Mats[index] = entry.material;
}

shared::EditorMaterial MatForm::WriteMat(Integer index) const {
    return {MatNames[index], Mats[index]};
}

void MatForm::UpdateMatForm() {
    const bool any = MatCnt > 0;
    if (any) {
        MatCounter.text = std::to_string(ActMat + 1);
    } else {
        MatCounter.text = "<N/A>";
        Inp[11].text = "<N/A>";
        for (int i = 0; i < 11; ++i)
            Inp[i].text.clear();
    }
    InfoLabel.caption = lists::InfoText(MatCnt);
    FileLabel.caption = MatListFile.empty() ? NoMatFileText : MatListFile;
    for (Control* c : {&SaveFile, &DelMat, &FirstMat, &PrevMat, &NextMat, &LastMat, &InfoLabel,
                       &Frame3, &Frame4, &Frame5, &Frame6})
        c->enabled = any;
    for (auto& label : Laber)
        label.enabled = any;
    for (auto& box : Inp)
        box.enabled = any;
    MatCounter.enabled = any;
}

void MatForm::Show(Integer index) {
    ActMat = index;
    ShowMat(ActMat);
    UpdateMatForm();
}

void MatForm::Activate() {
    if (MatCnt > 0) {
        ShowMat(ActMat);
    } else {
        ActMat = -1;
        MatSaved = true;
    }
    UpdateMatForm();
}

void MatForm::NewFileClick() {
    if (!ConfirmLoss()) return;
    MatCnt = 0;
    MatListFile.clear();
    ActMat = -1;
    MatSaved = true;
    UpdateMatForm();
}

void MatForm::OpenFileClick() {
    if (!ConfirmLoss()) return;
    const std::string path =
        cad_.ui.FileDialog(Request(FileDialogRequest::Kind::Open, "Open material file"));
    if (lists::DialogCancelled(path, MatPattern)) return;

    const auto read = shared::ReadEditorMaterialList(path);
    const auto report =
        lists::ReportListRead(path, read.status, read.entries.size(), read.declaredCount, read.line,
                              "materials", shared::MaxMaterials);
    if (report.outcome == lists::OpenOutcome::Refused) {
        cad_.ui.Message(report.message, Buttons::Ok, report.icon);
        return;
    }

    MatListFile = path;
    MatCnt = static_cast<Integer>(read.entries.size());
    for (Integer k = 0; k < MatCnt; ++k)
        ReadMat(read.entries[k], k);
    if (MatCnt > 0) {
        ShowMat(0);
        ActMat = 0;
    } else {
        ActMat = -1;
    }
    UpdateMatForm();
    MatSaved = true;
    if (!report.message.empty()) cad_.ui.Message(report.message, Buttons::Ok, report.icon);
}

void MatForm::SaveFileClick() {
    if (MatCnt <= 0) return;
    std::vector<shared::EditorMaterial> materials;
    materials.reserve(static_cast<std::size_t>(MatCnt));
    for (Integer k = 0; k < MatCnt; ++k) {
        if (!shared::IsStorableString(MatNames[k])) {
            cad_.ui.Message(UnsavableNameMessage(k), Buttons::Ok, Icon::Information);
            return;
        }
        materials.push_back(WriteMat(k));
    }

    std::string path;
    for (;;) {
        path = cad_.ui.FileDialog(Request(FileDialogRequest::Kind::Save, "Save material file"));
        if (lists::DialogCancelled(path, MatPattern)) return;
        if (shared::IsInProgramSubFolder(path, cad_.ProgramFolder, shared::MaterialsFolder)) break;
        cad_.ui.Message(MatFolderMessage, Buttons::Ok, Icon::Information);
    }

    if (!shared::WriteEditorMaterialList(path, materials)) {
        cad_.ui.Message(lists::SaveFailedMessage(path), Buttons::Ok, Icon::Critical);
        return;
    }
    MatListFile = path;
    UpdateMatForm();
    MatSaved = true;
}

void MatForm::NewMatClick() {
    if (MatCnt >= MaxMat) {
        cad_.ui.Message(MaxMatMessage, Buttons::Ok, Icon::Information);
        return;
    }
    Mats[MatCnt] = MatTemplate();
    MatNames[MatCnt] = DefaultMatName;
    ActMat = MatCnt;
    ++MatCnt;
    ShowMat(ActMat);
    UpdateMatForm();
    MatSaved = false;
}

void MatForm::DelMatClick() {
    if (!Valid(ActMat)) return;
    if (cad_.ui.Message(DeleteMatQuestion, Buttons::YesNo, Icon::None) != Answer::Yes) return;
    for (Integer k = ActMat; k < MatCnt - 1; ++k) {
        Mats[k] = Mats[k + 1];
        MatNames[k] = std::move(MatNames[k + 1]);
    }
    --MatCnt;
    MatNames[MatCnt].clear();
    // The only material gone: nothing is shown.
    ActMat = MatCnt == 0 ? Integer{-1} : static_cast<Integer>(ActMat > 0 ? ActMat - 1 : 0);
    ShowMat(ActMat);
    UpdateMatForm();
    MatSaved = false;
}

void MatForm::FirstMatClick() {
    if (MatCnt > 0) Show(0);
}

void MatForm::PrevMatClick() {
    if (MatCnt > 0) Show(ActMat > 0 ? ActMat - 1 : ActMat);
}

void MatForm::NextMatClick() {
    if (MatCnt > 0) Show(ActMat < MatCnt - 1 ? ActMat + 1 : ActMat);
}

void MatForm::LastMatClick() {
    if (MatCnt > 0) Show(MatCnt - 1);
}

void MatForm::MatCounterKeyUp() {
    if (const auto index = lists::CounterIndex(parse_, MatCounter.text, MatCnt)) Show(*index);
}

void MatForm::InpKeyUp(int /*box*/) {
    StoreMat(ActMat);
}

void MatForm::AcceptClick() {
    forms_.HideForm(FormId::MatForm);
}

void MatForm::Unload() {
    forms_.HideForm(FormId::MatForm);
}

}  // namespace quobix
