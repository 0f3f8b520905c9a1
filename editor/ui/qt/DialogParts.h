// Pieces every editor dialog widget is built from: the window flags of a fixed-size
// modeless dialog, the OK/Cancel row, box texts copied from a form model, the tab
// chain and the watch that runs the model's Activate again. Model texts are bytes:
// shown as FromBytes does, names taken back as bytes that show the same again.
#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>

#include "editor/ui/qt/ActivationWatch.h"
#include "editor/ui/qt/QtUi.h"

namespace quobix {

// A dialog of fixed size with a title bar and a close box.
inline Qt::WindowFlags FixedDialogFlags() {
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

// A typed name as bytes: Latin-1 when that shows the same text again (so a name read
// from a file keeps its bytes), else UTF-8.
std::string NameBytes(const QString& text);

// A typed number as the UTF-8 the locale's number reader expects.
inline std::string NumberBytes(const QString& text) {
    return text.toStdString();
}

// Rewriting an unchanged text would move the cursor while the user types.
inline void SetText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

inline void SetText(QLineEdit* edit, std::string_view bytes) {
    SetText(edit, FromBytes(bytes));
}

// A model's text box (text and enabled flag) onto its line edit.
template <class Box>
void SyncBox(QLineEdit* edit, const Box& box) {
    SetText(edit, std::string_view(box.text));
    edit->setEnabled(box.enabled);
}

template <class Control>
void SyncEnabled(QWidget* widget, const Control& control) {
    widget->setEnabled(control.enabled);
}

// Tab walks the widgets in the order given.
template <class Widgets>
void TabChain(QWidget* dialog, const Widgets& widgets) {
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous) dialog->setTabOrder(previous, widget);
        previous = widget;
    }
}

inline void TabChain(QWidget* dialog, std::initializer_list<QWidget*> widgets) {
    TabChain<std::initializer_list<QWidget*>>(dialog, widgets);
}

// A button that is never the default, runs a model event and copies the model back.
template <class Dialog, class Model>
QPushButton* ModelButton(Dialog* dialog, Model& model, const QString& caption, const char* name,
                         void (Model::*click)()) {
    auto* button = new QPushButton(caption, dialog);
    button->setObjectName(name);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, &model, click] {
        (model.*click)();
        dialog->Sync();
    });
    return button;
}

// The row at the foot of a dialog: a stretch, then OK (the default button, Return)
// and Cancel (the dialog's reject, like Escape). OK's click is the caller's to connect.
struct ButtonRow {
    QHBoxLayout* layout;
    QPushButton* ok;
    QPushButton* cancel;
};

ButtonRow OkCancelRow(QDialog* dialog, const QString& okCaption, const char* okName,
                      const QString& cancelCaption);

// Widgets pushed to the right end of a row, or kept at its left end.
QHBoxLayout* RightRow(std::initializer_list<QWidget*> widgets);
QHBoxLayout* LeftRow(std::initializer_list<QWidget*> widgets);

// The centred number box between a dialog's arrow buttons.
QLineEdit* CounterBox(QWidget* parent, const char* name);

// Every typed change goes to the model through `take`, then the model is copied back.
template <class Dialog, class Take>
void OnEdited(Dialog* dialog, QLineEdit* edit, Take take) {
    QObject::connect(edit, &QLineEdit::textEdited, dialog, [dialog, take](const QString& text) {
        take(text);
        dialog->Sync();
    });
}

// Coming back to the dialog from another editor window runs the model's Activate
// and copies the model onto the controls again.
template <class Dialog, class Model>
void ActivateOnReturn(Dialog* dialog, Model& model) {
    new ActivationWatch(dialog, [dialog, &model] {
        model.Activate();
        dialog->Sync();
    });
}

// Centres the dialog on its screen the first time it is shown; `placed` remembers it.
void CentreOnce(QWidget* dialog, bool& placed);

}  // namespace quobix
