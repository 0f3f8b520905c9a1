// The view Anzeige: shows the canvas's kept image and turns mouse and key events
// into twips and ViewKey for the main window's model. It takes the keyboard focus
// on a click and after every key that comes up.
#pragma once

#include <QMouseEvent>
#include <QWidget>

#include "editor/mainwindow/MainFormModel.h"
#include "editor/ui/qt/QtCanvas.h"

namespace quobix {

// Keypad "+" and "-" count only with the keypad modifier.
ViewKey ToViewKey(int key, Qt::KeyboardModifiers modifiers);

class ViewWidget final : public QWidget {
    Q_OBJECT

  public:
    ViewWidget(QWidget* parent, QtCanvas& canvas, MainFormModel& model);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double-click is no press of its own for the view: picking
    // the same corner again would un-pick it.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    MouseEvent ToTwips(const QPointF& position) const;
    void TakeCtrl(const QMouseEvent& event);

    QtCanvas& canvas_;
    MainFormModel& model_;
};

}  // namespace quobix
