#include "properties/section_properties.h"

#include <cmath>

namespace zeq {
namespace {

constexpr double kThird = 0.3333333333333333;
constexpr double kTwelfth = 0.08333333333333333;
// Centroid coordinates smaller than this count as exactly 0, so a second computation on a
// centred model moves nothing.
constexpr double kCentroidSnap = 0.00001;

struct Edge {
  double x1, y1, x2, y2, dx, dy;
};

// Calls visit(edge) for every edge of every region in use, in slot and vertex order.
template <typename Visit>
void ForEachEdge(const SectionModel& model, Visit visit) {
  for (int r = 0; r < model.regionCount; ++r) {
    const Region& region = model.regions[r];
    const Vertex* v = region.data();
    for (int k = 1; k + 1 < region.GetSize(); ++k) {
      const double x1 = v[k].x, y1 = v[k].y, x2 = v[k + 1].x, y2 = v[k + 1].y;
      visit(Edge{x1, y1, x2, y2, x2 - x1, y2 - y1});
    }
  }
}

struct AreaSums {
  double area = 0;
  double xMoment = 0;
  double yMoment = 0;
};

// Signed strips between each edge and the x axis (area, x moment) and the y axis (y moment):
// Green's theorem applied edge by edge, each strip a trapezoid whose centroid lies
// (2 b + a) / (3 (a + b)) of its width from its side of height a (the trapezoid of the tables
// of plane areas, e.g. Roark's Formulas for Stress and Strain, table of properties of
// sections). Summed over a closed contour, the strips outside it cancel.
AreaSums SumAreaAndMoments(const SectionModel& model) {
  AreaSums sums;
  ForEachEdge(model, [&](const Edge& e) {
    const double a = (e.y1 + e.y2) * e.dx * 0.5;
    sums.area += a;
    const double b = e.dy * (e.x1 + e.x2) * 0.5;
    if (a != 0) sums.xMoment += a * (e.dx * (2 * e.y2 + e.y1) * kThird / (e.y1 + e.y2) + e.x1);
    if (b != 0) sums.yMoment += b * (e.dy * (2 * e.x2 + e.x1) * kThird / (e.x1 + e.x2) + e.y1);
  });
  return sums;
}

struct Extremes {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// Moves every vertex (closing one included, headers not) by (-xc, -yc) and records the
// extremes, which start at 0 so the range always holds the centroid.
Extremes TranslateToCentroid(SectionModel& model, double xc, double yc) {
  Extremes ex;
  for (int r = 0; r < model.regionCount; ++r) {
    Region& region = model.regions[r];
    Vertex* v = region.data();
    for (int k = 1; k < region.GetSize(); ++k) {
      const double x = v[k].x - xc;
      const double y = v[k].y - yc;
      v[k].x = x;
      v[k].y = y;
      if (x < ex.xmin) ex.xmin = x;
      if (x > ex.xmax) ex.xmax = x;
      if (y < ex.ymin) ex.ymin = y;
      if (y > ex.ymax) ex.ymax = y;
    }
  }
  return ex;
}

bool OppositeSigns(double a, double b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

// Integral of u^2/2 along the part of one edge with u > 0, travelled along w: the first
// moment of the half-section on the positive side of the axis u = 0.
double HalfMomentTerm(double u1, double u2, double dw) {
  const double s = u1 + u2;
  if (s == 0 || dw == 0) return 0;
  if (!OppositeSigns(u1, u2)) {
    const double centre = (s * u2 + u1 * u1) / (s * 3);
    return centre > 0 ? (s * dw * 0.5) * centre : 0;
  }
  double term = 0;
  if (u1 > 0) {
    const double w = dw * u1 / (u1 - u2);
    term += (u1 * w * 0.5) * (u1 / 3);
  }
  if (u2 > 0) {
    const double w = dw * u2 / (u2 - u1);
    term += (u2 * w * 0.5) * (u2 / 3);
  }
  return term;
}

// Second moment about the axis u = 0 of the strip between one edge and that axis: the
// trapezoid's own moment about its centroid plus area times distance squared (the
// parallel-axis theorem).
double InertiaTerm(double u1, double u2, double dw) {
  const double s = u1 + u2;
  if (s == 0) return 0;
  const double q = s * u2 + u1 * u1;
  const double centre = q / (s * 3);
  const double own = (q * u2 + u1 * u1 * u1) * dw * kTwelfth - q * q * dw / (s * 18);
  return own + (s * dw * 0.5) * centre * centre;
}

// A modulus towards an extreme at distance 0 has no finite value; it is reported as 0.
double Modulus(double inertia, double extreme) {
  if (extreme == 0) return 0;
  return std::fabs(inertia / extreme) * 0.001;
}

}  // namespace

SectionProperties ComputeProperties(SectionModel& model) {
  const AreaSums sums = SumAreaAndMoments(model);

  Extremes ex;
  if (sums.area != 0) {
    double xc = sums.xMoment / sums.area;
    double yc = -(sums.yMoment / sums.area);
    if (std::fabs(xc) < kCentroidSnap) xc = 0;
    if (std::fabs(yc) < kCentroidSnap) yc = 0;
    ex = TranslateToCentroid(model, xc, yc);
  }

  double upper = 0, right = 0, xInertia = 0, yInertia = 0;
  ForEachEdge(model, [&](const Edge& e) {
    upper += HalfMomentTerm(e.y1, e.y2, e.dx);
    right += HalfMomentTerm(e.x1, e.x2, e.dy);
  });
  ForEachEdge(model, [&](const Edge& e) {
    xInertia += InertiaTerm(e.y1, e.y2, e.dx);
    yInertia -= InertiaTerm(e.x1, e.x2, e.dy);
  });

  SectionProperties p;
  p.A = sums.area * 0.01;
  p.x = ex.xmin * -0.1;
  p.y = ex.ymin * -0.1;
  p.Ix = xInertia * 0.0001;
  p.Iy = yInertia * 0.0001;
  p.Wx1 = Modulus(xInertia, ex.ymin);
  p.Wx2 = Modulus(xInertia, ex.ymax);
  p.Wy1 = Modulus(yInertia, ex.xmin);
  p.Wy2 = Modulus(yInertia, ex.xmax);
  p.Sx = std::fabs(upper * 0.001);
  p.Sy = std::fabs(right * 0.001);
  return p;
}

}  // namespace zeq
