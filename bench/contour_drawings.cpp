#include "contour_drawings.h"

#include <algorithm>
#include <cmath>

namespace zeq {
namespace {

void AddRectangle(SectionModel& model, double x0, double y0, double x1, double y1) {
  model.segments.Add(Segment{x0, y0, x1, y0});
  model.segments.Add(Segment{x1, y0, x1, y1});
  model.segments.Add(Segment{x1, y1, x0, y1});
  model.segments.Add(Segment{x0, y1, x0, y0});
}

// A regular polygon of `sides` sides listed edge by edge; the edges share their corner
// values exactly.
void AddPolygon(SectionModel& model, double cx, double cy, double r, int sides) {
  auto corner = [&](int k, double& x, double& y) {
    const double a = 2 * 3.141592653589793 * (k % sides) / sides;
    x = cx + r * std::cos(a);
    y = cy + r * std::sin(a);
  };
  double x0, y0;
  corner(0, x0, y0);
  for (int k = 1; k <= sides; ++k) {
    double x1, y1;
    corner(k, x1, y1);
    model.segments.Add(Segment{x0, y0, x1, y1});
    x0 = x1;
    y0 = y1;
  }
}

}  // namespace

SectionModel BoredPlate(int segments) {
  constexpr int kGrid = 10;
  constexpr int kBores = kGrid * kGrid - 1;
  // Edges about one drawing unit long, as flattened arcs have. The bores are polygons rather
  // than circles because a flattened circle of more than a few hundred units radius does not
  // close within the merge tolerance.
  const int sides = std::max(3, (segments - 4) / kBores);
  const double r = sides / (2 * 3.141592653589793);
  const double pitch = 3 * r;

  SectionModel model;
  model.segments.Reserve(static_cast<std::size_t>(kBores) * sides + 4);
  AddRectangle(model, 0, 0, kGrid * pitch, kGrid * pitch);
  for (int i = 0; i < kGrid; ++i) {
    for (int j = 0; j < kGrid; ++j) {
      if (i == kGrid - 1 && j == kGrid - 1) continue;
      AddPolygon(model, (i + 0.5) * pitch, (j + 0.5) * pitch, r, sides);
    }
  }
  return model;
}
SectionModel ZigZagPolygon(int segments) {
  const int teeth = std::max(1, segments - 3);
  SectionModel model;
  model.segments.Reserve(static_cast<std::size_t>(teeth) + 3);
  auto y = [](int i) { return (i % 2) * 0.5; };
  for (int i = 0; i < teeth; ++i) {
    model.segments.Add(Segment{double(i), y(i), double(i + 1), y(i + 1)});
  }
  const double end = teeth;
  model.segments.Add(Segment{end, y(teeth), end, 10.0});
  model.segments.Add(Segment{end, 10.0, 0.0, 10.0});
  model.segments.Add(Segment{0.0, 10.0, 0.0, 0.0});
  return model;
}

}  // namespace zeq
