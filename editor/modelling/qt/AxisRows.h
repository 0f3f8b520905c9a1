// The two axis dialogs ("Rotate / mirror", "Stretch / compress"): per axis a check box
// and a number box in a grid row, each copying the user's change into its AxisForm model
// control, and the frame that ends both with the "OK"/"Cancel" row. The widgets belong
// to the dialog.
#pragma once

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <array>
#include <initializer_list>

#include "editor/modelling/AxisForm.h"
#include "editor/ui/qt/DialogParts.h"
#include "editor/ui/qt/FormDialog.h"

namespace quobix {

// A check box named `name` that sets `check` and copies the model back.
template <class Dialog>
QCheckBox* AxisCheck(Dialog* dialog, AxisForm::CheckBox& check, const QString& name) {
    auto* box = new QCheckBox(FromBytes(check.caption), dialog);
    box->setObjectName(name);
    QObject::connect(box, &QCheckBox::clicked, dialog, [dialog, &check](bool on) {
        check.checked = on;
        dialog->Sync();
    });
    return box;
}

// The three rows `checkName`0 / `boxName`0 … 2 of a grid.
template <class Dialog>
QGridLayout* AxisGrid(Dialog* dialog, std::array<AxisForm::CheckBox, 3>& checks,
                      std::array<TextBox, 3>& boxes, const char* checkName, const char* boxName,
                      std::array<QCheckBox*, 3>& checkWidgets,
                      std::array<QLineEdit*, 3>& boxWidgets) {
    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        checkWidgets[i] = AxisCheck(dialog, checks[i], QString("%1%2").arg(checkName).arg(i));
        boxWidgets[i] = new QLineEdit(dialog);
        boxWidgets[i]->setObjectName(QString("%1%2").arg(boxName).arg(i));
        boxWidgets[i]->setFixedWidth(70);
        TextBox& box = boxes[i];
        QObject::connect(boxWidgets[i], &QLineEdit::textEdited, dialog,
                         [&box](const QString& text) { box.text = NumberBytes(text); });
        grid->addWidget(checkWidgets[i], i, 0);
        grid->addWidget(boxWidgets[i], i, 1);
    }
    return grid;
}

// The model's three check boxes and number boxes onto the widgets.
inline void SyncAxes(const std::array<AxisForm::CheckBox, 3>& checks,
                     const std::array<TextBox, 3>& boxes,
                     const std::array<QCheckBox*, 3>& checkWidgets,
                     const std::array<QLineEdit*, 3>& boxWidgets) {
    for (int i = 0; i < 3; ++i) {
        checkWidgets[i]->setChecked(checks[i].checked);
        SyncBox(boxWidgets[i], boxes[i]);
    }
}

// A FormDialog over an AxisForm model whose constructor ends with FinishAxes.
template <class Model>
class AxisDialog : public FormDialog<Model> {
  protected:
    using FormDialog<Model>::FormDialog;

    // Stacks the axis grid, the parts given, then the DoIt/Cancel row; Tab walks the
    // number boxes in axis order. Returns DoIt.
    QPushButton* FinishAxes(QGridLayout* grid, std::initializer_list<QWidget*> parts,
                            const std::array<QLineEdit*, 3>& boxes) {
        const ButtonRow buttons = this->Buttons(this->model_.DoItCaption, "DoIt",
                                                this->model_.CancelCaption, &Model::DoItClick);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(grid);
        for (QWidget* part : parts)
            layout->addWidget(part);
        layout->addLayout(buttons.layout);
        TabChain(this, boxes);
        this->Finish(layout);
        return buttons.ok;
    }
};

}  // namespace quobix
