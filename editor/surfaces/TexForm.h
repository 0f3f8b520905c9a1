// The texture list editor "Textures" as a toolkit-free form: its own list of up to
// 1000 bitmaps of the program's Textures folder (full paths) with their transparency
// colours (packed 0x00RRGGBB, rounded to the nearest 1/255), opened from and saved to
// editor-layout texture lists. The host owns it, shows it through Forms and calls
// Activate; bitmap sizes come from the injected BitmapReader.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/scene/CadModul.h"
#include "editor/surfaces/ListForm.h"
#include "editor/ui/Forms.h"
#include "editor/ui/NumberFormat.h"
#include "shared/formats/BitmapReader.h"
#include "shared/formats/ListFiles.h"
#include "shared/math/Table.h"

namespace quobix {

inline constexpr const char* MaxTexMessage =
    "The maximum number of textures is reached. You are not able to add a new one.";
inline constexpr const char* BitmapFolderMessage =
    "Please specify only bitmap files which are in the Quobix\\Textures folder. Copy the bmp "
    "files which you want to use to this folder before using them.";
inline constexpr const char* InvalidTexMessage =
    "This texture is not a valid one. A valid texture file must have a width and height which "
    "is a power of 2, for example 1, 2, 4, 8, 16 etc.";
inline constexpr const char* BitmapNameMessage =
    "The name of this bitmap file contains a double quote, which a texture file can't store. "
    "Please rename the file before using it.";

class TexForm : public ListForm {
  public:
    static constexpr std::string_view Caption = "Textures";
    // What TexAnzeige shows: the bitmap stretched inside a 2-pixel border; an empty
    // path shows nothing.
    struct Picture {
        std::string bitmap;
        shared::BitmapSize size;
    };

    static constexpr int MaxTex = shared::MaxTextures;

    TexForm(CadModul& cad, const Services& svc, Forms& forms, shared::BitmapReader& bitmaps,
            ParseNumber parse = ParseNumberAnyDecimal, FormatNumber format = FormatNumberPoint);

    // The list
    Integer TexCnt = 0;
    Integer ActTex = -1;
    Table<std::string, MaxTex> TexNames;  // full paths
    Table<shared::ColourKey, MaxTex> TexKeys;
    std::string TexListFile;
    bool TexSaved = true;

    // Controls beside the shared ones
    Control NewTex{"Add new texture"}, DelTex{"Delete actual texture"};
    Control FirstTex{"<<"}, PrevTex{"<"}, NextTex{">"}, LastTex{">>"};
    Control Label1{"Texture"};
    TextBox TexCounter{"<N/A>"};
    Control SizeLabel;
    Picture TexAnzeige;
    Control ColorFrame{"Transparency color:"};
    std::array<Control, 3> Laber{Control{"Red (0.0 - 1.0):"}, Control{"Green (0.0 - 1.0):"},
                                 Control{"Blue (0.0 - 1.0):"}};
    std::array<TextBox, 3> Inp;

    ListParts Parts() override;

    // Browsing and the counter box
    void FirstTexClick() { FirstClick(); }
    void PrevTexClick() { PrevClick(); }
    void NextTexClick() { NextClick(); }
    void LastTexClick() { LastClick(); }
    void TexCounterKeyUp() { CounterKeyUp(); }

    void OpenFileClick() override;
    void SaveFileClick() override;
    void NewTexClick();
    void NewEntryClick() override { NewTexClick(); }
    void DelTexClick() { DelEntryClick(); }
    // Stores the three boxes as the colour key of ActTex when all hold numbers.
    void InpKeyUp(int box);

    // Checks bitmap `index` and shows it with its size and colour; false (nothing
    // changed) for a negative index, a bitmap outside the Textures folder, one that
    // cannot be read, whose sides are not powers of two or which is larger than the
    // bitmap reader's texture limits.
    bool ShowTex(Integer index);
    void UpdateTexForm();

  private:
    // Makes `index` the shown texture; a bitmap that fails ShowTex is not drawn, but
    // its colour is in the boxes so they always belong to ActTex.
    void ShowEntry(Integer index) override;
    void UpdateForm() override { UpdateTexForm(); }
    void RemoveEntry(Integer index) override;
    void ClearShown() override;
    void ClearPicture();
    void ShowColour(Integer index);
    bool InTexturesFolder(const std::string& path) const;

    shared::BitmapReader& bitmaps_;
};

}  // namespace quobix
