/*
 * Builds the editor's main window from a layout given in twips and connects its widgets to the
 * model, which holds the state and makes the decisions. User actions go from the widgets to
 * methods of model_, and the model answers through its Refresh callback, on which SyncFromModel
 * copies menus, controls and counters back to the widgets. An event filter on the whole
 * application marks where one editing step ends and the next begins, using the single-shot
 * stepTimer_ to end a step after the event has been handled. The constructor builds menus,
 * controls and dialog bindings before it installs that filter; Start then shows the window and
 * starts the model.
 */
#include "editor/mainwindow/qt/MainWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "editor/export/qt/RestoreBOWidget.h"
#include "editor/export/qt/SaveAsBOWidget.h"
#include "editor/lights/qt/LightFormWidget.h"
#include "editor/mainwindow/qt/SettingFormWidget.h"
#include "editor/modelling/qt/AddPolyFormWidget.h"
#include "editor/modelling/qt/DirectCrWidget.h"
#include "editor/modelling/qt/EditPosFormWidget.h"
#include "editor/modelling/qt/RotateMirrorWidget.h"
#include "editor/modelling/qt/StretchWidget.h"
#include "editor/modelling/qt/ViewFormWidget.h"
#include "editor/preview/qt/Setting3DFormWidget.h"
#include "editor/surfaces/qt/EditPolyFormWidget.h"
#include "editor/surfaces/qt/MatFormWidget.h"
#include "editor/surfaces/qt/TexFormWidget.h"
#include "editor/ui/qt/LocaleNumbers.h"

namespace quobix {

namespace {

// The position in this list is the axis number 0 to 5 that the click handlers receive.
constexpr const char* AxisCaptions[6] = {"x +", "x -", "y +", "y -", "z +", "z -"};
// How often the recovery asks whether its minute is up: the write comes at most this
// late.
constexpr int RecoveryTickMs = 500;

// An inch has 1440 twips: 96 dpi gives 15 twips per pixel, 120 dpi gives 12. Without a screen, or
// with a dpi that is not positive, 96 is used, so the result can be divided by.
double TwipsPerPixel(bool x) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi =
        screen ? (x ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

Integer AverageTwipsPerPixel(double x, double y) {
    // Rounds to the nearest whole number, halves upwards for these positive values: 15 and 12 give
    // 13.5 and so 14.
    return static_cast<Integer>(std::lround((x + y) / 2.0));
}

}  // namespace

double ScreenTwipsPerPixelX() {
    return TwipsPerPixel(true);
}

double ScreenTwipsPerPixelY() {
    return TwipsPerPixel(false);
}

// The initialisers build on each other: the canvas needs the twips per pixel, the application
// needs the user interface, forms, canvas, board, preview and launcher, and model_ is taken from
// the application.
MainWindow::MainWindow(const std::filesystem::path& programFolder, QWidget* parent)
    : QMainWindow(parent),
      tppX_(ScreenTwipsPerPixelX()),
      tppY_(ScreenTwipsPerPixelY()),
      canvas_(tppX_, tppY_),
      ui_(this),
      forms_(this),
      dcBoard_(std::make_unique<DcBoard>(tppX_, tppY_)),
      preview_(std::make_unique<PreviewHost>(this, canvas_)),
      launcher_(std::make_unique<QtGameLauncher>()),
      app_(std::make_unique<EditorApp>(
          PlatformServices{ui_, forms_, canvas_, bitmaps_, *dcBoard_, preview_->Platform(),
                           LocaleParseNumber(), LocaleFormatNumber(), launcher_.get()},
          programFolder, AverageTwipsPerPixel(tppX_, tppY_))),
      model_(app_->main) {
    setObjectName("MainForm");
    setWindowTitle(FromBytes(MainFormModel::Caption));
    BuildMenus();
    BuildControls();
    BindForms();
    preview_->Watch(model_.cad(), model_.view, model_);
    // Both callbacks are set only after BuildMenus and BuildControls, since SyncFromModel uses the
    // actions and widgets these create.
    model_.Refresh = [this] { SyncFromModel(); };
    // Quitting goes through close(), so closeEvent asks QueryClose here as it does for the
    // window's close button.
    model_.Quit = [this] { close(); };
    stepTimer_.setSingleShot(true);
    connect(&stepTimer_, &QTimer::timeout, this, [this] { EndStep(); });
    connect(&recoveryTimer_, &QTimer::timeout, this, [this] { app_->recovery.Tick(); });
    recoveryTimer_.start(RecoveryTickMs);
    // Installed on the application, not on this window, so that presses and keys in the dialogs
    // end steps as well.
    qApp->installEventFilter(this);
    const PixelSize minimum = MinimumClientSize(tppX_, tppY_);
    client_->setMinimumSize(minimum.width, minimum.height);
    resize(static_cast<int>(MainLayout::DesignWidth / tppX_),
           static_cast<int>(MainLayout::DesignHeight / tppY_));
}

// One line per dialog: its FormId and the widget over the model the logic owns.
void MainWindow::BindForms() {
    EditorApp& app = *app_;
    forms_.Bind<SettingFormWidget>(FormId::SettingForm, app.settingForm);
    forms_.Bind<AddPolyFormWidget>(FormId::AddPolyForm, app.addPolyForm);
    forms_.Bind<EditPosFormWidget>(FormId::EditPosForm, app.editPosForm);
    forms_.Bind<RotateMirrorWidget>(FormId::RotateMirror, app.rotateMirror);
    forms_.Bind<StretchWidget>(FormId::Stretch, app.stretch);
    forms_.Bind<ViewFormWidget>(FormId::ViewForm, app.viewForm);
    // This widget also needs the drawing board, which the plain binding does not pass, so a
    // function makes it.
    forms_.BindMade<DirectCrWidget, DirectCr>(
        FormId::DirectCr, app.directCr,
        [this](QWidget* parent, DirectCr& m) { return new DirectCrWidget(parent, m, *dcBoard_); });
    forms_.Bind<LightFormWidget>(FormId::LightForm, app.lightForm);
    forms_.Bind<TexFormWidget>(FormId::TexForm, app.texForm);
    forms_.Bind<MatFormWidget>(FormId::MatForm, app.matForm);
    forms_.Bind<EditPolyFormWidget>(FormId::EditPolyForm, app.editPolyForm);
    forms_.Bind<Setting3DFormWidget>(FormId::Setting3DForm, app.setting3DForm);
    forms_.Bind<SaveAsBOWidget>(FormId::SaveAsBO, app.saveAsBO);
    forms_.Bind<RestoreBOWidget>(FormId::RestoreBO, app.restoreBO);
}

void MainWindow::BuildMenus() {
    std::array<QMenu*, MenuItemCount> menus{};
    for (const MenuItemInfo& info : MenuTable()) {
        const auto index = static_cast<std::size_t>(info.item);
        // A parent is looked up among the menus made so far, so the table has to list each menu
        // before its entries.
        QMenu* parentMenu = info.parent ? menus[static_cast<std::size_t>(*info.parent)] : nullptr;
        if (parentMenu && info.separatorBefore) parentMenu->addSeparator();
        if (info.isMenu) {
            QMenu* menu =
                parentMenu ? parentMenu->addMenu(info.caption) : menuBar()->addMenu(info.caption);
            menu->setObjectName(info.name);
            menu->menuAction()->setObjectName(info.name);
            menus[index] = menu;
            actions_[index] = menu->menuAction();
            continue;
        }
        // An entry that is no menu needs a parent: parentMenu is used here without a test.
        QAction* action = parentMenu->addAction(info.caption);
        action->setObjectName(info.name);
        // An entry without a shortcut has an empty string, not null, as the first character is
        // read.
        if (*info.shortcut) action->setShortcut(QKeySequence(info.shortcut));
        const MenuItem item = info.item;
        if (item == MenuItem::ViewDG || item == MenuItem::ViewEdit ||
            item == MenuItem::ViewPreview || item == MenuItem::ViewShowGameData ||
            item == MenuItem::ViewPlan || item == MenuItem::ViewSnap)
            action->setCheckable(true);
        // The item is captured by value, so the handler does not depend on the loop's variables.
        // setChecked emits toggled but not triggered, so putting the mark back does not call this
        // handler again.
        connect(action, &QAction::triggered, this, [this, item, action] {
            // The menu keeps the check mark the model sets, not Qt's toggle.
            if (action->isCheckable()) action->setChecked(model_.menus[item].checked);
            model_.MenuClick(item);
        });
        actions_[index] = action;
    }
}

QRect MainWindow::ToPixels(const TwipRect& r) const {
    // Position and size are rounded each on their own, as in PixelScale::Rect, so both place a
    // rectangle alike.
    return QRect(static_cast<int>(std::lround(r.x / tppX_)),
                 static_cast<int>(std::lround(r.y / tppY_)),
                 static_cast<int>(std::lround(r.width / tppX_)),
                 static_cast<int>(std::lround(r.height / tppY_)));
}

namespace {

// Twips of the design to this screen's pixels.
struct PixelScale {
    // Twips per pixel in each direction, used as divisors: 1200 twips at 15 are 80 pixels.
    double x, y;
    int X(int twips) const { return static_cast<int>(std::lround(twips / x)); }
    int Y(int twips) const { return static_cast<int>(std::lround(twips / y)); }
    // The right edge follows from the rounded x and width: at 15 twips per pixel, x 22 and width
    // 22 become 1 and 1, ending at 2, while 44 twips alone would round to 3.
    QRect Rect(const TwipRect& r) const { return QRect(X(r.x), Y(r.y), X(r.width), Y(r.height)); }
};

// A control at its designed place that Tab reaches but a click does not focus: the view
// keeps the keyboard.
template <class Control>
Control* Place(Control* control, const char* name, const QRect& place) {
    // The name is the only one the control gets here; the frames around the controls stay without
    // one.
    control->setObjectName(name);
    control->setGeometry(place);
    control->setFocusPolicy(Qt::TabFocus);
    return control;
}

// The frames "Position" and "Rotation": six axis buttons `buttonName`0 … 5 and "Reset".
struct AxisFrameRow {
    const char* caption;
    TwipRect place;
    const char* buttonName;
    const char* resetName;
    // Pointers to model methods let one builder serve both frames; axisClick is called with the
    // button's number, resetClick without an argument.
    void (MainFormModel::*axisClick)(int);
    void (MainFormModel::*resetClick)();
};

constexpr AxisFrameRow AxisFrames[2] = {
    {"Position", MainLayout::PositionFrame, "MoveButt", "PosReset", &MainFormModel::MoveButtClick,
     &MainFormModel::PosResetClick},
    {"Rotation", MainLayout::RotationFrame, "RotateButt", "RotReset",
     &MainFormModel::RotateButtClick, &MainFormModel::RotResetClick},
};

// Makes the frame a child of client and the buttons children of the frame, so their places count
// from the frame's corner. The buttons come back through the array, which SyncFromModel uses to
// switch the rotation buttons.
void BuildAxisFrame(QWidget* client, const PixelScale& scale, MainFormModel& model,
                    const AxisFrameRow& row, std::array<QPushButton*, 6>& buttons) {
    auto* frame = new QGroupBox(row.caption, client);
    frame->setGeometry(scale.Rect(row.place));
    for (int i = 0; i < 6; ++i) {
        // The number is added to the row's name: "MoveButt" gives "MoveButt0" to "MoveButt5".
        const QByteArray name = QByteArray(row.buttonName) + QByteArray::number(i);
        QPushButton* button = Place(new QPushButton(AxisCaptions[i], frame), name.constData(),
                                    scale.Rect(MainLayout::AxisButton(i)));
        // client is the context object, so the connection ends when it is destroyed. The method
        // pointer and the number are copied into the handler, while the model is only referred to
        // and has to outlive the clicks.
        QObject::connect(button, &QPushButton::clicked, client,
                         [&model, click = row.axisClick, i] { (model.*click)(i); });
        buttons[static_cast<std::size_t>(i)] = button;
    }
    QPushButton* reset =
        Place(new QPushButton("Reset", frame), row.resetName, scale.Rect(MainLayout::ResetButton));
    QObject::connect(reset, &QPushButton::clicked, client,
                     [&model, click = row.resetClick] { (model.*click)(); });
}

// The frame "Edit mode": the mode list Wahlmodus and the check box NearMoveCheck.
void BuildEditModeFrame(QWidget* client, const PixelScale& scale, MainFormModel& model,
                        QComboBox*& wahlmodus, QCheckBox*& nearMoveCheck) {
    auto* frame = new QGroupBox("Edit mode", client);
    frame->setGeometry(scale.Rect(MainLayout::EditModeFrame));
    wahlmodus = new QComboBox(frame);
    // The order is part of the contract with the model: the entry's index goes to WahlmodusClick
    // and comes back as ModeIndex.
    wahlmodus->addItems({"Edit polygons", "Edit points", "Edit points extended"});
    QRect comboPlace = scale.Rect(MainLayout::Wahlmodus);
    // The height comes from the widget, since the style and font decide how tall a combo box must
    // be; place and width stay as designed.
    comboPlace.setHeight(wahlmodus->sizeHint().height());
    Place(wahlmodus, "Wahlmodus", comboPlace);
    // activated comes only from a choice by the user, also when the same entry is picked again,
    // and not from setCurrentIndex in SyncFromModel.
    QObject::connect(wahlmodus, &QComboBox::activated, client,
                     [&model](int index) { model.WahlmodusClick(index); });
    nearMoveCheck = Place(new QCheckBox("Also move near polygons", frame), "NearMoveCheck",
                          scale.Rect(MainLayout::NearMoveCheck));
    // clicked, unlike toggled, is not emitted by setChecked, so a refresh from the model does not
    // come back as a user's click.
    QObject::connect(nearMoveCheck, &QCheckBox::clicked, client,
                     [&model](bool checked) { model.NearMoveCheckClick(checked); });
}

// The three counters: a caption and its value label, one row each.
struct CounterRow {
    const char* labelName;
    const char* caption;
    const char* valueName;
};

// The order matters: BuildControls hands the values out by index as polygons, selected polygons
// and lights.
constexpr CounterRow Counters[3] = {
    {"Label1", "Number of polygons:", "PolyCount"},
    {"Label2", "Number of selected polygons:", "SelPolyCount"},
    {"Label4", "Number of directional light sources:", "LightCount"},
};

// The values stand at their designed place, or right of the widest caption when this
// screen's font needs more room than the design gave.
std::array<QLabel*, 3> BuildCounters(QWidget* client, const PixelScale& scale) {
    std::array<QLabel*, 3> labels{};
    int captionWidth = 0;
    // A first pass makes all captions and finds the widest; only then is the common column of the
    // values known, so placing takes a second pass.
    for (std::size_t row = 0; row < 3; ++row) {
        labels[row] = new QLabel(Counters[row].caption, client);
        labels[row]->setObjectName(Counters[row].labelName);
        captionWidth = std::max(captionWidth, labels[row]->sizeHint().width());
    }
    const QRect labelColumn = scale.Rect({MainLayout::CounterLabelX, 0,
                                          MainLayout::CounterValueX - MainLayout::CounterLabelX,
                                          MainLayout::CounterHeight});
    // QRect::right() is x + width - 1, hence the + 1. With a column at 10 that is 180 wide, the
    // values start at 190; a caption 200 wide moves them to 10 + 200 + 6 = 216, with 6 pixels as
    // the gap.
    const int valueX = std::max(labelColumn.right() + 1, labelColumn.x() + captionWidth + 6);
    const int valueWidth = scale.X(1200);
    std::array<QLabel*, 3> values{};
    for (std::size_t row = 0; row < 3; ++row) {
        const int y = scale.Y(MainLayout::CounterY[row]);
        // A font taller than the designed row gets its full height, so the text is not cut off;
        // the rows keep their designed distance.
        const int height = std::max(labelColumn.height(), labels[row]->sizeHint().height());
        labels[row]->setGeometry(labelColumn.x(), y, valueX - labelColumn.x(), height);
        values[row] = new QLabel("0", client);
        values[row]->setObjectName(Counters[row].valueName);
        values[row]->setGeometry(valueX, y, valueWidth, height);
    }
    return values;
}

}  // namespace

// Created in tab order: the axis frames, the edit mode frame, the counters, the view.
void MainWindow::BuildControls() {
    client_ = new QWidget(this);
    client_->setObjectName("ClientArea");
    setCentralWidget(client_);
    client_->installEventFilter(this);

    const PixelScale scale{tppX_, tppY_};
    BuildAxisFrame(client_, scale, model_, AxisFrames[0], moveButt_);
    BuildAxisFrame(client_, scale, model_, AxisFrames[1], rotateButt_);
    BuildEditModeFrame(client_, scale, model_, wahlmodus_, nearMoveCheck_);
    const std::array<QLabel*, 3> values = BuildCounters(client_, scale);
    polyCount_ = values[0];
    selPolyCount_ = values[1];
    lightCount_ = values[2];

    view_ = new ViewWidget(client_, canvas_, model_);
    // A first place from the design size; later Resize events of client_ replace it through
    // LayOut.
    view_->setGeometry(ToPixels(AnzeigeRect(MainLayout::DesignWidth, MainLayout::DesignHeight)));
}

MainWindow::~MainWindow() {
    // The members are destroyed after this body, and an event delivered meanwhile would reach
    // eventFilter with some of them already gone.
    qApp->removeEventFilter(this);
}

// Enter deselects wherever the focus is in this window (buttons, check box, edit-mode
// box), as it does in the view; text inputs and dialogs keep their Enter.
bool MainWindow::DeselectsOnEnter(QObject* watched, const QKeyEvent* key) const {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // The keypad's Enter carries KeypadModifier and is let through; with Shift, Ctrl or Alt the
    // key keeps its usual meaning.
    if (key->modifiers() & ~(Qt::KeypadModifier)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // An unhandled key travels on to the parent widgets and the filter sees it there again, so
    // only the widget with the focus counts. The view is left out because it handles Enter itself.
    if (!widget || widget != QApplication::focusWidget() || widget == view_) return false;
    if (widget->window() != this) return false;
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
        qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
        return false;
    return true;
}

// Sees the events of the whole application before their receivers do. EndStep called directly
// therefore closes what came before this event, while EndStepSoon closes what this event is about
// to change.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ShortcutOverride:
            // What the last event changed is a step before this one acts (Ctrl+Z included).
            if (watched->isWidgetType()) EndStep();
            EndStepSoon();
            break;
        case QEvent::KeyPress:
            if (DeselectsOnEnter(watched, static_cast<QKeyEvent*>(event))) {
                model_.ViewKeyDown(ViewKey::Enter);
                EndStepSoon();
                // The event is used up here, so a button with the focus is not pressed by the same
                // Enter.
                return true;
            }
            EndStepSoon();
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
            EndStepSoon();
            break;
        case QEvent::Resize:
            if (watched == client_) LayOut();
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::EndStep() {
    // A modal dialog or a nested event loop means an action is still running. Ending the step now
    // would cut it in two, so the timer asks again every 100 ms until the outermost loop is back.
    if (QApplication::activeModalWidget() || thread()->loopLevel() > 1) {
        stepTimer_.start(100);
        return;
    }
    model_.EndStep();
}

void MainWindow::EndStepSoon() {
    // A timeout of 0 fires once the waiting events are handled, so a burst of events shares one
    // end of step. A timer already running is left alone, which also keeps the 100 ms retry from
    // being cut short.
    if (!stepTimer_.isActive()) stepTimer_.start(0);
}

// The Resize rule: Anzeige fills the client area below the controls.
void MainWindow::LayOut() {
    // AnzeigeRect works in twips, so the size goes from pixels to twips and the result back: 800
    // pixels at 15 are 12000 twips.
    const int widthTwips = static_cast<int>(std::lround(client_->width() * tppX_));
    const int heightTwips = static_cast<int>(std::lround(client_->height() * tppY_));
    view_->setGeometry(ToPixels(AnzeigeRect(widthTwips, heightTwips)));
}

bool MainWindow::Start() {
    // Gives the window the screen's free area first, so it is already large if the window system
    // does not maximise it at once.
    if (const QScreen* screen = this->screen()) resize(screen->availableGeometry().size());
    showMaximized();
    activateWindow();
    // Lets the waiting show and resize events run, so LayOut can fit the view to the window's size
    // before the model starts.
    QApplication::processEvents();
    const bool started = model_.Start();
    // The focus goes to the view whether or not the start succeeded; the caller learns the outcome
    // from the return value.
    view_->setFocus(Qt::OtherFocusReason);
    return started;
}

// Copies one way only, from model to widgets. It runs at each Refresh, so values that already
// match are mostly left untouched, and signals that could come back as input are blocked.
void MainWindow::SyncFromModel() {
    for (const MenuItemInfo& info : MenuTable()) {
        QAction* action = actions_[static_cast<std::size_t>(info.item)];
        const MenuItemState& state = model_.menus[info.item];
        // An item inside a disabled menu is off as well, shortcut included.
        bool enabled = state.enabled;
        // Climbs from parent to parent and stops at the first disabled one: an enabled entry in an
        // enabled submenu of a disabled menu ends up off.
        for (auto parent = info.parent; parent && enabled; parent = Info(*parent).parent)
            enabled = model_.menus[*parent].enabled;
        // A menu takes its own state alone, since its entries are switched off one by one through
        // their parents.
        const bool wanted = info.isMenu ? state.enabled : enabled;
        if (action->isEnabled() != wanted) action->setEnabled(wanted);
        if (action->isCheckable() && action->isChecked() != state.checked)
            action->setChecked(state.checked);
    }

    const ViewControls& v = model_.view;
    {
        // Blocked until the end of this scope, so that setting the index and the state sends
        // nothing to listeners.
        const QSignalBlocker block(wahlmodus_);
        if (wahlmodus_->currentIndex() != v.ModeIndex) wahlmodus_->setCurrentIndex(v.ModeIndex);
        wahlmodus_->setEnabled(v.ModeEnabled);
    }
    {
        const QSignalBlocker block(nearMoveCheck_);
        nearMoveCheck_->setChecked(v.NearMoveChecked);
        nearMoveCheck_->setEnabled(v.NearMoveEnabled);
    }
    // Only the rotation buttons follow the model; the move buttons are not switched here.
    for (int i = 0; i < 6; ++i)
        rotateButt_[i]->setEnabled(v.RotButtonEnabled[i]);
    polyCount_->setText(QString::fromStdString(v.PolyCount));
    selPolyCount_->setText(QString::fromStdString(v.SelPolyCount));
    lightCount_->setText(QString::fromStdString(v.LightCount));
    // A mouse move that drew nothing leaves the view as it is.
    if (canvas_.Revision() != shownRevision_) {
        // Remembered before the repaint is asked for; update() only schedules it, so several
        // refreshes in a row can share one painting.
        shownRevision_ = canvas_.Revision();
        view_->update();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // When QueryClose returns false, ignoring the event keeps the window open and the editor
    // running.
    if (model_.QueryClose())
        event->accept();
    else
        event->ignore();
}

}  // namespace quobix
