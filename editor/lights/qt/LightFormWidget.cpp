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

#include "editor/ui/qt/ActivationWatch.h"
#include "editor/ui/qt/DialogFocus.h"

namespace quobix {
namespace {

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

void SetText(QLineEdit* edit, const std::string& text) {
    const QString q = Text(text);
    // Rewriting an unchanged text would move the cursor while the user types.
    if (edit->text() != q) edit->setText(q);
}

}  // namespace

LightFormWidget::LightFormWidget(LightForm& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      model_(model) {
    setWindowTitle(LightFormCaption);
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
    accept_->setDefault(true);
    for (QPushButton* b : {first_, prev_, next_, last_})
        b->setFixedWidth(36);

    counter_ = new QLineEdit(this);
    counter_->setObjectName("LightCounter");
    counter_->setAlignment(Qt::AlignCenter);
    counter_->setFixedWidth(60);
    connect(counter_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.LightCounter.text = text.toStdString();
        model_.LightCounterKeyUp();
        Sync();
    });
    info_ = new QLabel(this);
    info_->setObjectName("InfoLabel");
    // Room for the longest caption, so the fixed-size window need not grow.
    info_->setMinimumWidth(info_->fontMetrics().horizontalAdvance("of 1000 selected.") + 4);

    typ_ = new QComboBox(this);
    typ_->setObjectName("LightTyp");
    for (const char* entry : LightForm::LightTypEntries)
        typ_->addItem(entry);
    connect(typ_, &QComboBox::activated, this, [this](int index) {
        model_.LightTyp.index = index;
        model_.LightTypClick();
        Sync();
    });
    state_ = new QCheckBox(Text(model_.LightState.caption), this);
    state_->setObjectName("LightState");
    connect(state_, &QCheckBox::clicked, this, [this](bool checked) {
        model_.LightState.checked = checked;
        model_.LightStateMouseUp();
        Sync();
    });

    for (int i = 0; i < LightForm::InpCnt; ++i) {
        laber_[i] = new QLabel(Text(model_.Laber[i].caption), this);
        laber_[i]->setObjectName(QString("Laber%1").arg(i));
        inp_[i] = new QLineEdit(this);
        inp_[i]->setObjectName(QString("Inp%1").arg(i));
        inp_[i]->setFixedWidth(90);
        laber_[i]->setBuddy(inp_[i]);
        connect(inp_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            model_.Inp[i].text = text.toStdString();
            model_.InpKeyUp(i);
            Sync();
        });
    }

    // A frame of three boxes, with the click button below them when there is one.
    const auto frame = [this](int index, int firstBox, QPushButton* button) {
        auto* box = new QGroupBox(Text(model_.Frames[index].caption), this);
        auto* form = new QFormLayout(box);
        for (int i = firstBox; i < firstBox + 3; ++i)
            form->addRow(laber_[i], inp_[i]);
        if (button) {
            button->setParent(box);
            form->addRow(button);
        }
        frames_[index] = box;
        return box;
    };

    auto* top = new QHBoxLayout;
    top->addWidget(newLight_);
    top->addWidget(delLight_);
    top->addStretch();

    auto* nav = new QHBoxLayout;
    nav->addWidget(first_);
    nav->addWidget(prev_);
    nav->addWidget(counter_);
    nav->addWidget(next_);
    nav->addWidget(last_);
    nav->addWidget(info_);
    nav->addStretch();

    auto* kind = new QHBoxLayout;
    kind->addWidget(typ_);
    kind->addSpacing(12);
    kind->addWidget(state_);
    kind->addStretch();

    auto* frames = new QGridLayout;
    frames->addWidget(frame(LightForm::ColorFrame, 0, nullptr), 0, 0);
    frames->addWidget(frame(LightForm::SpecularFrame, 3, nullptr), 0, 1);
    frames->addWidget(frame(LightForm::PositionFrame, 6, setPos_), 1, 0);
    frames->addWidget(frame(LightForm::DirectionFrame, 9, setDir_), 1, 1);

    auto* rest = new QFormLayout;
    for (int i = 12; i < LightForm::InpCnt; ++i)
        rest->addRow(laber_[i], inp_[i]);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(accept_);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(nav);
    main->addLayout(kind);
    main->addLayout(frames);
    main->addLayout(rest);
    main->addLayout(bottom);
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Tab walks the boxes in the order of their numbers.
    for (int i = 0; i + 1 < LightForm::InpCnt; ++i)
        setTabOrder(inp_[i], inp_[i + 1]);
    setTabOrder(inp_[LightForm::InpCnt - 1], accept_);

    // Coming back from the main window shows what the scene holds now (another scene
    // opened, polygons added or deleted meanwhile).
    new ActivationWatch(this, [this] {
        model_.Activate();
        Sync();
    });
    Sync();
}

QPushButton* LightFormWidget::Button(const LightForm::Control& control, const char* name,
                                     void (LightForm::*click)()) {
    auto* button = new QPushButton(Text(control.caption), this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, click] {
        (model_.*click)();
        Sync();
    });
    return button;
}

void LightFormWidget::Sync() {
    const auto apply = [](QWidget* w, const LightForm::Control& c) { w->setEnabled(c.enabled); };
    apply(newLight_, model_.NewLight);
    apply(delLight_, model_.DelLight);
    apply(first_, model_.FirstLight);
    apply(prev_, model_.PrevLight);
    apply(next_, model_.NextLight);
    apply(last_, model_.LastLight);
    apply(setPos_, model_.SetPos);
    apply(setDir_, model_.SetDir);
    apply(accept_, model_.Accept);
    SetText(counter_, model_.LightCounter.text);
    counter_->setEnabled(model_.LightCounter.enabled);
    info_->setText(Text(model_.InfoLabel.caption));
    apply(info_, model_.InfoLabel);
    if (typ_->currentIndex() != model_.LightTyp.index) typ_->setCurrentIndex(model_.LightTyp.index);
    typ_->setEnabled(model_.LightTyp.enabled);
    state_->setChecked(model_.LightState.checked);
    state_->setEnabled(model_.LightState.enabled);
    for (int i = 0; i < LightForm::FrameCnt; ++i)
        apply(frames_[i], model_.Frames[i]);
    for (int i = 0; i < LightForm::InpCnt; ++i) {
        apply(laber_[i], model_.Laber[i]);
        SetText(inp_[i], model_.Inp[i].text);
        inp_[i]->setEnabled(model_.Inp[i].enabled);
    }
}

void LightFormWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Sync();
    FocusFirstEnabled(inp_, newLight_);
}

void LightFormWidget::reject() {
    model_.Unload();
    Sync();
    QDialog::reject();
}

}  // namespace quobix
