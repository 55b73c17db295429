#include "properties/curve_integrals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace zeq {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;

// The triangle of the origin and the chord from (x1, y1) to (x2, y2): the polygon formulas of
// Green's theorem (the shoelace form of the area and its first and second moments, as in
// C. Steger, "On the calculation of arbitrary moments of polygons", TU Munich, 1996, and
// P. Bourke, "Calculating the area and centroid of a polygon", 1988), every term a multiple of
// the cross product, so a chord on a line through the origin adds nothing.
AreaMoments ChordMoments(double x1, double y1, double x2, double y2) {
  const double c = x1 * y2 - x2 * y1;
  AreaMoments m;
  m.area = c * 0.5;
  m.x = c * (x1 + x2) / 6;
  m.y = c * (y1 + y2) / 6;
  m.xx = c * (x1 * x1 + x1 * x2 + x2 * x2) / 12;
  m.yy = c * (y1 * y1 + y1 * y2 + y2 * y2) / 12;
  m.xy = c * (2 * x1 * y1 + x1 * y2 + x2 * y1 + 2 * x2 * y2) / 24;
  return m;
}

AreaMoments DiscMoments(double cx, double cy, double r) {
  const double a = kPi * r * r;
  const double own = a * r * r / 4;  // pi r^4 / 4 about a diameter
  return {a, cx * a, cy * a, cx * cx * a + own, cy * cy * a + own, cx * cy * a};
}

// 3y - 4 sin y + sin(2y) / 2, whose Taylor series starts at y^5 / 10: the series below 1, where
// the difference would cancel.
double SegmentSpreadTerm(double y) {
  if (std::fabs(y) >= 1) return 3 * y - 4 * std::sin(y) + std::sin(2 * y) * 0.5;
  // Coefficient of y^(2k+1) / (2k+1)!: (-1)^k (4^k - 4).
  const double y2 = y * y;
  double power = y * y2 * y2 / 120;  // y^5 / 5!
  double fourK = 16;
  double sum = 0;
  for (int k = 2; k < 24 && power != 0; ++k) {
    const double term = (fourK - 4) * power;
    sum += (k % 2 == 0) ? term : -term;
    power = power * y2 / ((2.0 * k + 2) * (2.0 * k + 3));
    fourK *= 4;
  }
  return sum;
}

AreaMoments LineAbove(double x1, double y1, double x2, double y2) {
  if (y1 >= 0 && y2 >= 0) return ChordMoments(x1, y1, x2, y2);
  if (y1 <= 0 && y2 <= 0) return {};
  const double xc = x1 + (x2 - x1) * (y1 / (y1 - y2));
  return y1 > 0 ? ChordMoments(x1, y1, xc, 0) : ChordMoments(xc, 0, x2, y2);
}

// The part of a whole disc above the x axis: a circular segment whose arc's midpoint is the
// top of the circle.
AreaMoments DiscAbove(double cx, double cy, double r) {
  if (cy >= r) return DiscMoments(cx, cy, r);
  if (cy <= -r) return {};
  return CircularSegmentMoments(cx, cy, r, 0, 1, std::acos(-cy / r));
}

// The counter-clockwise arc from angle a (point (ax, ay)) to angle b (point (bx, by)),
// b - a < 2 pi, cut at the x axis: each piece above is its chord plus its own segment.
AreaMoments RestAbove(const ArcTurns& t, double r, double a, double b, double ax, double ay,
                      double bx, double by) {
  double cuts[4] = {a, 0, 0, 0};
  int count = 1;
  const double k = -t.cy / r;
  if (k > -1 && k < 1) {
    const double alpha = std::asin(k);
    double roots[2] = {alpha, kPi - alpha};
    for (double root : roots) {
      root += kTurn * std::ceil((a - root) / kTurn);
      if (root <= a) root += kTurn;
      if (root < b) cuts[count++] = root;
    }
    if (count == 3 && cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
  }
  cuts[count] = b;

  AreaMoments m;
  for (int i = 0; i < count; ++i) {
    const double u = cuts[i];
    const double v = cuts[i + 1];
    const double mid = (u + v) * 0.5;
    const double mx = std::cos(mid);
    const double my = std::sin(mid);
    if (!(t.cy + r * my > 0)) continue;
    const double ux = i == 0 ? ax : t.cx + r * std::cos(u);
    const double uy = i == 0 ? ay : 0.0;
    const double vx = i + 1 == count ? bx : t.cx + r * std::cos(v);
    const double vy = i + 1 == count ? by : 0.0;
    m += ChordMoments(ux, uy, vx, vy);
    m += CircularSegmentMoments(t.cx, t.cy, r, mx, my, (v - u) * 0.5);
  }
  return m;
}

}  // namespace

// About the centre, with w along the mid direction and s across it (textbook integrals of the
// segment w >= r cos(phi) of the disc):
//   A = r^2 (2 phi - sin 2 phi) / 2,    integral of w = 2/3 r^3 sin^3 phi,
//   integral of w^2 = r^4 (4 phi - sin 4 phi) / 16,
//   integral of s^2 = r^4 (6 phi - 4 sin 2 phi + sin 4 phi / 2) / 24;
// then moved to the origin by the parallel-axis theorem (the segment is symmetric in s).
AreaMoments CircularSegmentMoments(double cx, double cy, double r, double ex, double ey,
                                   double phi) {
  const double r2 = r * r;
  const double a = r2 * XMinusSinX(2 * phi) * 0.5;
  const double s = std::sin(phi);
  const double qw = 2.0 / 3.0 * r2 * r * s * s * s;
  const double iww = r2 * r2 * XMinusSinX(4 * phi) / 16;
  const double iss = r2 * r2 * SegmentSpreadTerm(2 * phi) / 24;
  const double sx = -ey;
  const double sy = ex;
  AreaMoments m;
  m.area = a;
  m.x = cx * a + ex * qw;
  m.y = cy * a + ey * qw;
  m.xx = cx * cx * a + 2 * cx * ex * qw + sx * sx * iss + ex * ex * iww;
  m.yy = cy * cy * a + 2 * cy * ey * qw + sy * sy * iss + ey * ey * iww;
  m.xy = cx * cy * a + (cx * ey + cy * ex) * qw + sx * sy * iss + ex * ey * iww;
  return m;
}

AreaMoments EdgeMoments(const EdgeShape& e) {
  AreaMoments m = ChordMoments(e.x1, e.y1, e.x2, e.y2);
  if (e.curve.kind != CurveKind::kCircularArc) return m;
  const CircularArc& arc = e.curve.arc;
  const ArcTurns t = SplitTurns(arc, e.x1, e.y1, e.x2, e.y2);
  // The arc is its chord plus the loop of arc and chord back, which runs counter-clockwise
  // round the segment (and round the whole disc, once per turn) when the sweep is positive.
  AreaMoments loop =
      CircularSegmentMoments(t.cx, t.cy, arc.radius, t.restMidX, t.restMidY, t.halfRest);
  if (t.turns >= 1) loop += Scaled(DiscMoments(t.cx, t.cy, arc.radius), t.turns);
  m += Scaled(loop, arc.sweep < 0 ? -1.0 : 1.0);
  return m;
}

AreaMoments EdgeMomentsAbove(const EdgeShape& e) {
  if (e.curve.kind != CurveKind::kCircularArc) return LineAbove(e.x1, e.y1, e.x2, e.y2);
  const CircularArc& arc = e.curve.arc;
  const double r = arc.radius;
  const ArcTurns t = SplitTurns(arc, e.x1, e.y1, e.x2, e.y2);
  // Integrated counter-clockwise from the angle a to b; a clockwise edge is that reversed.
  const bool ccw = arc.sweep >= 0;
  const double mid = std::atan2(t.restMidY, t.restMidX);
  const double a = mid - t.halfRest;
  const double b = mid + t.halfRest;
  AreaMoments m = ccw ? RestAbove(t, r, a, b, e.x1, e.y1, e.x2, e.y2)
                      : RestAbove(t, r, a, b, e.x2, e.y2, e.x1, e.y1);
  if (t.turns >= 1) m += Scaled(DiscAbove(t.cx, t.cy, r), t.turns);
  return ccw ? m : Scaled(m, -1.0);
}

// A quarter turn, (x, y) -> (-y, x), takes the half-plane x > 0 to y > 0 and keeps the winding.
AreaMoments EdgeMomentsRight(const EdgeShape& e) {
  EdgeShape turned{-e.y1, e.x1, -e.y2, e.x2, e.curve};
  turned.curve.arc.midX = -e.curve.arc.midY;
  turned.curve.arc.midY = e.curve.arc.midX;
  const AreaMoments q = EdgeMomentsAbove(turned);
  return {q.area, q.y, -q.x, q.yy, q.xx, -q.xy};
}

double EdgeLength(const EdgeShape& e) {
  if (e.curve.kind == CurveKind::kCircularArc)
    return e.curve.arc.radius * std::fabs(e.curve.arc.sweep);
  return std::hypot(e.x2 - e.x1, e.y2 - e.y1);
}

std::vector<EdgeShape> CollectEdges(const SectionModel& model, const RegionCurves* curves,
                                    double ox, double oy) {
  std::vector<EdgeShape> edges;
  for (int r = 0; r < model.regionCount; ++r) {
    const Region& region = model.regions[static_cast<std::size_t>(r)];
    for (int k = 1; k + 1 < region.GetSize(); ++k) {
      edges.push_back(EdgeShape{region[k].x - ox, region[k].y - oy, region[k + 1].x - ox,
                                region[k + 1].y - oy, EdgeCurve(curves, r, k)});
    }
  }
  return edges;
}

AreaMoments SumMoments(const std::vector<EdgeShape>& edges) {
  AreaMoments m;
  for (const EdgeShape& e : edges) m += EdgeMoments(e);
  return m;
}

namespace {

// Sums `part` of every edge with the origin moved to (dx, dy). Subtracting +0 leaves every
// coordinate as it is, bit for bit, so one shift serves either axis.
template <typename Part>
AreaMoments SumShifted(const std::vector<EdgeShape>& edges, double dx, double dy, Part part) {
  AreaMoments m;
  for (EdgeShape e : edges) {
    e.x1 -= dx;
    e.x2 -= dx;
    e.y1 -= dy;
    e.y2 -= dy;
    m += part(e);
  }
  return m;
}

}  // namespace

AreaMoments SumMomentsAbove(const std::vector<EdgeShape>& edges, double t) {
  return SumShifted(edges, 0.0, t, EdgeMomentsAbove);
}

AreaMoments SumMomentsRight(const std::vector<EdgeShape>& edges, double t) {
  return SumShifted(edges, t, 0.0, EdgeMomentsRight);
}

namespace {

// The area of LineAbove: the cross product of the part above, halved.
double LineAreaAbove(double x1, double y1, double x2, double y2) {
  if (y1 >= 0 && y2 >= 0) return (x1 * y2 - x2 * y1) * 0.5;
  if (y1 <= 0 && y2 <= 0) return 0;
  const double xc = x1 + (x2 - x1) * (y1 / (y1 - y2));
  return y1 > 0 ? -xc * y1 * 0.5 : xc * y2 * 0.5;
}

}  // namespace

double SumAreaAbove(const std::vector<EdgeShape>& edges, double t) {
  double area = 0;
  for (const EdgeShape& e : edges) {
    if (e.curve.kind == CurveKind::kStraight) {
      area += LineAreaAbove(e.x1, e.y1 - t, e.x2, e.y2 - t);
    } else {
      EdgeShape shifted = e;
      shifted.y1 -= t;
      shifted.y2 -= t;
      area += EdgeMomentsAbove(shifted).area;
    }
  }
  return area;
}

// The quarter turn of EdgeMomentsRight, (x, y) -> (-y, x), on the straight edges' ends.
double SumAreaRight(const std::vector<EdgeShape>& edges, double t) {
  double area = 0;
  for (const EdgeShape& e : edges) {
    if (e.curve.kind == CurveKind::kStraight) {
      area += LineAreaAbove(-e.y1, e.x1 - t, -e.y2, e.x2 - t);
    } else {
      EdgeShape shifted = e;
      shifted.x1 -= t;
      shifted.x2 -= t;
      area += EdgeMomentsRight(shifted).area;
    }
  }
  return area;
}

double SectionReach(const std::vector<EdgeShape>& edges, double dirX, double dirY) {
  double reach = -std::numeric_limits<double>::infinity();
  for (const EdgeShape& e : edges) {
    reach = std::max(reach, EdgeReach(e.curve, e.x1, e.y1, e.x2, e.y2, dirX, dirY));
  }
  return reach;
}

}  // namespace zeq
