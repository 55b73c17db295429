#include "platform/qt/dialog_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/dialog.h"
#include "platform/qt/qt_bridge.h"
#include "platform/qt/qt_painter_surface.h"

namespace zeq {

DialogWindow::DialogWindow(CDialog* dialog) : dialog_(dialog) {}

void DialogWindow::WatchKeys(QWidget* child) { child->installEventFilter(this); }

void DialogWindow::paintEvent(QPaintEvent* event) {
  if (dialog_ == nullptr) return;
  QPainter painter(this);
  WndImpl* impl = dialog_->Impl();
  const QRect area = event->rect();
  impl->updateRect = {area.left(), area.top(), area.left() + area.width(),
                      area.top() + area.height()};
  impl->paintSurface = std::make_unique<QtPainterSurface>(&painter, impl->native->font);
  RouteMessage(MSG{dialog_, WM_PAINT, 0, 0});
  impl->paintSurface.reset();
  impl->updateRect = {};
}

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The close box is a request to the dialog, which ends itself (IDCANCEL) or not.
  event->ignore();
  if (dialog_ != nullptr) dialog_->PostMessage(WM_CLOSE);
}

bool DialogWindow::PostKey(CWnd* target, int key) {
  if (dialog_ == nullptr || target == nullptr) return false;
  int vk = 0;
  switch (key) {
    case Qt::Key_Escape:
      vk = VK_ESCAPE;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      vk = VK_RETURN;
      break;
    case Qt::Key_F1:
      vk = VK_F1;
      break;
    default:
      return false;
  }
  target->PostMessage(WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
  return true;
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  if (!PostKey(dialog_, event->key())) QWidget::keyPressEvent(event);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    CWnd* target = WindowOfWidget(qobject_cast<QWidget*>(watched));
    if (target != nullptr && PostKey(target, static_cast<QKeyEvent*>(event)->key())) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void DialogWindow::changeEvent(QEvent* event) {
  // Minimising and restoring switch the paint between the icon and the section.
  if (event->type() == QEvent::WindowStateChange) update();
  QWidget::changeEvent(event);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  if (dialog_ == nullptr) return;
  const QPoint at = event->globalPos();
  if (!dialog_->TrackSystemMenu({at.x(), at.y()})) QWidget::contextMenuEvent(event);
}

}  // namespace zeq
