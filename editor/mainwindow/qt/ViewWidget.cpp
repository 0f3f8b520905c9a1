/*
 * Paints the canvas's picture and translates Qt input into calls on the main form's model, with
 * positions in twips. The middle button pans, while the other buttons go to the model's normal
 * mouse handling. Presses and releases of those buttons refresh the Ctrl state before the model
 * hears of them, so it judges the click by the current modifier.
 */
#include "editor/mainwindow/qt/ViewWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <utility>

namespace quobix {

// Only the keypad modifier is looked at, so Shift or Ctrl held with a key doesn't change the
// result.
ViewKey ToViewKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ViewKey::Enter;
        case Qt::Key_Control:
            return ViewKey::Ctrl;
        case Qt::Key_Escape:
            return ViewKey::Escape;
        case Qt::Key_Plus:
            return keypad ? ViewKey::PadPlus : ViewKey::Plus;
        case Qt::Key_Minus:
            return keypad ? ViewKey::PadMinus : ViewKey::Minus;
        // Home on the keypad is deliberately no Home for the view.
        case Qt::Key_Home:
            return keypad ? ViewKey::Other : ViewKey::Home;
        default:
            return ViewKey::Other;
    }
}

ViewWidget::ViewWidget(QWidget* parent, QtCanvas& canvas, MainFormModel& model)
    : QWidget(parent), canvas_(canvas), model_(model) {
    setObjectName("Anzeige");
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent must cover every pixel; its white fill
    // does so where the picture is smaller than the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// At 15 twips per pixel, x = 100 becomes 1500.
MouseEvent ViewWidget::ToTwips(const QPointF& position) const {
    return {static_cast<float>(position.x() * canvas_.TwipsPerPixelX()),
            static_cast<float>(position.y() * canvas_.TwipsPerPixelY())};
}

void ViewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // as_const picks the read-only Image overload instead of the one that hands out a writable
    // picture.
    painter.drawImage(0, 0, std::as_const(canvas_).Image());
}

void ViewWidget::resizeEvent(QResizeEvent*) {
    // The canvas must have its new size before the model reacts to it.
    canvas_.Resize(size());
    model_.ViewResized();
}

// A click goes by whether Ctrl is held at that moment: a Ctrl pressed while another
// control had the keyboard counts, and one released inside a dialog (Ctrl+O, Ctrl+E)
// does not stay down.
void ViewWidget::TakeCtrl(const QMouseEvent& event) {
    model_.cad().Click.CtrlDown = event.modifiers().testFlag(Qt::ControlModifier);
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::MiddleButton) {
        model_.ViewPanDown(ToTwips(event->position()));
        return;
    }
    TakeCtrl(*event);
    model_.ViewMouseDown(ToTwips(event->position()));
}

// Qt sends this in place of the second press. A middle button still starts panning, a left one is
// passed on marked as a double click, and others only refresh the Ctrl state.
void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::MiddleButton) {
        model_.ViewPanDown(ToTwips(event->position()));
        return;
    }
    TakeCtrl(*event);
    if (event->button() != Qt::LeftButton) return;
    MouseEvent e = ToTwips(event->position());
    e.doubleClick = true;
    model_.ViewMouseDown(e);
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (model_.view.Panning) {
        model_.ViewPanMove(ToTwips(event->position()));
        return;
    }
    model_.ViewMouseMove(ToTwips(event->position()));
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        model_.ViewPanUp();
        return;
    }
    TakeCtrl(*event);
    model_.ViewMouseUp(ToTwips(event->position()));
}

void ViewWidget::wheelEvent(QWheelEvent* event) {
    // One notch is 120; finer wheels add up to whole notches.
    wheelRest_ += event->angleDelta().y();
    // Division truncates towards zero, so the rest keeps its sign: three deltas of 50 give one
    // notch and leave 30, three of -50 give -1 and leave -30.
    const int notches = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRest_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0) model_.ViewWheel(notches, ToTwips(event->position()));
    event->accept();
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
    model_.ViewKeyDown(ToViewKey(event->key(), event->modifiers()));
}

void ViewWidget::keyReleaseEvent(QKeyEvent* event) {
    // A held key produces repeated releases; the model is told only of the real one, though
    // repeated presses do reach it.
    if (event->isAutoRepeat()) return;
    model_.ViewKeyUp(ToViewKey(event->key(), event->modifiers()));
    setFocus(Qt::OtherFocusReason);
}

}  // namespace quobix
