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

constexpr const char* AxisCaptions[6] = {"x +", "x -", "y +", "y -", "z +", "z -"};

double TwipsPerPixel(bool x) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi =
        screen ? (x ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

Integer AverageTwipsPerPixel(double x, double y) {
    return static_cast<Integer>(std::lround((x + y) / 2.0));
}

}  // namespace

double ScreenTwipsPerPixelX() {
    return TwipsPerPixel(true);
}

double ScreenTwipsPerPixelY() {
    return TwipsPerPixel(false);
}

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
          EditorServices{ui_, forms_, canvas_, bitmaps_, *dcBoard_, preview_->Platform(),
                         LocaleParseNumber(), LocaleFormatNumber(), launcher_.get()},
          programFolder, AverageTwipsPerPixel(tppX_, tppY_))),
      model_(app_->main) {
    setObjectName("MainForm");
    setWindowTitle(MainCaption);
    BuildMenus();
    BuildControls();
    BindForms();
    preview_->Watch(model_.cad());
    model_.Refresh = [this] { SyncFromModel(); };
    model_.Quit = [this] { close(); };
    stepTimer_.setSingleShot(true);
    connect(&stepTimer_, &QTimer::timeout, this, [this] { EndStep(); });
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
        QAction* action = parentMenu->addAction(info.caption);
        action->setObjectName(info.name);
        if (*info.shortcut) action->setShortcut(QKeySequence(info.shortcut));
        const MenuItem item = info.item;
        if (item == MenuItem::ViewDG || item == MenuItem::ViewEdit ||
            item == MenuItem::ViewPreview || item == MenuItem::ViewShowGameData)
            action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, item, action] {
            // The menu keeps the check mark the model sets, not Qt's toggle.
            if (action->isCheckable()) action->setChecked(model_.menus[item].checked);
            model_.MenuClick(item);
        });
        actions_[index] = action;
    }
}

QRect MainWindow::ToPixels(const TwipRect& r) const {
    return QRect(static_cast<int>(std::lround(r.x / tppX_)),
                 static_cast<int>(std::lround(r.y / tppY_)),
                 static_cast<int>(std::lround(r.width / tppX_)),
                 static_cast<int>(std::lround(r.height / tppY_)));
}

void MainWindow::BuildControls() {
    client_ = new QWidget(this);
    client_->setObjectName("ClientArea");
    setCentralWidget(client_);
    client_->installEventFilter(this);

    auto axisFrame = [this](const char* caption, const TwipRect& place,
                            std::array<QPushButton*, 6>& buttons, const char* buttonName,
                            const char* resetName) -> QPushButton* {
        auto* frame = new QGroupBox(caption, client_);
        frame->setGeometry(ToPixels(place));
        for (int i = 0; i < 6; ++i) {
            auto* button = new QPushButton(AxisCaptions[i], frame);
            button->setObjectName(QString("%1%2").arg(buttonName).arg(i));
            button->setGeometry(ToPixels(MainLayout::AxisButton(i)));
            button->setFocusPolicy(Qt::TabFocus);  // the view keeps the keyboard
            buttons[static_cast<std::size_t>(i)] = button;
        }
        auto* reset = new QPushButton("Reset", frame);
        reset->setObjectName(resetName);
        reset->setGeometry(ToPixels(MainLayout::ResetButton));
        reset->setFocusPolicy(Qt::TabFocus);
        return reset;
    };
    QPushButton* posReset =
        axisFrame("Position", MainLayout::PositionFrame, moveButt_, "MoveButt", "PosReset");
    QPushButton* rotReset =
        axisFrame("Rotation", MainLayout::RotationFrame, rotateButt_, "RotateButt", "RotReset");
    for (int i = 0; i < 6; ++i) {
        connect(moveButt_[i], &QPushButton::clicked, this, [this, i] { model_.MoveButtClick(i); });
        connect(rotateButt_[i], &QPushButton::clicked, this,
                [this, i] { model_.RotateButtClick(i); });
    }
    connect(posReset, &QPushButton::clicked, this, [this] { model_.PosResetClick(); });
    connect(rotReset, &QPushButton::clicked, this, [this] { model_.RotResetClick(); });

    auto* editFrame = new QGroupBox("Edit mode", client_);
    editFrame->setGeometry(ToPixels(MainLayout::EditModeFrame));
    wahlmodus_ = new QComboBox(editFrame);
    wahlmodus_->setObjectName("Wahlmodus");
    wahlmodus_->addItems({"Edit polygons", "Edit points", "Edit points extended"});
    QRect comboPlace = ToPixels(MainLayout::Wahlmodus);
    comboPlace.setHeight(wahlmodus_->sizeHint().height());
    wahlmodus_->setGeometry(comboPlace);
    wahlmodus_->setFocusPolicy(Qt::TabFocus);
    connect(wahlmodus_, &QComboBox::activated, this,
            [this](int index) { model_.WahlmodusClick(index); });
    nearMoveCheck_ = new QCheckBox("Also move near polygons", editFrame);
    nearMoveCheck_->setObjectName("NearMoveCheck");
    nearMoveCheck_->setGeometry(ToPixels(MainLayout::NearMoveCheck));
    nearMoveCheck_->setFocusPolicy(Qt::TabFocus);
    connect(nearMoveCheck_, &QCheckBox::clicked, this,
            [this](bool checked) { model_.NearMoveCheckClick(checked); });

    const char* labelNames[3] = {"Label1", "Label2", "Label4"};
    const char* labelTexts[3] = {"Number of polygons:", "Number of selected polygons:",
                                 "Number of directional light sources:"};
    const char* valueNames[3] = {"PolyCount", "SelPolyCount", "LightCount"};
    // The values stand at their designed place, or right of the widest caption when
    // this screen's font needs more room than the design gave.
    QLabel* labels[3] = {};
    int captionWidth = 0;
    for (int row = 0; row < 3; ++row) {
        labels[row] = new QLabel(labelTexts[row], client_);
        labels[row]->setObjectName(labelNames[row]);
        captionWidth = std::max(captionWidth, labels[row]->sizeHint().width());
    }
    const QRect labelColumn = ToPixels({MainLayout::CounterLabelX, 0,
                                        MainLayout::CounterValueX - MainLayout::CounterLabelX,
                                        MainLayout::CounterHeight});
    const int valueX = std::max(labelColumn.right() + 1, labelColumn.x() + captionWidth + 6);
    const int valueWidth = static_cast<int>(std::lround(1200 / tppX_));
    QLabel* values[3] = {};
    for (int row = 0; row < 3; ++row) {
        const int y = static_cast<int>(
            std::lround(MainLayout::CounterY[static_cast<std::size_t>(row)] / tppY_));
        const int height = std::max(labelColumn.height(), labels[row]->sizeHint().height());
        labels[row]->setGeometry(labelColumn.x(), y, valueX - labelColumn.x(), height);
        auto* value = new QLabel("0", client_);
        value->setObjectName(valueNames[row]);
        value->setGeometry(valueX, y, valueWidth, height);
        values[row] = value;
    }
    polyCount_ = values[0];
    selPolyCount_ = values[1];
    lightCount_ = values[2];

    view_ = new ViewWidget(client_, canvas_, model_);
    view_->setGeometry(ToPixels(AnzeigeRect(MainLayout::DesignWidth, MainLayout::DesignHeight)));
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
}

// Enter deselects wherever the focus is in this window (buttons, check box, edit-mode
// box), as it does in the view; text inputs and dialogs keep their Enter.
bool MainWindow::DeselectsOnEnter(QObject* watched, const QKeyEvent* key) const {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & ~(Qt::KeypadModifier)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget != QApplication::focusWidget() || widget == view_) return false;
    if (widget->window() != this) return false;
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
        qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
        return false;
    return true;
}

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
    if (QApplication::activeModalWidget() || thread()->loopLevel() > 1) {
        stepTimer_.start(100);
        return;
    }
    model_.EndStep();
}

void MainWindow::EndStepSoon() {
    if (!stepTimer_.isActive()) stepTimer_.start(0);
}

// The Resize rule: Anzeige fills the client area below the controls.
void MainWindow::LayOut() {
    const int widthTwips = static_cast<int>(std::lround(client_->width() * tppX_));
    const int heightTwips = static_cast<int>(std::lround(client_->height() * tppY_));
    view_->setGeometry(ToPixels(AnzeigeRect(widthTwips, heightTwips)));
}

bool MainWindow::Start() {
    if (const QScreen* screen = this->screen()) resize(screen->availableGeometry().size());
    showMaximized();
    activateWindow();
    QApplication::processEvents();
    const bool started = model_.Start();
    view_->setFocus(Qt::OtherFocusReason);
    return started;
}

void MainWindow::SyncFromModel() {
    for (const MenuItemInfo& info : MenuTable()) {
        QAction* action = actions_[static_cast<std::size_t>(info.item)];
        const MenuItemState& state = model_.menus[info.item];
        // An item inside a disabled menu is off as well, shortcut included.
        bool enabled = state.enabled;
        for (auto parent = info.parent; parent && enabled; parent = Info(*parent).parent)
            enabled = model_.menus[*parent].enabled;
        const bool wanted = info.isMenu ? state.enabled : enabled;
        if (action->isEnabled() != wanted) action->setEnabled(wanted);
        if (action->isCheckable() && action->isChecked() != state.checked)
            action->setChecked(state.checked);
    }

    const ViewState& v = model_.view;
    {
        const QSignalBlocker block(wahlmodus_);
        if (wahlmodus_->currentIndex() != v.ModeIndex) wahlmodus_->setCurrentIndex(v.ModeIndex);
        wahlmodus_->setEnabled(v.ModeEnabled);
    }
    {
        const QSignalBlocker block(nearMoveCheck_);
        nearMoveCheck_->setChecked(v.NearMoveChecked);
        nearMoveCheck_->setEnabled(v.NearMoveEnabled);
    }
    for (int i = 0; i < 6; ++i)
        rotateButt_[i]->setEnabled(v.RotButtonEnabled[i]);
    polyCount_->setText(QString::fromStdString(v.PolyCount));
    selPolyCount_->setText(QString::fromStdString(v.SelPolyCount));
    lightCount_->setText(QString::fromStdString(v.LightCount));
    // A mouse move that drew nothing leaves the view as it is.
    if (canvas_.Revision() != shownRevision_) {
        shownRevision_ = canvas_.Revision();
        view_->update();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (model_.QueryClose())
        event->accept();
    else
        event->ignore();
}

}  // namespace quobix
