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
#include "editor/ui/qt/ActivationWatch.h"
#include "editor/ui/qt/DialogFocus.h"

namespace quobix {

MatFormWidget::MatFormWidget(MatForm& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      model_(model) {
    using lists::Latin1;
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

    auto* label2 = new QLabel(Latin1(model_.Label2.caption), this);
    label2->setObjectName("Label2");
    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName("FileLabel");
    fileLabel_->setFixedWidth(360);

    counter_ = new QLineEdit(this);
    counter_->setObjectName("MatCounter");
    counter_->setAlignment(Qt::AlignCenter);
    counter_->setFixedWidth(60);
    connect(counter_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.MatCounter.text = lists::Bytes(text);
        model_.MatCounterKeyUp();
        Sync();
    });
    info_ = new QLabel(this);
    info_->setObjectName("InfoLabel");
    info_->setMinimumWidth(info_->fontMetrics().horizontalAdvance("of 100 selected.") + 4);

    for (int i = 0; i < MatForm::LaberCnt; ++i) {
        laber_[i] = new QLabel(Latin1(model_.Laber[i].caption), this);
        laber_[i]->setObjectName(QString("Laber%1").arg(i));
    }
    for (int i = 0; i < MatForm::InpCnt; ++i) {
        inp_[i] = new QLineEdit(this);
        inp_[i]->setObjectName(QString("Inp%1").arg(i));
        inp_[i]->setFixedWidth(90);
        connect(inp_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            model_.Inp[i].text = lists::Bytes(text);
            model_.InpKeyUp(i);
            Sync();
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
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(newFile_);
    fileButtons->addWidget(openFile_);
    fileButtons->addWidget(saveFile_);
    fileButtons->addStretch();
    auto* fileName = new QHBoxLayout;
    fileName->addWidget(label2);
    fileName->addWidget(fileLabel_);
    fileName->addStretch();
    auto* file = new QVBoxLayout(frame1);
    file->addLayout(fileButtons);
    file->addLayout(fileName);

    auto* frame2 = Frame(model_.Frame2, "Frame2");
    auto* matButtons = new QHBoxLayout;
    matButtons->addWidget(newMat_);
    matButtons->addWidget(delMat_);
    matButtons->addStretch();
    auto* nav = new QHBoxLayout;
    nav->addWidget(first_);
    nav->addWidget(prev_);
    nav->addWidget(laber_[11]);
    nav->addWidget(counter_);
    nav->addWidget(info_);
    nav->addWidget(next_);
    nav->addWidget(last_);
    nav->addStretch();
    auto* name = new QHBoxLayout;
    name->addWidget(laber_[12]);
    name->addWidget(inp_[11]);
    name->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(frames_[0], 0, 0);
    grid->addWidget(frames_[1], 0, 1);
    grid->addWidget(frames_[2], 1, 0);
    grid->addWidget(frames_[3], 1, 1, Qt::AlignTop);
    auto* materials = new QVBoxLayout(frame2);
    materials->addLayout(matButtons);
    materials->addLayout(nav);
    materials->addLayout(name);
    materials->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(accept_);

    auto* main = new QVBoxLayout(this);
    main->addWidget(frame1);
    main->addWidget(frame2);
    main->addLayout(bottom);
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Tab walks the boxes in the order of their numbers.
    for (int i = 0; i + 1 < MatForm::InpCnt; ++i)
        setTabOrder(inp_[i], inp_[i + 1]);
    setTabOrder(inp_[MatForm::InpCnt - 1], counter_);
    setTabOrder(counter_, accept_);

    // Coming back from another editor window shows the material again.
    new ActivationWatch(this, [this] {
        model_.Activate();
        Sync();
    });
    Sync();
}

QPushButton* MatFormWidget::Button(const MatForm::Control& control, const char* name,
                                   void (MatForm::*click)()) {
    auto* button = new QPushButton(lists::Latin1(control.caption), this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, click] {
        (model_.*click)();
        Sync();
    });
    return button;
}

QGroupBox* MatFormWidget::Frame(const MatForm::Control& control, const char* name) {
    auto* box = new QGroupBox(lists::Latin1(control.caption), this);
    box->setObjectName(name);
    return box;
}

void MatFormWidget::Sync() {
    const auto apply = [](QWidget* w, const MatForm::Control& c) { w->setEnabled(c.enabled); };
    apply(newFile_, model_.NewFile);
    apply(openFile_, model_.OpenFile);
    apply(saveFile_, model_.SaveFile);
    apply(newMat_, model_.NewMat);
    apply(delMat_, model_.DelMat);
    apply(first_, model_.FirstMat);
    apply(prev_, model_.PrevMat);
    apply(next_, model_.NextMat);
    apply(last_, model_.LastMat);
    apply(accept_, model_.Accept);
    apply(info_, model_.InfoLabel);
    apply(frames_[0], model_.Frame3);
    apply(frames_[1], model_.Frame4);
    apply(frames_[2], model_.Frame5);
    apply(frames_[3], model_.Frame6);
    lists::SetElided(fileLabel_, lists::PathText(model_.FileLabel.caption));
    info_->setText(lists::Latin1(model_.InfoLabel.caption));
    lists::SetText(counter_, lists::Latin1(model_.MatCounter.text));
    counter_->setEnabled(model_.MatCounter.enabled);
    for (int i = 0; i < MatForm::LaberCnt; ++i)
        apply(laber_[i], model_.Laber[i]);
    for (int i = 0; i < MatForm::InpCnt; ++i) {
        lists::SetText(inp_[i], lists::Latin1(model_.Inp[i].text));
        inp_[i]->setEnabled(model_.Inp[i].enabled);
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
