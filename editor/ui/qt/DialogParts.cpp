/*
 * Turns typed names into bytes, builds rows of controls and places a dialog on its screen. Buttons
 * and boxes are created with a parent, while the row layouts come back without one and must be
 * added to a layout that takes them over.
 */
#include "editor/ui/qt/DialogParts.h"

#include <QScreen>

namespace quobix {

std::string NameBytes(const QString& text) {
    bool latin1 = true;
    for (const QChar c : text)
        latin1 = latin1 && c.unicode() <= 0xFF;
    if (latin1) {
        const QByteArray bytes = text.toLatin1();
        std::string name(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        // Latin-1 stands only if FromBytes gives the same text back: é is then the single byte E9,
        // otherwise the UTF-8 pair C3 A9.
        if (FromBytes(name) == text) return name;
    }
    return text.toStdString();
}

ButtonRow OkCancelRow(QDialog* dialog, const QString& okCaption, const char* okName,
                      const QString& cancelCaption) {
    auto* ok = new QPushButton(okCaption, dialog);
    ok->setObjectName(okName);
    ok->setDefault(true);
    auto* cancel = new QPushButton(cancelCaption, dialog);
    cancel->setObjectName("Cancel");
    cancel->setAutoDefault(false);
    // reject is virtual, so an override such as FormDialog's, which runs CancelClick, is reached
    // here too.
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->reject(); });
    return {RightRow({ok, cancel}), ok, cancel};
}

QHBoxLayout* RightRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

QHBoxLayout* LeftRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

QLineEdit* CounterBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(60);
    return box;
}

void CentreOnce(QWidget* dialog, bool& placed) {
    if (placed) return;
    // Set before the screen is looked up, so later calls leave the dialog where the user has moved
    // it.
    placed = true;
    if (const QScreen* screen = dialog->screen()) {
        QRect frame = dialog->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog->move(frame.topLeft());
    }
}

}  // namespace quobix
