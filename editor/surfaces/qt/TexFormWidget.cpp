#include "editor/surfaces/qt/TexFormWidget.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/surfaces/qt/ListWidgetParts.h"
#include "editor/ui/qt/DialogFocus.h"
#include "editor/ui/qt/DialogParts.h"
#include "editor/ui/qt/QtBitmapReader.h"

namespace quobix {

// TexAnzeige: the bitmap stretched inside a 2-pixel border. The image is loaded
// again only when the model shows another file.
class TexPicture : public QWidget {
  public:
    explicit TexPicture(const TexForm::Picture& picture, QWidget* parent)
        : QWidget(parent), picture_(picture) {
        setObjectName("TexAnzeige");
        setFixedSize(260, 260);
    }

    void Refresh() {
        if (picture_.bitmap != loaded_) {
            loaded_ = picture_.bitmap;
            image_ = loaded_.empty() ? QImage() : QtBitmapReader::ReadImage(loaded_);
        }
        update();
    }
    const QImage& Image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect all = rect();
        painter.fillRect(all, palette().color(QPalette::Window));
        painter.setPen(QPen(palette().color(QPalette::Dark), 2));
        painter.drawRect(all.adjusted(1, 1, -1, -1));
        if (!image_.isNull()) painter.drawImage(all.adjusted(2, 2, -2, -2), image_);
    }

  private:
    const TexForm::Picture& picture_;
    std::string loaded_;
    QImage image_;
};

TexFormWidget::TexFormWidget(TexForm& model, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()), model_(model) {
    setWindowTitle(TexFormCaption);
    setModal(false);

    newFile_ = Button(model_.NewFile, "NewFile", &TexForm::NewFileClick);
    openFile_ = Button(model_.OpenFile, "OpenFile", &TexForm::OpenFileClick);
    saveFile_ = Button(model_.SaveFile, "SaveFile", &TexForm::SaveFileClick);
    newTex_ = Button(model_.NewTex, "NewTex", &TexForm::NewTexClick);
    delTex_ = Button(model_.DelTex, "DelTex", &TexForm::DelTexClick);
    first_ = Button(model_.FirstTex, "FirstTex", &TexForm::FirstTexClick);
    prev_ = Button(model_.PrevTex, "PrevTex", &TexForm::PrevTexClick);
    next_ = Button(model_.NextTex, "NextTex", &TexForm::NextTexClick);
    last_ = Button(model_.LastTex, "LastTex", &TexForm::LastTexClick);
    accept_ = Button(model_.Accept, "Accept", &TexForm::AcceptClick);
    accept_->setDefault(true);
    for (QPushButton* b : {first_, prev_, next_, last_})
        b->setFixedWidth(36);

    auto* label2 = new QLabel(FromBytes(model_.Label2.caption), this);
    label2->setObjectName("Label2");
    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName("FileLabel");
    fileLabel_->setFixedWidth(360);

    label1_ = new QLabel(FromBytes(model_.Label1.caption), this);
    label1_->setObjectName("Label1");
    counter_ = CounterBox(this, "TexCounter");
    OnEdited(this, counter_, [this](const QString& text) {
        model_.TexCounter.text = NumberBytes(text);
        model_.TexCounterKeyUp();
    });
    info_ = new QLabel(this);
    info_->setObjectName("InfoLabel");
    info_->setMinimumWidth(info_->fontMetrics().horizontalAdvance("of 1000 selected.") + 4);
    size_ = new QLabel(this);
    size_->setObjectName("SizeLabel");
    size_->setMinimumWidth(size_->fontMetrics().horizontalAdvance("Size: 16384 x 16384") + 4);
    picture_ = new TexPicture(model_.TexAnzeige, this);

    colorFrame_ = new QGroupBox(FromBytes(model_.ColorFrame.caption), this);
    colorFrame_->setObjectName("ColorFrame");
    auto* colours = new QFormLayout(colorFrame_);
    for (int i = 0; i < 3; ++i) {
        laber_[i] = new QLabel(FromBytes(model_.Laber[i].caption), colorFrame_);
        laber_[i]->setObjectName(QString("Laber%1").arg(i));
        inp_[i] = new QLineEdit(colorFrame_);
        inp_[i]->setObjectName(QString("Inp%1").arg(i));
        inp_[i]->setFixedWidth(90);
        laber_[i]->setBuddy(inp_[i]);
        colours->addRow(laber_[i], inp_[i]);
        OnEdited(this, inp_[i], [this, i](const QString& text) {
            model_.Inp[i].text = NumberBytes(text);
            model_.InpKeyUp(i);
        });
    }

    auto* frame1 = new QGroupBox(FromBytes(model_.Frame1.caption), this);
    frame1->setObjectName("Frame1");
    auto* file = new QVBoxLayout(frame1);
    file->addLayout(LeftRow({newFile_, openFile_, saveFile_}));
    file->addLayout(LeftRow({label2, fileLabel_}));

    auto* frame2 = new QGroupBox(FromBytes(model_.Frame2.caption), this);
    frame2->setObjectName("Frame2");
    auto* side = new QVBoxLayout;
    side->addWidget(size_);
    side->addWidget(colorFrame_);
    side->addStretch();
    auto* view = new QHBoxLayout;
    view->addWidget(picture_);
    view->addLayout(side);
    auto* textures = new QVBoxLayout(frame2);
    textures->addLayout(LeftRow({newTex_, delTex_}));
    textures->addLayout(LeftRow({first_, prev_, label1_, counter_, info_, next_, last_}));
    textures->addLayout(view);

    auto* bottom = RightRow({accept_});

    auto* main = new QVBoxLayout(this);
    main->addWidget(frame1);
    main->addWidget(frame2);
    main->addLayout(bottom);
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Tab walks the boxes in the order of their numbers.
    TabChain(this, {inp_[0], inp_[1], inp_[2], counter_, accept_});

    // Coming back from another editor window shows the texture again, read anew.
    ActivateOnReturn(this, model_);
    Sync();
}

QPushButton* TexFormWidget::Button(const TexForm::Control& control, const char* name,
                                   void (TexForm::*click)()) {
    return ModelButton(this, model_, FromBytes(control.caption), name, click);
}

void TexFormWidget::Sync() {
    SyncEnabled(newFile_, model_.NewFile);
    SyncEnabled(openFile_, model_.OpenFile);
    SyncEnabled(saveFile_, model_.SaveFile);
    SyncEnabled(newTex_, model_.NewTex);
    SyncEnabled(delTex_, model_.DelTex);
    SyncEnabled(first_, model_.FirstTex);
    SyncEnabled(prev_, model_.PrevTex);
    SyncEnabled(next_, model_.NextTex);
    SyncEnabled(last_, model_.LastTex);
    SyncEnabled(accept_, model_.Accept);
    SyncEnabled(label1_, model_.Label1);
    SyncEnabled(info_, model_.InfoLabel);
    SyncEnabled(colorFrame_, model_.ColorFrame);
    lists::SetElided(fileLabel_, lists::PathText(model_.FileLabel.caption));
    info_->setText(FromBytes(model_.InfoLabel.caption));
    size_->setText(FromBytes(model_.SizeLabel.caption));
    SyncBox(counter_, model_.TexCounter);
    for (int i = 0; i < 3; ++i) {
        SyncEnabled(laber_[i], model_.Laber[i]);
        SyncBox(inp_[i], model_.Inp[i]);
    }
    picture_->Refresh();
}

void TexFormWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Sync();
    FocusFirstEnabled({inp_[0], inp_[1], inp_[2], counter_}, newTex_);
}

void TexFormWidget::reject() {
    model_.Unload();
    Sync();
    QDialog::reject();
}

}  // namespace quobix
