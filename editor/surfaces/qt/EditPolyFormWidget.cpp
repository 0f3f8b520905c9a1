/*
 * Puts the EditPolyForm model on screen as a Qt dialog and holds no choices of its own. Clicks and
 * typed numbers are handed to methods of the model through member pointers or small callbacks, and
 * Sync then copies the model's captions, enabled flags, choices and bitmap paths back to the
 * widgets. The constructor first creates the controls, then places them in frames and layouts, and
 * calls Sync last because that touches all of them. Two BitmapBox widgets draw the pictures and
 * read a file only when its path changes.
 */
#include "editor/surfaces/qt/EditPolyFormWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

#include "editor/surfaces/qt/ListWidgetParts.h"
#include "editor/ui/qt/ActivationWatch.h"
#include "editor/ui/qt/DialogFocus.h"
#include "editor/ui/qt/DialogParts.h"
#include "editor/ui/qt/QtBitmapReader.h"
#include "editor/ui/qt/QtUi.h"

namespace quobix {

// A picture box: the bitmap stretched to fill it inside a 2-pixel border. A bitmap
// that is missing, unreadable or no Windows bitmap leaves the box empty.
class BitmapBox : public QFrame {
  public:
    // The fixed 96 x 96 box leaves 92 x 92 pixels for the picture once paintEvent has taken 2
    // pixels off each side.
    explicit BitmapBox(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        setFixedSize(96, 96);
    }

    void SetBitmap(const std::filesystem::path& bitmap) {
        // Sync calls this again and again, so an unchanged path returns before the file is read. A
        // bitmap altered on disk under the same path therefore appears only after another path has
        // been set in between.
        if (bitmap == path_) return;
        path_ = bitmap;
        // The old image is dropped first, so an empty path leaves a null image and paintEvent
        // draws just the frame.
        image_ = QImage();
        if (!path_.empty()) image_ = QtBitmapReader::ReadImage(path_);
        update();
    }
    const QImage& Image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override {
        // The frame is drawn by the base class first; the picture then fills only the area inside
        // the border.
        QFrame::paintEvent(event);
        if (image_.isNull()) return;
        QPainter painter(this);
        // Without smoothing an enlarged texture keeps its hard pixel edges.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(rect().adjusted(2, 2, -2, -2), image_);
    }

  private:
    std::filesystem::path path_;
    QImage image_;
};

// The model is held by reference and must outlive the dialog.
EditPolyFormWidget::EditPolyFormWidget(EditPolyForm& model, QWidget* parent)
    : QDialog(parent, FixedDialogFlags()), model_(model) {
    setWindowTitle(FromBytes(EditPolyForm::Caption));
    // Not modal, so the user can work in other editor windows while this one stays open.
    setModal(false);

    info_ = Label(model_.InfoLabel, "InfoLabel");
    actTexFile_ = Label(model_.ActTexFile, "ActTexFile");
    actMatFile_ = Label(model_.ActMatFile, "ActMatFile");
    // The file captions can be long; they wrap at this width or wider instead of stretching the
    // dialog without limit.
    for (QLabel* l : {actTexFile_, actMatFile_}) {
        l->setWordWrap(true);
        l->setMinimumWidth(330);
    }
    openTexFile_ = Button(model_.OpenTexFile, "OpenTexFile", &EditPolyForm::OpenTexFileClick);
    openMatFile_ = Button(model_.OpenMatFile, "OpenMatFile", &EditPolyForm::OpenMatFileClick);
    // Both calls must come before TexFrame and MatFrame, which only arrange the widgets made here,
    // and before the loop that sets the widths of the arrow buttons.
    MakeTexControls();
    MakeMatControls();
    accept_ = Button(model_.Accept, "Accept", &EditPolyForm::AcceptClick);
    // As the default button it also answers the Enter key.
    accept_->setDefault(true);
    for (QPushButton* b :
         {firstTex_, prevTex_, nextTex_, lastTex_, firstMat_, prevMat_, nextMat_, lastMat_})
        b->setFixedWidth(36);

    auto* main = new QVBoxLayout(this);
    main->addWidget(info_);
    main->addLayout(FileRows());
    main->addWidget(TexFrame());
    main->addWidget(MatFrame());
    main->addLayout(RightRow({accept_}));
    // The dialog follows the size its layout asks for, so it grows and shrinks when a wrapped file
    // caption needs more or fewer lines.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // Tab walks the two number boxes in order.
    setTabOrder(texNr_, matNr_);

    // Coming back from another editor window (a list editor) reads the lists again.
    ActivateOnReturn(this, model_);
    Sync();
}

// Creates the texture controls as children of the dialog; TexFrame later moves them into its group
// box through the layouts. The object names repeat the names of the model's members, so a widget
// can be found by the member it stands for.
void EditPolyFormWidget::MakeTexControls() {
    firstTex_ = Button(model_.FirstTex, "FirstTex", &EditPolyForm::FirstTexClick);
    prevTex_ = Button(model_.PrevTex, "PrevTex", &EditPolyForm::PrevTexClick);
    nextTex_ = Button(model_.NextTex, "NextTex", &EditPolyForm::NextTexClick);
    lastTex_ = Button(model_.LastTex, "LastTex", &EditPolyForm::LastTexClick);
    for (int i = 0; i < 3; ++i)
        laberTex_[i] = Label(model_.LaberTex[i], QString("LaberTex%1").arg(i));
    texNr_ = NumberBox("TexNr", &EditPolyForm::TexNr, &EditPolyForm::TexNrKeyUp);
    // As the label's buddy, the number box receives the focus when a shortcut in the caption is
    // pressed.
    laberTex_[0]->setBuddy(texNr_);
    texCount_ = Label(model_.TexCount, "TexCount");
    miniLook_ = new BitmapBox(this);
    miniLook_->setObjectName("MiniLook");
    polyTexLook_ = new BitmapBox(this);
    polyTexLook_->setObjectName("PolyTexLook");
    texAccept_ = Button(model_.TexAccept, "TexAccept", &EditPolyForm::TexAcceptClick);
    texDel_ = Button(model_.TexDel, "TexDel", &EditPolyForm::TexDelClick);
}

void EditPolyFormWidget::MakeMatControls() {
    firstMat_ = Button(model_.FirstMat, "FirstMat", &EditPolyForm::FirstMatClick);
    prevMat_ = Button(model_.PrevMat, "PrevMat", &EditPolyForm::PrevMatClick);
    nextMat_ = Button(model_.NextMat, "NextMat", &EditPolyForm::NextMatClick);
    lastMat_ = Button(model_.LastMat, "LastMat", &EditPolyForm::LastMatClick);
    laberMat_ = Label(model_.LaberMat, "LaberMat");
    matNr_ = NumberBox("MatNr", &EditPolyForm::MatNr, &EditPolyForm::MatNrKeyUp);
    laberMat_->setBuddy(matNr_);
    matCount_ = Label(model_.MatCount, "MatCount");
    matName_ = Label(model_.MatName, "MatName");
    // The material of the polygon is shown as text, so this is a label where the texture side has
    // a BitmapBox.
    polyMatLook_ = Label(model_.PolyMatLook, "PolyMatLook");
    matAccept_ = Button(model_.MatAccept, "MatAccept", &EditPolyForm::MatAcceptClick);
    matDel_ = Button(model_.MatDel, "MatDel", &EditPolyForm::MatDelClick);
}

QGridLayout* EditPolyFormWidget::FileRows() {
    auto* files = new QGridLayout;
    // The buttons are aligned to the top because the caption beside them may wrap to several
    // lines; the stretch gives the captions the spare width.
    files->addWidget(actTexFile_, 0, 0);
    files->addWidget(openTexFile_, 0, 1, Qt::AlignTop);
    files->addWidget(actMatFile_, 1, 0);
    files->addWidget(openMatFile_, 1, 1, Qt::AlignTop);
    files->setColumnStretch(0, 1);

    return files;
}

// Only the caption is taken from o. Whether the button is checked or enabled arrives with the next
// Sync.
QRadioButton* EditPolyFormWidget::Option(const EditPolyForm::Option& o, const QString& name,
                                         QWidget* parentBox, std::function<void()> click) {
    // Option buttons copy the model's choice; "none chosen" must be possible.
    auto* radio = new QRadioButton(FromBytes(o.caption), parentBox);
    radio->setObjectName(name);
    radio->setAutoExclusive(false);
    // The signal is clicked and not toggled, because setChecked in Sync emits toggled and would
    // call the model again. A click on a button that is already checked unchecks it in Qt, and the
    // Sync after the model call puts the model's choice back. The callback is captured by value,
    // as it has to live as long as the connection.
    connect(radio, &QRadioButton::clicked, this, [this, click] {
        click();
        Sync();
    });
    return radio;
}

QGroupBox* EditPolyFormWidget::TexFrame() {
    frame1_ = new QGroupBox(FromBytes(model_.Frame1.caption), this);
    frame1_->setObjectName("Frame1");
    auto* texNav =
        LeftRow({firstTex_, prevTex_, laberTex_[0], texNr_, texCount_, nextTex_, lastTex_});

    ausrFr_ = new QGroupBox(FromBytes(model_.AusrFr.caption), frame1_);
    ausrFr_->setObjectName("AusrFr");
    auto* ausr = new QVBoxLayout(ausrFr_);
    for (int i = 0; i < EditPolyForm::RotOptionCnt; ++i) {
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended.
        rotOption_[i] = Option(model_.RotOption[i], QString("RotOption%1").arg(i), ausrFr_,
                               [this, i] { model_.RotOptionClick(i); });
        ausr->addWidget(rotOption_[i]);
    }
    // Takes up the spare height, so the options stay together at the top when the pictures beside
    // them are taller.
    ausr->addStretch();

    auto* looks = new QGridLayout;
    looks->addWidget(laberTex_[1], 0, 0);
    looks->addWidget(laberTex_[2], 0, 1);
    looks->addWidget(miniLook_, 1, 0);
    looks->addWidget(polyTexLook_, 1, 1);
    auto* pictures = new QHBoxLayout;
    pictures->addLayout(looks);
    pictures->addSpacing(12);
    pictures->addWidget(ausrFr_);

    // Installing the layout on the group box makes the widgets placed in it children of that box,
    // so disabling Frame1 disables them all.
    auto* frame1 = new QVBoxLayout(frame1_);
    frame1->addLayout(texNav);
    frame1->addLayout(pictures);
    for (int i = 0; i < EditPolyForm::WahlOptionCnt; ++i) {
        wahlOption_[i] = Option(model_.WahlOption[i], QString("WahlOption%1").arg(i), frame1_,
                                [this, i] { model_.WahlOptionClick(i); });
        frame1->addWidget(wahlOption_[i]);
    }
    auto* texButtons = new QHBoxLayout;
    texButtons->addWidget(texAccept_);
    texButtons->addWidget(texDel_);
    frame1->addLayout(texButtons);

    return frame1_;
}

QGroupBox* EditPolyFormWidget::MatFrame() {
    frame2_ = new QGroupBox(FromBytes(model_.Frame2.caption), this);
    frame2_->setObjectName("Frame2");
    auto* matNav = LeftRow({firstMat_, prevMat_, laberMat_, matNr_, matCount_, nextMat_, lastMat_});
    auto* matButtons = new QHBoxLayout;
    matButtons->addWidget(matAccept_);
    matButtons->addWidget(matDel_);
    // As in TexFrame, the layout turns the material controls into children of the group box, and
    // they follow its enabled state.
    auto* frame2 = new QVBoxLayout(frame2_);
    frame2->addLayout(matNav);
    frame2->addWidget(matName_);
    frame2->addWidget(polyMatLook_);
    frame2->addLayout(matButtons);

    return frame2_;
}

QPushButton* EditPolyFormWidget::Button(const EditPolyForm::Control& control, const char* name,
                                        void (EditPolyForm::*click)()) {
    return ModelButton(this, model_, FromBytes(control.caption), name, click);
}

QLabel* EditPolyFormWidget::Label(const EditPolyForm::Control& control, const QString& name) {
    auto* label = new QLabel(FromBytes(control.caption), this);
    label->setObjectName(name);
    // Captions can hold file paths and names typed by the user. Qt would otherwise guess the
    // format and could treat a name containing tags as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The member pointers let one function serve both number boxes: for TexNr they select the model's
// TexNr box and its TexNrKeyUp.
QLineEdit* EditPolyFormWidget::NumberBox(const char* name, TextBox EditPolyForm::*box,
                                         void (EditPolyForm::*keyUp)()) {
    QLineEdit* edit = CounterBox(this, name);
    // The text has to reach the model before keyUp runs, or the model would act on the previous
    // number.
    OnEdited(this, edit, [this, box, keyUp](const QString& text) {
        (model_.*box).text = NumberBytes(text);
        (model_.*keyUp)();
    });
    return edit;
}

// Copies in one direction only, from the model to the widgets. A control added to the dialog needs
// a line here as well, or it keeps the state it was created with.
void EditPolyFormWidget::Sync() {
    // Labels get their text again on each pass because the model changes captions; the buttons
    // keep the caption they were created with and only have their enabled state copied.
    const auto label = [](QLabel* l, const EditPolyForm::Control& c) {
        l->setText(FromBytes(c.caption));
        l->setEnabled(c.enabled);
    };
    label(info_, model_.InfoLabel);
    label(actTexFile_, model_.ActTexFile);
    label(actMatFile_, model_.ActMatFile);
    SyncEnabled(openTexFile_, model_.OpenTexFile);
    SyncEnabled(openMatFile_, model_.OpenMatFile);

    // Qt keeps a child disabled while its frame is disabled, whatever its own flag says, so the
    // order of these calls doesn't matter.
    SyncEnabled(frame1_, model_.Frame1);
    SyncEnabled(firstTex_, model_.FirstTex);
    SyncEnabled(prevTex_, model_.PrevTex);
    SyncEnabled(nextTex_, model_.NextTex);
    SyncEnabled(lastTex_, model_.LastTex);
    for (int i = 0; i < 3; ++i)
        label(laberTex_[i], model_.LaberTex[i]);
    SyncBox(texNr_, model_.TexNr);
    label(texCount_, model_.TexCount);
    miniLook_->SetBitmap(model_.MiniLook.bitmap);
    miniLook_->setEnabled(model_.MiniLook.enabled);
    polyTexLook_->SetBitmap(model_.PolyTexLook.bitmap);
    polyTexLook_->setEnabled(model_.PolyTexLook.enabled);
    SyncEnabled(ausrFr_, model_.AusrFr);
    for (int i = 0; i < EditPolyForm::RotOptionCnt; ++i) {
        // With automatic exclusion off, Qt doesn't release the former choice, so the value of each
        // option is copied and not just the chosen one.
        rotOption_[i]->setChecked(model_.RotOption[i].value);
        rotOption_[i]->setEnabled(model_.RotOption[i].enabled);
    }
    for (int i = 0; i < EditPolyForm::WahlOptionCnt; ++i) {
        wahlOption_[i]->setChecked(model_.WahlOption[i].value);
        wahlOption_[i]->setEnabled(model_.WahlOption[i].enabled);
    }
    SyncEnabled(texAccept_, model_.TexAccept);
    SyncEnabled(texDel_, model_.TexDel);

    SyncEnabled(frame2_, model_.Frame2);
    SyncEnabled(firstMat_, model_.FirstMat);
    SyncEnabled(prevMat_, model_.PrevMat);
    SyncEnabled(nextMat_, model_.NextMat);
    SyncEnabled(lastMat_, model_.LastMat);
    label(laberMat_, model_.LaberMat);
    SyncBox(matNr_, model_.MatNr);
    label(matCount_, model_.MatCount);
    label(matName_, model_.MatName);
    label(polyMatLook_, model_.PolyMatLook);
    SyncEnabled(matAccept_, model_.MatAccept);
    SyncEnabled(matDel_, model_.MatDel);
    SyncEnabled(accept_, model_.Accept);
}

void EditPolyFormWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The model may have changed while the dialog was hidden. This must also come before the focus
    // is set, since that depends on which boxes are enabled.
    Sync();
    // The texture number comes first, then the material number; the Accept button is the fallback
    // when both are disabled.
    FocusFirstEnabled({texNr_, matNr_}, accept_);
}

// Qt sends both Escape and the window's close button here, so leaving the dialog either way runs
// the same model method as the Accept button before the window is hidden.
void EditPolyFormWidget::reject() {
    model_.AcceptClick();
    QDialog::reject();
}

}  // namespace quobix
