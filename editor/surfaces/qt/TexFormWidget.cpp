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
#include "editor/ui/qt/ActivationWatch.h"
#include "editor/ui/qt/DialogFocus.h"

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
            image_ = loaded_.empty() ? QImage() : lists::ReadBmp(lists::PathText(loaded_));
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
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      model_(model) {
    using lists::Latin1;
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

    auto* label2 = new QLabel(Latin1(model_.Label2.caption), this);
    label2->setObjectName("Label2");
    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName("FileLabel");
    fileLabel_->setFixedWidth(360);

    label1_ = new QLabel(Latin1(model_.Label1.caption), this);
    label1_->setObjectName("Label1");
    counter_ = new QLineEdit(this);
    counter_->setObjectName("TexCounter");
    counter_->setAlignment(Qt::AlignCenter);
    counter_->setFixedWidth(60);
    connect(counter_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.TexCounter.text = lists::Bytes(text);
        model_.TexCounterKeyUp();
        Sync();
    });
    info_ = new QLabel(this);
    info_->setObjectName("InfoLabel");
    info_->setMinimumWidth(info_->fontMetrics().horizontalAdvance("of 1000 selected.") + 4);
    size_ = new QLabel(this);
    size_->setObjectName("SizeLabel");
    size_->setMinimumWidth(size_->fontMetrics().horizontalAdvance("Size: 16384 x 16384") + 4);
    picture_ = new TexPicture(model_.TexAnzeige, this);

    colorFrame_ = new QGroupBox(Latin1(model_.ColorFrame.caption), this);
    colorFrame_->setObjectName("ColorFrame");
    auto* colours = new QFormLayout(colorFrame_);
    for (int i = 0; i < 3; ++i) {
        laber_[i] = new QLabel(Latin1(model_.Laber[i].caption), colorFrame_);
        laber_[i]->setObjectName(QString("Laber%1").arg(i));
        inp_[i] = new QLineEdit(colorFrame_);
        inp_[i]->setObjectName(QString("Inp%1").arg(i));
        inp_[i]->setFixedWidth(90);
        laber_[i]->setBuddy(inp_[i]);
        colours->addRow(laber_[i], inp_[i]);
        connect(inp_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            model_.Inp[i].text = lists::Bytes(text);
            model_.InpKeyUp(i);
            Sync();
        });
    }

    auto* frame1 = new QGroupBox(Latin1(model_.Frame1.caption), this);
    frame1->setObjectName("Frame1");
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

    auto* frame2 = new QGroupBox(Latin1(model_.Frame2.caption), this);
    frame2->setObjectName("Frame2");
    auto* texButtons = new QHBoxLayout;
    texButtons->addWidget(newTex_);
    texButtons->addWidget(delTex_);
    texButtons->addStretch();
    auto* nav = new QHBoxLayout;
    nav->addWidget(first_);
    nav->addWidget(prev_);
    nav->addWidget(label1_);
    nav->addWidget(counter_);
    nav->addWidget(info_);
    nav->addWidget(next_);
    nav->addWidget(last_);
    nav->addStretch();
    auto* side = new QVBoxLayout;
    side->addWidget(size_);
    side->addWidget(colorFrame_);
    side->addStretch();
    auto* view = new QHBoxLayout;
    view->addWidget(picture_);
    view->addLayout(side);
    auto* textures = new QVBoxLayout(frame2);
    textures->addLayout(texButtons);
    textures->addLayout(nav);
    textures->addLayout(view);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(accept_);

    auto* main = new QVBoxLayout(this);
    main->addWidget(frame1);
    main->addWidget(frame2);
    main->addLayout(bottom);
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Tab walks the boxes in the order of their numbers.
    setTabOrder(inp_[0], inp_[1]);
    setTabOrder(inp_[1], inp_[2]);
    setTabOrder(inp_[2], counter_);
    setTabOrder(counter_, accept_);

    // Coming back from another editor window shows the texture again, read anew.
    new ActivationWatch(this, [this] {
        model_.Activate();
        Sync();
    });
    Sync();
}

QPushButton* TexFormWidget::Button(const TexForm::Control& control, const char* name,
                                   void (TexForm::*click)()) {
    auto* button = new QPushButton(lists::Latin1(control.caption), this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, click] {
        (model_.*click)();
        Sync();
    });
    return button;
}

void TexFormWidget::Sync() {
    const auto apply = [](QWidget* w, const TexForm::Control& c) { w->setEnabled(c.enabled); };
    apply(newFile_, model_.NewFile);
    apply(openFile_, model_.OpenFile);
    apply(saveFile_, model_.SaveFile);
    apply(newTex_, model_.NewTex);
    apply(delTex_, model_.DelTex);
    apply(first_, model_.FirstTex);
    apply(prev_, model_.PrevTex);
    apply(next_, model_.NextTex);
    apply(last_, model_.LastTex);
    apply(accept_, model_.Accept);
    apply(label1_, model_.Label1);
    apply(info_, model_.InfoLabel);
    apply(colorFrame_, model_.ColorFrame);
    lists::SetElided(fileLabel_, lists::PathText(model_.FileLabel.caption));
    info_->setText(lists::Latin1(model_.InfoLabel.caption));
    size_->setText(lists::Latin1(model_.SizeLabel.caption));
    lists::SetText(counter_, lists::Latin1(model_.TexCounter.text));
    counter_->setEnabled(model_.TexCounter.enabled);
    for (int i = 0; i < 3; ++i) {
        apply(laber_[i], model_.Laber[i]);
        lists::SetText(inp_[i], lists::Latin1(model_.Inp[i].text));
        inp_[i]->setEnabled(model_.Inp[i].enabled);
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
