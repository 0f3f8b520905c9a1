/*
 * Shows three drawing views of a DirectCr model. DcBoard owns one canvas image and one optional
 * background picture per view; the model draws into the canvases, and each DcViewArea paints its
 * image and sends mouse and key input back to the model in twips. After a press, move or handled
 * key the area calls Sync, which refreshes the options and schedules a repaint of all views. The
 * model holds plain canvas pointers, set in the dialog's constructor and cleared in its
 * destructor.
 */
#include "editor/modelling/qt/DirectCrWidget.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "editor/ui/qt/DialogParts.h"
#include "editor/ui/qt/QtBitmapReader.h"

namespace quobix {

namespace {

// The board behind the points when a view has no picture.
const QColor BoardColour(0, 0, 0);

}  // namespace

DcBoard::DcBoard(double twipsPerPixelX, double twipsPerPixelY)
    : tppX_(twipsPerPixelX), tppY_(twipsPerPixelY) {
    for (auto& view : views_) {
        view = std::make_unique<QtCanvas>(tppX_, tppY_);
        view->ResizeTwips(DcViewTwips, DcViewTwips);
        view->Image().fill(BoardColour);
    }
}

DcBoard::~DcBoard() = default;

Canvas& DcBoard::ViewCanvas(int view) {
    // at throws std::out_of_range for a view index outside the array, here and in the other
    // accessors.
    return *views_.at(view);
}

const QImage& DcBoard::Image(int view) const {
    return views_.at(view)->Image();
}

bool DcBoard::HasPicture(int view) const {
    return !pictures_.at(view).isNull();
}

bool DcBoard::Load(int view, const std::string& path) {
    QImage picture = QtBitmapReader::ReadImage(path);
    // A failed read also discards the picture the view had before, so HasPicture is false
    // afterwards.
    if (picture.isNull()) {
        pictures_.at(view) = QImage();
        return false;
    }
    pictures_.at(view) = picture;
    return true;
}

void DcBoard::Drop(int view) {
    pictures_.at(view) = QImage();
}

void DcBoard::PaintBackground(int view, const DcRect& inner) {
    QImage& image = views_.at(view)->Image();
    // The fill erases everything drawn so far, so points and lines have to be drawn after this
    // call. It also provides the board around a picture that covers only the inner rectangle.
    image.fill(BoardColour);
    const QImage& picture = pictures_.at(view);
    if (picture.isNull()) return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The rectangle arrives in twips and the painter works in pixels: at 15 twips per pixel, a
    // left edge of 300 becomes pixel 20.
    const QRectF target(QPointF(inner.left / tppX_, inner.top / tppY_),
                        QPointF(inner.right / tppX_, inner.bottom / tppY_));
    painter.drawImage(target, picture);
}

// A drawing area showing one view's image; mouse positions go to the model in twips.
class DcViewArea final : public QWidget {
  public:
    DcViewArea(QWidget* parent, DirectCr& model, DcBoard& board, int view,
               std::function<void()> changed)
        : QWidget(parent), model_(model), board_(board), view_(view), changed_(std::move(changed)) {
        setObjectName(QString("PicBox%1").arg(view));
        // The area is exactly as large as the image, so painting at 0, 0 covers it and a mouse
        // position matches an image pixel.
        setFixedSize(board_.Image(view_).size());
        // Key presses reach only the focused widget, so a click into a view is what directs Delete
        // and Escape to it.
        setFocusPolicy(Qt::ClickFocus);
        // The image fills the whole area, so Qt need not erase the background before each paint.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, board_.Image(view_));
    }
    void mousePressEvent(QMouseEvent* e) override {
        const QPointF p = Twips(e);
        model_.PicBoxMouseDown(view_, static_cast<float>(p.x()), static_cast<float>(p.y()));
        changed_();
    }
    // Mouse tracking is left off, so moves arrive only while a button is held down.
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPointF p = Twips(e);
        model_.PicBoxMouseMove(view_, static_cast<float>(p.x()), static_cast<float>(p.y()));
        changed_();
    }
    void mouseReleaseEvent(QMouseEvent*) override { model_.PicBoxMouseUp(view_); }
    void keyPressEvent(QKeyEvent* e) override {
        DcKey key = DcKey::Other;
        if (e->key() == Qt::Key_Delete) key = DcKey::Delete;
        if (e->key() == Qt::Key_Escape) key = DcKey::Escape;
        if (key == DcKey::Other) {
            // The base class ignores the key, which lets it travel on to the dialog.
            QWidget::keyPressEvent(e);
            return;
        }
        // Escape here ends a strip; it must not close the window.
        e->accept();
        model_.PicBoxKeyDown(view_, key);
        changed_();
    }

  private:
    QPointF Twips(QMouseEvent* e) const {
        // The inverse of the conversion in PaintBackground: at 15 twips per pixel, pixel 20
        // becomes 300.
        return {e->position().x() * board_.TwipsPerPixelX(),
                e->position().y() * board_.TwipsPerPixelY()};
    }

    DirectCr& model_;
    DcBoard& board_;
    int view_;
    std::function<void()> changed_;
};

DirectCrWidget::DirectCrWidget(QWidget* parent, DirectCr& model, DcBoard& board)
    : QDialog(parent, FixedDialogFlags()), model_(model), board_(board) {
    setWindowTitle(FromBytes(model_.Caption));
    setModal(false);

    auto* views = new QGridLayout;
    for (int v = 0; v < 3; ++v) {
        // From here on the model draws into the board's image; the board must outlive this dialog,
        // because the areas keep a reference to it.
        model_.SetCanvas(v, &board_.ViewCanvas(v));
        auto* heading = new QLabel(FromBytes(model_.Heading[v]), this);
        heading->setObjectName(QString("Heading%1").arg(v));
        areas_[v] = new DcViewArea(this, model_, board_, v, [this] { Sync(); });
        auto* picture = new QPushButton(FromBytes(model_.BackgPicCaption), this);
        picture->setObjectName(QString("BackgPic%1").arg(v));
        picture->setAutoDefault(false);
        connect(picture, &QPushButton::clicked, this, [this, v] {
            model_.BackgPicClick(v);
            Sync();
        });
        views->addWidget(heading, 0, v);
        views->addWidget(areas_[v], 1, v);
        views->addWidget(picture, 2, v, Qt::AlignLeft);
    }

    auto* options = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        actWork_[i] = new QRadioButton(FromBytes(model_.ActWork[i].caption), this);
        actWork_[i]->setObjectName(QString("ActWork%1").arg(i));
        connect(actWork_[i], &QRadioButton::clicked, this, [this, i] {
            model_.ActWorkClick(i);
            Sync();
        });
        options->addWidget(actWork_[i]);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addLayout(options);
    buttons->addStretch();
    // The captions are references into the model and the table lives only for this constructor;
    // the member pointers let one loop build all three buttons.
    const struct {
        const std::string& caption;
        const char* name;
        void (DirectCr::*click)();
    } commands[] = {{model_.DelAllCaption, "DelAll", &DirectCr::DelAllClick},
                    {model_.BezPointCaption, "BezPoint", &DirectCr::BezPointClick},
                    {model_.SetPointCaption, "SetPoint", &DirectCr::SetPointClick}};
    for (const auto& c : commands)
        buttons->addWidget(ModelButton(this, model_, FromBytes(c.caption), c.name, c.click));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(views);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Sync();
}

DirectCrWidget::~DirectCrWidget() {
    // The model must still exist here. Clearing the pointers ends its use of the canvases together
    // with the dialog.
    for (int v = 0; v < 3; ++v)
        model_.SetCanvas(v, nullptr);
}

void DirectCrWidget::Sync() {
    for (int i = 0; i < 2; ++i)
        actWork_[i]->setChecked(model_.ActWork[i].value);
    // update only queues a repaint, so several changes in a row can be merged into one; the areas
    // then copy whatever the images hold at that time.
    for (DcViewArea* area : areas_)
        area->update();
}

void DirectCrWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnce(this, centred_);
    // Activate runs at each show and before Sync, so the widgets pick up the state it leaves in
    // the model.
    model_.Activate();
    Sync();
}

}  // namespace quobix
