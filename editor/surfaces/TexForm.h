// The texture list editor "Textures" as a toolkit-free form: its own list of up to
// 1000 bitmaps of the program's Textures folder (full paths) with their transparency
// colours (packed 0x00RRGGBB, rounded to the nearest 1/255), opened from and saved to
// editor-layout texture lists. The host owns it, shows it through Forms and calls
// Activate; bitmap sizes come from the injected BitmapReader.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "editor/scene/CadModul.h"
#include "editor/surfaces/ListFormParts.h"
#include "editor/ui/Forms.h"
#include "editor/ui/NumberFormat.h"
#include "shared/BitmapReader.h"
#include "shared/ListFiles.h"
#include "shared/Table.h"

namespace quobix {

inline constexpr const char* TexFormCaption = "Textures";
inline constexpr const char* TexNotSavedQuestion =
    "There are some textures which are not saved yet. If you continue, they are lost. Continue?";
inline constexpr const char* TexFolderMessage =
    "Texture files have to be saved in the Quobix\\Textures folder.";
inline constexpr const char* MaxTexMessage =
    "The maximum number of textures is reached. You are not able to add a new one.";
inline constexpr const char* BitmapFolderMessage =
    "Please specify only bitmap files which are in the Quobix\\Textures folder. Copy the bmp "
    "files which you want to use to this folder before using them.";
inline constexpr const char* InvalidTexMessage =
    "This texture is not a valid one. A valid texture file must have a width and height which "
    "is a power of 2, for example 1, 2, 4, 8, 16 etc.";
inline constexpr const char* DeleteTexQuestion =
    "Do you really want to delete the actual selected texture?";
inline constexpr const char* NoTexFileText = "There's no texture file opened at the moment.";
inline constexpr const char* BitmapNameMessage =
    "The name of this bitmap file contains a double quote, which a texture file can't store. "
    "Please rename the file before using it.";

class TexForm {
  public:
    using Control = lists::Control;

    // What TexAnzeige shows: the bitmap stretched inside a 2-pixel border; an empty
    // path shows nothing.
    struct Picture {
        std::string bitmap;
        shared::BitmapSize size;
    };

    static constexpr int MaxTex = shared::MaxTextures;

    TexForm(CadModul& cad, Forms& forms, shared::BitmapReader& bitmaps,
            ParseNumber parse = ParseNumberAnyDecimal, FormatNumber format = FormatNumberPoint);

    // The list
    Integer TexCnt = 0;
    Integer ActTex = -1;
    Table<std::string, MaxTex> TexNames;  // full paths
    Table<shared::ColourKey, MaxTex> TexKeys;
    std::string TexListFile;
    bool TexSaved = true;

    // Controls
    Control Frame1{"File"};
    Control NewFile{"New"}, OpenFile{"Open"}, SaveFile{"Save"};
    Control Label2{"Actual file:"};
    Control FileLabel{NoTexFileText};
    Control Frame2{"Textures"};
    Control NewTex{"Add new texture"}, DelTex{"Delete actual texture"};
    Control FirstTex{"<<"}, PrevTex{"<"}, NextTex{">"}, LastTex{">>"};
    Control Label1{"Texture"};
    TextBox TexCounter{"<N/A>"};
    Control InfoLabel{"selected."};
    Control SizeLabel;
    Picture TexAnzeige;
    Control ColorFrame{"Transparency color:"};
    std::array<Control, 3> Laber{Control{"Red (0.0 - 1.0):"}, Control{"Green (0.0 - 1.0):"},
                                 Control{"Blue (0.0 - 1.0):"}};
    std::array<TextBox, 3> Inp;
    Control Accept{"Done"};

    void Activate();
    void NewFileClick();
    void OpenFileClick();
    void SaveFileClick();
    void NewTexClick();
    void DelTexClick();
    void FirstTexClick();
    void PrevTexClick();
    void NextTexClick();
    void LastTexClick();
    void TexCounterKeyUp();
    void InpKeyUp(int box);
    void AcceptClick();
    // The window's close box (and Escape): hides like Done.
    void Unload();

    // Checks bitmap `index` and shows it with its size and colour; false (nothing
    // changed) for a negative index, a bitmap outside the Textures folder, one that
    // cannot be read, whose sides are not powers of two or which is larger than the
    // bitmap reader's texture limits.
    bool ShowTex(Integer index);
    void UpdateTexForm();

  private:
    // Makes `index` the shown texture; a bitmap that fails ShowTex is not drawn, but
    // its colour is in the boxes so they always belong to ActTex.
    void Show(Integer index);
    void ClearPicture();
    void ShowColour(Integer index);
    bool Unsaved() const { return !TexSaved && TexCnt > 0; }
    bool ConfirmLoss();
    FileDialogRequest Request(FileDialogRequest::Kind kind, const char* title,
                              const char* pattern) const;
    bool InTexturesFolder(const std::string& path) const;

    CadModul& cad_;
    Forms& forms_;
    shared::BitmapReader& bitmaps_;
    ParseNumber parse_;
    FormatNumber format_;
};

}  // namespace quobix
