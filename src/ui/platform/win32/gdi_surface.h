#pragma once

// Inside the Win32 backend only.

#include <string>

#include "view/draw_surface.h"

struct HDC__;
struct HFONT__;

namespace zeq {

// Paints onto an HDC in device pixels, which the view has computed with its own mapping
// arithmetic; the HDC keeps MM_TEXT, so the desktop's own rounding never comes in. The
// labels are drawn in the dialog's font.
class GdiSurface : public DrawSurface {
 public:
  GdiSurface(HDC__* hdc, HFONT__* font);
  ~GdiSurface() override;
  void FillRect(const RECT& rect, COLORREF color) override;
  void Line(POINT from, POINT to, COLORREF color, int width) override;
  void EllipseOutline(const RECT& box, COLORREF color, int width) override;
  void EllipseFill(const RECT& box, COLORREF color) override;
  SIZE TextExtent(const std::string& text) override;
  void Text(POINT topLeft, const std::string& text, COLORREF color) override;
  void Icon(POINT topLeft, HICON icon) override;

 private:
  HDC__* hdc_;
  int savedState_;
  HFONT__* font_ = nullptr;
};

}  // namespace zeq
