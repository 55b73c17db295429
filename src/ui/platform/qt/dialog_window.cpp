#include "platform/qt/dialog_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QUrl>

#include "platform/dialog.h"
#include "platform/drop_files.h"
#include "platform/qt/qt_bridge.h"
#include "platform/qt/qt_painter_surface.h"

namespace zeq {
namespace {

// The local files a drag carries, as full paths; empty when it carries anything else too.
std::vector<std::string> DraggedFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return {};
    paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return paths;
}

}  // namespace

DialogWindow::DialogWindow(CDialog* dialog) : dialog_(dialog) {}

void DialogWindow::WatchKeys(QWidget* child) { child->installEventFilter(this); }

void DialogWindow::paintEvent(QPaintEvent* event) {
  if (dialog_ == nullptr) return;
  // The first paint under a window manager comes after it has framed the window: centred
  // again, frame included.
  if (!centredInFrame_ && frameGeometry().size() != size()) {
    centredInFrame_ = true;
    dialog_->CenterWindow();
  }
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

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (dialog_ != nullptr && !DraggedFiles(event->mimeData()).empty()) {
    event->acceptProposedAction();
  }
}

void DialogWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (dialog_ != nullptr && !DraggedFiles(event->mimeData()).empty()) {
    event->acceptProposedAction();
  }
}

void DialogWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths = DraggedFiles(event->mimeData());
  if (dialog_ == nullptr || paths.empty()) return;
  event->acceptProposedAction();
  // Posted as the desktop posts it: the drop completes before the dialog reads.
  dialog_->PostMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(NewDropFiles(std::move(paths))));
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
