#pragma once

#include <QFont>
#include <QPainter>
#include <string>

#include "view/draw_surface.h"

namespace zeq {

// Paints through a QPainter, in device pixels, without antialiasing (as the view's pixels
// are exact).
class QtPainterSurface : public DrawSurface {
 public:
  QtPainterSurface(QPainter* painter, const QFont& font);
  void FillRect(const RECT& rect, COLORREF color) override;
  void Line(POINT from, POINT to, COLORREF color, int width) override;
  void EllipseOutline(const RECT& box, COLORREF color, int width) override;
  void EllipseFill(const RECT& box, COLORREF color) override;
  SIZE TextExtent(const std::string& text) override;
  void Text(POINT topLeft, const std::string& text, COLORREF color) override;
  void Icon(POINT topLeft, HICON icon) override;

 private:
  QPainter* painter_;
  QFont font_;
};

}  // namespace zeq
