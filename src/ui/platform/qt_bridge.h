#pragma once

// Inside the layer only: the Qt side of windows, painting and the message queue.

#include <QColor>
#include <QEventLoop>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "dialog_template.h"
#include "platform/win_types.h"
#include "platform/wnd.h"
#include "view/dc.h"

namespace zeq {

class CDialog;

struct IconImage {
  QPixmap big;
  QPixmap small;
};

struct WndImpl {
  QPointer<QWidget> widget;
  int id = 0;
  ControlClass controlClass = ControlClass::kStatic;
  bool isDialog = false;
  DWORD style = 0;
  CWnd* parent = nullptr;
  std::vector<std::unique_ptr<CWnd>> children;  // a dialog's controls, template order
  QFont font;                                   // the dialog font
  int baseUnitX = 0;
  int baseUnitY = 0;
  std::unique_ptr<DrawSurface> paintSurface;  // while the window paints
  RECT updateRect{};                          // likewise
  QEventLoop* modalLoop = nullptr;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
};

inline QString ToQString(const std::string& utf8) { return QString::fromUtf8(utf8); }
inline std::string FromQString(const QString& text) { return text.toUtf8().toStdString(); }
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Paints through a QPainter, in device pixels, without antialiasing (as the view's pixels
// are exact).
class QtPainterSurface : public DrawSurface {
 public:
  QtPainterSurface(QPainter* painter, const QFont& font);
  void FillRect(const RECT& rect, COLORREF color) override;
  void Line(POINT from, POINT to, COLORREF color, int width) override;
  void EllipseOutline(const RECT& box, COLORREF color, int width) override;
  void EllipseFill(const RECT& box, COLORREF color) override;
  SIZE TextExtent(const std::string& text) override;
  void Text(POINT topLeft, const std::string& text, COLORREF color) override;
  void Icon(POINT topLeft, HICON icon) override;

 private:
  QPainter* painter_;
  QFont font_;
};

// The window of a dialog: turns the desktop's paint, key and close events into messages.
class DialogWindow : public QWidget {
 public:
  explicit DialogWindow(CDialog* dialog);
  // Children's Esc, Enter and F1 reach the dialog's loop as WM_KEYDOWN.
  void WatchKeys(QWidget* child);
  // From now on the window's events reach no dialog (it is being destroyed).
  void Detach() { dialog_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool PostKey(CWnd* target, int key);
  CDialog* dialog_;
};

// The thread's message queue, taken by the dialog's loop (one message at a time, never
// re-entered from a nested loop such as a menu's or the file dialog's).
void PostToQueue(const MSG& msg);
void PumpQueue();
// One message's way: PreTranslateMessage of the target and its parents, then its map.
void RouteMessage(MSG msg);
bool IsLiveWindow(const CWnd* window);
void RegisterWindow(CWnd* window);
void UnregisterWindow(CWnd* window);
CWnd* WindowOfWidget(const QWidget* widget);

DrawSurface* ActivePaintSurface(CWnd* window);

}  // namespace zeq
