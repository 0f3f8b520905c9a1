#include "editor/ui/qt/FormHost.h"

namespace quobix {

void FormHost::Register(FormId id, QWidget* widget, std::function<void()> activate) {
    Entry entry;
    entry.widget = widget;
    entry.activate = std::move(activate);
    entries_[id] = std::move(entry);
}

void FormHost::ShowForm(FormId id) {
    auto found = entries_.find(id);
    if (found == entries_.end()) return;
    Entry& entry = found->second;
    if (!entry.widget && entry.make) {
        entry.widget = entry.make(owner_);
        // A dialog is its own window beside the main window, never a child inside it.
        if (!entry.widget->isWindow())
            entry.widget->setWindowFlags(entry.widget->windowFlags() | Qt::Dialog);
    }
    if (!entry.widget) return;
    if (entry.activate) entry.activate();
    entry.widget->show();
    entry.widget->raise();
    entry.widget->activateWindow();
}

void FormHost::HideForm(FormId id) {
    QWidget* widget = WidgetOf(id);
    if (!widget) return;
    const bool hadFocus = widget->isActiveWindow();
    widget->hide();
    // The main window takes the keyboard again, also where no window manager does it.
    if (hadFocus && owner_) owner_->activateWindow();
}

bool FormHost::IsFormVisible(FormId id) const {
    const QWidget* widget = WidgetOf(id);
    return widget && widget->isVisible();
}

QWidget* FormHost::WidgetOf(FormId id) const {
    auto found = entries_.find(id);
    return found == entries_.end() ? nullptr : found->second.widget.data();
}

}  // namespace quobix
