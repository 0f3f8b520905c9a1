/*
 * Adds the material rows to the shared list dialog and ties them to the MatForm model by index.
 * Boxes 0 to 10 sit in the four frames and box 11 holds the name. MakeBoxes must run first, since
 * ColourFrames and ListLayout place the labels and boxes it makes; Finish comes last because it
 * calls SyncForm, which touches all of them.
 */
#include "editor/surfaces/qt/MatFormWidget.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "editor/ui/qt/DialogParts.h"

namespace quobix {
namespace {

constexpr int NameBox = 11;  // the other boxes hold numbers

}  // namespace

MatFormWidget::MatFormWidget(MatForm& model, QWidget* parent)
    : ListFormWidget(model, MatForm::Caption, "Mat", parent), model_(model) {
    MakeBoxes();
    QGridLayout* grid = ColourFrames();
    QVBoxLayout* materials = ListLayout(laber_[11]);
    materials->addLayout(LeftRow({laber_[12], inp_[NameBox]}));
    materials->addLayout(grid);

    // Tab follows the index order, so the name box, number 11, comes after the frames' boxes
    // although it stands above them.
    std::vector<QWidget*> boxes(inp_.begin(), inp_.end());
    Finish(std::move(boxes));
}

void MatFormWidget::MakeBoxes() {
    for (int i = 0; i < MatForm::LaberCnt; ++i) {
        laber_[i] = new QLabel(FromBytes(model_.Laber[i].caption), this);
        laber_[i]->setObjectName(QString("Laber%1").arg(i));
    }
    for (int i = 0; i < MatForm::InpCnt; ++i) {
        inp_[i] = new QLineEdit(this);
        inp_[i]->setObjectName(QString("Inp%1").arg(i));
        inp_[i]->setFixedWidth(90);
        // `i` is captured by value because the handler outlives the loop. The model's text is set
        // before InpKeyUp, which is told the box by its index.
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
    // Labels 0 to 10 share their box's index. Label 11 belongs to the counter box, which shifts
    // the last pair to label 12 and box 11.
    for (int i = 0; i < 11; ++i)
        laber_[i]->setBuddy(inp_[i]);
    laber_[11]->setBuddy(Counter());
    laber_[12]->setBuddy(inp_[11]);
}

QGridLayout* MatFormWidget::ColourFrames() {
    struct FrameRows {
        const MatForm::Control& control;
        const char* name;
        int firstBox, boxes;
    };
    // Each row gives the first box and the number of boxes: Frame5 with 6 and 4 takes boxes 6, 7,
    // 8 and 9.
    const FrameRows rows[4] = {{model_.Frame3, "Frame3", 0, 3},
                               {model_.Frame4, "Frame4", 3, 3},
                               {model_.Frame5, "Frame5", 6, 4},
                               {model_.Frame6, "Frame6", 10, 1}};
    for (int f = 0; f < 4; ++f) {
        frames_[f] = Frame(rows[f].control, rows[f].name);
        auto* form = new QFormLayout(frames_[f]);
        for (int i = rows[f].firstBox; i < rows[f].firstBox + rows[f].boxes; ++i)
            form->addRow(laber_[i], inp_[i]);
    }
    auto* grid = new QGridLayout;
    grid->addWidget(frames_[0], 0, 0);
    grid->addWidget(frames_[1], 0, 1);
    grid->addWidget(frames_[2], 1, 0);
    // Frame6 has one row beside the four of Frame5; without the alignment it would be stretched to
    // the same height.
    grid->addWidget(frames_[3], 1, 1, Qt::AlignTop);
    return grid;
}

void MatFormWidget::SyncForm() {
    // Must list the frames in the order ColourFrames stores them, so that frames_[2] is matched
    // with Frame5.
    const MatForm::Control* frames[4] = {&model_.Frame3, &model_.Frame4, &model_.Frame5,
                                         &model_.Frame6};
    for (int f = 0; f < 4; ++f)
        SyncEnabled(frames_[f], *frames[f]);
    for (int i = 0; i < MatForm::LaberCnt; ++i)
        SyncEnabled(laber_[i], model_.Laber[i]);
    for (int i = 0; i < MatForm::InpCnt; ++i)
        SyncBox(inp_[i], model_.Inp[i]);
}

}  // namespace quobix
