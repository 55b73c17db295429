#include "platform/seams.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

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
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

void DeliverCloseBox(CWnd* dialog) {
  if (QWidget* w = WidgetOf(dialog)) w->close();
}

bool DeliverDrop(CWnd* window, const std::vector<std::string>& files, const std::string& text) {
  QWidget* w = WidgetOf(window);
  if (w == nullptr) return false;
  QMimeData data;
  QList<QUrl> urls;
  for (const std::string& f : files) urls << QUrl::fromLocalFile(ToQString(f));
  if (!urls.isEmpty()) data.setUrls(urls);
  if (!text.empty()) data.setText(ToQString(text));
  // As the desktop delivers a drag: entering goes to the widget under the pointer and on to
  // its parents until one takes it; the drop goes to the one that took it.
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QWidget* target = w;
  QPointF local = at;
  for (; target != nullptr; target = target->parentWidget()) {
    if (target->acceptDrops()) {
      QDragEnterEvent e(local.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &e);
      if (e.isAccepted()) break;
    }
    if (target->isWindow()) return false;
    local = target->mapToParent(local);
  }
  if (target == nullptr) return false;
  QDropEvent drop(local, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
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
