/*
 * Holds the fixed description of the menus in one compile-time table and answers lookups in it by
 * item or by name. Three small builders fill in the fields that tell a menu bar entry, a submenu
 * and a command apart. The rows stand in enum order, which the compiler checks, so a lookup by
 * item is plain indexing while a lookup by name searches the rows. Nothing here changes at run
 * time; the enabled and checked flags live in MenuState, which is indexed the same way.
 */
#include "editor/mainwindow/MenuTable.h"

namespace quobix {

namespace {

using M = MenuItem;

// A row without a parent belongs to the menu bar itself. The builders are constexpr so that the
// whole table can be examined by the static_assert below.
constexpr MenuItemInfo Menu(M item, const char* name, const char* caption) {
    return {item, name, caption, "", std::nullopt, true, false};
}
// Differs from Menu only in having a parent, and from Cmd in setting isMenu, so other rows may
// name it as their parent, as EditSzenePolyDen does with EditSzeneEdit.
constexpr MenuItemInfo Sub(M item, const char* name, const char* caption, M parent) {
    return {item, name, caption, "", parent, true, false};
}
// The separator flag comes after the key, so a command with a separator but no shortcut must pass
// "" explicitly, as FileExit does. Leaving the key out gives an empty string and not a null
// pointer.
constexpr MenuItemInfo Cmd(M item, const char* name, const char* caption, M parent,
                           const char* key = "", bool separatorBefore = false) {
    return {item, name, caption, key, parent, false, separatorBefore};
}

// Each row's position must equal the number of its enum value, so a new item goes into the enum
// and into this table at the same place. ExtraInfo has to stay the last enumerator because
// MenuItemCount is computed from it. Every parent stands before its children, which lets a reader
// of the table create the menus in a single pass.
constexpr std::array<MenuItemInfo, MenuItemCount> kTable{{
    Menu(M::FileMain, "FileMain", "File"),
    Cmd(M::FileNew, "FileNew", "New", M::FileMain, "Ctrl+N"),
    Cmd(M::FileOpen, "FileOpen", "Open...", M::FileMain, "Ctrl+O"),
    Cmd(M::FileSave, "FileSave", "Save", M::FileMain, "Ctrl+S"),
    Cmd(M::FileSaveAs, "FileSaveAs", "Save as...", M::FileMain),
    Cmd(M::FileExit, "FileExit", "Exit", M::FileMain, "", true),
    Menu(M::EditMain, "EditMain", "Edit"),
    Cmd(M::EditUndo, "EditUndo", "Undo", M::EditMain, "Ctrl+Z"),
    Cmd(M::EditRedo, "EditRedo", "Redo", M::EditMain, "Ctrl+Y"),
    Cmd(M::EditDel, "EditDel", "Delete", M::EditMain, "Del", true),
    Cmd(M::EditCopy, "EditCopy", "Copy", M::EditMain, "Ctrl+C"),
    Cmd(M::EditPasteFile, "EditPasteFile", "Paste from file", M::EditMain),
    Cmd(M::EditSelectAll, "EditSelectAll", "Select all", M::EditMain, "Ctrl+A", true),
    Cmd(M::EditSelectAllNotReady, "EditSelectAllNotReady", "Select all which is not complete",
        M::EditMain),
    Cmd(M::EditGetLen, "EditGetLen", "Get length", M::EditMain, "", true),
    Cmd(M::EditGetCoord, "EditGetCoord", "Get coordinates", M::EditMain),
    Menu(M::BuildSzeneMain, "BuildSzeneMain", "Create 3d szene"),
    Cmd(M::BuildSzeneAddObj, "BuildSzeneAddObj", "Add object...", M::BuildSzeneMain, "Ctrl+H"),
    Cmd(M::BuildSzeneAddLight, "BuildSzeneAddLight", "Add / edit directional light source...",
        M::BuildSzeneMain, "Ctrl+L"),
    Cmd(M::BuildSzeneSetTex, "BuildSzeneSetTex", "Set textures...", M::BuildSzeneMain, "Ctrl+T",
        true),
    Cmd(M::BuildSzeneSetMat, "BuildSzeneSetMat", "Set materials...", M::BuildSzeneMain, "Ctrl+M"),
    Cmd(M::BuildSzeneDrawFloor, "BuildSzeneDrawFloor", "Draw floor", M::BuildSzeneMain, "", true),
    Cmd(M::BuildSzeneDrawWalls, "BuildSzeneDrawWalls", "Draw walls", M::BuildSzeneMain),
    Cmd(M::BuildSzeneDrawBox, "BuildSzeneDrawBox", "Draw box", M::BuildSzeneMain),
    Cmd(M::BuildSzeneDrawDoorway, "BuildSzeneDrawDoorway", "Draw doorway", M::BuildSzeneMain),
    Menu(M::EditSzeneMain, "EditSzeneMain", "Edit 3d szene"),
    Cmd(M::EditSzeneSetPoly, "EditSzeneSetPoly", "Assign textures and materials to polygons...",
        M::EditSzeneMain, "Ctrl+B"),
    Cmd(M::EditSzeneVisible, "EditSzeneVisible", "Set visibility...", M::EditSzeneMain),
    Cmd(M::EditSzeneOptimize, "EditSzeneOptimize", "Optimze object", M::EditSzeneMain),
    Sub(M::EditSzeneEdit, "EditSzeneEdit", "Edit polygons", M::EditSzeneMain),
    Cmd(M::EditSzenePolyDen, "EditSzenePolyDen", "Increase polygonal density", M::EditSzeneEdit),
    Cmd(M::EditSzeneRotate, "EditSzeneRotate", "Rotate / Mirror...", M::EditSzeneEdit),
    Cmd(M::EditSzeneStretch, "EditSzeneStretch", "Stretch / Compress...", M::EditSzeneEdit),
    Sub(M::EditSzeneConn, "EditSzeneConn", "Connect objects", M::EditSzeneMain),
    Cmd(M::EditSzeneConnNearPoint, "EditSzeneConnNearPoint", "Connect near points",
        M::EditSzeneConn),
    Cmd(M::EditSzeneConnPoint, "EditSzeneConnPoint", "Connect points together", M::EditSzeneConn),
    Cmd(M::EditSzeneConnPoly, "EditSzeneConnPoly", "Connect polygons together", M::EditSzeneConn),
    Menu(M::ViewMain, "ViewMain", "View"),
    Cmd(M::ViewDG, "ViewDG", "Polygon model", M::ViewMain, "Ctrl+F1"),
    Cmd(M::ViewEdit, "ViewEdit", "Edit model", M::ViewMain, "Ctrl+F2"),
    Cmd(M::ViewPreview, "ViewPreview", "Preview (via DirectX 7)", M::ViewMain, "Ctrl+F3"),
    Cmd(M::ViewShowGameData, "ViewShowGameData", "Show game data", M::ViewMain, "", true),
    Cmd(M::ViewFrameScene, "ViewFrameScene", "Frame scene", M::ViewMain),
    Cmd(M::ViewPlan, "ViewPlan", "Plan view", M::ViewMain, "Ctrl+F4", true),
    Cmd(M::ViewSnap, "ViewSnap", "Snap to grid", M::ViewMain),
    Menu(M::BOMain, "BOMain", "Bolto"),
    Cmd(M::BOSaveAsBoltoMap, "BOSaveAsBoltoMap", "Save as Bolto map...", M::BOMain),
    Cmd(M::BOPlayInBolto, "BOPlayInBolto", "Play in Bolto", M::BOMain, "F5"),
    Cmd(M::BOSetPlayStart, "BOSetPlayStart", "Set play start here", M::BOMain),
    Cmd(M::BORestoreOriginalMap, "BORestoreOriginalMap", "Restore original Bolto map...",
        M::BOMain),
    Cmd(M::BOInfo, "BOInfo", "Info...", M::BOMain, "", true),
    Menu(M::ExtraMain, "ExtraMain", "Extra"),
    Cmd(M::ExtraSettings, "ExtraSettings", "Settings...", M::ExtraMain, "Ctrl+E"),
    Cmd(M::Extra3DSettings, "Extra3DSettings", "3D settings...", M::ExtraMain),
    Cmd(M::ExtraInfo, "ExtraInfo", "Info...", M::ExtraMain, "", true),
}};

// Also catches a missing row: the array then ends in zero-initialized entries whose item is
// FileMain, value 0, which doesn't match their index. Names, captions and parents aren't compared.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<std::size_t>(kTable[i].item) != i) return false;
    return true;
}
// If EditDel and EditCopy were swapped, index 9 would hold item 10 and the build would stop here
// instead of Info returning the wrong row.
static_assert(InOrder(), "menu table must list the items in enum order");

}  // namespace

const std::array<MenuItemInfo, MenuItemCount>& MenuTable() {
    return kTable;
}

// Indexes without a bounds check, so item must be a real enumerator. The reference points into the
// static table and stays valid for the whole run.
const MenuItemInfo& Info(MenuItem item) {
    return kTable[static_cast<std::size_t>(item)];
}

// Compares the internal name, not the caption, exactly and with regard to case: "FileNew" is
// found, "New" and "filenew" give nullopt.
std::optional<MenuItem> MenuItemByName(std::string_view name) {
    for (const auto& info : kTable)
        if (name == info.name) return info.item;
    return std::nullopt;
}

}  // namespace quobix
