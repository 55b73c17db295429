/*
 * Plays the keyboard, the close box and the window manager on a window's real widget, so the
 * events take the ordinary Qt path. A window without a widget is left alone, and so is a key
 * outside the four translated here.
 */
#include "platform/seams.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/qt/qt_bridge.h"

namespace zeq {

void DeliverKeyPress(CWnd* window, int virtualKey) {
  QWidget* w = WidgetOf(window);
  if (w == nullptr) return;
  Qt::Key key = Qt::Key_unknown;
  switch (virtualKey) {
    case VK_ESCAPE:
      key = Qt::Key_Escape;
      break;
    case VK_RETURN:
      key = Qt::Key_Return;
      break;
    case VK_F1:
      key = Qt::Key_F1;
      break;
    case VK_TAB:
      key = Qt::Key_Tab;
      break;
    default:
      return;
  }
  // sendEvent delivers before it returns, so the event can live on the stack.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

void DeliverCloseBox(CWnd* dialog) {
  if (QWidget* w = WidgetOf(dialog)) w->close();
}

void SetWindowMinimized(CWnd* window, bool minimized) {
  QWidget* w = WidgetOf(window);
  if (w == nullptr) return;
  if (minimized) {
    w->showMinimized();
  } else {
    w->showNormal();
  }
}

}  // namespace zeq
