#include "platform/wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/app.h"
#include "platform/qt_bridge.h"
#include "view/dc.h"

namespace zeq {

CWnd::CWnd() : impl_(std::make_unique<WndImpl>()) { RegisterWindow(this); }

CWnd::~CWnd() { UnregisterWindow(this); }

int CWnd::GetDlgCtrlID() const { return impl_->id; }

CWnd* CWnd::GetParent() const { return impl_->parent; }

CWnd* CWnd::GetWindow(UINT command) const {
  if (command == GW_CHILD) return impl_->children.empty() ? nullptr : impl_->children.front().get();
  if (command != GW_HWNDNEXT || impl_->parent == nullptr) return nullptr;
  const auto& siblings = impl_->parent->Impl()->children;
  for (std::size_t i = 0; i + 1 < siblings.size(); ++i) {
    if (siblings[i].get() == this) return siblings[i + 1].get();
  }
  return nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
  for (const auto& child : impl_->children) {
    if (child->GetDlgCtrlID() == id) return child.get();
  }
  return nullptr;
}

void CWnd::SetWindowText(const std::string& text) {
  QWidget* w = impl_->widget;
  if (w == nullptr) return;
  const QString t = ToQString(text);
  if (impl_->isDialog) {
    w->setWindowTitle(t);
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(t);
    edit->setCursorPosition(0);  // a text wider than the box shows its beginning
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(t);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(t);
  }
}

std::string CWnd::GetWindowText() const {
  QWidget* w = impl_->widget;
  if (w == nullptr) return {};
  if (impl_->isDialog) return FromQString(w->windowTitle());
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return FromQString(edit->text());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return FromQString(button->text());
  if (auto* label = qobject_cast<QLabel*>(w)) return FromQString(label->text());
  return {};
}

void CWnd::GetWindowRect(RECT* rect) const {
  QWidget* w = impl_->widget;
  if (w == nullptr) {
    *rect = {};
    return;
  }
  if (w->isWindow()) {
    const QRect frame = w->frameGeometry();
    *rect = {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    return;
  }
  const QPoint origin = w->mapToGlobal(QPoint(0, 0));
  *rect = {origin.x(), origin.y(), origin.x() + w->width(), origin.y() + w->height()};
}

void CWnd::GetClientRect(RECT* rect) const {
  QWidget* w = impl_->widget;
  *rect = w == nullptr ? RECT{} : RECT{0, 0, w->width(), w->height()};
}

void CWnd::ScreenToClient(POINT* point) const {
  QWidget* w = impl_->widget;
  if (w == nullptr) return;
  const QPoint origin = w->mapToGlobal(QPoint(0, 0));
  point->x -= origin.x();
  point->y -= origin.y();
}

void CWnd::ScreenToClient(RECT* rect) const {
  POINT topLeft{rect->left, rect->top};
  POINT bottomRight{rect->right, rect->bottom};
  ScreenToClient(&topLeft);
  ScreenToClient(&bottomRight);
  *rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

BOOL CWnd::InvalidateRect(const RECT* rect, BOOL /*erase: the desktop always erases*/) {
  QWidget* w = impl_->widget;
  if (w == nullptr) return FALSE;
  if (rect == nullptr) {
    w->update();
  } else {
    w->update(QRect(rect->left, rect->top, rect->Width(), rect->Height()));
  }
  return TRUE;
}

BOOL CWnd::GetUpdateRect(RECT* rect) const {
  *rect = impl_->updateRect;
  return rect->right > rect->left && rect->bottom > rect->top ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const {
  QWidget* w = impl_->widget;
  return w != nullptr && w->window()->isMinimized() ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const {
  QWidget* w = impl_->widget;
  return w != nullptr && w->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
  QWidget* w = impl_->widget;
  return w != nullptr && w->isEnabled() ? TRUE : FALSE;
}

CWnd* CWnd::SetFocus() {
  CWnd* previous = GetFocus();
  if (impl_->widget != nullptr) impl_->widget->setFocus(Qt::OtherFocusReason);
  return previous;
}

CWnd* CWnd::GetFocus() { return WindowOfWidget(QApplication::focusWidget()); }

std::string CWnd::GetClassName() const {
  if (impl_->isDialog) return "#32770";
  switch (impl_->controlClass) {
    case ControlClass::kButton:
      return "Button";
    case ControlClass::kEdit:
      return "Edit";
    case ControlClass::kStatic:
      return "Static";
  }
  return {};
}

DWORD CWnd::GetStyle() const {
  DWORD style = impl_->style & ~WS_VISIBLE;
  if (IsWindowVisible()) style |= WS_VISIBLE;
  return style;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  PostToQueue(MSG{this, message, wParam, lParam});
  return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const MSG saved = current_;
  current_ = MSG{this, message, wParam, lParam};
  LRESULT result = 0;
  const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), message, wParam);
  if (entry != nullptr) {
    result = entry->thunk(*this, wParam, lParam);
  } else if (message == WM_COMMAND && AfxGetApp() != nullptr &&
             AfxGetApp()->OnCmdMsg(LOWORD(wParam), HIWORD(wParam), &result)) {
    // A command the window does not take goes on to the application (ID_HELP).
  } else {
    result = DefWindowProc(message, wParam, lParam);
  }
  current_ = saved;
  return result;
}

LRESULT CWnd::Default() {
  return DefWindowProc(current_.message, current_.wParam, current_.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  QWidget* w = impl_->widget;
  switch (message) {
    case BM_CLICK:
      if (auto* button = qobject_cast<QAbstractButton*>(w)) button->click();
      return 0;
    case WM_SETICON: {
      HICON& slot = wParam == ICON_BIG ? impl_->bigIcon : impl_->smallIcon;
      HICON previous = slot;
      slot = reinterpret_cast<HICON>(lParam);
      if (w != nullptr) {
        QIcon icon;
        if (impl_->bigIcon != nullptr) icon.addPixmap(impl_->bigIcon->big);
        if (impl_->smallIcon != nullptr) icon.addPixmap(impl_->smallIcon->small);
        w->setWindowIcon(icon);
      }
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_ICONERASEBKGND: {
      CDC* dc = CDC::FromHandle(wParam);
      if (dc != nullptr && w != nullptr) {
        const QColor bg = w->palette().color(QPalette::Window);
        dc->FillSolidRect(RECT{0, 0, w->width(), w->height()},
                          RGB(bg.red(), bg.green(), bg.blue()));
      }
      return 1;
    }
    default:
      // Painting: the desktop has erased the background and validates the area itself.
      return 0;
  }
}

CDC* CWnd::GetDC() {
  dcs_.push_back(std::make_unique<CDC>(ActivePaintSurface(this)));
  return dcs_.back().get();
}

int CWnd::ReleaseDC(CDC* dc) {
  for (auto it = dcs_.begin(); it != dcs_.end(); ++it) {
    if (it->get() == dc) {
      dcs_.erase(it);
      return 1;
    }
  }
  return 0;
}

ClientImage CWnd::CaptureClientArea() {
  ClientImage image;
  QWidget* w = impl_->widget;
  if (w == nullptr) return image;
  const QImage shot =
      w->grab(QRect(QPoint(0, 0), w->size())).toImage().convertToFormat(QImage::Format_RGB32);
  image.width = shot.width();
  image.height = shot.height();
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
    for (int x = 0; x < image.width; ++x) {
      image.pixels[static_cast<std::size_t>(y * image.width + x)] =
          RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
    }
  }
  return image;
}

DrawSurface* ActivePaintSurface(CWnd* window) {
  // Only a window that is painting right now has a surface to draw on.
  return window->Impl()->paintSurface.get();
}

}  // namespace zeq
