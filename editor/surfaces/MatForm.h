// The material list editor "Materials" as a toolkit-free form: its own list of up to
// 100 named D3DMATERIAL7, edited as colour (ambient = diffuse), own light (emissive),
// specular colour and power, transparency in per cent (all four alphas) and name, and
// opened from and saved to editor-layout material lists. Values are stored as typed,
// made absolute, never limited. The host owns it, shows it through Forms and calls
// Activate.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editor/scene/CadModul.h"
#include "editor/surfaces/ListForm.h"
#include "editor/ui/Forms.h"
#include "editor/ui/NumberFormat.h"
#include "shared/formats/ListFiles.h"
#include "shared/math/Records.h"
#include "shared/math/Table.h"

namespace quobix {

inline constexpr const char* MaxMatMessage =
    "The maximum number of materials is reached. You are not able to add a new one.";
inline constexpr const char* DefaultMatName = "Default material";

class MatForm : public ListForm {
  public:
    static constexpr std::string_view Caption = "Materials";
    static constexpr int MaxMat = shared::MaxMaterials;
    // Inp: 0-2 colour, 3-5 own light, 6-8 specular colour, 9 intensity (power),
    // 10 transparency in per cent, 11 name.
    static constexpr int InpCnt = 12;
    // Laber: 0-8 red/green/blue of the three colour frames, 9 "Intensity:",
    // 10 the transparency label, 11 "Material" (beside MatCounter), 12 "Name:".
    static constexpr int LaberCnt = 13;

    explicit MatForm(CadModul& cad, const Services& svc, Forms& forms,
                     ParseNumber parse = ParseNumberAnyDecimal,
                     FormatNumber format = FormatNumberPoint);

    // The list: count, shown entry and file state, then the materials with their names
    Integer MatCnt = 0;
    Integer ActMat = -1;
    std::string MatListFile;
    bool MatSaved = true;
    Table<shared::D3DMATERIAL7, MaxMat> Mats;
    Table<std::string, MaxMat> MatNames;

    // Controls beside the shared ones
    Control NewMat{"Add new material"}, DelMat{"Delete actual material"};
    Control FirstMat{"<<"}, PrevMat{"<"}, NextMat{">"}, LastMat{">>"};
    TextBox MatCounter{"<N/A>"};
    Control Frame3{"Color"}, Frame4{"Own lightning of the material"}, Frame5{"Specular color"},
        Frame6{"Transparency:"};
    std::array<Control, LaberCnt> Laber;
    std::array<TextBox, InpCnt> Inp;

    ListParts Parts() override;

    void OpenFileClick() override;
    void SaveFileClick() override;
    void NewMatClick();
    void NewEntryClick() override { NewMatClick(); }
    void DelMatClick() { DelEntryClick(); }
    void FirstMatClick() { FirstClick(); }
    void PrevMatClick() { PrevClick(); }
    void NextMatClick() { NextClick(); }
    void LastMatClick() { LastClick(); }
    void MatCounterKeyUp() { CounterKeyUp(); }
    // Every key release in a box stores the boxes into material ActMat.
    void InpKeyUp(int box);

    void ShowMat(Integer index);
    void StoreMat(Integer index);
    // One material as a list file entry holds it, and back.
    void ReadMat(const shared::EditorMaterial& entry, Integer index);
    shared::EditorMaterial WriteMat(Integer index) const;
    void UpdateMatForm();

  private:
    bool Valid(Integer index) const { return index >= 0 && index < MatCnt; }
    void ShowEntry(Integer index) override;
    void UpdateForm() override { UpdateMatForm(); }
    void RemoveEntry(Integer index) override;
    // |value| of the box; nullopt when it holds no number.
    std::optional<float> Absolute(int box) const;
};

}  // namespace quobix
