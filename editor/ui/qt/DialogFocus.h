// Keyboard focus of the editor's dialogs: when a dialog opens, the first enabled box
// in the order of its numbers takes the focus, else a fallback control. The widgets
// belong to their dialog; nothing is kept here.
#pragma once

#include <QWidget>
#include <initializer_list>

namespace quobix {

template <class Boxes>
void FocusFirstEnabled(const Boxes& boxes, QWidget* fallback) {
    for (QWidget* box : boxes) {
        if (box && box->isEnabled()) {
            box->setFocus();
            return;
        }
    }
    if (fallback) fallback->setFocus();
}

inline void FocusFirstEnabled(std::initializer_list<QWidget*> boxes, QWidget* fallback) {
    FocusFirstEnabled<std::initializer_list<QWidget*>>(boxes, fallback);
}

}  // namespace quobix
