// The main window MainForm without any toolkit: owns the scene (CadModul) with its
// undo history, the Services beside it (the user, itself as the Listener, the program
// folder) and the state of the window's controls (ViewControls) and menus
// (MenuState), implements the Listener (UpdateMenus applies the enabling table; Redraw
// draws the current view mode onto the canvas), the start sequence, the closing prompt
// and the dispatch of menu items and buttons. The EditorApp owns the model; the Qt
// window copies its state.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "editor/export/GameDataCache.h"
#include "editor/mainwindow/MenuTable.h"
#include "editor/scene/CadModul.h"
#include "editor/scene/UndoHistory.h"
#include "editor/ui/Forms.h"
#include "editor/view/Canvas.h"
#include "editor/view/ClickActionTable.h"
#include "editor/view/Picking.h"
#include "editor/view/ViewControls.h"

namespace quobix {

inline constexpr const char* InfoText = "Quobix version 1.02 by Halvard";

// Where the preview's Direct3D set-up and rendering plug in. Unset hooks do nothing.
struct PreviewHooks {
    // Start step 1 (Init3D, CreateSurfaces(True), CreateDevice(True)) and step 5
    // (ActIntens = 1). False ends the program.
    std::function<bool()> Init3D;
    // Releases the preview's device when the program ends.
    std::function<void()> Release3D;
    // Redraw in the preview.
    std::function<void()> RenderPreview;
    // Called on every switch to the polygon or edit model.
    std::function<void()> UnloadPreview;
    // "Preview (via DirectX 7)".
    std::function<void()> EnterPreview;
};

class MainFormModel final : public Listener {
  public:
    static constexpr std::string_view Caption = "Quobix 1.02 by Halvard";
    MainFormModel(Ui& ui, Forms& forms, Canvas& canvas, std::filesystem::path programFolder,
                  Integer twipsPerPixel);

    CadModul& cad() { return *cad_; }
    const CadModul& cad() const { return *cad_; }
    const Services& services() const { return svc_; }
    UndoHistory& history() { return *history_; }
    Ui& ui() { return svc_.ui; }
    Forms& forms() { return forms_; }

    ViewControls view;
    MenuState menus;
    // Who carries out which click action; the view's own actions are registered here,
    // the other subsystems register theirs when the editor is put together.
    ClickActionTable clickActions;
    PreviewHooks preview;
    // View > "Show game data": drawn over both wire-frame models; off at start.
    bool showGameData = false;
    GameDataCache gameData;
    // The window copies menus and view onto its controls and shows the canvas.
    std::function<void()> Refresh;
    // Ends the program (closes the window, which asks QueryClose again).
    std::function<void()> Quit;
    // After each EndStep, with whether the scene changed in the step (undo and redo
    // included); and once QueryClose has let the window close.
    std::function<void(bool changed)> StepEnded;
    std::function<void()> Closed;

    void UpdateMenus() override;
    void Redraw() override;

    // The load event. False when the program must end at once.
    bool Start();
    // The window's close box: asks while unsaved; true when the window may close
    // (the preview has then been released).
    bool QueryClose();

    // Replaces what a menu item does (items of other subsystems are wired this way).
    void SetCommand(MenuItem item, std::function<void()> command);
    void MenuClick(MenuItem item);

    void MoveButtClick(int i);
    void RotateButtClick(int i);
    void PosResetClick();
    void RotResetClick();
    void NearMoveCheckClick(bool checked);
    void WahlmodusClick(int index);

    void ViewMouseDown(const MouseEvent& e);
    void ViewMouseMove(const MouseEvent& e);
    void ViewMouseUp(const MouseEvent& e);
    void ViewKeyDown(ViewKey key);
    void ViewKeyUp(ViewKey key);
    // The view changed size: draw again.
    void ViewResized();
    // Mouse navigation: wheel notches (positive away from the user) and a drag with the
    // middle button.
    void ViewWheel(int notches);
    // at: the pointer, about which the plan view zooms.
    void ViewWheel(int notches, const MouseEvent& at);
    void ViewPanDown(const MouseEvent& e);
    void ViewPanMove(const MouseEvent& e);
    void ViewPanUp();

    // The end of a user event: what changed becomes an undo step, and the menus and
    // counters follow. The main window's own handlers end with it; the window calls it
    // for events that reach the dialogs. Inside a handler it does nothing.
    void EndStep();

  private:
    // Runs one event handler; a failure inside is reported and the editor goes on.
    // Unless endsStep is false, the outermost handler ends with EndStep.
    void Guard(const std::function<void()>& body, bool endsStep = true);
    void UndoRedo(bool redo);
    // Copies the three counts into the counters; true when a caption changed.
    bool SetCounters();
    void ShowDialog(FormId id);
    void InstallCommands();
    void Exit();
    void NotifyWindow();
    void DrawGameDataIfShown();

    Forms& forms_;
    Canvas& canvas_;
    Services svc_;
    std::unique_ptr<CadModul> cad_;
    std::unique_ptr<UndoHistory> history_;
    int guardDepth_ = 0;
    std::array<std::function<void()>, MenuItemCount> commands_;
    bool exitConfirmed_ = false;
    bool restored_ = false;  // an undo or redo since the last EndStep
    bool released_ = false;
};

}  // namespace quobix
