#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace zeq {

class CWnd;

struct MenuItem {
  UINT flags;  // MF_STRING, with MF_CHECKED for a check mark
  UINT_PTR id;
  std::string text;  // UTF-8
};

// A popup menu. A chosen item is not returned: it is posted to the owner window as
// WM_COMMAND with the item's id, and reaches the owner's loop after the caller returns.
class CMenu {
 public:
  CMenu() = default;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  ~CMenu() { DestroyMenu(); }

  BOOL CreatePopupMenu();
  BOOL AppendMenu(UINT flags, UINT_PTR id, const std::string& text);
  // Shows the menu with its top-left corner at the screen point (TPM_LEFTALIGN) until an
  // item is chosen or the menu is closed; rect (no exclusion area) is not used.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);
  BOOL DestroyMenu();
  // Sets or clears the check mark of the item with the id (MF_BYCOMMAND); the previous
  // state (MF_CHECKED or MF_UNCHECKED), or -1 when no item has the id.
  DWORD CheckMenuItem(UINT id, UINT check);

  const std::vector<MenuItem>& Items() const { return items_; }

 private:
  bool created_ = false;
  std::vector<MenuItem> items_;
};

BOOL GetCursorPos(POINT* point);

}  // namespace zeq
