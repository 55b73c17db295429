#pragma once

#include "platform/win_types.h"
#include "view/gdi_types.h"

namespace zeq {

// An icon of the program's resources, loaded once and kept for the program's life.
HICON LoadIcon(int resourceId);
// Pixel size of the icon in the given size (ICON_BIG 32, ICON_SMALL 16); 0 for nullptr.
int IconWidth(HICON icon, WPARAM which);

// SM_CXSCREEN, SM_CYSCREEN (the primary screen), SM_CXICON, SM_CYICON (32).
int GetSystemMetrics(int index);

}  // namespace zeq
