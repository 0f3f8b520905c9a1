// Tells a dialog when its window becomes active again because the user came to it
// from another window of the editor, so that its model's Activate can run. Coming
// back from a message box or other modal window, or from another program, does not
// count, and neither does a drop-down list or menu of the dialog itself. Owned by
// the dialog widget it watches.
#pragma once

#include <QObject>
#include <functional>

class QWidget;
class QWindow;

namespace quobix {

class ActivationWatch : public QObject {
  public:
    ActivationWatch(QWidget* dialog, std::function<void()> onActivate);

  private:
    void FocusWindowChanged(QWindow* window);

    enum class Came { Nowhere, Modal, Plain };
    QWidget* dialog_;
    std::function<void()> onActivate_;
    Came from_ = Came::Nowhere;
};

}  // namespace quobix
