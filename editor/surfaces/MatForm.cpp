/*
 * Moves materials between the parallel tables Mats and MatNames and the twelve input boxes, and
 * between those tables and list files. ShowMat fills the boxes from one material and StoreMat
 * writes them back, so the boxes must belong to ActMat whenever a key is released. Parts and the
 * overridden entry methods connect this list to the base class ListForm. Code that changes the
 * count finishes with UpdateMatForm or a base class call, which brings the controls into line with
 * it.
 */
#include "editor/surfaces/MatForm.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "editor/lights/LightTemplate.h"

namespace quobix {
namespace {

constexpr ListForm::Kind MatKind{FormId::MatForm, "material", shared::MaterialsFolder, "*.mat",
                                 shared::MaxMaterials};

std::string UnsavableNameMessage(Integer index) {
    return "The name of material " + std::to_string(index + 1) +
           " contains a double quote, which a material file can't store. Please change the "
           "name before saving.";
}

// The transparency in per cent as the box shows it: seven significant digits, so
// the Single 0.3 shows 30, not 30.000002.
float PerCent(float alpha) {
    char buffer[32];
    // Both calls follow the same C locale, so a decimal comma is written and read back alike.
    std::snprintf(buffer, sizeof buffer, "%.7g", double(alpha) * 100);
    return std::strtof(buffer, nullptr);
}

}  // namespace

MatForm::MatForm(CadModul& cad, const Services& svc, Forms& forms, ParseNumber parse,
                 FormatNumber format)
    : ListForm(cad, svc, forms, MatKind, std::move(parse), std::move(format)) {
    static constexpr const char* Channels[3] = {
        "Red (0.0 - 1.0):", "Green (0.0 - 1.0):", "Blue (0.0 - 1.0):"};
    // The captions repeat per frame: label 4 is the second of the own light frame and gets 4 % 3 =
    // 1, green.
    for (int i = 0; i < 9; ++i)
        Laber[i].caption = Channels[i % 3];
    Laber[9].caption = "Intensity:";
    Laber[10].caption = "Transparency intensity in per cent:";
    Laber[11].caption = "Material";
    Laber[12].caption = "Name:";
    UpdateMatForm();
}

ListForm::ListParts MatForm::Parts() {
    // The values are matched by position, so this order must follow the members of ListParts.
    return {MatCnt, ActMat,   MatListFile, MatSaved, MatCounter, NewMat,
            DelMat, FirstMat, PrevMat,     NextMat,  LastMat};
}

void MatForm::InpKeyUp(int /*box*/) {
    StoreMat(ActMat);
}

std::optional<float> MatForm::Absolute(int box) const {
    const auto value = parse_(Inp[box].text);
    if (!value) return std::nullopt;
    // The sign is dropped, so -0.5 is stored as 0.5. A number too large for a float, such as 1e39,
    // becomes infinite here and is refused like text that is no number.
    const auto single = static_cast<float>(std::fabs(*value));
    if (!std::isfinite(single)) return std::nullopt;
    return single;
}

void MatForm::ShowMat(Integer index) {
    if (!Valid(index)) return;
    const auto& m = Mats[index];
    // Diffuse has no boxes, because StoreMat makes it a copy of ambient; a loaded material with
    // another diffuse colour shows only its ambient one.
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
        // A box without a usable number leaves its member as it was, so a half-typed entry does no
        // harm to the other values.
        if (const auto value = Absolute(box)) member = *value;
    };
    // The alpha comes first because the other three are copied from it: 30 in the box makes 0.3 in
    // ambient, then in diffuse, emissive and specular.
    if (const auto value = Absolute(10)) m.ambient.a = *value / 100;
    take(0, m.ambient.r);
    take(1, m.ambient.g);
    take(2, m.ambient.b);
    // Copies colour and alpha together, so it must stay below the three ambient boxes, or diffuse
    // would keep the colour from before this key.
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
    if (!any) {
        Inp[11].text = "<N/A>";
        // Stops before box 11, which has just received its placeholder.
        for (int i = 0; i < 11; ++i)
            Inp[i].text.clear();
    }
    UpdateList({&Frame3, &Frame4, &Frame5, &Frame6});
    for (auto& label : Laber)
        label.enabled = any;
    for (auto& box : Inp)
        box.enabled = any;
}

void MatForm::ShowEntry(Integer index) {
    ActMat = index;
    ShowMat(ActMat);
}

void MatForm::OpenFileClick() {
    const auto opening = OpenList(shared::ReadEditorMaterialList);
    if (!opening) return;
    const auto& [path, read, report] = *opening;
    MatCnt = static_cast<Integer>(read.entries.size());
    for (Integer k = 0; k < MatCnt; ++k)
        ReadMat(read.entries[k], k);
    Opened(path, report);
}

void MatForm::NewMatClick() {
    if (MatCnt >= MaxMat) {
        svc_.ui.Message(MaxMatMessage, Buttons::Ok, Icon::Information);
        return;
    }
    Mats[MatCnt] = MatTemplate();
    MatNames[MatCnt] = DefaultMatName;
    ActMat = MatCnt;
    // The count has to grow before ShowMat, which ignores an index not below MatCnt. With 3
    // materials the new one goes to index 3 and the count becomes 4.
    ++MatCnt;
    ShowMat(ActMat);
    UpdateMatForm();
    MatSaved = false;
}

void MatForm::SaveFileClick() {
    if (MatCnt <= 0) return;
    std::vector<shared::EditorMaterial> materials;
    materials.reserve(static_cast<std::size_t>(MatCnt));
    // All names are checked before a path is asked for, so one unsuitable name stops the save
    // without a file dialog.
    for (Integer k = 0; k < MatCnt; ++k) {
        if (!shared::IsStorableString(MatNames[k])) {
            svc_.ui.Message(UnsavableNameMessage(k), Buttons::Ok, Icon::Information);
            return;
        }
        materials.push_back(WriteMat(k));
    }

    const std::string path = AskSavePath();
    if (path.empty()) return;
    Written(path, shared::WriteEditorMaterialList(path, materials));
}

void MatForm::RemoveEntry(Integer index) {
    // Both tables are shifted with the same index and the old count, or names would end up beside
    // the wrong materials.
    MoveDown(Mats, index, MatCnt);
    MoveDown(MatNames, index, MatCnt);
    --MatCnt;
    MatNames[MatCnt].clear();
}

}  // namespace quobix
