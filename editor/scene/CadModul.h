// The editor's one scene and all state shared by its windows and commands, in parts:
// the scene content (what a file and undo hold), the document's file state, the view,
// the selection, the click state, the click-action results and the settings, with the elementary
// table operations. Units: metres, radians, twips for screen positions. The
// application owns one CadModul beside its Services; every test builds its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "editor/scene/Modes.h"
#include "editor/scene/RecoveredFiles.h"
#include "editor/scene/Services.h"
#include "shared/math/MapShapes.h"
#include "shared/math/Records.h"
#include "shared/math/Table.h"

namespace quobix {

using shared::D3DLIGHT7;
using shared::D3DMATRIX;
using shared::D3DVECTOR;
using shared::D3DVERTEX;

using shared::Integer;
using shared::Long;
using shared::Table;

constexpr int MaxPolys = 10000;
constexpr int MaxLights = 1000;
constexpr int MaxPickPnts = 10000;
constexpr int MaxNearPnts = 10000;

struct Poly {
    D3DVERTEX Vertex[6] = {};
    Integer TexIndex = -1;
    Integer TexAlign = -1;
    Integer MatIndex = -1;
    Long Visibility = 3;
};

// PolyNr == PickedPosition: not a corner but a position with no polygon behind it (a grid
// point clicked in the plan view); VertNr is then its index in Selection::PickPos.
inline constexpr Integer PickedPosition = -2;

struct PntRef {
    Integer PolyNr = 0;
    Integer TriNr = 0;
    Integer VertNr = 0;
    friend bool operator==(const PntRef&, const PntRef&) = default;
};

struct NearPnt {
    PntRef Pnt;
    float Weight = 0;
};

// Projected corners of one polygon, twips of the view.
struct ScreenPoly {
    float x[4] = {};
    float y[4] = {};
};

// Last angles and matrix of RotatePoint.
struct RotationCache {
    D3DVECTOR Angles;
    D3DMATRIX Matrix;
};

// The scene itself: what an object file holds and what undo compares and restores.
struct SceneContent {
    Table<Poly, MaxPolys> Polys;
    Integer PolyCnt = 0;
    Table<D3DLIGHT7, MaxLights> Lights;
    Integer LightCnt = 0;
    Table<bool, MaxLights> LightOn;
    std::string TexFile;  // full paths; empty = none
    std::string MatFile;
    // Moves of whole polygons since the undo history's last checkpoint, and the offset of
    // the last: the history records a single move as its offset (checked against the
    // table) and resets the count.
    int MoveNotes = 0;
    D3DVECTOR MovedBy{};
};

// The file the scene belongs to and whether it differs from it.
struct DocumentState {
    std::string DocFile;  // empty = untitled
    bool Saved = true;
    // Raised by New and Open: a document of its own begins, with no way back.
    std::uint32_t DocNumber = 0;
    // Set while DocFile was opened only in part (damaged, or above the tables): how
    // much of it the scene holds, so that a save over it asks first.
    struct PartRead {
        int polysTaken = 0, polysDeclared = 0;
        int lightsTaken = 0, lightsDeclared = 0;
    };
    std::optional<PartRead> DocPartRead;
    // Sets a kill had cut short, finished or rolled back since; told on opening their file.
    RecoveredFiles Recovered;
    // The player's start kept by Bolto > "Set play start here" (the eye's place, metres, and
    // heading, radians in the game's sense) for every play-test; none: the eye's. New and
    // Open drop it.
    struct KeptStart {
        D3DVECTOR position;
        float heading = 0;
    };
    std::optional<KeptStart> PlayStart;
};

// Where the eye starts, and its distance before the picture plane (metres).
inline constexpr D3DVECTOR StartViewPos{0, 2, -5};
inline constexpr Integer StartViewDist = 5;

// How the scene is looked at, and where the drawers last put each polygon's corners.
struct SceneView {
    ViewKind ViewMode = ViewKind::PolygonModel;
    D3DVECTOR ViewPos = StartViewPos;
    D3DVECTOR ViewRot{0, 0, 0};
    D3DVECTOR SceneCentre{0, 0, 0};  // cache, recomputed by the drawers while invalid
    bool SceneCentreValid = false;
    Integer ViewDist = StartViewDist;
    Integer TwipsPerPixel = 15;
    // Written by the drawers, read by picking; a corner behind the eye keeps its value.
    Table<ScreenPoly, MaxPolys> ScreenPnts;
    // Shared by the view's projection and the rotations of the selection.
    RotationCache RotCache;

    // The plan view: the wire-frame models seen straight from above (x to the right, z up
    // the screen, y ignored). PlanX, PlanZ: the world point at the view's centre, metres;
    // PlanPPM: pixels per metre. The perspective fields above stay as they were.
    bool PlanView = false;
    double PlanX = 0, PlanZ = 0;
    double PlanPPM = 12;
    // View > "Snap to grid": clicks of click actions and moves in the plan view keep to the
    // grid of EditorSettings::GridStep.
    bool SnapToGrid = true;
};

// What the user has selected or picked, and what the position and rotation buttons act
// on.
struct Selection {
    // Per polygon 1 selected, 0 not; kept in step with Polys by the table operations.
    Table<Long, MaxPolys> Selected;
    Integer SelPolyCnt = 0;
    D3DVECTOR SelCentre{0, 0, 0};  // cache, recomputed by the rotation while invalid
    bool SelCentreValid = false;
    // Corners picked in point mode, or collected for the running click action.
    Table<PntRef, MaxPickPnts> PickPnts;
    Integer PickPntsCnt = 0;
    // The positions of picked entries whose PolyNr is PickedPosition, by their VertNr.
    Table<D3DVECTOR, MaxPickPnts> PickPos;
    Table<NearPnt, MaxNearPnts> NearPnts;
    Integer NearPntsCnt = 0;  // 0 not built, -1 built and empty
    ButtonTarget MoveTarget = ButtonTarget::View;
    ButtonTarget RotTarget = ButtonTarget::View;
    // Set once the maximum-polygons message was shown in the running operation.
    bool PolyLimitShown = false;
};

// What a click in the view does now, and the state of the mouse and the Ctrl key.
struct ClickState {
    ClickKind ClickMode = ClickKind::SelectPolygons;
    Long ClickAction = 0;        // a ClickCode while ClickMode is Action
    Integer PickPntsNeeded = 0;  // the corners the running click action collects
    bool CtrlDown = false;
    bool MouseIsDown = false;
};

// Filled by the click actions, read by the dialogs that asked for them.
struct ClickResults {
    D3DVECTOR LightPickPos;
    D3DVECTOR LightPickDir;
    Integer TexPickIndex = -1;
    Integer TexPickAlign = -1;
    // The texture and material the assignment dialog gave last in this run, for the
    // drawing tools; -1 while none was given.
    Integer DrawTexIndex = -1;
    Integer DrawMatIndex = -1;
    Table<D3DVECTOR, MaxPickPnts> ColDetPnts;
    Integer ColDetPntsCnt = 0;
    shared::Starts StartUpPos;
    float StartUpAngle[2] = {0, 0};
};

// The settings dialog's values; every start begins with these.
struct EditorSettings {
    Integer PPM = 100;
    float MoveDiff = 0.25f;
    float RotateDiff = 5;
    float MaxMovDiff = 0.1f;
    float MaxXMovDiff = 2;
    float MaxClickDiff = 0;  // twips; both set from TwipsPerPixel by StartSettings
    float MinClickDiff = 0;
    // The plan view's grid and the sizes of the drawing tools, metres.
    float GridStep = 1;  // one of GridSteps
    float WallHeight = 3;
    float WallThickness = 0.2f;
    float BoxHeight = 1;
    float DoorHeight = 2.5f;
};

inline constexpr float GridSteps[] = {0.25f, 0.5f, 1, 2, 5};

// Every setting as a start has it, the eye at its start distance, and the click
// distances from the screen's twipsPerPixel (average of x and y, rounded).
void StartSettings(SceneView& view, EditorSettings& settings, Integer twipsPerPixel);

// The owner of the parts. A function takes the parts it reads or writes, and the
// Services it talks through beside them; commands that work on most parts take the whole.
struct CadModul {
    // twipsPerPixel: average of the screen's twips per pixel in x and y, rounded.
    explicit CadModul(Integer twipsPerPixel = 15);

    SceneContent Scene;
    DocumentState Doc;
    SceneView View;
    Selection Sel;
    ClickState Click;
    ClickResults Results;
    EditorSettings Settings;
};

void DeselectAll(const SceneContent& scene, Selection& sel);
// Back to plain polygon selection: nothing selected or picked, SelectPolygons, and the
// position and rotation buttons act on the view.
void ResetInteraction(const SceneContent& scene, Selection& sel, ClickState& click);
// The caller makes sure the polygon was not selected.
void SelectPoly(Selection& sel, Integer index);
// Appends the polygon p, q, r, s; selects it unless keepUnselected. At the limit the
// maximum-polygons message is shown once per operation and the polygon is dropped.
void AddPoly(CadModul& cad, const Services& svc, const D3DVECTOR& p, const D3DVECTOR& q,
             const D3DVECTOR& r, const D3DVECTOR& s, bool keepUnselected, Long visibility);
// AddPoly for a command of its own (one click, one insertion): the first polygon it
// refuses is reported even when an earlier operation had shown the message, as a paste
// does. reported starts false for each command. False when the polygon was refused.
bool AddPolyTold(CadModul& cad, const Services& svc, const D3DVECTOR& p, const D3DVECTOR& q,
                 const D3DVECTOR& r, const D3DVECTOR& s, bool keepUnselected, Long visibility,
                 bool& reported);
// The caller leaves room in the table; with a full table nothing is copied.
void CopyPoly(SceneContent& scene, Selection& sel, SceneView& view, DocumentState& doc,
              Integer index, bool keepUnselected, const D3DVECTOR& offset);
// Neither SelPolyCnt nor the scene centre is touched; the caller keeps the count right.
void DeletePoly(SceneContent& scene, Selection& sel, DocumentState& doc, Integer index);
// Deletes every polygon for which drop(poly, selected) holds, in one pass; the others keep
// their order and selection, as DeletePoly of each from the last to the first leaves them.
// Returns how many went.
template <class Drop>
Integer DeletePolysWhere(SceneContent& scene, Selection& sel, DocumentState& doc, Drop drop) {
    Integer kept = 0;
    for (Integer i = 0; i < scene.PolyCnt; ++i) {
        if (drop(static_cast<const Poly&>(scene.Polys[i]), static_cast<Long>(sel.Selected[i])))
            continue;
        if (kept != i) {
            scene.Polys[kept] = scene.Polys[i];
            sel.Selected[kept] = sel.Selected[i];
        }
        ++kept;
    }
    const Integer deleted = scene.PolyCnt - kept;
    scene.PolyCnt = kept;
    if (deleted > 0) doc.Saved = false;
    return deleted;
}
void FlipVisibility(SceneContent& scene, DocumentState& doc, Integer index);

inline constexpr const char* MaxPolysMessage =
    "The maximum number of polygons is reached. You are not able to add any more.";

}  // namespace quobix
