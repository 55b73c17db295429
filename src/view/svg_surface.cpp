/*
 * Turns drawing calls in integer device pixels into SVG markup. Shapes and text are appended to
 * body_ as finished elements, so the order of calls is the painting order and later shapes cover
 * earlier ones. Strokes and polygon corners go through pixel centres, while filled boxes keep
 * their raw edges. Document() wraps what has gathered so far and leaves it unchanged; groups are
 * bare opening and closing tags, so each one begun must be ended before then for the markup to be
 * well formed.
 */
#include "view/svg_surface.h"

#include <cstdio>

namespace zeq {
namespace {

std::string Colour(COLORREF c) {
  // Exactly "#", six hex digits and the terminator; each channel is a single byte, so two digits
  // always hold it.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// A pixel centre, or any other multiple of a half, without trailing zeros.
std::string Half(long long twice) {
  // The argument is double the coordinate, which keeps halves exact in integers: 6 gives "3", 7
  // gives "3.5" and -3 gives "-1.5".
  const long long whole = twice / 2;
  if (twice % 2 == 0) return std::to_string(whole);
  // Division truncates toward zero, so -0.5 has a whole part of 0 and needs its sign.
  std::string text = twice < 0 && whole == 0 ? "-" : "";
  text += std::to_string(whole);
  text += ".5";
  return text;
}

// Pixel v covers v to v + 1, so its centre doubled is 2v + 1; widening first keeps the doubling
// from overflowing int.
std::string Centre(int v) { return Half(2 * static_cast<long long>(v) + 1); }

// The labels' characters are written as they are, but the markup's own must be escaped.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

SvgSurface::SvgSurface(const RECT& viewBox, SIZE cell) : viewBox_(viewBox), cell_(cell) {}

void SvgSurface::FillRect(const RECT& r, COLORREF color) {
  // Right and bottom are exclusive, so boxes sharing an edge neither overlap nor leave a gap.
  if (r.right <= r.left || r.bottom <= r.top) return;
  body_ += "<rect x=\"" + std::to_string(r.left) + "\" y=\"" + std::to_string(r.top) +
           "\" width=\"" + std::to_string(static_cast<long long>(r.right) - r.left) +
           "\" height=\"" + std::to_string(static_cast<long long>(r.bottom) - r.top) +
           "\" fill=\"" + Colour(color) + "\"/>\n";
}

void SvgSurface::Line(POINT from, POINT to, COLORREF color, int width) {
  body_ += "<line x1=\"" + Centre(from.x) + "\" y1=\"" + Centre(from.y) + "\" x2=\"" +
           Centre(to.x) + "\" y2=\"" + Centre(to.y) + "\" stroke=\"" + Colour(color) +
           "\" stroke-width=\"" + std::to_string(width) + "\" stroke-linecap=\"" +
           (width > 1 ? "round" : "butt") + "\"/>\n";
}

// As a screen draws an outline: the box's right and bottom edges lie outside, so the
// stroke's centre line runs half a pixel inside the box on every side.
void SvgSurface::EllipseOutline(const RECT& box, COLORREF color, int width) {
  const long long w = static_cast<long long>(box.right) - box.left;
  const long long h = static_cast<long long>(box.bottom) - box.top;
  // A box one pixel across would leave a radius of 0. For 10 to 20 the centre is 15 and the radius
  // 4.5, so the stroke runs from 10.5 to 19.5.
  if (w <= 1 || h <= 1) return;
  body_ += "<ellipse cx=\"" + Half(static_cast<long long>(box.left) + box.right) + "\" cy=\"" +
           Half(static_cast<long long>(box.top) + box.bottom) + "\" rx=\"" + Half(w - 1) +
           "\" ry=\"" + Half(h - 1) + "\" fill=\"none\" stroke=\"" + Colour(color) +
           "\" stroke-width=\"" + std::to_string(width) + "\"/>\n";
}

void SvgSurface::EllipseFill(const RECT& box, COLORREF color) {
  const long long w = static_cast<long long>(box.right) - box.left;
  const long long h = static_cast<long long>(box.bottom) - box.top;
  // The fill reaches the box's edges, so the radius is the full half width: 5 for a box from 10 to
  // 20.
  if (w <= 0 || h <= 0) return;
  body_ += "<ellipse cx=\"" + Half(static_cast<long long>(box.left) + box.right) + "\" cy=\"" +
           Half(static_cast<long long>(box.top) + box.bottom) + "\" rx=\"" + Half(w) + "\" ry=\"" +
           Half(h) + "\" fill=\"" + Colour(color) + "\"/>\n";
}

void SvgSurface::FillPolygons(const std::vector<std::vector<POINT>>& polygons, COLORREF color) {
  std::string d;
  for (const std::vector<POINT>& polygon : polygons) {
    if (polygon.size() < 3) continue;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      // Only a polygon's first point carries "M"; the pairs after it are implicit line-tos, and
      // "Z" closes the subpath before the next begins.
      d += (i == 0 ? (d.empty() ? "M" : " M") : " ") + Centre(polygon[i].x) + " " +
           Centre(polygon[i].y);
    }
    d += "Z";
  }
  if (d.empty()) return;
  body_ += "<path d=\"" + d + "\" fill=\"" + Colour(color) + "\"/>\n";
}

void SvgSurface::BeginGroup(const std::string& id) { body_ += "<g id=\"" + Escaped(id) + "\">\n"; }

void SvgSurface::EndGroup() { body_ += "</g>\n"; }

SIZE SvgSurface::TextExtent(const std::string& text) {
  // Counts bytes, so a multi-byte UTF-8 character measures as several cells.
  return {cell_.cx * static_cast<int>(text.size()), cell_.cy};
}

// The baseline of a Song face sits at five sixths of its cell.
void SvgSurface::Text(POINT topLeft, const std::string& text, COLORREF color) {
  // SVG places text by its baseline, not its top: a 12-pixel cell at y = 8 gives 8 + 10 = 18.
  const long long baseline = static_cast<long long>(topLeft.y) + cell_.cy * 5 / 6;
  body_ += "<text x=\"" + std::to_string(topLeft.x) + "\" y=\"" + std::to_string(baseline) +
           "\" font-family=\"SimSun, 'AR PL UMing CN', monospace\" font-size=\"" +
           std::to_string(cell_.cy) + "\" fill=\"" + Colour(color) + "\">" + Escaped(text) +
           "</text>\n";
}

std::string SvgSurface::Document() const {
  // The size and the view box share the same numbers, so one user unit is one pixel.
  const std::string w = std::to_string(viewBox_.Width());
  const std::string h = std::to_string(viewBox_.Height());
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         w + "\" height=\"" + h + "\" viewBox=\"" + std::to_string(viewBox_.left) + " " +
         std::to_string(viewBox_.top) + " " + w + " " + h + "\" shape-rendering=\"crispEdges\">\n" +
         body_ + "</svg>\n";
}

}  // namespace zeq
