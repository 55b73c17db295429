#include "properties/full_properties.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "properties/curve_integrals.h"

namespace zeq {
namespace {

// The sums come out counter-clockwise positive; the section's winding makes outer contours
// clockwise.
constexpr double kWinding = -1;
// Relative difference of the principal moments below which the section counts as having
// equal ones.
constexpr double kIsotropic = 1e-11;

// Net area of the part of the section on the positive side of the cut at t.
using AreaBeyond = double (*)(const std::vector<EdgeShape>&, double);

double AreaAbove(const std::vector<EdgeShape>& edges, double t) {
  return kWinding * SumAreaAbove(edges, t);
}

double AreaRight(const std::vector<EdgeShape>& edges, double t) {
  return kWinding * SumAreaRight(edges, t);
}

// The positions where the area beyond the cut changes its closed form: every vertex and every
// extreme point of an arc across the cut's direction (y for horizontal cuts, x for vertical).
std::vector<double> CutBreaks(const std::vector<EdgeShape>& edges, bool horizontal) {
  std::vector<double> breaks;
  breaks.reserve(edges.size() * 2);
  const double ux = horizontal ? 0 : 1;
  const double uy = horizontal ? 1 : 0;
  for (const EdgeShape& e : edges) {
    breaks.push_back(horizontal ? e.y1 : e.x1);
    if (e.curve.kind == CurveKind::kCircularArc) {
      breaks.push_back(EdgeReach(e.curve, e.x1, e.y1, e.x2, e.y2, ux, uy));
      breaks.push_back(-EdgeReach(e.curve, e.x1, e.y1, e.x2, e.y2, -ux, -uy));
    }
  }
  // Damaged curves can reach no finite position; NaN would break the ordering.
  std::erase_if(breaks, [](double t) { return !std::isfinite(t); });
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  return breaks;
}

// The cut that leaves half the net area beyond it. Between two neighbouring breaks the area
// beyond is smooth (quadratic for chords): bisection over the breaks brackets the position,
// the quadratic through three points gives it (exactly for chords), and regula falsi (the
// Illinois variant) finishes it for arcs.
double HalvingCut(const std::vector<EdgeShape>& edges, bool horizontal, double area) {
  const AreaBeyond beyond = horizontal ? AreaAbove : AreaRight;
  const std::vector<double> breaks = CutBreaks(edges, horizontal);
  if (!std::isfinite(area)) return std::numeric_limits<double>::quiet_NaN();
  if (breaks.empty() || area == 0) return 0;
  const double sign = area > 0 ? 1 : -1;
  // g falls from |A| / 2 at the first break to -|A| / 2 at the last.
  auto g = [&](double t) { return sign * (beyond(edges, t) - area * 0.5); };
  std::size_t lo = 0, hi = breaks.size() - 1;
  while (hi - lo > 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    (g(breaks[mid]) >= 0 ? lo : hi) = mid;
  }
  double a = breaks[lo], b = breaks[hi];
  double ga = g(a), gb = g(b);
  if (ga == 0) return a;
  if (gb == 0 || lo == hi) return b;

  const double gm = g((a + b) * 0.5);
  const double c0 = ga, c1 = -3 * ga + 4 * gm - gb, c2 = 2 * ga - 4 * gm + 2 * gb;
  double s = -c0 / c1;
  if (std::fabs(c2) > 1e-12 * (std::fabs(c1) + std::fabs(c0))) {
    const double disc = std::sqrt(std::max(0.0, c1 * c1 - 4 * c2 * c0));
    const double q = -0.5 * (c1 + (c1 < 0 ? -disc : disc));
    const double s1 = q / c2, s2 = c0 / q;
    s = (s1 >= 0 && s1 <= 1) ? s1 : s2;
  }
  double t = a + (b - a) * std::clamp(std::isfinite(s) ? s : 0.5, 0.0, 1.0);
  double gt = g(t);
  // Below these the area's rounding, not the cut's position, decides the sign: the position is
  // then as good as the sums allow.
  const double settled = 1e-12 * std::fabs(area);
  const double finest = 1e-13 * (breaks.back() - breaks.front());
  int side = 0;
  for (int i = 0; i < 100 && std::fabs(gt) > settled; ++i) {
    if (gt > 0) {
      a = t, ga = gt;
      if (side == 1) gb *= 0.5;
      side = 1;
    } else {
      b = t, gb = gt;
      if (side == -1) ga *= 0.5;
      side = -1;
    }
    const double width = std::max(std::fabs(a), std::fabs(b));
    if (!(b - a > std::max(finest, 4 * std::numeric_limits<double>::epsilon() * width))) break;
    t = (a * gb - b * ga) / (gb - ga);
    if (!(t > a && t < b)) t = (a + b) * 0.5;
    gt = g(t);
  }
  return t;
}

double Gyration(double inertia, double area) { return std::sqrt(inertia / area) * 0.1; }

// A modulus towards a fibre at distance 0 has no finite value; it is reported as 0.
double Modulus(double inertia, double distance) {
  if (distance == 0) return 0;
  return std::fabs(inertia / distance) * 0.001;
}

// Farthest fibre on either side of the line through the origin with normal (nx, ny).
double FarthestFibre(const std::vector<EdgeShape>& edges, double nx, double ny) {
  return std::max({0.0, SectionReach(edges, nx, ny), SectionReach(edges, -nx, -ny)});
}

}  // namespace

FullProperties ComputeFullProperties(const SectionModel& model, const RegionCurves* curves,
                                     std::optional<double> density) {
  FullProperties f;
  // Moments about the first vertex first, then everything again about the centroid, so that
  // no sum carries the drawing's distance from its origin.
  double ox = 0, oy = 0;
  for (int r = 0; r < model.regionCount; ++r) {
    if (model.regions[static_cast<std::size_t>(r)].GetSize() > 1) {
      ox = model.regions[static_cast<std::size_t>(r)][1].x;
      oy = model.regions[static_cast<std::size_t>(r)][1].y;
      break;
    }
  }
  std::vector<EdgeShape> edges = CollectEdges(model, curves, ox, oy);
  const AreaMoments first = SumMoments(edges);
  double xc = 0, yc = 0;
  if (first.area != 0) {
    xc = first.x / first.area;
    yc = first.y / first.area;
  }
  for (EdgeShape& e : edges) {
    e.x1 -= xc, e.x2 -= xc, e.y1 -= yc, e.y2 -= yc;
  }
  const AreaMoments m = SumMoments(edges);
  const double area = kWinding * m.area;
  const double ix = kWinding * m.yy, iy = kWinding * m.xx, ixy = kWinding * m.xy;

  // Principal axes (Mohr's circle): I(theta) = (Ix + Iy) / 2 + (Ix - Iy) / 2 cos 2 theta
  // - Ixy sin 2 theta about the axis at theta from +x, largest at 2 theta = atan2(-Ixy, (Ix - Iy) /
  // 2).
  const double mean = (ix + iy) * 0.5, half = (ix - iy) * 0.5;
  const double radius = std::hypot(half, ixy);
  const double i1 = mean + radius, i2 = mean - radius;
  // When the two principal moments agree to rounding every axis is principal, and the angle of
  // the rounding noise would be arbitrary: the I1 axis is then taken along x.
  double alpha = 0;
  if (radius > kIsotropic * (std::fabs(ix) + std::fabs(iy))) {
    alpha = 0.5 * std::atan2(-ixy + 0.0, half);
    if (alpha <= -std::numbers::pi / 2) alpha += std::numbers::pi;
  }
  const double ca = std::cos(alpha), sa = std::sin(alpha);

  f.Ixy = ixy * 0.0001;
  f.I1 = i1 * 0.0001;
  f.I2 = i2 * 0.0001;
  f.alpha = alpha * (180 / std::numbers::pi);
  f.ix = Gyration(ix, area);
  f.iy = Gyration(iy, area);
  f.i1 = Gyration(i1, area);
  f.i2 = Gyration(i2, area);
  f.Ip = (ix + iy) * 0.0001;
  // The I1 axis runs along (ca, sa): its fibres' distance is along the normal (-sa, ca).
  f.W1 = Modulus(i1, FarthestFibre(edges, -sa, ca));
  f.W2 = Modulus(i2, FarthestFibre(edges, ca, sa));

  const double left = -SectionReach(edges, -1, 0), bottom = -SectionReach(edges, 0, -1);
  const double yp = HalvingCut(edges, true, area);
  const double xp = HalvingCut(edges, false, area);
  // The integral of |y - yp| is 2 x (moment about the cut of the part above) - (moment about
  // the cut of the whole), the latter A (0 - yp) in centroidal coordinates.
  const double aboveQ = kWinding * SumMomentsAbove(edges, yp).y;
  const double rightQ = kWinding * SumMomentsRight(edges, xp).x;
  f.Wplx = std::fabs(2 * aboveQ + area * yp) * 0.001;
  f.Wply = std::fabs(2 * rightQ + area * xp) * 0.001;
  f.yp = (yp - bottom) * 0.1;
  f.xp = (xp - left) * 0.1;

  double perimeter = 0;
  for (const EdgeShape& e : edges) perimeter += EdgeLength(e);
  f.perimeter = perimeter * 0.1;
  if (density) f.mass = area * 0.01 * *density * 0.1;
  return f;
}

}  // namespace zeq
