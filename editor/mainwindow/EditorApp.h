// The editor put together without a toolkit: the main window's model (which owns the
// scene), every dialog model, the preview module and the click-action table, with
// the menu commands and click actions of each subsystem connected to them. The
// toolkit supplies the services and maps each FormId to a widget over the model
// named here; tests build the same object over fakes.
#pragma once

#include <filesystem>
#include <functional>

#include "editor/export/GameFolder.h"
#include "editor/export/GameLauncher.h"
#include "editor/export/PlayInBolto.h"
#include "editor/export/RestoreBO.h"
#include "editor/export/SaveAsBO.h"
#include "editor/lights/LightForm.h"
#include "editor/mainwindow/MainFormModel.h"
#include "editor/mainwindow/SettingForm.h"
#include "editor/mainwindow/UnsavedRecovery.h"
#include "editor/modelling/AddPolyForm.h"
#include "editor/modelling/DirectCr.h"
#include "editor/modelling/EditPosForm.h"
#include "editor/modelling/RotateMirror.h"
#include "editor/modelling/Stretch.h"
#include "editor/modelling/ViewForm.h"
#include "editor/preview/Platform3D.h"
#include "editor/preview/Rv3d.h"
#include "editor/preview/Setting3DForm.h"
#include "editor/surfaces/EditPolyForm.h"
#include "editor/surfaces/MatForm.h"
#include "editor/surfaces/TexForm.h"
#include "editor/ui/Forms.h"
#include "editor/ui/NumberFormat.h"
#include "editor/ui/Ui.h"
#include "editor/view/Canvas.h"
#include "shared/formats/BitmapReader.h"

namespace quobix {

// What the editor asks of its platform; all of it outlives the EditorApp.
struct PlatformServices {
    Ui& ui;
    Forms& forms;
    Canvas& canvas;                 // the view Anzeige
    shared::BitmapReader& bitmaps;  // texture sizes and the preview's textures
    DcPictures& dcPictures;         // the Direct Creator's views and background pictures
    Platform3D& platform3D;         // the preview's device
    ParseNumber parse = ParseNumberAnyDecimal;
    FormatNumber format = FormatNumberPoint;
    GameLauncher* launcher = nullptr;       // starts the game for "Play in Bolto"; none: F5 says so
    std::filesystem::path playFolder = {};  // empty: the one under the user's cache folder
    // Empty: RecoveryFolder of the user's folders.
    std::filesystem::path recoveryFolder = {};
    std::function<double()> clock = {};  // monotonic seconds; empty: the steady clock
};

class EditorApp {
  public:
    EditorApp(const PlatformServices& services, std::filesystem::path programFolder,
              Integer twipsPerPixel);
    ~EditorApp();
    EditorApp(const EditorApp&) = delete;
    EditorApp& operator=(const EditorApp&) = delete;

    CadModul& cad() { return main.cad(); }

    // A signal ends the program: the play-test's game is ended first, then the unsaved
    // edits go to the recovery file.
    void EndForSignal();

    MainFormModel main;
    SettingForm settingForm;
    AddPolyForm addPolyForm;
    EditPosForm editPosForm;
    RotateMirror rotateMirror;
    Stretch stretch;
    ViewForm viewForm;
    DirectCr directCr;
    LightForm lightForm;
    TexForm texForm;
    MatForm matForm;
    EditPolyForm editPolyForm;
    Rv3d preview3D;
    Setting3DForm setting3DForm;
    GameDirMemory gameDirs;  // the last game folder chosen, for both Bolto dialogs
    SaveAsBO saveAsBO;
    RestoreBO restoreBO;
    PlayInBolto playInBolto;
    // Offered by the program's start (recovery.Offer()); nothing is written before.
    UnsavedRecovery recovery;

  private:
    GameLauncher* launcher_;
};

// The "Bolto" menu's commands and the export's click actions.
void InstallExport(MainFormModel& main, SaveAsBO& saveAsBO, PlayInBolto& playInBolto);

// The commands of "Edit 3d szene" that open no dialog.
void InstallEditSzeneCommands(MainFormModel& main, const ParseNumber& parse,
                              const FormatNumber& format);

// The preview's start-up, release, frame, unload and entering, for the main window.
void InstallPreview(MainFormModel& main, Canvas& canvas, Rv3d& rv3d, Setting3DForm& settings);

}  // namespace quobix
