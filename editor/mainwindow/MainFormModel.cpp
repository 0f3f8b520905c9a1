/*
 * Runs the main window without a toolkit: input events and menu clicks come in, and the window
 * reads back the view and menu state held here. Nearly every event passes through Guard, which
 * catches errors and, when the outermost handler returns, lets EndStep take an undo checkpoint.
 * UpdateMenus derives the enabled and checked flags from the scene, selection, click mode and view
 * mode, while Redraw paints the current view. Both finish in NotifyWindow, which renews the
 * counters and calls Refresh. Start must run once before use, and QueryClose releases the preview
 * at the end.
 */
#include "editor/mainwindow/MainFormModel.h"

#include <cmath>
#include <exception>
#include <string>

#include "editor/mainwindow/FileCommands.h"
#include "editor/modelling/DrawActions.h"
#include "editor/view/ClickActions.h"
#include "editor/view/Drawing.h"
#include "editor/view/Moving.h"
#include "editor/view/Navigation.h"
#include "editor/view/PlanDrag.h"

namespace quobix {

// svc_ takes this object as the Listener while it is still being built, so only the reference may
// be used at that point. The history refers to parts of *cad_, so cad_ has to exist before it.
MainFormModel::MainFormModel(Ui& ui, Forms& forms, Canvas& canvas,
                             std::filesystem::path programFolder, Integer twipsPerPixel)
    : forms_(forms),
      canvas_(canvas),
      svc_{ui, *this, std::move(programFolder)},
      cad_(std::make_unique<CadModul>(twipsPerPixel)),
      history_(std::make_unique<UndoHistory>(cad_->Scene, cad_->Sel, cad_->Click, cad_->Doc,
                                             cad_->View)) {
    // The preview hooks are still empty here and some slots are replaced later, so the commands
    // look their hooks up when they run.
    InstallCommands();
    RegisterViewClickActions(clickActions, *cad_, svc_);
    RegisterDrawClickActions(clickActions, *cad_, svc_);
}

// Works everything out afresh from the current state, so calling it twice does no harm. Call it
// after changing the scene, the selection or a mode; without it the window keeps showing old
// flags.
void MainFormModel::UpdateMenus() {
    CadModul& c = *cad_;
    const bool polys = c.Scene.PolyCnt != 0;
    const bool selected = c.Sel.SelPolyCnt != 0;
    const bool preview = c.View.ViewMode == ViewKind::Preview;
    auto enable = [this](MenuItem item, bool on) { menus[item].enabled = on; };
    using M = MenuItem;

    enable(M::FileNew, polys && !preview);
    enable(M::FileOpen, !preview);
    enable(M::FileSave, polys);
    enable(M::FileSaveAs, polys);
    enable(M::EditMain, !preview);
    // The same two conditions are tested again in UndoRedo, which therefore also holds when a
    // command arrives without regard to the enabled flag.
    enable(M::EditUndo, history_->CanUndo() && !preview && c.Click.ClickMode != ClickKind::Action);
    enable(M::EditRedo, history_->CanRedo() && !preview && c.Click.ClickMode != ClickKind::Action);
    enable(M::BuildSzeneMain, !preview);
    enable(M::EditSzeneMain, !preview);
    enable(M::EditDel, selected);
    enable(M::EditCopy, selected);
    // Off once everything is selected: with 5 polygons and 5 selected there is nothing left to
    // add.
    enable(M::EditSelectAll, polys && c.Scene.PolyCnt != c.Sel.SelPolyCnt &&
                                 c.Click.ClickMode == ClickKind::SelectPolygons);
    enable(M::EditSelectAllNotReady, polys && c.Click.ClickMode == ClickKind::SelectPolygons);
    enable(M::EditGetLen, polys);
    enable(M::EditGetCoord, polys);
    enable(M::BuildSzeneAddObj, !selected);
    enable(M::BuildSzeneAddLight, !selected);
    enable(M::EditSzeneSetPoly, selected);
    enable(M::EditSzeneVisible, selected);
    enable(M::EditSzeneOptimize, polys && !selected);
    for (M item : {M::EditSzenePolyDen, M::EditSzeneRotate, M::EditSzeneStretch,
                   M::EditSzeneConnNearPoint, M::EditSzeneConnPoint, M::EditSzeneConnPoly})
        enable(item, selected);
    enable(M::BOSaveAsBoltoMap, polys);
    enable(M::BOPlayInBolto, polys);
    enable(M::BOSetPlayStart, !preview);

    menus[M::ViewDG].checked = c.View.ViewMode == ViewKind::PolygonModel;
    menus[M::ViewEdit].checked = c.View.ViewMode == ViewKind::EditModel;
    menus[M::ViewPreview].checked = c.View.ViewMode == ViewKind::Preview;
    menus[M::ViewShowGameData].checked = showGameData;
    enable(M::ViewShowGameData, !preview);
    enable(M::ViewFrameScene, !preview);
    menus[M::ViewPlan].checked = c.View.PlanView;
    menus[M::ViewSnap].checked = c.View.SnapToGrid;
    enable(M::ViewPlan, !preview);
    enable(M::ViewSnap, !preview);

    // ModeComboLive is false while ModeIndex is set from ClickMode and true again before
    // NotifyWindow, so the Refresh called from here finds it true.
    view.ModeComboLive = false;
    if (c.Click.ClickMode == ClickKind::Action) {
        view.ModeIndex = 1;
        view.ModeEnabled = false;
    } else if (c.Click.ClickMode == ClickKind::PickPoints) {
        // PickPoints keeps the index that WahlmodusClick stored, while the other two branches
        // force it to 1 or 0.
        view.ModeEnabled = true;
    } else {
        view.ModeIndex = 0;
        view.ModeEnabled = true;
    }
    view.ModeComboLive = true;

    if (c.Click.ClickMode == ClickKind::PickPoints || c.Click.ClickMode == ClickKind::Action) {
        // Checking the box runs its click handling, as a user's click would.
        if (!view.NearMoveChecked) {
            // Done only when the box was clear. UpdateMenus runs often, and without the test the
            // click handling would be repeated on each call.
            view.NearMoveChecked = true;
            quobix::NearMoveCheckClick(c.Sel);
        }
        view.NearMoveEnabled = false;
    } else {
        // The box is released but stays checked; what it was before the forced check is not
        // restored.
        view.NearMoveEnabled = true;
    }

    // The plan is always seen from straight above: nothing turns the view there.
    const bool turnable = c.Sel.RotTarget != ButtonTarget::Points &&
                          c.Sel.RotTarget != ButtonTarget::PointsExtended &&
                          !(c.Sel.RotTarget == ButtonTarget::View && c.View.PlanView && !preview);
    // The first four buttons follow turnable alone, while the last two are also off in the
    // preview. With the view as target and PlanView set, all six are off in the models, but in the
    // preview the first four are on.
    for (int i = 0; i < 4; ++i)
        view.RotButtonEnabled[i] = turnable;
    view.RotButtonEnabled[4] = view.RotButtonEnabled[5] = turnable && !preview;

    NotifyWindow();
}

void MainFormModel::Redraw() {
    switch (cad_->View.ViewMode) {
        case ViewKind::PolygonModel:
            DrawPolygonModel(cad_->Scene, cad_->Sel, cad_->View, cad_->Settings, svc_.ui, canvas_,
                             view);
            // Drawn after the model so that it lies on top, with the tool's overlay above both.
            // The edit model keeps the same order.
            DrawGameDataIfShown();
            DrawToolOverlay(*cad_, clickActions, canvas_);
            break;
        case ViewKind::EditModel:
            DrawEditModel(cad_->Scene, cad_->Sel, cad_->View, cad_->Settings, svc_.ui, canvas_,
                          view);
            DrawGameDataIfShown();
            DrawToolOverlay(*cad_, clickActions, canvas_);
            break;
        case ViewKind::Preview:
            // The hook is empty until InstallPreview fills it and again once EditorApp's
            // destructor has run.
            if (preview.RenderPreview) preview.RenderPreview();
            break;
        default:
            break;
    }
    NotifyWindow();
}

void MainFormModel::DrawGameDataIfShown() {
    // Tested before gameData.For is called, so hidden game data costs no work on a redraw.
    if (!showGameData) return;
    CadModul& c = *cad_;
    DrawGameData(c.View, c.Settings, canvas_, gameData.For(c.Scene, c.View, c.Doc, c.Results));
}

void MainFormModel::NotifyWindow() {
    // The captions are renewed before Refresh, so the window does not show old counts.
    SetCounters();
    if (Refresh) Refresh();
}

// Reports whether a caption really changed, which lets EndStep leave the window alone when nothing
// did. Going from 4 to 5 polygons returns true, and a second call right after returns false.
bool MainFormModel::SetCounters() {
    const CadModul& c = *cad_;
    bool changed = false;
    auto set = [&changed](std::string& caption, Integer count) {
        std::string text = std::to_string(count);
        if (caption == text) return;
        caption = std::move(text);
        changed = true;
    };
    set(view.PolyCount, c.Scene.PolyCnt);
    set(view.SelPolyCount, c.Sel.SelPolyCnt);
    set(view.LightCount, c.Scene.LightCnt);
    return changed;
}

// Closes one user action: takes the undo checkpoint, brings the window up to date and tells
// StepEnded.
void MainFormModel::EndStep() {
    if (guardDepth_ > 0) return;  // inside a handler, which ends the step itself
    const bool moved = history_->Checkpoint();
    // A new checkpoint can change what undo and redo offer, so the menus are worked out again;
    // otherwise a changed counter is enough reason to refresh.
    if (moved)
        UpdateMenus();
    else if (SetCounters())
        NotifyWindow();
    // An undo or redo alters the scene even when Checkpoint reports nothing new, so restored_
    // makes StepEnded hear of it. The flag is cleared at once and counts for one step.
    const bool changed = moved || restored_;
    restored_ = false;
    if (StepEnded) StepEnded(changed);
}

void MainFormModel::UndoRedo(bool redo) {
    CadModul& c = *cad_;
    if (c.View.ViewMode == ViewKind::Preview || c.Click.ClickMode == ClickKind::Action) return;
    // With nothing to undo or redo it stops here, before restored_ is set, so the step does not
    // pass for a change.
    if (!(redo ? history_->Redo() : history_->Undo())) return;
    restored_ = true;
    UpdateMenus();
    Redraw();
}

// Puts the model in its starting state. A false result means that the preview could not be set up;
// the settings and modes are then untouched.
bool MainFormModel::Start() {
    CadModul& c = *cad_;
    // Direct3D set-up of the preview and its indirect light intensity (steps 1 and 5).
    if (preview.Init3D && !preview.Init3D()) return false;

    // One value stands for both axes: 15 and 15 give 15, while 15 and 12 average 13.5 and are
    // rounded to 14.
    const double average = (canvas_.TwipsPerPixelY() + canvas_.TwipsPerPixelX()) / 2.0;
    StartSettings(c.View, c.Settings, static_cast<Integer>(std::lround(average)));
    c.View.ViewPos = StartViewPos;

    c.View.ViewMode = ViewKind::PolygonModel;
    c.Sel.MoveTarget = ButtonTarget::View;
    c.Sel.RotTarget = ButtonTarget::View;
    view.SettingsClosed = true;
    c.Click.ClickMode = ClickKind::SelectPolygons;
    view.ModeComboLive = true;
    c.Doc.Saved = true;

    view.ModeIndex = 0;
    // Called directly and not through WahlmodusClick, so no Guard is entered and no step ends for
    // it. The same holds for the near-move call below.
    quobix::WahlmodusChange(c.Scene, c.Sel, c.Click, *this, view, 0);

    view.NearMoveChecked = true;
    quobix::NearMoveCheckClick(c.Sel);
    NotifyWindow();
    return true;
}

// Can be called repeatedly: released_ lets the release and Closed happen once, and a cancelled
// prompt returns before either.
bool MainFormModel::QueryClose() {
    if (!exitConfirmed_ && !SavePrompt(cad_->Scene, cad_->Doc, svc_)) return false;
    if (!released_) {
        released_ = true;
        if (preview.Release3D) preview.Release3D();
        if (Closed) Closed();
    }
    return true;
}

void MainFormModel::Exit() {
    if (!FileExit(cad_->Scene, cad_->Doc, svc_)) return;
    // Remembered so that a Quit which closes the window, and so comes back through QueryClose,
    // does not ask about saving a second time.
    exitConfirmed_ = true;
    if (Quit)
        Quit();
    else
        QueryClose();
}

// A later call for the same item replaces the earlier command, which is how EditorApp puts its own
// in; an empty function turns the item off.
void MainFormModel::SetCommand(MenuItem item, std::function<void()> command) {
    commands_[static_cast<std::size_t>(item)] = std::move(command);
}

void MainFormModel::MenuClick(MenuItem item) {
    // Held by reference while it runs, so a command must not replace its own slot.
    const auto& command = commands_[static_cast<std::size_t>(item)];
    if (command) Guard(command);
}

void MainFormModel::ShowDialog(FormId id) {
    forms_.ShowForm(id);
}

// The lambdas capture this and *cad_ by reference, so they are valid only as long as this model
// lives at the same address.
void MainFormModel::InstallCommands() {
    using M = MenuItem;
    CadModul& c = *cad_;
    SetCommand(M::FileNew, [this, &c] { FileNew(c.Scene, c.Sel, c.Click, c.Doc, svc_); });
    SetCommand(M::FileOpen, [this, &c] { FileOpen(c, svc_); });
    SetCommand(M::FileSave, [this, &c] { FileSave(c.Scene, c.Doc, svc_); });
    SetCommand(M::FileSaveAs, [this, &c] { FileSaveAs(c.Scene, c.Doc, svc_); });
    SetCommand(M::FileExit, [this] { Exit(); });
    SetCommand(M::EditUndo, [this] { UndoRedo(false); });
    SetCommand(M::EditRedo, [this] { UndoRedo(true); });
    SetCommand(M::EditDel, [this, &c] { EditDel(c.Scene, c.Sel, c.Click, c.Doc, svc_); });
    SetCommand(M::EditCopy, [this, &c] { EditCopy(c.Scene, c.Sel, c.View, c.Doc, svc_); });
    SetCommand(M::EditPasteFile, [this, &c] { EditPasteFile(c, svc_); });
    SetCommand(M::EditSelectAll, [this, &c] { EditSelectAll(c.Scene, c.Sel, *this); });
    SetCommand(M::EditSelectAllNotReady,
               [this, &c] { EditSelectAllNotReady(c.Scene, c.Sel, *this); });
    SetCommand(M::EditGetLen, [this, &c] { EditGetLen(c.Click, svc_); });
    SetCommand(M::EditGetCoord, [this, &c] { EditGetCoord(c.Click, svc_); });
    const std::pair<M, ClickCode::Code> tools[] = {
        {M::BuildSzeneDrawFloor, ClickCode::DrawFloor},
        {M::BuildSzeneDrawWalls, ClickCode::DrawWalls},
        {M::BuildSzeneDrawBox, ClickCode::DrawBox},
        {M::BuildSzeneDrawDoorway, ClickCode::DrawDoorway},
    };
    for (const auto& [item, code] : tools)
        SetCommand(item, [this, &c, code] {
            // Starting a tool has no place in the preview, and the command can arrive without its
            // menu having been consulted.
            if (c.View.ViewMode == ViewKind::Preview) return;
            StartDrawTool(c.Click, c.Sel, c.View, svc_, code);
            Redraw();
        });

    const std::pair<M, FormId> dialogs[] = {
        {M::BuildSzeneAddObj, FormId::AddPolyForm},  {M::BuildSzeneAddLight, FormId::LightForm},
        {M::BuildSzeneSetTex, FormId::TexForm},      {M::BuildSzeneSetMat, FormId::MatForm},
        {M::EditSzeneSetPoly, FormId::EditPolyForm}, {M::EditSzeneVisible, FormId::ViewForm},
        {M::EditSzeneRotate, FormId::RotateMirror},  {M::EditSzeneStretch, FormId::Stretch},
        {M::BOSaveAsBoltoMap, FormId::SaveAsBO},     {M::BORestoreOriginalMap, FormId::RestoreBO},
    };
    // form is copied into the command because the table is local to this method.
    for (const auto& [item, form] : dialogs)
        SetCommand(item, [this, form] { ShowDialog(form); });
    SetCommand(M::ExtraSettings, [this] {
        // Cleared before the dialog comes up, because SettingForm works on this same flag and it
        // must not read as closed while the form is showing.
        view.SettingsClosed = false;
        ShowDialog(FormId::SettingForm);
    });
    SetCommand(M::Extra3DSettings, [this] {
        view.SettingsClosed = false;
        ShowDialog(FormId::Setting3DForm);
    });
    SetCommand(M::ExtraInfo, [this] { svc_.ui.Message(InfoText, Buttons::Ok, Icon::Information); });

    SetCommand(M::ViewDG, [this] {
        // The unload step goes in as a callback that tests the hook when called; the hook is
        // filled only after this command is installed.
        SwitchViewMode(cad_->View, *this, view, ViewKind::PolygonModel, [this] {
            if (preview.UnloadPreview) preview.UnloadPreview();
        });
    });
    SetCommand(M::ViewEdit, [this] {
        SwitchViewMode(cad_->View, *this, view, ViewKind::EditModel, [this] {
            if (preview.UnloadPreview) preview.UnloadPreview();
        });
    });
    SetCommand(M::ViewShowGameData, [this] {
        showGameData = !showGameData;
        UpdateMenus();
        Redraw();
    });
    SetCommand(M::ViewFrameScene, [this] {
        if (cad_->View.ViewMode != ViewKind::Preview)
            FrameScene(cad_->Scene, cad_->Sel, cad_->View, cad_->Settings, svc_.app, canvas_);
    });
    SetCommand(M::ViewPlan, [this] {
        if (cad_->View.ViewMode == ViewKind::Preview) return;
        cad_->View.PlanView = !cad_->View.PlanView;
        // PlanView also decides whether the view may be turned, so the buttons have to be worked
        // out again along with the check mark.
        UpdateMenus();
        Redraw();
    });
    SetCommand(M::ViewSnap, [this] {
        cad_->View.SnapToGrid = !cad_->View.SnapToGrid;
        UpdateMenus();
    });
    SetCommand(M::ViewPreview, [this] {
        if (preview.EnterPreview) preview.EnterPreview();
    });
}

// Counts nested handlers so that one user action makes one step. If a command opens a dialog whose
// events come back here, the depth goes from 1 to 2 and back to 1 without a checkpoint, and the
// step ends when the outer call reaches 0.
void MainFormModel::Guard(const std::function<void()>& body, bool endsStep) {
    ++guardDepth_;
    try {
        body();
    } catch (const std::exception& e) {
        // The message is shown while the depth is still above 0, so events handled meanwhile do
        // not end the step early. Afterwards the step ends as usual, which gives the history
        // whatever the command had already changed.
        svc_.ui.Message(std::string("The command could not be completed: ") + e.what(), Buttons::Ok,
                        Icon::Critical);
    }
    --guardDepth_;
    if (endsStep && guardDepth_ == 0) EndStep();
}

void MainFormModel::MoveButtClick(int i) {
    Guard([&] { quobix::MoveButtClick(*cad_, svc_, view, i); });
}

void MainFormModel::RotateButtClick(int i) {
    Guard([&] { quobix::RotateButtClick(*cad_, svc_.app, view, i); });
}

void MainFormModel::PosResetClick() {
    Guard([&] { quobix::PosResetClick(cad_->View, *this); });
}

void MainFormModel::RotResetClick() {
    Guard([&] { quobix::RotResetClick(cad_->View, *this); });
}

void MainFormModel::NearMoveCheckClick(bool checked) {
    // Stored before the handler, which receives only the selection and not the state of the box.
    view.NearMoveChecked = checked;
    Guard([&] { quobix::NearMoveCheckClick(cad_->Sel); });
}

void MainFormModel::WahlmodusClick(int index) {
    // Indices 0 to 2 are the valid choices; -1, which a combo box without a choice may report, is
    // dropped before ModeIndex changes.
    if (index < 0 || index > 2) return;
    view.ModeIndex = index;
    Guard(
        [&] { quobix::WahlmodusChange(cad_->Scene, cad_->Sel, cad_->Click, *this, view, index); });
}

void MainFormModel::ViewMouseDown(const MouseEvent& e) {
    Guard([&] { quobix::ViewMouseDown(*cad_, svc_, view, canvas_, e, clickActions); });
    // Asked for after each press, since EndStep refreshes only when a checkpoint was made or a
    // counter changed.
    NotifyWindow();
}

void MainFormModel::ViewMouseMove(const MouseEvent& e) {
    // Passes false for endsStep, so the many moves of a drag make no checkpoints; the release in
    // ViewMouseUp ends the step and one undo covers the drag.
    Guard(
        [&] {
            if (view.Dragging)
                PlanDragMove(*cad_, svc_, view, canvas_, e.x, e.y);
            else
                quobix::ViewMouseMove(cad_->Click, cad_->View, *this, view, canvas_, e);
        },
        false);
    NotifyWindow();
}

void MainFormModel::ViewMouseUp(const MouseEvent& e) {
    Guard([&] { quobix::ViewMouseUp(*cad_, svc_, view, canvas_, e); });
    NotifyWindow();
}

void MainFormModel::ViewKeyDown(ViewKey key) {
    Guard([&] {
        // Enter ends an open-ended collection (a chain of walls) instead of deselecting.
        if (key == ViewKey::Enter && cad_->View.ViewMode != ViewKind::Preview &&
            FinishClickAction(cad_->Scene, cad_->Sel, cad_->Click, clickActions)) {
            // The early return skips the usual key handling, so the Ctrl state is cleared here.
            cad_->Click.CtrlDown = false;
            return;
        }
        quobix::ViewKeyDown(*cad_, svc_.app, view, key);
        // Home goes to the usual handler first and then frames the scene, except in the preview.
        if (key == ViewKey::Home && cad_->View.ViewMode != ViewKind::Preview)
            FrameScene(cad_->Scene, cad_->Sel, cad_->View, cad_->Settings, svc_.app, canvas_);
    });
}

void MainFormModel::ViewKeyUp(ViewKey key) {
    Guard([&] { quobix::ViewKeyUp(cad_->Click, view, key); });
}

void MainFormModel::ViewResized() {
    // A new window size changes nothing in the scene, so it is no step of its own.
    Guard([&] { Redraw(); }, false);
}

void MainFormModel::ViewWheel(int notches) {
    // Zooming is no step either: turning the wheel through many notches leaves no trail of
    // checkpoints.
    Guard([&] { quobix::ViewWheel(*cad_, svc_, view, notches); }, false);
}

void MainFormModel::ViewWheel(int notches, const MouseEvent& at) {
    // Also hands over the pointer position and the canvas, which the form without a mouse event
    // lacks.
    Guard([&] { quobix::ViewWheelAt(*cad_, svc_, view, canvas_, at, notches); }, false);
}

void MainFormModel::ViewPanDown(const MouseEvent& e) {
    // Pressing, moving and releasing during a pan all pass false, so a whole pan ends no step.
    Guard([&] { quobix::ViewPanDown(cad_->Click, view, canvas_, e); }, false);
}

void MainFormModel::ViewPanMove(const MouseEvent& e) {
    Guard([&] { quobix::ViewPanMove(*cad_, svc_, view, canvas_, e); }, false);
}

void MainFormModel::ViewPanUp() {
    Guard([&] { quobix::ViewPanUp(view); }, false);
}

}  // namespace quobix
