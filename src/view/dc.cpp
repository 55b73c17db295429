/*
 * Turns drawing calls given in logical coordinates into calls on a DrawSurface in device pixels.
 * Each coordinate goes through MapX or MapY, which apply the current origins and extents and share
 * MapAxis for the rounding. The context also holds the selected pen and brush, the text colours
 * and the current position, and the setters hand back the old value so that a caller can restore
 * it. MM_ANISOTROPIC has to be chosen before the extents are set, because the extent setters
 * change nothing in another mode.
 */
#include "view/dc.h"

#include <cstdlib>
#include <limits>

namespace zeq {

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  // The product of two ints is at most 2^62 in size, so it cannot overflow here; only the quotient
  // may be too large for int.
  const long long n = static_cast<long long>(a) * b;
  // Division truncates toward zero, so the remainder decides whether to step one further out: 7 *
  // 1 / 2 gives q = 3, r = 1 and becomes 4, while -7 * 1 / 2 gives q = -3, r = -1 and becomes -4.
  long long q = n / c;
  const long long r = n % c;
  // Halves go away from zero.
  if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(c)))
    q += ((n < 0) != (c < 0)) ? -1 : 1;
  // A quotient that does not fit shares the -1 of a zero divisor, so -1 may also be a true result.
  if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) return -1;
  return static_cast<int>(q);
}

int ClampToInt(long long v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

int TruncToInt(double v) {
  // Only not-a-number differs from itself. It and the range limits are dealt with before the cast,
  // since converting a double that int cannot hold is undefined.
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

namespace {

// (logical - origin) * num / den + offset, rounded as MulDiv rounds. Every term fits in 64
// bits: the difference of two ints stays within 2^32 and an extent within 2^31.
int MapAxis(int logical, int windowOrg, int num, int den, int viewportOrg) {
  // With logical 30, origin 10, num 3, den 8 and offset 5, n is 60, q is 7 and r is 4; twice 4
  // reaches 8, so q becomes 8 and the result 13. den is a window extent, which the setters never
  // let become zero.
  const long long n = (static_cast<long long>(logical) - windowOrg) * num;
  long long q = n / den;
  const long long r = n % den;
  if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(den)))
    q += ((n < 0) != (den < 0)) ? -1 : 1;
  return ClampToInt(q + viewportOrg);
}

}  // namespace

// Starting with stock objects means pen_ and brush_ are never null, as SelectObject refuses null
// too; the drawing calls rely on this and read them unchecked.
CDC::CDC(DrawSurface* surface)
    : surface_(surface), pen_(GetStockObject(BLACK_PEN)), brush_(GetStockObject(WHITE_BRUSH)) {}

CDC::~CDC() = default;

int CDC::SetROP2(int mode) {
  const int previous = rop2_;
  rop2_ = mode;
  return previous;
}

int CDC::SetMapMode(int mode) {
  const int previous = mapMode_;
  // Unit extents make the mapping a plain shift by the origins, which are kept. Extents set
  // earlier are lost, so they must be set again after a return to MM_ANISOTROPIC.
  if (mode == MM_TEXT) {
    windowExt_ = {1, 1};
    viewportExt_ = {1, 1};
  }
  mapMode_ = mode;
  return previous;
}

// Extents take effect only in MM_ANISOTROPIC; a zero extent is refused and the old one stays.
BOOL CDC::SetWindowExtEx(int x, int y, SIZE* old) {
  // The old extent is reported even when the new one is then ignored or refused.
  if (old != nullptr) *old = windowExt_;
  if (mapMode_ != MM_ANISOTROPIC) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  windowExt_ = {x, y};
  return TRUE;
}

BOOL CDC::SetViewportExtEx(int x, int y, SIZE* old) {
  if (old != nullptr) *old = viewportExt_;
  if (mapMode_ != MM_ANISOTROPIC) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  viewportExt_ = {x, y};
  return TRUE;
}

BOOL CDC::SetWindowOrgEx(int x, int y, POINT* old) {
  if (old != nullptr) *old = windowOrg_;
  windowOrg_ = {x, y};
  return TRUE;
}

BOOL CDC::SetViewportOrgEx(int x, int y, POINT* old) {
  if (old != nullptr) *old = viewportOrg_;
  viewportOrg_ = {x, y};
  return TRUE;
}

// MM_TEXT is the same formula with unit extents.
int CDC::MapX(int x) const {
  return MapAxis(x, windowOrg_.x, viewportExt_.cx, windowExt_.cx, viewportOrg_.x);
}

int CDC::MapY(int y) const {
  return MapAxis(y, windowOrg_.y, viewportExt_.cy, windowExt_.cy, viewportOrg_.y);
}

BOOL CDC::LPtoDP(POINT* points, int count) const {
  // Both coordinates are computed before the point is overwritten, so converting in place is
  // sound.
  for (int i = 0; i < count; ++i) points[i] = {MapX(points[i].x), MapY(points[i].y)};
  return TRUE;
}

BOOL CDC::LPtoDP(RECT* rect) const {
  *rect = {MapX(rect->left), MapY(rect->top), MapX(rect->right), MapY(rect->bottom)};
  return TRUE;
}

// A pen's width is in logical units: it scales with the mapping, and is never thinner
// than one pixel.
int CDC::PenDeviceWidth() const {
  const int width = pen_->width;
  if (mapMode_ == MM_TEXT) return width < 1 ? 1 : width;
  // Only the horizontal extents count, taken without sign so that a mirrored axis cannot give a
  // negative width. With viewport 300 and window 400, a width of 2 gives 600 / 400 = 1.5 and so 2
  // pixels.
  const int device = MulDiv(width, std::abs(viewportExt_.cx), std::abs(windowExt_.cx));
  return device < 1 ? 1 : device;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
  if (object == nullptr) return nullptr;
  // The object's kind picks the slot, so selecting a pen leaves the brush alone. The context keeps
  // just the pointer and never deletes it: the object must stay alive until another takes its
  // place.
  HGDIOBJ& slot = object->kind == GdiObject::Kind::kPen ? pen_ : brush_;
  HGDIOBJ previous = slot;
  slot = object;
  return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
  const COLORREF previous = bkColor_;
  bkColor_ = color;
  return previous;
}

int CDC::SetBkMode(int mode) {
  const int previous = bkMode_;
  bkMode_ = mode;
  return previous;
}

COLORREF CDC::SetTextColor(COLORREF color) {
  const COLORREF previous = textColor_;
  textColor_ = color;
  return previous;
}

BOOL CDC::MoveToEx(int x, int y, POINT* old) {
  if (old != nullptr) *old = position_;
  position_ = {x, y};
  return TRUE;
}

BOOL CDC::LineTo(int x, int y) {
  if (surface_ != nullptr && pen_->style != PS_NULL) {
    surface_->Line({MapX(position_.x), MapY(position_.y)}, {MapX(x), MapY(y)}, pen_->color,
                   PenDeviceWidth());
  }
  // The position moves on even when nothing was drawn, so a chain of lines stays connected. It is
  // kept in logical units and is mapped anew by the next LineTo.
  position_ = {x, y};
  return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
  if (surface_ == nullptr) return TRUE;
  const RECT box{MapX(left), MapY(top), MapX(right), MapY(bottom)};
  // Style 0 is a solid brush; a hollow one skips the fill. The outline comes second so that the
  // fill does not cover it.
  if (brush_->style == 0) surface_->EllipseFill(box, brush_->color);
  if (pen_->style != PS_NULL) surface_->EllipseOutline(box, pen_->color, PenDeviceWidth());
  return TRUE;
}

BOOL CDC::GetTextExtentPoint32A(const char* text, int length, SIZE* size) const {
  if (surface_ == nullptr) {
    *size = {};
    return FALSE;
  }
  const SIZE device = surface_->TextExtent(std::string(text, static_cast<std::size_t>(length)));
  if (mapMode_ == MM_TEXT) {
    *size = device;
  } else {
    // The surface measures in pixels, so the mapping is applied backwards, window over viewport:
    // 30 pixels at window 400 and viewport 300 are 40 logical units. The sign of a mirrored axis
    // is dropped, as a size is not negative.
    size->cx = std::abs(MulDiv(device.cx, windowExt_.cx, viewportExt_.cx));
    size->cy = std::abs(MulDiv(device.cy, windowExt_.cy, viewportExt_.cy));
  }
  return TRUE;
}

BOOL CDC::TextOutA(int x, int y, const char* text, int length) {
  if (surface_ == nullptr) return TRUE;
  const std::string t(text, static_cast<std::size_t>(length));
  const POINT at{MapX(x), MapY(y)};
  if (bkMode_ == OPAQUE) {
    // The cell is already in pixels and is added to the mapped corner unscaled; the sum is made in
    // 64 bits because that corner may lie at the limit of int.
    const SIZE cell = surface_->TextExtent(t);
    surface_->FillRect({at.x, at.y, ClampToInt(static_cast<long long>(at.x) + cell.cx),
                        ClampToInt(static_cast<long long>(at.y) + cell.cy)},
                       bkColor_);
  }
  surface_->Text(at, t, textColor_);
  return TRUE;
}

BOOL CDC::ExtTextOutA(int x, int y, UINT options, const RECT* rect, const char* text, int length,
                      const int* /*dx*/) {
  if (surface_ == nullptr) return TRUE;
  // Here the option flag and the rectangle decide on the background, not bkMode_. With null or
  // empty text the call just fills the rectangle.
  if ((options & ETO_OPAQUE) != 0 && rect != nullptr) {
    RECT device = *rect;
    LPtoDP(&device);
    surface_->FillRect(device, bkColor_);
  }
  if (text != nullptr && length > 0) {
    surface_->Text({MapX(x), MapY(y)}, std::string(text, static_cast<std::size_t>(length)),
                   textColor_);
  }
  return TRUE;
}

BOOL CDC::FillSolidRect(const RECT& rect, COLORREF color) {
  if (surface_ == nullptr) return TRUE;
  RECT device = rect;
  LPtoDP(&device);
  surface_->FillRect(device, color);
  return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
  // Without a surface this reports FALSE, where the other drawing calls return TRUE. Only the
  // icon's corner is mapped, not its size.
  if (surface_ == nullptr || icon == nullptr) return FALSE;
  surface_->Icon({MapX(x), MapY(y)}, icon);
  return TRUE;
}

}  // namespace zeq
