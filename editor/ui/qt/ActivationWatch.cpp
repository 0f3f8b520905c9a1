/*
 * Keeps one note, from_, of which kind of window had the focus last; the dialog gaining the focus
 * reads and clears it.
 */
#include "editor/ui/qt/ActivationWatch.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace quobix {

ActivationWatch::ActivationWatch(QWidget* dialog, std::function<void()> onActivate)
    : QObject(dialog), dialog_(dialog), onActivate_(std::move(onActivate)) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            [this](QWindow* window) { FocusWindowChanged(window); });
}

void ActivationWatch::FocusWindowChanged(QWindow* window) {
    if (!window) {
        from_ = Came::Nowhere;
        return;
    }
    // A drop-down list or context menu opened over a window leaves it where it was.
    if (window->type() == Qt::Popup || window->type() == Qt::ToolTip) return;
    if (window != dialog_->windowHandle()) {
        // A later window overwrites the note: a plain window and then a message box leave Modal,
        // so that return does not count.
        from_ = window->modality() == Qt::NonModal ? Came::Plain : Came::Modal;
        return;
    }
    const Came from = from_;
    // Cleared before the callback, which may itself move the focus.
    from_ = Came::Nowhere;
    if (from == Came::Plain && onActivate_) onActivate_();
}

}  // namespace quobix
