#pragma once

// Where a device context's drawing lands, in device pixels. A backend implements it: the
// dialog's window (through its toolkit's painter), an SVG document, a recorder in tests.

#include <string>

#include "view/gdi_types.h"

namespace zeq {

class DrawSurface {
 public:
  virtual ~DrawSurface() = default;
  virtual void FillRect(const RECT& rect, COLORREF color) = 0;
  virtual void Line(POINT from, POINT to, COLORREF color, int width) = 0;
  // The box's right and bottom edges lie outside the figure, as for a filled rectangle.
  virtual void EllipseOutline(const RECT& box, COLORREF color, int width) = 0;
  virtual void EllipseFill(const RECT& box, COLORREF color) = 0;
  virtual SIZE TextExtent(const std::string& text) = 0;
  // The text with the top-left corner of its cell at topLeft.
  virtual void Text(POINT topLeft, const std::string& text, COLORREF color) = 0;
  virtual void Icon(POINT topLeft, HICON icon) = 0;
};

}  // namespace zeq
