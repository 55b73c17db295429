#include <QAction>
#include <QCursor>
#include <QMenu>

#include "platform/app.h"
#include "platform/desktop.h"
#include "platform/qt/qt_bridge.h"

namespace zeq {
namespace {

// The desktop's answer: the menu shown at the point, with its own loop, until a choice.
UINT_PTR ShowMenu(const std::vector<MenuItem>& items, POINT at, CWnd* owner) {
  if (items.empty()) return 0;  // an empty popup shows nothing
  QWidget* parent = WidgetOf(owner);
  QMenu menu(parent);
  for (const MenuItem& item : items) {
    QAction* action = menu.addAction(ToQString(item.text));
    // Only a checked item shows a mark; unchecked ones show none, not an empty box.
    if ((item.flags & MF_CHECKED) != 0) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    action->setData(QVariant::fromValue(static_cast<qulonglong>(item.id)));
  }
  QAction* chosen = menu.exec(QPoint(at.x, at.y));
  return chosen != nullptr ? static_cast<UINT_PTR>(chosen->data().toULongLong()) : 0;
}

class QtPopupMenu : public PopupMenuSeam {
 public:
  POINT CursorPos() override {
    EnsureDesktopApplication();
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
  }
  UINT_PTR Choose(const std::vector<MenuItem>& items, UINT, POINT at, CWnd* owner) override {
    return ShowMenu(items, at, owner);
  }
};

}  // namespace

PopupMenuSeam& DesktopPopupMenu() {
  static QtPopupMenu desktop;
  return desktop;
}

}  // namespace zeq
