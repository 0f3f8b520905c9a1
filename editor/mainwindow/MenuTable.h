// The main window's menus: every menu and item by its name, with caption, shortcut
// key and parent, in menu order, and the enabled/checked state that UpdateMenus
// writes. The Qt window builds its menu bar from this table and copies the state.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quobix {

enum class MenuItem {
    FileMain,
    FileNew,
    FileOpen,
    FileSave,
    FileSaveAs,
    FileExit,
    EditMain,
    EditUndo,
    EditRedo,
    EditDel,
    EditCopy,
    EditPasteFile,
    EditSelectAll,
    EditSelectAllNotReady,
    EditGetLen,
    EditGetCoord,
    BuildSzeneMain,
    BuildSzeneAddObj,
    BuildSzeneAddLight,
    BuildSzeneSetTex,
    BuildSzeneSetMat,
    BuildSzeneDrawFloor,
    BuildSzeneDrawWalls,
    BuildSzeneDrawBox,
    BuildSzeneDrawDoorway,
    EditSzeneMain,
    EditSzeneSetPoly,
    EditSzeneVisible,
    EditSzeneOptimize,
    EditSzeneEdit,
    EditSzenePolyDen,
    EditSzeneRotate,
    EditSzeneStretch,
    EditSzeneConn,
    EditSzeneConnNearPoint,
    EditSzeneConnPoint,
    EditSzeneConnPoly,
    ViewMain,
    ViewDG,
    ViewEdit,
    ViewPreview,
    ViewShowGameData,
    ViewFrameScene,
    ViewPlan,
    ViewSnap,
    BOMain,
    BOSaveAsBoltoMap,
    BOPlayInBolto,
    BOSetPlayStart,
    BORestoreOriginalMap,
    BOInfo,
    ExtraMain,
    ExtraSettings,
    Extra3DSettings,
    ExtraInfo,
};

inline constexpr std::size_t MenuItemCount = static_cast<std::size_t>(MenuItem::ExtraInfo) + 1;

struct MenuItemInfo {
    MenuItem item;
    const char* name;
    const char* caption;
    const char* shortcut;            // "" for none; QKeySequence text ("Ctrl+N", "Del")
    std::optional<MenuItem> parent;  // none for the menus of the menu bar
    bool isMenu;                     // a menu or submenu rather than a command
    bool separatorBefore;
};

// All entries in menu order; entry i describes MenuItem i.
const std::array<MenuItemInfo, MenuItemCount>& MenuTable();
const MenuItemInfo& Info(MenuItem item);
std::optional<MenuItem> MenuItemByName(std::string_view name);

struct MenuItemState {
    bool enabled = true;
    bool checked = false;
};

struct MenuState {
    std::array<MenuItemState, MenuItemCount> items{};
    MenuItemState& operator[](MenuItem item) { return items[static_cast<std::size_t>(item)]; }
    const MenuItemState& operator[](MenuItem item) const {
        return items[static_cast<std::size_t>(item)];
    }
};

}  // namespace quobix
