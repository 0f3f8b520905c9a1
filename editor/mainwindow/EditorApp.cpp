/*
 * Creates the models over the one scene held by main, then connects them by storing closures in
 * the main window's menu commands, click-action table and preview hooks. Those closures mostly
 * hold references, so the objects they name must live as long as the closures can be called. The
 * Install functions take their parts as arguments and so work without an EditorApp.
 */
#include "editor/mainwindow/EditorApp.h"

#include <cstdlib>
#include <utility>

#include "editor/export/BoltoMenu.h"
#include "editor/export/ExportChain.h"
#include "editor/export/PlayFolder.h"
#include "editor/modelling/GeometryOps.h"
#include "editor/preview/PreviewEntry.h"
#include "editor/view/ClickActions.h"

namespace quobix {

// Members are built in the order the class declares them, whatever order this list has. That order
// carries the dependencies: main comes first because the others take its cad(), addPolyForm comes
// before editPosForm, preview3D before setting3DForm, and gameDirs before the three that receive
// it. With no play folder given, the path is worked out from two environment variables, and getenv
// yields null for one that isn't set.
EditorApp::EditorApp(const EditorServices& s, std::filesystem::path programFolder,
                     Integer twipsPerPixel)
    : main(s.ui, s.forms, s.canvas, std::move(programFolder), twipsPerPixel),
      settingForm(main.cad(), s.forms, s.parse, s.format),
      addPolyForm(main.cad(), s.forms),
      editPosForm(main.cad(), s.forms, addPolyForm, s.parse),
      rotateMirror(main.cad(), s.forms, s.parse),
      stretch(main.cad(), s.forms, s.parse),
      viewForm(main.cad(), s.forms),
      directCr(main.cad(), s.forms, s.dcPictures),
      lightForm(main.cad(), s.forms, s.parse, s.format),
      texForm(main.cad(), s.forms, s.bitmaps, s.parse, s.format),
      matForm(main.cad(), s.forms, s.parse, s.format),
      editPolyForm(main.cad(), s.forms, s.parse),
      preview3D(main.cad(), s.platform3D, s.bitmaps),
      setting3DForm(main.cad(), s.forms, preview3D, s.parse, s.format),
      saveAsBO(main.cad(), s.forms, gameDirs),
      restoreBO(main.cad(), s.forms, gameDirs),
      playTest(main.cad(), gameDirs, s.launcher,
               s.playFolder.empty()
                   ? PlayFolderPath(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"))
                   : s.playFolder) {
    CadModul& c = main.cad();
    ClickActionTable& actions = main.clickActions;
    RegisterModellingClickActions(actions, s.forms);
    RegisterSurfacesClickActions(actions, c, s.forms);
    RegisterLightClickActions(actions, c, s.forms);
    InstallExport(main, saveAsBO, playTest);
    InstallEditSzeneCommands(main, s.parse, s.format);
    InstallPreview(main, s.canvas, preview3D, setting3DForm);
}

// Members are destroyed in reverse order, so preview3D goes while main still exists. This body
// runs before any of them is gone.
EditorApp::~EditorApp() {
    // The preview's hooks name members that go before the main window's model.
    main.preview = {};
}

// The near-point command keeps its own copies of parse and format, as the arguments need not
// outlive this call. The scene is held by reference and must outlive the commands.
void InstallEditSzeneCommands(MainFormModel& main, const ParseNumber& parse,
                              const FormatNumber& format) {
    using M = MenuItem;
    CadModul& cad = main.cad();
    main.SetCommand(M::EditSzeneOptimize, [&cad] { EditSzeneOptimize(cad); });
    main.SetCommand(M::EditSzenePolyDen, [&cad] { EditSzenePolyDen(cad); });
    main.SetCommand(M::EditSzeneConnNearPoint,
                    [&cad, parse, format] { EditSzeneConnNearPoint(cad, parse, format); });
    main.SetCommand(M::EditSzeneConnPoint, [&cad] { EditSzeneConnPoint(cad); });
    main.SetCommand(M::EditSzeneConnPoly, [&cad] { EditSzeneConnPoly(cad); });
}

void InstallExport(MainFormModel& main, SaveAsBO& saveAsBO, PlayTest& playTest) {
    CadModul& cad = main.cad();
    Forms& forms = main.forms();
    RegisterExportClickActions(main.clickActions, cad, saveAsBO);
    main.SetCommand(MenuItem::BOSaveAsBoltoMap, [&cad, &forms] { BOSaveAsBoltoMap(cad, forms); });
    main.SetCommand(MenuItem::BOPlayInBolto, [&playTest] { playTest.PlayInBolto(); });
    main.SetCommand(MenuItem::BOInfo, [&cad] { BOInfo(cad); });
}

void InstallPreview(MainFormModel& main, Canvas& canvas, Rv3d& rv3d, Setting3DForm& settings) {
    PreviewHooks& hooks = main.preview;
    // ActIntens is put back to 1 before every start, so a value left by an earlier preview isn't
    // carried over. The result of Start3D goes back to whoever calls the hook.
    hooks.Init3D = [&rv3d, &settings] {
        settings.ActIntens = 1;
        return rv3d.Start3D();
    };
    hooks.Release3D = [&rv3d] { rv3d.Release3D(); };
    hooks.RenderPreview = [&rv3d] { rv3d.RenderPreview(); };
    hooks.UnloadPreview = [&rv3d] { rv3d.UnloadPreview(); };
    hooks.EnterPreview = [&main, &canvas, &rv3d] {
        EnterPreview(main.cad(), main.view, canvas, rv3d);
    };
}

}  // namespace quobix
