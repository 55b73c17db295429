#include "platform/seams.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/qt_bridge.h"

namespace zeq {
namespace {

template <typename T>
T*& Slot() {
  static T* seam = nullptr;
  return seam;
}

template <typename T>
T* Replace(T* seam) {
  T* previous = Slot<T>();
  Slot<T>() = seam;
  return previous;
}

}  // namespace

OpenFileSeam* SetOpenFileSeam(OpenFileSeam* seam) { return Replace(seam); }
PopupMenuSeam* SetPopupMenuSeam(PopupMenuSeam* seam) { return Replace(seam); }
ClipboardSeam* SetClipboardSeam(ClipboardSeam* seam) { return Replace(seam); }
MessageBoxSeam* SetMessageBoxSeam(MessageBoxSeam* seam) { return Replace(seam); }

OpenFileSeam* CurrentOpenFileSeam() { return Slot<OpenFileSeam>(); }
PopupMenuSeam* CurrentPopupMenuSeam() { return Slot<PopupMenuSeam>(); }
ClipboardSeam* CurrentClipboardSeam() { return Slot<ClipboardSeam>(); }
MessageBoxSeam* CurrentMessageBoxSeam() { return Slot<MessageBoxSeam>(); }

void DeliverKeyPress(CWnd* window, int virtualKey) {
  QWidget* w = window->Impl()->widget;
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
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

void DeliverCloseBox(CWnd* dialog) {
  if (QWidget* w = dialog->Impl()->widget) w->close();
}

void SetWindowMinimized(CWnd* window, bool minimized) {
  QWidget* w = window->Impl()->widget;
  if (w == nullptr) return;
  if (minimized) {
    w->showMinimized();
  } else {
    w->showNormal();
  }
}

}  // namespace zeq
