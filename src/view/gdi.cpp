/*
 * Creates and deletes pens, hands out shared stock pens and brushes, and counts the created
 * objects still alive. Each successful CreatePen needs one DeleteObject to bring the count back.
 */
#include "view/gdi.h"

namespace zeq {
namespace {

int& LiveCount() {
  static int count = 0;
  return count;
}

GdiObject& Stock(int object) {
  static GdiObject nullPen{GdiObject::Kind::kPen, PS_NULL, 0, 0, true};
  static GdiObject blackPen{GdiObject::Kind::kPen, PS_SOLID, 0, RGB(0, 0, 0), true};
  static GdiObject nullBrush{GdiObject::Kind::kBrush, 1, 0, 0, true};
  static GdiObject whiteBrush{GdiObject::Kind::kBrush, 0, 0, RGB(255, 255, 255), true};
  switch (object) {
    case NULL_PEN:
      return nullPen;
    case NULL_BRUSH:
      return nullBrush;
    case WHITE_BRUSH:
      return whiteBrush;
    // Stands for BLACK_PEN; GetStockObject turns unknown numbers away before they get here.
    default:
      return blackPen;
  }
}

}  // namespace

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_NULL) return nullptr;
  if (width < 0) return nullptr;
  ++LiveCount();
  return new GdiObject{GdiObject::Kind::kPen, style, width, color, false};
}

HGDIOBJ GetStockObject(int object) {
  switch (object) {
    case NULL_PEN:
    case BLACK_PEN:
    case NULL_BRUSH:
    case WHITE_BRUSH:
      return &Stock(object);
    default:
      return nullptr;
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  // Stock objects are static, not from new, so they must never reach the delete; being refused
  // here, they also leave the count untouched.
  if (object == nullptr || object->stock) return FALSE;
  --LiveCount();
  delete object;
  return TRUE;
}

int LiveGdiObjectCount() { return LiveCount(); }

}  // namespace zeq
