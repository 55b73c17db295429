#pragma once

// A drawing surface that writes what reaches it as an SVG document, in the device pixels of
// the device context that draws on it.

#include <string>
#include <vector>

#include "view/draw_surface.h"

namespace zeq {

// Pixel (x, y) is the unit square from (x, y) to (x + 1, y + 1), as on a screen: strokes of
// lines and outlines run through pixel centres, so their coordinates in the document carry a
// half. The view box is the given rectangle, so the document's coordinates are those of the
// drawing calls (for the section view, the dialog's client coordinates).
class SvgSurface : public DrawSurface {
 public:
  // cell: the size in pixels of one character of the labels' font (a Song face whose
  // half-width glyphs are cell.cx wide at a height of cell.cy).
  SvgSurface(const RECT& viewBox, SIZE cell);

  void FillRect(const RECT& rect, COLORREF color) override;
  void Line(POINT from, POINT to, COLORREF color, int width) override;
  void EllipseOutline(const RECT& box, COLORREF color, int width) override;
  void EllipseFill(const RECT& box, COLORREF color) override;
  SIZE TextExtent(const std::string& text) override;
  void Text(POINT topLeft, const std::string& text, COLORREF color) override;
  // Icons belong to the minimised dialog, which an SVG never shows.
  void Icon(POINT, HICON) override {}

  // Beyond a device context's calls, for overlays that only the SVG shows: one path of
  // filled polygons through pixel centres, and a group named `id` around what is drawn
  // until EndGroup.
  void FillPolygons(const std::vector<std::vector<POINT>>& polygons, COLORREF color);
  void BeginGroup(const std::string& id);
  void EndGroup();

  // The whole document: header, every element in drawing order, closing tag.
  std::string Document() const;

 private:
  RECT viewBox_;
  SIZE cell_;
  std::string body_;
};

}  // namespace zeq
