/*
 * Builds a popup menu of the model's regions and maps a chosen command back to its region. An
 * item's id is ID_REGION_FIRST plus the region's index from 0, while its text counts from 1.
 */
#include "outer_contour_menu.h"

#include <cstdio>

#include "resource.h"

namespace zeq {

COuterContourMenu::COuterContourMenu(const SectionModel& model) {
  menu_.CreatePopupMenu();
  for (int i = 0; i < model.regionCount; ++i) {
    const UINT flags = model.regions[i][0].n != 0 ? (MF_STRING | MF_CHECKED) : MF_STRING;
    char text[64];
    std::snprintf(text, sizeof text, "第%d区域设为外轮廓", i + 1);
    menu_.AppendMenu(flags, static_cast<UINT_PTR>(ID_REGION_FIRST + i), text);
  }
}

void COuterContourMenu::TrackAtCursor(CWnd* owner) {
  POINT cursor;
  GetCursorPos(&cursor);
  menu_.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, owner, nullptr);
  // The menu is gone after this, so each object can be shown once.
  menu_.DestroyMenu();
}

int COuterContourMenu::RegionOfCommand(const SectionModel& model, UINT commandId) {
  const int i = static_cast<int>(commandId) - ID_REGION_FIRST;
  return i >= 0 && i < model.regionCount ? i : -1;
}

}  // namespace zeq
