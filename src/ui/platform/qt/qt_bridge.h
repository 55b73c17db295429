#pragma once

// Inside the Qt backend only: the Qt side of windows, painting and icons.

#include <QColor>
#include <QEventLoop>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/message_queue.h"
#include "platform/win_types.h"
#include "platform/wnd.h"
#include "platform/wnd_impl.h"
#include "view/draw_surface.h"

namespace zeq {

struct IconImage {
  QPixmap big;
  QPixmap small;
};

// The Qt side of a window.
struct NativeWindow {
  QPointer<QWidget> widget;
  QFont font;  // a dialog's font
  QEventLoop* modalLoop = nullptr;
};

// The window's widget, or nullptr (no window, or its widget is gone).
inline QWidget* WidgetOf(const CWnd* window) {
  return window != nullptr ? window->Impl()->native->widget.data() : nullptr;
}

inline QString ToQString(const std::string& utf8) { return QString::fromUtf8(utf8); }
inline std::string FromQString(const QString& text) { return text.toUtf8().toStdString(); }
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The window whose widget this is, or nullptr.
CWnd* WindowOfWidget(const QWidget* widget);

}  // namespace zeq
