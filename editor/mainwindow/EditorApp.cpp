/*
 * Puts the editor's models together and connects them through stored callbacks. The constructor
 * builds the main model first, then the dialog, preview, export and recovery models over its scene
 * and services. After that it fills the shared click-action table, the menu commands and the
 * preview hooks. From then on a menu click or finished step in the main model reaches the other
 * models through those callbacks. They hold references and not copies of the models, so the
 * destructor empties the hooks before the members go.
 */
#include "editor/mainwindow/EditorApp.h"

#include <chrono>
#include <cstdlib>
#include <utility>

#include "editor/export/BoltoMenu.h"
#include "editor/export/ExportChain.h"
#include "editor/export/PlayFolder.h"
#include "editor/export/PlayStart.h"
#include "editor/modelling/GeometryOps.h"
#include "editor/preview/PreviewEntry.h"
#include "editor/view/ClickActions.h"

namespace quobix {

// The members are built in the order the class declares them, whatever order this list has. main
// comes first because the others take its cad() and services(). addPolyForm must precede
// editPosForm, preview3D must precede setting3DForm, and gameDirs must precede the three export
// models, since each is handed to the later ones by reference.
EditorApp::EditorApp(const PlatformServices& s, std::filesystem::path programFolder,
                     Integer twipsPerPixel)
    : main(s.ui, s.forms, s.canvas, std::move(programFolder), twipsPerPixel),
      settingForm(main.cad(), main.services(), s.forms, main.view.SettingsClosed, s.parse,
                  s.format),
      addPolyForm(main.cad(), main.services(), s.forms),
      editPosForm(main.cad(), main.services(), s.forms, addPolyForm, s.parse),
      rotateMirror(main.cad(), main.services(), s.forms, s.parse),
      stretch(main.cad(), main.services(), s.forms, s.parse),
      viewForm(main.cad(), main.services(), s.forms),
      directCr(main.cad(), main.services(), s.forms, s.dcPictures),
      lightForm(main.cad(), main.services(), s.forms, s.parse, s.format),
      texForm(main.cad(), main.services(), s.forms, s.bitmaps, s.parse, s.format),
      matForm(main.cad(), main.services(), s.forms, s.parse, s.format),
      editPolyForm(main.cad(), main.services(), s.forms, s.parse),
      preview3D(main.cad(), main.services(), s.platform3D, s.bitmaps),
      setting3DForm(main.cad(), main.services(), s.forms, preview3D, main.view.SettingsClosed,
                    s.parse, s.format),
      saveAsBO(main.cad(), main.services(), s.forms, gameDirs),
      restoreBO(main.cad(), main.services(), s.forms, gameDirs),
      playInBolto(main.cad(), main.services(), gameDirs, s.launcher,
                  s.playFolder.empty()
                      ? PlayFolderPath(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"))
                      : s.playFolder),
      recovery(main.cad(), main.services(),
               s.recoveryFolder.empty() ? RecoveryFolder(std::getenv("XDG_STATE_HOME"),
                                                         std::getenv("XDG_CACHE_HOME"),
                                                         std::getenv("HOME"))
                                        : s.recoveryFolder,
               s.clock ? s.clock
                       : [] {
                             // The steady clock's zero point is arbitrary, so a reading means
                             // something only as a difference from another reading.
                             return std::chrono::duration<double>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
                         }),
      launcher_(s.launcher) {
    // An empty clock is not passed on, so SetClock is not given a function that cannot be called.
    if (s.clock) playInBolto.SetClock(s.clock);
    CadModul& c = main.cad();
    ClickActionTable& actions = main.clickActions;
    RegisterModellingClickActions(actions, s.forms);
    RegisterSurfacesClickActions(actions, c, s.ui, s.forms);
    RegisterLightClickActions(actions, c.Results, s.forms);
    InstallExport(main, saveAsBO, playInBolto);
    InstallEditSzeneCommands(main, s.parse, s.format);
    InstallPreview(main, s.canvas, preview3D, setting3DForm);
    // EndStep calls this after the outermost handler has returned; changed is also true for an
    // undo or redo.
    main.StepEnded = [this](bool changed) { recovery.StepEnded(changed); };
    // QueryClose runs this once, after the save question is settled, so the recovery data is
    // dropped only on an orderly close.
    main.Closed = [this] { recovery.Discard(); };
}

EditorApp::~EditorApp() {
    // The preview's and the recovery's hooks name members that go before the main
    // window's model.
    main.preview = {};
    main.StepEnded = {};
    main.Closed = {};
}

// Asks the user nothing, unlike QueryClose. A null launcher or a game that is not running goes
// straight to the write.
void EditorApp::EndForSignal() {
    if (launcher_ && launcher_->Running()) launcher_->Stop();
    recovery.WriteNow();
}

// cad and svc are captured by reference because they live in main, which also stores the commands.
// parse and format are copied, so the command does not depend on the caller's objects.
void InstallEditSzeneCommands(MainFormModel& main, const ParseNumber& parse,
                              const FormatNumber& format) {
    using M = MenuItem;
    CadModul& cad = main.cad();
    const Services& svc = main.services();
    main.SetCommand(M::EditSzeneOptimize, [&cad, &svc] {
        EditSzeneOptimize(cad.Scene, cad.Sel, cad.View, cad.Doc, svc.app);
    });
    main.SetCommand(M::EditSzenePolyDen, [&cad, &svc] { EditSzenePolyDen(cad, svc); });
    main.SetCommand(M::EditSzeneConnNearPoint, [&cad, &svc, parse, format] {
        EditSzeneConnNearPoint(cad.Scene, cad.Sel, cad.Doc, svc, parse, format);
    });
    main.SetCommand(M::EditSzeneConnPoint,
                    [&cad, &svc] { EditSzeneConnPoint(cad.Doc, cad.Click, svc); });
    main.SetCommand(M::EditSzeneConnPoly,
                    [&cad, &svc] { EditSzeneConnPoly(cad.Doc, cad.Click, svc); });
}

void InstallExport(MainFormModel& main, SaveAsBO& saveAsBO, PlayInBolto& playInBolto) {
    CadModul& cad = main.cad();
    const Services& svc = main.services();
    Forms& forms = main.forms();
    RegisterExportClickActions(main.clickActions, cad.Results, cad.Sel, cad.Click, svc, saveAsBO);
    // Replaces the plain dialog command that MainFormModel's constructor put in this slot, so this
    // must run after that constructor.
    main.SetCommand(MenuItem::BOSaveAsBoltoMap,
                    [&cad, &svc, &forms] { BOSaveAsBoltoMap(cad.Scene, cad.Sel, svc, forms); });
    main.SetCommand(MenuItem::BOPlayInBolto, [&playInBolto] { playInBolto.Play(); });
    main.SetCommand(MenuItem::BOSetPlayStart,
                    [&cad, &svc] { BOSetPlayStart(cad.Doc, cad.View, svc.app); });
    main.SetCommand(MenuItem::BOInfo, [&svc] { BOInfo(svc.ui); });
}

void InstallPreview(MainFormModel& main, Canvas& canvas, Rv3d& rv3d, Setting3DForm& settings) {
    PreviewHooks& hooks = main.preview;
    hooks.Init3D = [&rv3d, &settings] {
        // Set before Start3D, and therefore also when the device fails to start; a false result
        // makes MainFormModel::Start give up.
        settings.ActIntens = 1;
        return rv3d.Start3D();
    };
    hooks.Release3D = [&rv3d] { rv3d.Release3D(); };
    hooks.RenderPreview = [&rv3d] { rv3d.RenderPreview(); };
    hooks.UnloadPreview = [&rv3d] { rv3d.UnloadPreview(); };
    hooks.EnterPreview = [&main, &canvas, &rv3d] {
        CadModul& c = main.cad();
        EnterPreview(c.Scene, c.Sel, c.Click, c.View, main.services(), main.view, canvas, rv3d);
    };
}

}  // namespace quobix
