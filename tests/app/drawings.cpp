/*
 * Builds DXF text in layers: sides become LINE entities, four sides a rectangle, and rectangles
 * the body of one section.
 */
#include "drawings.h"

#include <cstdio>

namespace zeq::apptest {
namespace {

std::string Line(double x1, double y1, double x2, double y2) {
  char text[160];
  // Seventeen significant digits let each double read back exactly.
  std::snprintf(text, sizeof text, "0\nLINE\n10\n%.17g\n20\n%.17g\n11\n%.17g\n21\n%.17g\n", x1, y1,
                x2, y2);
  return text;
}

}  // namespace

std::string BoxLines(double x0, double y0, double x1, double y1) {
  // Each side starts where the last one ended, so the corners match exactly and the outline closes
  // counter-clockwise.
  return Line(x0, y0, x1, y0) + Line(x1, y0, x1, y1) + Line(x1, y1, x0, y1) + Line(x0, y1, x0, y0);
}

std::string InEntities(const std::string& body) {
  return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}

std::string HollowRectangle() {
  return InEntities(BoxLines(0, 0, 200, 100) + BoxLines(50, 25, 150, 75));
}

std::string PlateWithTwoHoles() {
  return InEntities(BoxLines(0, 0, 300, 100) + BoxLines(50, 25, 100, 75) +
                    BoxLines(200, 25, 250, 75));
}

}  // namespace zeq::apptest
