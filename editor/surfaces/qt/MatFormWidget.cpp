#include "editor/surfaces/qt/MatFormWidget.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "editor/surfaces/qt/ListWidgetParts.h"
#include "editor/ui/qt/DialogFocus.h"
#include "editor/ui/qt/DialogParts.h"

namespace quobix {
namespace {

constexpr int NameBox = 11;  // the other boxes hold numbers

}  // namespace

MatFormWidget::MatFormWidget(MatForm& model, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()), model_(model) {
    setWindowTitle(MatFormCaption);
    setModal(false);

    newFile_ = Button(model_.NewFile, "NewFile", &MatForm::NewFileClick);
    openFile_ = Button(model_.OpenFile, "OpenFile", &MatForm::OpenFileClick);
    saveFile_ = Button(model_.SaveFile, "SaveFile", &MatForm::SaveFileClick);
    newMat_ = Button(model_.NewMat, "NewMat", &MatForm::NewMatClick);
    delMat_ = Button(model_.DelMat, "DelMat", &MatForm::DelMatClick);
    first_ = Button(model_.FirstMat, "FirstMat", &MatForm::FirstMatClick);
    prev_ = Button(model_.PrevMat, "PrevMat", &MatForm::PrevMatClick);
    next_ = Button(model_.NextMat, "NextMat", &MatForm::NextMatClick);
    last_ = Button(model_.LastMat, "LastMat", &MatForm::LastMatClick);
    accept_ = Button(model_.Accept, "Accept", &MatForm::AcceptClick);
    accept_->setDefault(true);
    for (QPushButton* b : {first_, prev_, next_, last_})
        b->setFixedWidth(36);

    auto* label2 = new QLabel(FromBytes(model_.Label2.caption), this);
    label2->setObjectName("Label2");
    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName("FileLabel");
    fileLabel_->setFixedWidth(360);

    counter_ = CounterBox(this, "MatCounter");
    OnEdited(this, counter_, [this](const QString& text) {
        model_.MatCounter.text = NumberBytes(text);
        model_.MatCounterKeyUp();
    });
    info_ = new QLabel(this);
    info_->setObjectName("InfoLabel");
    info_->setMinimumWidth(info_->fontMetrics().horizontalAdvance("of 100 selected.") + 4);

    for (int i = 0; i < MatForm::LaberCnt; ++i) {
        laber_[i] = new QLabel(FromBytes(model_.Laber[i].caption), this);
        laber_[i]->setObjectName(QString("Laber%1").arg(i));
    }
    for (int i = 0; i < MatForm::InpCnt; ++i) {
        inp_[i] = new QLineEdit(this);
        inp_[i]->setObjectName(QString("Inp%1").arg(i));
        inp_[i]->setFixedWidth(90);
        OnEdited(this, inp_[i], [this, i](const QString& text) {
            model_.Inp[i].text = i == NameBox ? NameBytes(text) : NumberBytes(text);
            model_.InpKeyUp(i);
        });
    }
    inp_[10]->setAlignment(Qt::AlignCenter);
    // At most 3 typed characters; a longer value read from a file is still shown whole.
    inp_[10]->setValidator(
        new QRegularExpressionValidator(QRegularExpression("^.{0,3}$"), inp_[10]));
    inp_[10]->setFixedWidth(50);
    inp_[11]->setFixedWidth(220);
    for (int i = 0; i < 11; ++i)
        laber_[i]->setBuddy(inp_[i]);
    laber_[11]->setBuddy(counter_);
    laber_[12]->setBuddy(inp_[11]);

    // The colour frames: red, green and blue boxes, then the extra rows.
    const auto colourFrame = [this](int index, const MatForm::Control& control, const char* name,
                                    int firstBox, int boxes) {
        QGroupBox* box = Frame(control, name);
        auto* form = new QFormLayout(box);
        for (int i = firstBox; i < firstBox + boxes; ++i)
            form->addRow(laber_[i], inp_[i]);
        frames_[index] = box;
        return box;
    };
    colourFrame(0, model_.Frame3, "Frame3", 0, 3);
    colourFrame(1, model_.Frame4, "Frame4", 3, 3);
    colourFrame(2, model_.Frame5, "Frame5", 6, 4);
    colourFrame(3, model_.Frame6, "Frame6", 10, 1);

    auto* frame1 = Frame(model_.Frame1, "Frame1");
    auto* file = new QVBoxLayout(frame1);
    file->addLayout(LeftRow({newFile_, openFile_, saveFile_}));
    file->addLayout(LeftRow({label2, fileLabel_}));

    auto* frame2 = Frame(model_.Frame2, "Frame2");
    auto* grid = new QGridLayout;
    grid->addWidget(frames_[0], 0, 0);
    grid->addWidget(frames_[1], 0, 1);
    grid->addWidget(frames_[2], 1, 0);
    grid->addWidget(frames_[3], 1, 1, Qt::AlignTop);
    auto* materials = new QVBoxLayout(frame2);
    materials->addLayout(LeftRow({newMat_, delMat_}));
    materials->addLayout(LeftRow({first_, prev_, laber_[11], counter_, info_, next_, last_}));
    materials->addLayout(LeftRow({laber_[12], inp_[NameBox]}));
    materials->addLayout(grid);

    auto* bottom = RightRow({accept_});

    auto* main = new QVBoxLayout(this);
    main->addWidget(frame1);
    main->addWidget(frame2);
    main->addLayout(bottom);
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Tab walks the boxes in the order of their numbers.
    TabChain(this, inp_);
    TabChain(this, {inp_.back(), counter_, accept_});

    // Coming back from another editor window shows the material again.
    ActivateOnReturn(this, model_);
    Sync();
}

QPushButton* MatFormWidget::Button(const MatForm::Control& control, const char* name,
                                   void (MatForm::*click)()) {
    return ModelButton(this, model_, FromBytes(control.caption), name, click);
}

QGroupBox* MatFormWidget::Frame(const MatForm::Control& control, const char* name) {
    auto* box = new QGroupBox(FromBytes(control.caption), this);
    box->setObjectName(name);
    return box;
}

void MatFormWidget::Sync() {
    SyncEnabled(newFile_, model_.NewFile);
    SyncEnabled(openFile_, model_.OpenFile);
    SyncEnabled(saveFile_, model_.SaveFile);
    SyncEnabled(newMat_, model_.NewMat);
    SyncEnabled(delMat_, model_.DelMat);
    SyncEnabled(first_, model_.FirstMat);
    SyncEnabled(prev_, model_.PrevMat);
    SyncEnabled(next_, model_.NextMat);
    SyncEnabled(last_, model_.LastMat);
    SyncEnabled(accept_, model_.Accept);
    SyncEnabled(info_, model_.InfoLabel);
    SyncEnabled(frames_[0], model_.Frame3);
    SyncEnabled(frames_[1], model_.Frame4);
    SyncEnabled(frames_[2], model_.Frame5);
    SyncEnabled(frames_[3], model_.Frame6);
    lists::SetElided(fileLabel_, lists::PathText(model_.FileLabel.caption));
    info_->setText(FromBytes(model_.InfoLabel.caption));
    SyncBox(counter_, model_.MatCounter);
    for (int i = 0; i < MatForm::LaberCnt; ++i)
        SyncEnabled(laber_[i], model_.Laber[i]);
    for (int i = 0; i < MatForm::InpCnt; ++i) {
        SyncBox(inp_[i], model_.Inp[i]);
    }
}

void MatFormWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Sync();
    FocusFirstEnabled(inp_, newMat_);
}

void MatFormWidget::reject() {
    model_.Unload();
    Sync();
    QDialog::reject();
}

}  // namespace quobix
