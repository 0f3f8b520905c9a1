/*
 * Adds the bitmap view, the size text and three colour boxes to the shared list dialog. Typed
 * colours go to the TexForm model at once, while SyncForm brings the model's state back and has
 * TexPicture compare its loaded file name with the model's. The constructor makes all the controls
 * before Finish, because Finish already runs SyncForm.
 */
#include "editor/surfaces/qt/TexFormWidget.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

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

    // Relies on `picture_` referring to the model's own data, so a new file name is seen here
    // without being passed in. The name is noted before reading, so a read that gives a null image
    // is not repeated until the name changes.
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
        // The 2-pixel pen is centred on its line, so moving the rectangle in by 1 keeps the border
        // within the outer 2 pixels. Of the 260 x 260 widget, 256 x 256 remain for the image,
        // which is stretched without keeping its proportions. With a null image just the
        // background and border are painted.
        painter.drawRect(all.adjusted(1, 1, -1, -1));
        if (!image_.isNull()) painter.drawImage(all.adjusted(2, 2, -2, -2), image_);
    }

  private:
    const TexForm::Picture& picture_;
    std::string loaded_;
    QImage image_;
};

TexFormWidget::TexFormWidget(TexForm& model, QWidget* parent)
    : ListFormWidget(model, TexForm::Caption, "Tex", parent), model_(model) {
    label1_ = new QLabel(FromBytes(model_.Label1.caption), this);
    label1_->setObjectName("Label1");
    size_ = new QLabel(this);
    size_->setObjectName("SizeLabel");
    // Reserves room for a long size text, so that showing another bitmap does not change the
    // dialog's width.
    size_->setMinimumWidth(size_->fontMetrics().horizontalAdvance("Size: 16384 x 16384") + 4);
    picture_ = new TexPicture(model_.TexAnzeige, this);
    colorFrame_ = ColourFrame();

    auto* side = new QVBoxLayout;
    side->addWidget(size_);
    side->addWidget(colorFrame_);
    // Takes up the spare height, keeping the size text and the colour frame at the top beside the
    // picture.
    side->addStretch();
    auto* view = new QHBoxLayout;
    view->addWidget(picture_);
    view->addLayout(side);
    ListLayout(label1_)->addLayout(view);

    Finish({inp_[0], inp_[1], inp_[2]});
}

QGroupBox* TexFormWidget::ColourFrame() {
    auto* frame = Frame(model_.ColorFrame, "ColorFrame");
    auto* colours = new QFormLayout(frame);
    for (int i = 0; i < 3; ++i) {
        laber_[i] = new QLabel(FromBytes(model_.Laber[i].caption), frame);
        laber_[i]->setObjectName(QString("Laber%1").arg(i));
        inp_[i] = new QLineEdit(frame);
        inp_[i]->setObjectName(QString("Inp%1").arg(i));
        inp_[i]->setFixedWidth(90);
        laber_[i]->setBuddy(inp_[i]);
        colours->addRow(laber_[i], inp_[i]);
        // The model's text is set before InpKeyUp, so the model already holds the new value when
        // it is told which box changed.
        OnEdited(this, inp_[i], [this, i](const QString& text) {
            model_.Inp[i].text = NumberBytes(text);
            model_.InpKeyUp(i);
        });
    }
    return frame;
}

void TexFormWidget::SyncForm() {
    SyncEnabled(label1_, model_.Label1);
    SyncEnabled(colorFrame_, model_.ColorFrame);
    size_->setText(FromBytes(model_.SizeLabel.caption));
    for (int i = 0; i < 3; ++i) {
        SyncEnabled(laber_[i], model_.Laber[i]);
        SyncBox(inp_[i], model_.Inp[i]);
    }
    // Needed on every Sync, as the picture has no other way to learn that the model shows another
    // file.
    picture_->Refresh();
}

}  // namespace quobix
