// Answers the modal boxes of a GUI test as they come up: input boxes from a queue,
// Yes/No boxes from their queue while it lasts, other message boxes with their default
// button (Yes or OK); records what they said. A timer looks every 20 ms while the test
// waits in a box's own event loop.
#pragma once

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <deque>

namespace test {

class BoxAnswerer {
  public:
    std::deque<QString> inputs;
    std::deque<QMessageBox::StandardButton> yesNo;
    QStringList prompts, messages;

    BoxAnswerer() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

  private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == last_) return;
        last_ = modal;
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            prompts << input->labelText();
            if (inputs.empty()) {
                input->reject();  // nothing scripted: Cancel rather than loop
                return;
            }
            input->setTextValue(inputs.front());
            inputs.pop_front();
            input->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            if (box->button(QMessageBox::No) && !yesNo.empty()) {
                box->button(yesNo.front())->click();
                yesNo.pop_front();
                return;
            }
            box->defaultButton()->click();
        }
    }
    QTimer timer_;
    QPointer<QWidget> last_;
};

}  // namespace test
