// The assignment dialog "Assign texture and material to polygons" as a toolkit-free
// form: chooses the scene's texture and material lists, browses them and writes
// TexIndex, TexAlign, MatIndex and the texture coordinates of the selected polygons.
// Its pictures hold the bitmap path to show (empty = cleared). The host creates it
// once, shows it through Forms and calls Activate each time it becomes active.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor/scene/CadModul.h"
#include "editor/surfaces/EditPolyLists.h"
#include "editor/ui/FormControls.h"
#include "editor/ui/Forms.h"
#include "editor/ui/NumberFormat.h"
#include "editor/view/ClickActionTable.h"

namespace quobix {

inline constexpr const char* AssignNoTexFileText = "No texture file is opened at the moment.";
inline constexpr const char* AssignNoMatFileText = "No material file is opened at the moment.";
inline constexpr const char* ChangeTexFileQuestion =
    "You have already assigned textures to polygons. If you change the texture file now, all "
    "textures have to be deleted from the polygons. Continue?";
inline constexpr const char* ChangeMatFileQuestion =
    "You have already assigned materials to polygons. If you change the material file now, all "
    "materials have to be deleted from the polygons. Continue?";
inline constexpr const char* NoDirectionMessage = "Please select the direction of the texture.";
inline constexpr const char* TexTotalMessage =
    "Please select three points of the texture coordinates: 1. left upper, 2. right upper, 3. "
    "left lower.";
inline constexpr const char* DelTexQuestion =
    "Do you really want to delete the textures from all selected polygons?";
inline constexpr const char* TexDeletedMessage =
    "The textures of all selected polygons have been deleted.";
inline constexpr const char* MatSetMessage = "The material has been set.";
inline constexpr const char* DelMatQuestion =
    "Do you really want to delete the materials from all selected polygons?";
inline constexpr const char* MatDeletedMessage =
    "The materials of all selected polygons have been deleted.";
inline constexpr const char* NoPolyMatText = "Material of the polygons: none or not unique";

class EditPolyForm {
  public:
    static constexpr std::string_view Caption = "Assign texture and material to polygons";
    struct Control {
        std::string caption;
        bool enabled = true;
    };
    struct Option {
        std::string caption;
        bool value = false;
        bool enabled = true;
    };
    struct Picture {
        std::filesystem::path bitmap;  // empty: nothing drawn
        bool enabled = true;
    };

    static constexpr int RotOptionCnt = 4;
    static constexpr int WahlOptionCnt = 2;

    EditPolyForm(CadModul& cad, const Services& svc, Forms& forms,
                 ParseNumber parse = ParseNumberAnyDecimal);

    Control InfoLabel;
    Control ActTexFile{AssignNoTexFileText};
    Control ActMatFile{AssignNoMatFileText};
    Control OpenTexFile{"Change texture file..."};
    Control OpenMatFile{"Change material file..."};

    Control Frame1{"Set the texture"};
    Control FirstTex{"<<"}, PrevTex{"<"}, NextTex{">"}, LastTex{">>"};
    std::array<Control, 3> LaberTex{{{"Texture"}, {"Act. Texture:"}, {"Tex. on Poly.:"}}};
    TextBox TexNr{"<N/A>"};
    Control TexCount{"of 0 selected."};
    Picture MiniLook, PolyTexLook;
    Control AusrFr{"Alignment"};
    std::array<Option, RotOptionCnt> RotOption{
        {{"Normal"}, {"90 degree rotation"}, {"180 degree rotation"}, {"270 degree rotation"}}};
    std::array<Option, WahlOptionCnt> WahlOption{
        {{"Assign the texture to every selected polygon separately", true},
         {"Assign the texture as totality to the selected polygons"}}};
    Control TexAccept{"Assign texure to polygons"};
    Control TexDel{"Delete texture from polygons"};

    Control Frame2{"Set the material"};
    Control FirstMat{"<<"}, PrevMat{"<"}, NextMat{">"}, LastMat{">>"};
    Control LaberMat{"Material"};
    TextBox MatNr{"<N/A>"};
    Control MatCount{"of 0 selected."};
    Control MatName{"Name: "};
    Control PolyMatLook{NoPolyMatText};
    Control MatAccept{"Assign material to polygons"};
    Control MatDel{"Delete material from polygons"};

    Control Accept{"Done"};

    // The lists of TexFile and MatFile as last read.
    std::vector<std::filesystem::path> TexPaths;
    Integer TexCnt = 0;
    Integer ActTex = -1;   // shown in MiniLook; -1 when the list is empty or not set
    Integer PolyTex = -1;  // common TexIndex of the selection, -1 none or differing
    std::vector<std::string> MatNames;
    Integer MatCnt = 0;
    Integer ActMat = -1;
    Integer PolyMat = -1;

    // Shows what the selection shares; polygons that have no alignment yet are offered
    // the one that suits them (SuitedTexAlign), differing alignments none.
    void Activate();
    void OpenTexFileClick();
    void OpenMatFileClick();
    void FirstTexClick();
    void PrevTexClick();
    void NextTexClick();
    void LastTexClick();
    // TexNr.text has been changed by the user.
    void TexNrKeyUp();
    void FirstMatClick();
    void PrevMatClick();
    void NextMatClick();
    void LastMatClick();
    void MatNrKeyUp();
    // The user chose that option; the others of its group are cleared.
    void RotOptionClick(int index);
    void WahlOptionClick(int index);
    void TexAcceptClick();
    void TexDelClick();
    void MatAcceptClick();
    void MatDelClick();
    // "Done", Escape and the close box: hide the dialog.
    void AcceptClick();

    void ReadTexNames(const std::filesystem::path& path);
    void ReadMatNames(const std::filesystem::path& path);
    void DrawTex(Picture& picture, Integer index);
    void ShowMatName(Integer index);
    void ShowPolyMat(Integer index);
    void UpdateEditPoly();

  private:
    // Index of the chosen option, -1 when none is.
    int RotChoice() const;
    int WahlChoice() const;
    // Steps ActTex (ActMat) to index when the list has entries.
    void GoTex(int index);
    void GoMat(int index);
    // Reads a list; on activation a problem is shown only when it is new.
    void LoadTexNames(const std::filesystem::path& path, bool reportAlways);
    void LoadMatNames(const std::filesystem::path& path, bool reportAlways);
    void Report(const ListProblem& problem, std::string& lastShown, bool always);
    // The chosen file; empty when the dialog was cancelled.
    // False, with the message, when the chosen list's name cannot stand in an object file.
    bool StorableListChosen(const std::string& file, const char* kind);
    std::string ChooseFile(const char* title, const char* folder, const char* pattern);

    CadModul& cad_;
    const Services& svc_;
    Forms& forms_;
    ParseNumber parse_;
    std::string texProblemShown_, matProblemShown_;
};

// Click action 8 ends in MapTexTotal with TexPickIndex and TexPickAlign; it shows this
// dialog again.
void RegisterSurfacesClickActions(ClickActionTable& actions, CadModul& cad, Ui& ui, Forms& forms);

}  // namespace quobix
