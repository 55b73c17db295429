#pragma once

// Drawing objects: pens and brushes by handle, created, selected and deleted as the view
// needs them, and the stock ones that are never deleted.

#include "view/gdi_types.h"

namespace zeq {

struct GdiObject {
  enum class Kind { kPen, kBrush };
  Kind kind;
  int style;  // PS_SOLID or PS_NULL; for brushes 0 solid, 1 hollow
  int width;  // logical units
  COLORREF color;
  bool stock;
};

using HGDIOBJ = GdiObject*;
using HPEN = GdiObject*;
using HBRUSH = GdiObject*;

// A pen of the style, width (logical units) and colour; nullptr when none can be made.
HPEN CreatePen(int style, int width, COLORREF color);
HGDIOBJ GetStockObject(int object);
// Destroys a pen or brush that no device context has selected; stock objects stay.
BOOL DeleteObject(HGDIOBJ object);
// Number of pens and brushes created and not yet deleted.
int LiveGdiObjectCount();

}  // namespace zeq
