/*
 * Keeps a popup menu's items and turns the user's choice into a posted command. CreatePopupMenu
 * must come first: before it, and again after DestroyMenu, AppendMenu and TrackPopupMenu return
 * FALSE. The display and the cursor position come from the installed seam, else from the desktop.
 */
#include "platform/menu.h"

#include "platform/desktop.h"
#include "platform/seams.h"
#include "platform/wnd.h"

namespace zeq {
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
  const UINT_PTR id =
      (seam != nullptr ? *seam : DesktopPopupMenu()).Choose(items_, flags, {x, y}, owner);
  // Id 0 means that nothing was chosen, so an item with id 0 can never send a command.
  if (id == 0) return FALSE;
  // The choice reaches the owner through its loop, once the caller has returned.
  owner->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), 0), 0);
  return TRUE;
}

DWORD CMenu::CheckMenuItem(UINT id, UINT check) {
  for (MenuItem& item : items_) {
    if (item.id != id) continue;
    const DWORD previous = item.flags & MF_CHECKED;
    // Just the check bit changes; among duplicate ids the first item is taken.
    item.flags = (item.flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
  }
  return static_cast<DWORD>(-1);
}

BOOL CMenu::DestroyMenu() {
  if (!created_) return FALSE;
  items_.clear();
  created_ = false;
  return TRUE;
}

BOOL GetCursorPos(POINT* point) {
  PopupMenuSeam* seam = CurrentPopupMenuSeam();
  *point = (seam != nullptr ? *seam : DesktopPopupMenu()).CursorPos();
  return TRUE;
}

}  // namespace zeq
