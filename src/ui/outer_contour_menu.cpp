// The define-shape button's menu: one item per region, checked when the region is an
// outer contour; a choice toggles that region between outer contour and hole.

#include <cstdio>

#include "contour/region_orientation.h"
#include "platform/menu.h"
#include "resource.h"
#include "section_dlg.h"

namespace zeq {

void CSectionDlg::OnDefineShape() {
  CMenu menu;
  menu.CreatePopupMenu();
  for (int i = 0; i < model_.regionCount; ++i) {
    const UINT flags = model_.regions[i][0].n != 0 ? (MF_STRING | MF_CHECKED) : MF_STRING;
    char text[64];
    std::snprintf(text, sizeof text, "第%d区域设为外轮廓", i + 1);
    menu.AppendMenu(flags, static_cast<UINT_PTR>(ID_REGION_FIRST + i), text);
  }
  POINT cursor;
  GetCursorPos(&cursor);
  // The choice is not acted on here: it arrives later as a command through the loop.
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this, nullptr);
  menu.DestroyMenu();
}

BOOL CSectionDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_COMMAND) {
    const int i = static_cast<int>(LOWORD(msg->wParam)) - ID_REGION_FIRST;
    if (i >= 0 && i < model_.regionCount) {
      Region& region = model_.regions[i];
      const int outer = region[0].n;
      OrientRegion(region, outer == 0);
      InvalidateRect(nullptr, TRUE);
      ClearResults();
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

}  // namespace zeq
