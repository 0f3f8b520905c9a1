// The main window MainForm on Qt: menu bar built from the menu table, the frames
// "Position", "Rotation" and "Edit mode", the three counters and the view Anzeige,
// laid out from the twips design scaled by the screen's DPI. It owns the canvas, the
// Ui, the dialog host and the editor's logic (EditorApp), binds each dialog's widget to
// its model, copies the model's state onto its controls after every change and
// forwards every event to the model. Every user input, also in a dialog, ends an
// undo step once it has been handled.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "editor/export/qt/QtGameLauncher.h"
#include "editor/mainwindow/EditorApp.h"
#include "editor/mainwindow/MainLayout.h"
#include "editor/mainwindow/qt/PreviewHost.h"
#include "editor/mainwindow/qt/ViewWidget.h"
#include "editor/modelling/qt/DirectCrWidget.h"
#include "editor/ui/qt/FormHost.h"
#include "editor/ui/qt/QtBitmapReader.h"
#include "editor/ui/qt/QtCanvas.h"
#include "editor/ui/qt/QtUi.h"

namespace quobix {

// 1440 / the screen's logical DPI (15 at 96 DPI), in x and y.
double ScreenTwipsPerPixelX();
double ScreenTwipsPerPixelY();

class MainWindow final : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(const std::filesystem::path& programFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the window maximised (screen-sized where no window manager maximises) and
    // gives it the focus, then runs the start sequence. False: the program must end.
    bool Start();

    EditorApp& App() { return *app_; }
    MainFormModel& Model() { return app_->main; }
    FormHost& Host() { return forms_; }
    QtCanvas& Canvas() { return canvas_; }
    QtUi& UiService() { return ui_; }
    ViewWidget* View() const { return view_; }
    QAction* Action(MenuItem item) const { return actions_[static_cast<std::size_t>(item)]; }
    SettingForm& Settings() { return app_->settingForm; }
    PreviewHost& Preview() { return *preview_; }
    QtGameLauncher& Launcher() { return *launcher_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    void BuildControls();
    void BindForms();
    void LayOut();
    void SyncFromModel();
    // The model's EndStep after a user event; while a modal box or a nested event loop
    // runs (a command waiting for an answer) it waits until that is over.
    void EndStep();
    void EndStepSoon();
    bool DeselectsOnEnter(QObject* watched, const QKeyEvent* key) const;
    QRect ToPixels(const TwipRect& r) const;

    double tppX_, tppY_;
    QtCanvas canvas_;
    std::uint64_t shownRevision_ = ~std::uint64_t{0};  // the canvas picture the view shows
    QtUi ui_;
    FormHost forms_;
    QtBitmapReader bitmaps_;
    std::unique_ptr<DcBoard> dcBoard_;
    // Before the logic: the preview's device outlives the Rv3d module that uses it.
    std::unique_ptr<PreviewHost> preview_;
    // Before the logic too: the play-test's game outlives the command that started it.
    std::unique_ptr<QtGameLauncher> launcher_;
    std::unique_ptr<EditorApp> app_;
    MainFormModel& model_;

    std::array<QAction*, MenuItemCount> actions_{};
    QWidget* client_ = nullptr;
    std::array<QPushButton*, 6> moveButt_{};
    std::array<QPushButton*, 6> rotateButt_{};
    QComboBox* wahlmodus_ = nullptr;
    QCheckBox* nearMoveCheck_ = nullptr;
    QLabel* polyCount_ = nullptr;
    QLabel* selPolyCount_ = nullptr;
    QLabel* lightCount_ = nullptr;
    ViewWidget* view_ = nullptr;
    QTimer stepTimer_;
    QTimer recoveryTimer_;  // the unsaved edits' periodic write
};

}  // namespace quobix
