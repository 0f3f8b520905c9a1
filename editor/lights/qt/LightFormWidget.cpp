/*
 * Shows the light form as a Qt dialog. User input goes one way: a widget's signal writes the new
 * value into the model and calls the matching handler there. Sync goes the other way and copies
 * the whole model state, texts, captions and enabled flags, back into the widgets. The dialog
 * keeps no light data of its own, so whatever changes the model must be followed by a Sync to
 * become visible. The model is held by reference and must outlive the dialog.
 */
#include "editor/lights/qt/LightFormWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/qt/DialogFocus.h"
#include "editor/ui/qt/DialogParts.h"

namespace quobix {

LightFormWidget::LightFormWidget(LightForm& model, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()), model_(model) {
    setWindowTitle(FromBytes(LightForm::Caption));
    // Not modal, because the main window has to take clicks while a position or direction is being
    // picked.
    setModal(false);

    newLight_ = Button(model_.NewLight, "NewLight", &LightForm::NewLightClick);
    delLight_ = Button(model_.DelLight, "DelLight", &LightForm::DelLightClick);
    first_ = Button(model_.FirstLight, "FirstLight", &LightForm::FirstLightClick);
    prev_ = Button(model_.PrevLight, "PrevLight", &LightForm::PrevLightClick);
    next_ = Button(model_.NextLight, "NextLight", &LightForm::NextLightClick);
    last_ = Button(model_.LastLight, "LastLight", &LightForm::LastLightClick);
    setPos_ = Button(model_.SetPos, "SetPos", &LightForm::SetPosClick);
    setDir_ = Button(model_.SetDir, "SetDir", &LightForm::SetDirClick);
    accept_ = Button(model_.Accept, "Accept", &LightForm::AcceptClick);
    // Return in the dialog presses this button.
    accept_->setDefault(true);
    for (QPushButton* b : {first_, prev_, next_, last_})
        b->setFixedWidth(36);

    counter_ = CounterBox(this, "LightCounter");
    // The text goes into the model first, as LightCounterKeyUp reads it from there.
    OnEdited(this, counter_, [this](const QString& text) {
        model_.LightCounter.text = NumberBytes(text);
        model_.LightCounterKeyUp();
    });
    info_ = new QLabel(this);
    info_->setObjectName("InfoLabel");
    // Room for the longest caption, so the fixed-size window need not grow.
    info_->setMinimumWidth(info_->fontMetrics().horizontalAdvance("of 1000 selected.") + 4);

    // These create the widgets that Frame and the layouts below put in place, so they must run
    // before them.
    MakeKindControls();
    MakeBoxes();

    auto* top = LeftRow({newLight_, delLight_});
    auto* nav = LeftRow({first_, prev_, counter_, next_, last_, info_});

    auto* kind = new QHBoxLayout;
    kind->addWidget(typ_);
    kind->addSpacing(12);
    kind->addWidget(state_);
    kind->addStretch();

    auto* frames = new QGridLayout;
    frames->addWidget(Frame(LightForm::ColorFrame, 0, nullptr), 0, 0);
    frames->addWidget(Frame(LightForm::SpecularFrame, 3, nullptr), 0, 1);
    frames->addWidget(Frame(LightForm::PositionFrame, 6, setPos_), 1, 0);
    frames->addWidget(Frame(LightForm::DirectionFrame, 9, setDir_), 1, 1);

    auto* rest = new QFormLayout;
    // Boxes 12 to 16, from range to falloff, belong to no frame and go below the frames.
    for (int i = 12; i < LightForm::InpCnt; ++i)
        rest->addRow(laber_[i], inp_[i]);

    auto* bottom = RightRow({accept_});

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(nav);
    main->addLayout(kind);
    main->addLayout(frames);
    main->addLayout(rest);
    main->addLayout(bottom);
    // The window keeps to the size its layout asks for and cannot be resized by the user.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Tab walks the boxes in the order of their numbers.
    TabChain(this, inp_);
    // Continues the chain from the last box to the Done button.
    TabChain(this, {inp_.back(), accept_});

    // Coming back from the main window shows what the scene holds now (another scene
    // opened, polygons added or deleted meanwhile).
    ActivateOnReturn(this, model_);
    // Last, because it touches all the widgets, including the group boxes that Frame has entered
    // in frames_.
    Sync();
}

void LightFormWidget::MakeKindControls() {
    typ_ = new QComboBox(this);
    typ_->setObjectName("LightTyp");
    for (const char* entry : LightForm::LightTypEntries)
        typ_->addItem(entry);
    // activated is sent for a choice of the user but not for setCurrentIndex. That matters because
    // Sync sets the index too, and LightTypClick would reset the light to the template.
    connect(typ_, &QComboBox::activated, this, [this](int index) {
        model_.LightTyp.index = index;
        model_.LightTypClick();
        Sync();
    });
    state_ = new QCheckBox(FromBytes(model_.LightState.caption), this);
    state_->setObjectName("LightState");
    // clicked, unlike toggled, is not sent when Sync calls setChecked, so showing another light
    // does not store anything.
    connect(state_, &QCheckBox::clicked, this, [this](bool checked) {
        model_.LightState.checked = checked;
        model_.LightStateMouseUp();
        Sync();
    });
}

void LightFormWidget::MakeBoxes() {
    for (int i = 0; i < LightForm::InpCnt; ++i) {
        laber_[i] = new QLabel(FromBytes(model_.Laber[i].caption), this);
        laber_[i]->setObjectName(QString("Laber%1").arg(i));
        inp_[i] = new QLineEdit(this);
        inp_[i]->setObjectName(QString("Inp%1").arg(i));
        inp_[i]->setFixedWidth(90);
        // Ties label and box together, so that a shortcut in the label would lead to its box.
        laber_[i]->setBuddy(inp_[i]);
        // The lambda copies i, as it runs long after the loop has ended.
        OnEdited(this, inp_[i], [this, i](const QString& text) {
            model_.Inp[i].text = NumberBytes(text);
            model_.InpKeyUp(i);
        });
    }
}

// A frame of three boxes, with the click button below them when there is one.
QGroupBox* LightFormWidget::Frame(int index, int firstBox, QPushButton* button) {
    auto* box = new QGroupBox(FromBytes(model_.Frames[index].caption), this);
    auto* form = new QFormLayout(box);
    // The label and box with the same number form a row: firstBox 6 gives rows 6, 7 and 8. Both
    // arrays must already be filled.
    for (int i = firstBox; i < firstBox + 3; ++i)
        form->addRow(laber_[i], inp_[i]);
    if (button) {
        button->setParent(box);
        form->addRow(button);
    }
    // Remembered under the model's frame index, so that Sync can pair it with model_.Frames.
    frames_[index] = box;
    return box;
}

// Takes just the caption from the control record; its enabled flag arrives with Sync. The click is
// a member function of the model, not of this dialog.
QPushButton* LightFormWidget::Button(const LightForm::Control& control, const char* name,
                                     void (LightForm::*click)()) {
    return ModelButton(this, model_, FromBytes(control.caption), name, click);
}

// Can be called at any time after construction, as it reads the model and does not run its
// handlers.
void LightFormWidget::Sync() {
    SyncEnabled(newLight_, model_.NewLight);
    SyncEnabled(delLight_, model_.DelLight);
    SyncEnabled(first_, model_.FirstLight);
    SyncEnabled(prev_, model_.PrevLight);
    SyncEnabled(next_, model_.NextLight);
    SyncEnabled(last_, model_.LastLight);
    SyncEnabled(setPos_, model_.SetPos);
    SyncEnabled(setDir_, model_.SetDir);
    SyncEnabled(accept_, model_.Accept);
    SyncBox(counter_, model_.LightCounter);
    info_->setText(FromBytes(model_.InfoLabel.caption));
    SyncEnabled(info_, model_.InfoLabel);
    // Set only when it differs, so an unchanged choice is left alone.
    if (typ_->currentIndex() != model_.LightTyp.index) typ_->setCurrentIndex(model_.LightTyp.index);
    typ_->setEnabled(model_.LightTyp.enabled);
    state_->setChecked(model_.LightState.checked);
    state_->setEnabled(model_.LightState.enabled);
    for (int i = 0; i < LightForm::FrameCnt; ++i)
        SyncEnabled(frames_[i], model_.Frames[i]);
    for (int i = 0; i < LightForm::InpCnt; ++i) {
        SyncEnabled(laber_[i], model_.Laber[i]);
        SyncBox(inp_[i], model_.Inp[i]);
    }
}

void LightFormWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The model may have changed while the dialog was hidden. The widgets are brought up to date
    // before the focus is set, since that depends on which boxes are enabled.
    Sync();
    FocusFirstEnabled(inp_, newLight_);
}

// Qt comes here for Escape and for the window's close box. Neither discards the edits: Unload
// stores the boxes into the light, and the base class then closes the dialog.
void LightFormWidget::reject() {
    model_.Unload();
    Sync();
    QDialog::reject();
}

}  // namespace quobix
