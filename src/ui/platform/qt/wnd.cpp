/*
 * Carries out the window calls on the Qt widget behind each CWnd. Every call starts from the
 * widget pointer, which becomes null once Qt deletes the widget, so calls on such a window do
 * nothing or give an empty answer. Text goes to the title or to the control according to the
 * widget's kind, and rectangles are converted between Qt's and Windows' conventions.
 */
#include "platform/wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/qt_bridge.h"
#include "view/dc.h"

namespace zeq {

// The Qt side of a window: what the desktop shows of it and answers about it.

WndImpl::WndImpl() : native(std::make_unique<NativeWindow>()) {}

// Defined here because destroying the unique_ptr needs the complete NativeWindow type.
WndImpl::~WndImpl() = default;

void CWnd::SetWindowText(const std::string& text) {
  QWidget* w = impl_->native->widget;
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
  QWidget* w = impl_->native->widget;
  if (w == nullptr) return {};
  if (impl_->isDialog) return FromQString(w->windowTitle());
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return FromQString(edit->text());
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return FromQString(button->text());
  if (auto* label = qobject_cast<QLabel*>(w)) return FromQString(label->text());
  return {};
}

void CWnd::GetWindowRect(RECT* rect) const {
  QWidget* w = impl_->native->widget;
  if (w == nullptr) {
    *rect = {};
    return;
  }
  if (w->isWindow()) {
    // Right and bottom lie one past the last pixel. They are computed from the width because
    // QRect::right() is one less: a frame at 100 that is 50 wide gives 150, where right() would
    // give 149.
    const QRect frame = w->frameGeometry();
    *rect = {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    return;
  }
  const QPoint origin = w->mapToGlobal(QPoint(0, 0));
  *rect = {origin.x(), origin.y(), origin.x() + w->width(), origin.y() + w->height()};
}

void CWnd::GetClientRect(RECT* rect) const {
  QWidget* w = impl_->native->widget;
  *rect = w == nullptr ? RECT{} : RECT{0, 0, w->width(), w->height()};
}

void CWnd::ScreenToClient(POINT* point) const {
  QWidget* w = impl_->native->widget;
  if (w == nullptr) return;
  // The client origin on the screen is subtracted: with the widget at (300, 200), the screen point
  // (310, 225) becomes (10, 25).
  const QPoint origin = w->mapToGlobal(QPoint(0, 0));
  point->x -= origin.x();
  point->y -= origin.y();
}

BOOL CWnd::InvalidateRect(const RECT* rect, BOOL /*erase: the desktop always erases*/) {
  QWidget* w = impl_->native->widget;
  if (w == nullptr) return FALSE;
  if (rect == nullptr) {
    // update() only schedules a paint, so several calls before the next paint are merged into one.
    w->update();
  } else {
    w->update(QRect(rect->left, rect->top, rect->Width(), rect->Height()));
  }
  return TRUE;
}

BOOL CWnd::IsIconic() const {
  QWidget* w = impl_->native->widget;
  // A control answers for the top-level window that holds it, since only that can be minimised.
  return w != nullptr && w->window()->isMinimized() ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const {
  QWidget* w = impl_->native->widget;
  return w != nullptr && w->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
  QWidget* w = impl_->native->widget;
  return w != nullptr && w->isEnabled() ? TRUE : FALSE;
}

CWnd* CWnd::SetFocus() {
  // Read before the focus moves, as the caller gets the window that had it until now.
  CWnd* previous = GetFocus();
  if (impl_->native->widget != nullptr) impl_->native->widget->setFocus(Qt::OtherFocusReason);
  return previous;
}

CWnd* CWnd::GetFocus() { return WindowOfWidget(QApplication::focusWidget()); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  QWidget* w = impl_->native->widget;
  switch (message) {
    case BM_CLICK:
      if (auto* button = qobject_cast<QAbstractButton*>(w)) button->click();
      return 0;
    case WM_SETICON: {
      // The message replaces one of the two icons and returns the handle it displaced. The handle
      // is kept even without a widget.
      HICON& slot = wParam == ICON_BIG ? impl_->bigIcon : impl_->smallIcon;
      HICON previous = slot;
      slot = reinterpret_cast<HICON>(lParam);
      if (w != nullptr) {
        // setWindowIcon replaces the whole icon, so both sizes are put in again; adding only the
        // new one would lose the other.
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
      // Nonzero reports the background as erased, even when there was no device context or widget
      // to fill.
      return 1;
    }
    default:
      // Painting: the desktop has erased the background and validates the area itself.
      return 0;
  }
}

ClientImage CWnd::CaptureClientArea() {
  ClientImage image;
  QWidget* w = impl_->native->widget;
  if (w == nullptr) return image;
  // Format_RGB32 gives four bytes per pixel, which is what lets each scan line be read as QRgb
  // below.
  const QImage shot =
      w->grab(QRect(QPoint(0, 0), w->size())).toImage().convertToFormat(QImage::Format_RGB32);
  image.width = shot.width();
  image.height = shot.height();
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
    for (int x = 0; x < image.width; ++x) {
      // Pixels are stored row by row from the top: in an image 100 wide, x 5 of row 2 is at 205.
      // The channels are repacked because COLORREF keeps red in the low byte and QRgb keeps blue
      // there.
      image.pixels[static_cast<std::size_t>(y * image.width + x)] =
          RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
    }
  }
  return image;
}

CWnd* WindowOfWidget(const QWidget* widget) {
  // Without this check a null widget would match the first live window whose own widget is gone.
  if (widget == nullptr) return nullptr;
  return FindLiveWindow([widget](const CWnd& w) { return WidgetOf(&w) == widget; });
}

}  // namespace zeq
