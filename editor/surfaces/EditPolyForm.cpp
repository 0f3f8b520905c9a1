/*
 * Drives a form that assigns textures and materials to the selected polygons. Activate derives
 * what the selection shares, reads the scene's two list files again and fills the controls. The
 * buttons move through the loaded lists or write entry indices straight into the scene's polygons,
 * and UpdateEditPoly then brings captions, number boxes and enabled states in line. Polygons store
 * plain indices into the lists, with -1 for none, so choosing a different list first resets that
 * index on every polygon. Mapping one texture over the whole selection is finished outside the
 * form: the choice is left in cad_.Results and a click action reads it once three points are
 * picked.
 */
#include "editor/surfaces/EditPolyForm.h"

#include <algorithm>
#include <cmath>

#include "editor/scene/ObjectFiles.h"
#include "editor/surfaces/AlignChoice.h"
#include "editor/surfaces/MapTex.h"
#include "editor/view/ClickActions.h"
#include "shared/files/Paths.h"
#include "shared/formats/ListFiles.h"
#include "shared/formats/ObjectFormat.h"

namespace quobix {
namespace {

// The value all selected polygons share, -1 when none is selected or they differ.
class Common {
  public:
    // The first value becomes the reference and later ones are compared with it. One mismatch
    // clears same_ for good: 4, 7, 4 still ends as differing.
    void Take(Integer value) {
        if (!any_) {
            any_ = true;
            value_ = value;
        } else if (value != value_) {
            same_ = false;
        }
    }
    // -1 has a third meaning here: all selected polygons agree on -1, that is, on having no
    // assignment. A caller that must tell this from differing values needs its own flag, as
    // Activate has with aligned.
    Integer Get() const { return any_ && same_ ? value_ : -1; }

  private:
    bool any_ = false;
    bool same_ = true;
    Integer value_ = -1;
};

// The size test comes first because the subtraction is unsigned and would wrap around for a text
// shorter than the ending.
bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A typed entry number 1 ... count, rounded down; nullopt for anything else.
std::optional<int> EntryNumber(const ParseNumber& parse, const std::string& text, int count) {
    // Rounding comes before the range test: with five entries "2.7" gives 2 and "5.9" gives 5,
    // while "0.5" becomes 0 and is refused. With a count of 0 no number passes.
    const auto value = parse(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    const double n = std::floor(*value);
    if (n < 1 || n > count) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace

// Only brings the controls in line with the scene; no list file is read here, that waits for
// Activate or an open button.
EditPolyForm::EditPolyForm(CadModul& cad, const Services& svc, Forms& forms, ParseNumber parse)
    : cad_(cad), svc_(svc), forms_(forms), parse_(std::move(parse)) {
    UpdateEditPoly();
}

// The order matters: the shared values are gathered first, then the lists are loaded, and only
// then are pictures and names shown, because DrawTex, ShowMatName and ShowPolyMat check their
// index against the counts that loading sets. UpdateEditPoly comes last and shows the outcome.
void EditPolyForm::Activate() {
    Common tex, align, mat;
    bool aligned = false;  // a selected polygon has an alignment
    for (Integer i = 0; i < cad_.Scene.PolyCnt; ++i) {
        const Poly& poly = cad_.Scene.Polys[i];
        if (cad_.Sel.Selected[i] != 1) continue;
        tex.Take(poly.TexIndex);
        align.Take(poly.TexAlign);
        mat.Take(poly.MatIndex);
        // Keeps "no alignment anywhere" apart from "alignments differ", which both give -1 from
        // align. Alignments 2 and -1 set this flag, so polyAlign becomes -1 and no direction is
        // preselected; with -1 on every selected polygon SuitedTexAlign is asked instead.
        aligned = aligned || poly.TexAlign != -1;
    }
    PolyTex = tex.Get();
    // Polygons with no alignment yet are offered the one that suits them; differing
    // alignments leave the choice to the user.
    const Integer polyAlign = aligned ? align.Get() : SuitedTexAlign(cad_.Scene, cad_.Sel);
    PolyMat = mat.Get();

    const bool texOn = !cad_.Scene.TexFile.empty();
    if (texOn) {
        LoadTexNames(cad_.Scene.TexFile, false);
    } else {
        // No list: nothing of a list read earlier stays on show.
        TexPaths.clear();
        TexCnt = 0;
        ActTex = -1;
        // Clears only what the form shows; the polygons keep the indices they have.
        PolyTex = -1;
    }
    if (PolyTex == -1)
        PolyTexLook.bitmap.clear();
    else
        DrawTex(PolyTexLook, PolyTex);
    // The list may have changed in the texture list editor meanwhile.
    if (texOn && ActTex != -1)
        DrawTex(MiniLook, ActTex);
    else
        MiniLook.bitmap.clear();

    const bool matOn = !cad_.Scene.MatFile.empty();
    if (matOn) {
        LoadMatNames(cad_.Scene.MatFile, false);
    } else {
        MatNames.clear();
        MatCnt = 0;
        ActMat = -1;
        // As with textures, a shared index means nothing without a list, so ShowPolyMat gets -1
        // and shows its text for no material.
        PolyMat = -1;
    }
    ShowPolyMat(PolyMat);
    if (ActMat != -1)
        ShowMatName(ActMat);
    else
        MatName.caption = "Name: ";

    // A polyAlign of -1 equals no k, so every option is cleared, as it is when the scene has no
    // texture list.
    for (int k = 0; k < RotOptionCnt; ++k)
        RotOption[k].value = texOn && polyAlign == k;
    UpdateEditPoly();
}

// Returns an empty string when nothing was chosen. The dialog starts with the bare pattern as its
// file name, so a result still ending in "*.tex" or "*.mat" means the user confirmed without
// naming a file, and counts as a cancel.
std::string EditPolyForm::ChooseFile(const char* title, const char* folder, const char* pattern) {
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.title = title;
    request.initialFolder = (svc_.ProgramFolder / folder).string();
    request.fileName = pattern;
    request.filter = pattern;
    std::string file = svc_.ui.FileDialog(request);
    if (file.empty() || EndsWith(file, pattern)) return {};
    return file;
}

// Asked before the open handlers change anything, so a refused name leaves the scene and the
// loaded list as they were.
bool EditPolyForm::StorableListChosen(const std::string& file, const char* kind) {
    const std::string name = shared::FileTitle(file);
    if (shared::IsStorableListName(name)) return true;
    svc_.ui.Message(UnstorableListNameMessage(kind, name), Buttons::Ok, Icon::Critical);
    return false;
}

// The question is asked when any polygon of the scene has a texture, not just a selected one,
// since the new list invalidates all stored indices. Every way out, from a refused question to an
// unusable name, lies before the first change.
void EditPolyForm::OpenTexFileClick() {
    bool assigned = false;
    for (Integer i = 0; i < cad_.Scene.PolyCnt && !assigned; ++i)
        assigned = cad_.Scene.Polys[i].TexIndex != -1;
    if (assigned &&
        svc_.ui.Message(ChangeTexFileQuestion, Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    std::string file = ChooseFile("Open texture file", shared::TexturesFolder, "*.tex");
    if (file.empty() || !StorableListChosen(file, "texture")) return;
    // The alignments and the texture coordinates stay.
    for (Integer i = 0; i < cad_.Scene.PolyCnt; ++i)
        cad_.Scene.Polys[i].TexIndex = -1;
    // file is moved from here; the lines below must read the name from the scene.
    cad_.Scene.TexFile = std::move(file);
    LoadTexNames(cad_.Scene.TexFile, true);
    PolyTex = -1;
    PolyTexLook.bitmap.clear();
    // Loading only clamps the former ActTex into the new list, so the first entry is chosen
    // explicitly. For an empty list loading has already set ActTex to -1.
    if (TexCnt > 0) {
        ActTex = 0;
        DrawTex(MiniLook, 0);
    } else {
        MiniLook.bitmap.clear();
    }
    UpdateEditPoly();
    cad_.Doc.Saved = false;
}

// Works like OpenTexFileClick, with the same order of question, file choice, name check and reset
// of the indices.
void EditPolyForm::OpenMatFileClick() {
    bool assigned = false;
    for (Integer i = 0; i < cad_.Scene.PolyCnt && !assigned; ++i)
        assigned = cad_.Scene.Polys[i].MatIndex != -1;
    if (assigned &&
        svc_.ui.Message(ChangeMatFileQuestion, Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    std::string file = ChooseFile("Open material file", shared::MaterialsFolder, "*.mat");
    if (file.empty() || !StorableListChosen(file, "material")) return;
    for (Integer i = 0; i < cad_.Scene.PolyCnt; ++i)
        cad_.Scene.Polys[i].MatIndex = -1;
    cad_.Scene.MatFile = std::move(file);
    LoadMatNames(cad_.Scene.MatFile, true);
    PolyMat = -1;
    ShowPolyMat(-1);
    if (MatCnt > 0) {
        ActMat = 0;
        ShowMatName(0);
    } else {
        MatName.caption = "Name: ";
    }
    UpdateEditPoly();
    cad_.Doc.Saved = false;
}

// Clamping makes the step buttons stop at the ends: with five textures, next on index 4 stays at 4
// and previous on 0 stays at 0. The early return is required, as an empty list would give
// std::clamp an upper bound of -1 below its lower bound of 0.
void EditPolyForm::GoTex(int index) {
    if (TexCnt == 0) return;
    ActTex = static_cast<Integer>(std::clamp(index, 0, TexCnt - 1));
    DrawTex(MiniLook, ActTex);
    UpdateEditPoly();
}

void EditPolyForm::GoMat(int index) {
    if (MatCnt == 0) return;
    ActMat = static_cast<Integer>(std::clamp(index, 0, MatCnt - 1));
    ShowMatName(ActMat);
    UpdateEditPoly();
}

void EditPolyForm::FirstTexClick() {
    GoTex(0);
}
void EditPolyForm::PrevTexClick() {
    GoTex(ActTex - 1);
}
void EditPolyForm::NextTexClick() {
    GoTex(ActTex + 1);
}
void EditPolyForm::LastTexClick() {
    GoTex(TexCnt - 1);
}
void EditPolyForm::FirstMatClick() {
    GoMat(0);
}
void EditPolyForm::PrevMatClick() {
    GoMat(ActMat - 1);
}
void EditPolyForm::NextMatClick() {
    GoMat(ActMat + 1);
}
void EditPolyForm::LastMatClick() {
    GoMat(MatCnt - 1);
}

void EditPolyForm::TexNrKeyUp() {
    // The box keeps what is typed; only the picture follows.
    if (const auto n = EntryNumber(parse_, TexNr.text, TexCnt)) {
        // The box counts from 1 and ActTex from 0, so a typed 3 selects index 2.
        ActTex = static_cast<Integer>(*n - 1);
        DrawTex(MiniLook, ActTex);
    }
}

// UpdateEditPoly is left out on purpose of the box: it rewrites MatNr.text, so a typed "2.5" would
// turn into "2" between two keystrokes. Text that is no valid entry number leaves ActMat and the
// shown name unchanged.
void EditPolyForm::MatNrKeyUp() {
    if (const auto n = EntryNumber(parse_, MatNr.text, MatCnt)) {
        ActMat = static_cast<Integer>(*n - 1);
        ShowMatName(ActMat);
    }
}

// Keeps the options exclusive by setting one and clearing the rest; an index out of range leaves
// the present choice alone.
void EditPolyForm::RotOptionClick(int index) {
    if (index < 0 || index >= RotOptionCnt) return;
    for (int k = 0; k < RotOptionCnt; ++k)
        RotOption[k].value = k == index;
}

void EditPolyForm::WahlOptionClick(int index) {
    if (index < 0 || index >= WahlOptionCnt) return;
    for (int k = 0; k < WahlOptionCnt; ++k)
        WahlOption[k].value = k == index;
}

// -1 is a normal result: Activate leaves all directions clear when the selected polygons'
// alignments differ.
int EditPolyForm::RotChoice() const {
    for (int k = 0; k < RotOptionCnt; ++k)
        if (RotOption[k].value) return k;
    return -1;
}

int EditPolyForm::WahlChoice() const {
    for (int k = 0; k < WahlOptionCnt; ++k)
        if (WahlOption[k].value) return k;
    return -1;
}

// Mode 0 maps the texture onto each selected polygon separately and at once. Any other mode only
// stores the choice and starts the picking of three points, so the polygons and the saved flag are
// not touched here. With no mode option set, WahlChoice gives -1, which is raised to 0.
void EditPolyForm::TexAcceptClick() {
    const int mode = std::max(WahlChoice(), 0);
    const int choice = RotChoice();
    if (choice < 0) {
        svc_.ui.Message(NoDirectionMessage, Buttons::Ok, Icon::Information);
        return;
    }
    // Never store an index outside the list.
    if (ActTex < 0 || ActTex >= TexCnt) return;
    const auto a = static_cast<Integer>(choice);
    if (mode == 0) {
        for (Integer i = 0; i < cad_.Scene.PolyCnt; ++i) {
            // MapTexSeparate receives just the scene and the polygon's index, so the texture and
            // alignment must be in the polygon before the call.
            Poly& poly = cad_.Scene.Polys[i];
            if (cad_.Sel.Selected[i] != 1) continue;
            poly.TexIndex = ActTex;
            poly.TexAlign = a;
            MapTexSeparate(cad_.Scene, i);
        }
        cad_.Results.DrawTexIndex = ActTex;
        PolyTex = ActTex;
        DrawTex(PolyTexLook, PolyTex);
        UpdateEditPoly();
        cad_.Doc.Saved = false;
        svc_.ui.Message(TexSetMessage, Buttons::Ok, Icon::Information);
        return;
    }
    // The action registered in RegisterSurfacesClickActions reads these two when it runs, so they
    // have to be set before the action is started.
    cad_.Results.TexPickIndex = ActTex;
    cad_.Results.TexPickAlign = a;
    cad_.Results.DrawTexIndex = ActTex;
    PolyTex = ActTex;
    UpdateEditPoly();
    forms_.HideForm(FormId::EditPolyForm);
    // Points already picked count as the first corners.
    StartClickAction(cad_.Click, svc_, ClickCode::MapTexture, 3);
    svc_.ui.Message(TexTotalMessage, Buttons::Ok, Icon::Information);
}

// The alignment is removed along with the texture, unlike in OpenTexFileClick. If no selected
// polygon has one afterwards, the next Activate offers the suited direction again.
void EditPolyForm::TexDelClick() {
    if (svc_.ui.Message(DelTexQuestion, Buttons::YesNo, Icon::None) != Answer::Yes) return;
    for (Integer i = 0; i < cad_.Scene.PolyCnt; ++i) {
        Poly& poly = cad_.Scene.Polys[i];
        if (cad_.Sel.Selected[i] != 1) continue;
        poly.TexIndex = -1;
        poly.TexAlign = -1;
    }
    PolyTex = -1;
    PolyTexLook.bitmap.clear();
    UpdateEditPoly();
    cad_.Doc.Saved = false;
    svc_.ui.Message(TexDeletedMessage, Buttons::Ok, Icon::Information);
}

void EditPolyForm::MatAcceptClick() {
    // ActMat is -1 while the list is empty; such an index must not reach the polygons as an
    // assignment.
    if (ActMat < 0 || ActMat >= MatCnt) return;
    for (Integer i = 0; i < cad_.Scene.PolyCnt; ++i)
        if (cad_.Sel.Selected[i] == 1) cad_.Scene.Polys[i].MatIndex = ActMat;
    cad_.Results.DrawMatIndex = ActMat;
    PolyMat = ActMat;
    ShowPolyMat(PolyMat);
    UpdateEditPoly();
    cad_.Doc.Saved = false;
    svc_.ui.Message(MatSetMessage, Buttons::Ok, Icon::Information);
}

void EditPolyForm::MatDelClick() {
    if (svc_.ui.Message(DelMatQuestion, Buttons::YesNo, Icon::None) != Answer::Yes) return;
    for (Integer i = 0; i < cad_.Scene.PolyCnt; ++i)
        if (cad_.Sel.Selected[i] == 1) cad_.Scene.Polys[i].MatIndex = -1;
    PolyMat = -1;
    ShowPolyMat(-1);
    UpdateEditPoly();
    cad_.Doc.Saved = false;
    svc_.ui.Message(MatDeletedMessage, Buttons::Ok, Icon::Information);
}

// Nothing is left to apply, as the assign and remove buttons write to the scene themselves.
void EditPolyForm::AcceptClick() {
    forms_.HideForm(FormId::EditPolyForm);
}

void EditPolyForm::ReadTexNames(const std::filesystem::path& path) {
    LoadTexNames(path, true);
}

void EditPolyForm::ReadMatNames(const std::filesystem::path& path) {
    LoadMatNames(path, true);
}

// Replaces the list even when a problem is reported, and shows neither picture nor number; callers
// do that. With reportAlways false a repeated complaint stays silent, which suits the rereading in
// Activate.
void EditPolyForm::LoadTexNames(const std::filesystem::path& path, bool reportAlways) {
    TexListRead read = ReadTexList(path, svc_.ProgramFolder);
    TexPaths = std::move(read.paths);
    TexCnt = static_cast<Integer>(TexPaths.size());
    // Keeps the user's place where possible: index 7 becomes 4 in a list of five, and -1 becomes 0
    // once there are entries. After this ActTex is -1 exactly when the list is empty, which the
    // "<N/A>" text relies on.
    ActTex = TexCnt == 0 ? Integer(-1) : std::clamp<Integer>(ActTex, 0, TexCnt - 1);
    Report(read.problem, texProblemShown_, reportAlways);
}

void EditPolyForm::LoadMatNames(const std::filesystem::path& path, bool reportAlways) {
    MatListRead read = ReadMatList(path);
    MatNames = std::move(read.names);
    MatCnt = static_cast<Integer>(MatNames.size());
    ActMat = MatCnt == 0 ? Integer(-1) : std::clamp<Integer>(ActMat, 0, MatCnt - 1);
    Report(read.problem, matProblemShown_, reportAlways);
}

// lastShown belongs to one kind of list, so texture and material complaints don't silence each
// other. A read without a problem clears it, and the same problem is then reported anew if it
// returns.
void EditPolyForm::Report(const ListProblem& problem, std::string& lastShown, bool always) {
    if (problem.text.empty()) {
        lastShown.clear();
        return;
    }
    // Every activation reads the list again; the same complaint is made once.
    if (!always && problem.text == lastShown) return;
    // Remembered before the message is shown, so an activation that happens while the box is open
    // or as it closes finds the text already noted and does not repeat it.
    lastShown = problem.text;
    svc_.ui.Message(problem.text, Buttons::Ok, problem.icon);
}

// Stores only the path of the bitmap. An index past the end, such as 9 from a polygon when the
// list now has five entries, gives an empty picture instead of a read outside TexPaths.
void EditPolyForm::DrawTex(Picture& picture, Integer index) {
    if (index >= 0 && index < TexCnt)
        picture.bitmap = TexPaths[std::size_t(index)];
    else
        picture.bitmap.clear();
}

// A negative index leaves the caption as it is, so callers write the bare "Name: " themselves when
// there is no entry.
void EditPolyForm::ShowMatName(Integer index) {
    if (index < 0) return;
    MatName.caption = "Name: " + (index < MatCnt ? MatNames[std::size_t(index)] : std::string());
}

// Polygons with differing materials also arrive here as -1 and get the same text as polygons
// without one.
void EditPolyForm::ShowPolyMat(Integer index) {
    if (index < 0) {
        PolyMatLook.caption = NoPolyMatText;
        return;
    }
    PolyMatLook.caption = "Material of the polygons: " +
                          (index < MatCnt ? MatNames[std::size_t(index)] : std::string());
}

// Changes controls only, never the scene or the list positions, so it can be called after any
// change. It does overwrite both number boxes.
void EditPolyForm::UpdateEditPoly() {
    InfoLabel.caption =
        "At the moment there are " + std::to_string(cad_.Sel.SelPolyCnt) + " polygons selected.";
    const bool texOn = !cad_.Scene.TexFile.empty();
    const bool matOn = !cad_.Scene.MatFile.empty();
    ActTexFile.caption = texOn ? cad_.Scene.TexFile : AssignNoTexFileText;
    ActMatFile.caption = matOn ? cad_.Scene.MatFile : AssignNoMatFileText;
    TexNr.text = ActTex == -1 ? "<N/A>" : std::to_string(ActTex + 1);
    TexCount.caption = "of " + std::to_string(TexCnt) + " selected.";
    MatNr.text = ActMat == -1 ? "<N/A>" : std::to_string(ActMat + 1);
    MatCount.caption = "of " + std::to_string(MatCnt) + " selected.";

    // The polygons are scanned afresh because PolyTex and PolyMat are -1 for mixed selections too,
    // where there is still something to remove.
    bool texAssigned = false, matAssigned = false;
    for (Integer i = 0; i < cad_.Scene.PolyCnt; ++i) {
        const Poly& poly = cad_.Scene.Polys[i];
        if (cad_.Sel.Selected[i] != 1) continue;
        texAssigned = texAssigned || poly.TexIndex != -1;
        matAssigned = matAssigned || poly.MatIndex != -1;
    }

    for (Control* c : {&LaberTex[0], &LaberTex[1], &LaberTex[2], &FirstTex, &PrevTex, &NextTex,
                       &LastTex, &TexCount, &AusrFr})
        c->enabled = texOn;
    for (Option& o : RotOption)
        o.enabled = texOn;
    for (Option& o : WahlOption)
        o.enabled = texOn;
    TexNr.enabled = texOn;
    MiniLook.enabled = texOn;
    PolyTexLook.enabled = texOn;
    // An empty list has nothing to assign.
    TexAccept.enabled = texOn && TexCnt > 0;
    // Depends on the assignments alone: indices left on polygons can be removed even when the
    // scene names no texture list.
    TexDel.enabled = texAssigned;

    for (Control* c :
         {&FirstMat, &PrevMat, &NextMat, &LastMat, &LaberMat, &MatCount, &MatName, &PolyMatLook})
        c->enabled = matOn;
    MatNr.enabled = matOn;
    MatAccept.enabled = matOn && MatCnt > 0;
    MatDel.enabled = matAssigned;
}

// The action keeps references to cad, ui and forms, so these must outlive its use in the table.
// The 3 matches the count TexAcceptClick passes to StartClickAction and covers the reads of p[0]
// to p[2]. Texture and alignment are taken from cad.Results when the action runs, not when it is
// registered.
void RegisterSurfacesClickActions(ClickActionTable& actions, CadModul& cad, Ui& ui, Forms& forms) {
    actions.Register(ClickCode::MapTexture, 3,
                     [&cad, &ui, &forms](const std::vector<D3DVECTOR>& p) {
                         MapTexTotal(cad.Scene, cad.Sel, cad.Doc, ui, forms, p[0], p[1], p[2],
                                     cad.Results.TexPickIndex, cad.Results.TexPickAlign);
                         return ClickActionResult::Done;
                     });
}

}  // namespace quobix
