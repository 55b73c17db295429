#include "platform/win32/gdi_surface.h"

// clang-format off
#include "platform/win32/win32_bridge.h"
// clang-format on

namespace zeq {
namespace {

// A solid pen: one pixel wide with flat ends, wider ones with round ends and joins.
::HPEN MakePen(COLORREF color, int width) {
  if (width <= 1) return ::CreatePen(PS_SOLID, 1, color);
  const ::LOGBRUSH brush{BS_SOLID, color, 0};
  return ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                        static_cast<::DWORD>(width), &brush, 0, nullptr);
}

}  // namespace

GdiSurface::GdiSurface(::HDC hdc, ::HFONT font) : hdc_(hdc) {
  savedState_ = ::SaveDC(hdc_);
  ::SetMapMode(hdc_, MM_TEXT);
  ::SetBkMode(hdc_, TRANSPARENT);
  ::SetTextAlign(hdc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  // The labels are drawn like a device font: whole pixels in the text colour.
  if (font != nullptr) {
    ::LOGFONTW face{};
    ::GetObjectW(font, sizeof face, &face);
    face.lfQuality = NONANTIALIASED_QUALITY;
    font_ = ::CreateFontIndirectW(&face);
    ::SelectObject(hdc_, font_);
  }
}

GdiSurface::~GdiSurface() {
  ::RestoreDC(hdc_, savedState_);
  if (font_ != nullptr) ::DeleteObject(font_);
}

void GdiSurface::FillRect(const RECT& rect, COLORREF color) {
  const ::RECT r{rect.left, rect.top, rect.right, rect.bottom};
  const ::HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(hdc_, &r, brush);
  ::DeleteObject(brush);
}

void GdiSurface::Line(POINT from, POINT to, COLORREF color, int width) {
  const ::HPEN pen = MakePen(color, width);
  const ::HGDIOBJ old = ::SelectObject(hdc_, pen);
  ::MoveToEx(hdc_, from.x, from.y, nullptr);
  ::LineTo(hdc_, to.x, to.y);
  ::SelectObject(hdc_, old);
  ::DeleteObject(pen);
}

void GdiSurface::EllipseOutline(const RECT& box, COLORREF color, int width) {
  if (box.Width() <= 1 || box.Height() <= 1) return;
  const ::HPEN pen = MakePen(color, width);
  const ::HGDIOBJ oldPen = ::SelectObject(hdc_, pen);
  const ::HGDIOBJ oldBrush = ::SelectObject(hdc_, ::GetStockObject(NULL_BRUSH));
  ::Ellipse(hdc_, box.left, box.top, box.right, box.bottom);
  ::SelectObject(hdc_, oldBrush);
  ::SelectObject(hdc_, oldPen);
  ::DeleteObject(pen);
}

void GdiSurface::EllipseFill(const RECT& box, COLORREF color) {
  if (box.Width() <= 0 || box.Height() <= 0) return;
  const ::HBRUSH brush = ::CreateSolidBrush(color);
  const ::HGDIOBJ oldPen = ::SelectObject(hdc_, ::GetStockObject(NULL_PEN));
  const ::HGDIOBJ oldBrush = ::SelectObject(hdc_, brush);
  // Without a pen the figure lacks its right and bottom edge: the box is widened by one
  // pixel so that the fill covers the whole box, as the other surfaces' fills do.
  ::Ellipse(hdc_, box.left, box.top, box.right + 1, box.bottom + 1);
  ::SelectObject(hdc_, oldBrush);
  ::SelectObject(hdc_, oldPen);
  ::DeleteObject(brush);
}

SIZE GdiSurface::TextExtent(const std::string& text) {
  const std::wstring wide = WideFromUtf8(text);
  ::SIZE size{};
  ::GetTextExtentPoint32W(hdc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  return {size.cx, size.cy};
}

void GdiSurface::Text(POINT topLeft, const std::string& text, COLORREF color) {
  const std::wstring wide = WideFromUtf8(text);
  ::SetTextColor(hdc_, color);
  ::TextOutW(hdc_, topLeft.x, topLeft.y, wide.c_str(), static_cast<int>(wide.size()));
}

void GdiSurface::Icon(POINT topLeft, HICON icon) {
  if (icon == nullptr || icon->big == nullptr) return;
  ::DrawIconEx(hdc_, topLeft.x, topLeft.y, icon->big, 32, 32, 0, nullptr, DI_NORMAL);
}

}  // namespace zeq
