#include "platform/menu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "platform/app.h"
#include "platform/qt_bridge.h"
#include "platform/seams.h"

namespace zeq {
namespace {

// The desktop's answer: the menu shown at the point, with its own loop, until a choice.
UINT_PTR ShowMenu(const std::vector<MenuItem>& items, POINT at, CWnd* owner) {
  if (items.empty()) return 0;  // an empty popup shows nothing
  QWidget* parent = owner != nullptr ? owner->Impl()->widget.data() : nullptr;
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

}  // namespace

BOOL CMenu::CreatePopupMenu() {
  items_.clear();
  created_ = true;
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const std::string& text) {
  if (!created_) return FALSE;
  items_.push_back({flags, id, text});
  return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*) {
  if (!created_ || owner == nullptr) return FALSE;
  PopupMenuSeam* seam = CurrentPopupMenuSeam();
  const UINT_PTR id = seam != nullptr ? seam->Choose(items_, flags, {x, y}, owner)
                                      : ShowMenu(items_, {x, y}, owner);
  if (id == 0) return FALSE;
  // The choice reaches the owner through its loop, once the caller has returned.
  owner->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), 0), 0);
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  if (!created_) return FALSE;
  items_.clear();
  created_ = false;
  return TRUE;
}

BOOL GetCursorPos(POINT* point) {
  if (PopupMenuSeam* seam = CurrentPopupMenuSeam()) {
    *point = seam->CursorPos();
    return TRUE;
  }
  EnsureDesktopApplication();
  const QPoint p = QCursor::pos();
  *point = {p.x(), p.y()};
  return TRUE;
}

}  // namespace zeq
