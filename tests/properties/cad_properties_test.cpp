// Every result of the CAD loops against closed forms, per edge kind, and against a second
// description of the same boundary.
#include "properties/cad_properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "contour/cad_loops.h"
#include "dxf/cad_reader.h"
#include "dxf/cad_truth.h"

namespace zeq::cad {
namespace {

using truth::kPi;

constexpr double kTol = 1e-12;

void Near(double value, double truth, const std::string& what, double tol = kTol) {
  EXPECT_NEAR(value, truth, tol * std::max(1.0, std::fabs(truth))) << what;
}

CadEdge Line(CadPoint p, CadPoint q) {
  CadEdge e;
  e.start = p;
  e.end = q;
  return e;
}

CadEdge Arc(const CadDrawing& d, CadPoint c, double r, double t0, double sweep) {
  CadEdge e;
  e.kind = CadEdgeKind::kCircularArc;
  e.source = CadSource::kArc;
  e.center = c;
  e.radius = r;
  e.startAngle = t0;
  e.sweep = sweep;
  e.start = PointAt(d, e, 0);
  e.end = PointAt(d, e, 1);
  return e;
}

CadEdge Ellipse(const CadDrawing& d, CadPoint c, CadPoint major, double ratio, double t0,
                double sweep) {
  CadEdge e;
  e.kind = CadEdgeKind::kEllipticalArc;
  e.source = CadSource::kEllipse;
  e.center = c;
  e.majorAxis = major;
  e.radius = ratio;
  e.startAngle = t0;
  e.sweep = sweep;
  e.start = PointAt(d, e, 0);
  e.end = PointAt(d, e, 1);
  return e;
}

CadEdge Bezier(CadDrawing& d, const std::vector<CadPoint>& poles,
               const std::vector<double>& weights = {}) {
  CadEdge e;
  e.kind = CadEdgeKind::kBezier;
  e.source = CadSource::kSpline;
  e.rational = !weights.empty();
  e.firstPole = static_cast<std::uint32_t>(d.poles.size());
  e.poleCount = static_cast<std::uint32_t>(poles.size());
  for (std::size_t k = 0; k < poles.size(); ++k) {
    d.poles.push_back(poles[k]);
    d.weights.push_back(weights.empty() ? 1.0 : weights[k]);
  }
  e.start = poles.front();
  e.end = poles.back();
  return e;
}

// The drawing's edges, in order, as one counter-clockwise loop.
CadLoopSet OneLoop(const CadDrawing& d) {
  CadLoopSet set;
  CadLoop loop;
  for (std::uint32_t k = 0; k < d.edges.size(); ++k) loop.edges.push_back({k, false});
  set.loops.push_back(loop);
  return set;
}

// Perimeter of an ellipse by the Gauss-Kummer series: pi (a + b) sum binom(1/2, n)^2 h^n.
double EllipsePerimeter(double a, double b) {
  const double h = (a - b) * (a - b) / ((a + b) * (a + b));
  double sum = 0, c = 1, hn = 1;
  for (int n = 0; n < 200; ++n) {
    sum += c * c * hn;
    c *= (0.5 - n) / (n + 1);
    hn *= h;
  }
  return kPi * (a + b) * sum;
}

// The first moment about y = c of the part of a disc (radius r, centre 0) above c.
double DiscCapMoment(double r, double c) {
  const double s = std::sqrt(r * r - c * c);
  const double area = kPi * r * r / 2 - (c * s + r * r * std::asin(c / r));
  return 2.0 / 3.0 * s * s * s - c * area;
}

TEST(CadProperties, EllipseGivesItsClosedForms) {
  // Semi-axes a along x and b along y: the half above the axis has the first moment 2ab^2/3,
  // the plastic modulus about x is 4ab^2/3, the principal moments pi a^3 b / 4 and pi a b^3 / 4.
  for (const auto& [a, b] : std::vector<std::pair<double, double>>{{10, 4}, {3, 7}, {5, 5}}) {
    CadDrawing d;
    d.edges.push_back(a >= b ? Ellipse(d, {5, 7}, {a, 0}, b / a, 0.3, 2 * kPi)
                             : Ellipse(d, {5, 7}, {0, b}, a / b, 0.3, 2 * kPi));
    const CadProperties p = ComputeCadProperties(d, OneLoop(d), 7.85);
    const std::string what = "ellipse " + std::to_string(a) + " x " + std::to_string(b);
    const double area = kPi * a * b;
    Near(p.eleven.A, area * 0.01, what + " A");
    Near(p.eleven.x, a * 0.1, what + " x");
    Near(p.eleven.y, b * 0.1, what + " y");
    Near(p.eleven.Ix, kPi * a * b * b * b / 4 * 1e-4, what + " Ix");
    Near(p.eleven.Iy, kPi * a * a * a * b / 4 * 1e-4, what + " Iy");
    Near(p.eleven.Wx1, kPi * a * b * b / 4 * 1e-3, what + " Wx1");
    Near(p.eleven.Wx2, kPi * a * b * b / 4 * 1e-3, what + " Wx2");
    Near(p.eleven.Wy1, kPi * a * a * b / 4 * 1e-3, what + " Wy1");
    Near(p.eleven.Wy2, kPi * a * a * b / 4 * 1e-3, what + " Wy2");
    Near(p.eleven.Sx, 2 * a * b * b / 3 * 1e-3, what + " Sx");
    Near(p.eleven.Sy, 2 * a * a * b / 3 * 1e-3, what + " Sy");
    Near(p.full.Wplx, 4 * a * b * b / 3 * 1e-3, what + " Wplx");
    Near(p.full.Wply, 4 * a * a * b / 3 * 1e-3, what + " Wply");
    Near(p.full.yp, b * 0.1, what + " yp");
    Near(p.full.xp, a * 0.1, what + " xp");
    Near(p.full.Ixy, 0, what + " Ixy");
    Near(p.full.I1, kPi * std::max(a, b) * a * b * std::max(a, b) / 4 * 1e-4, what + " I1");
    Near(p.full.I2, kPi * std::min(a, b) * a * b * std::min(a, b) / 4 * 1e-4, what + " I2");
    Near(p.full.perimeter, EllipsePerimeter(a, b) * 0.1, what + " perimeter", 1e-13);
    Near(*p.full.mass, area * 0.01 * 7.85 * 0.1, what + " mass");
  }
}

// The drawing's rotated ellipse (semi-axes 10 and 4 at 30 degrees): its extreme points are
// sqrt(a^2 cos^2 t + b^2 sin^2 t) and sqrt(a^2 sin^2 t + b^2 cos^2 t) from the centre.
TEST(CadProperties, RotatedEllipseReachesItsTrueExtremes) {
  CadDrawing d;
  ASSERT_EQ(
      ReadCadDxf(std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/cad/cad_ellipse.dxf", {}, d).status,
      CadReadStatus::kOk);
  const CadProperties p = ComputeCadProperties(d, FindCadLoops(d), std::nullopt);
  const double a = 10, b = 4, t = kPi / 6, c = std::cos(t), s = std::sin(t);
  const double halfWidth = std::sqrt(a * a * c * c + b * b * s * s);
  const double halfHeight = std::sqrt(a * a * s * s + b * b * c * c);
  const truth::Raw m =
      truth::Rotated(kPi * a * b, kPi * a * a * a * b / 4, kPi * a * b * b * b / 4, t);
  Near(p.eleven.x, halfWidth * 0.1, "x");
  Near(p.eleven.y, halfHeight * 0.1, "y");
  Near(p.eleven.Wx1, m.yy / halfHeight * 1e-3, "Wx1");
  Near(p.eleven.Wy2, m.xx / halfWidth * 1e-3, "Wy2");
  // The I1 axis is the minor one (at t + 90 degrees), its farthest fibre a away.
  Near(p.full.alpha, 30 - 90, "alpha");
  Near(p.full.W1, kPi * a * a * b / 4 * 1e-3, "W1");
  Near(p.full.W2, kPi * a * b * b / 4 * 1e-3, "W2");
  Near(p.full.Ixy, m.xy * 1e-4, "Ixy");
  Near(p.full.yp, halfHeight * 0.1, "yp");
  Near(p.full.perimeter, EllipsePerimeter(a, b) * 0.1, "perimeter", 1e-13);
}

// Several loops whose extremes lie inside arcs, met in an order where some arcs' circles
// reach beyond the range found so far and others lie within it: a square [0, 10]^2; a slot
// of radius 2 right of it, from x = 20 to 30 (its ends' semicircles give xmax); a segment of
// a circle of radius 20 below the square, whose arc's lowest point (y = -0.5) gives ymin while
// its circle reaches far beyond; and a bore inside the square, whose circle lies within.
// The centroid is the areas' weighted mean; the moduli's ratios give the extreme fibres.
TEST(CadProperties, ExtremesInsideArcsInAnyOrder) {
  CadDrawing d;
  CadLoopSet set;
  const auto loop = [&](const std::vector<CadEdge>& edges, bool hole) {
    CadLoop l;
    for (const CadEdge& e : edges) {
      l.edges.push_back({static_cast<std::uint32_t>(d.edges.size()), false});
      d.edges.push_back(e);
    }
    if (hole) std::reverse(l.edges.begin(), l.edges.end());
    for (CadLoopEdge& le : l.edges) le.reversed = hole;
    set.loops.push_back(l);
  };
  loop({Line({0, 0}, {10, 0}), Line({10, 0}, {10, 10}), Line({10, 10}, {0, 10}),
        Line({0, 10}, {0, 0})},
       false);
  loop({Line({22, 3}, {28, 3}), Arc(d, {28, 5}, 2, -kPi / 2, kPi), Line({28, 7}, {22, 7}),
        Arc(d, {22, 5}, 2, kPi / 2, kPi)},
       false);
  // Half-angle phi of the segment below y = 0 whose sagitta is h.
  const double R = 20, h = 0.5, phi = std::acos((R - h) / R), half = R * std::sin(phi);
  loop({Arc(d, {5, R - h}, R, -kPi / 2 - phi, 2 * phi), Line({5 + half, 0}, {5 - half, 0})}, false);
  loop({Arc(d, {3, 3}, 1, 0.4, 2 * kPi)}, true);

  const double slotArea = 6 * 4 + kPi * 4;
  const double segArea = R * R * (2 * phi - std::sin(2 * phi)) / 2;
  // The segment's centroid from the circle's centre (Gere & Goodno, Appendix D, case 10).
  const double segY =
      R - h - 4 * R * std::pow(std::sin(phi), 3) / (3 * (2 * phi - std::sin(2 * phi)));
  const double area = 100 + slotArea + segArea - kPi;
  const double xc = (100 * 5 + slotArea * 25 + segArea * 5 - kPi * 3) / area;
  const double yc = (100 * 5 + slotArea * 5 + segArea * segY - kPi * 3) / area;
  const SectionProperties p = ComputeCadSection(d, set);
  Near(p.A, area * 0.01, "A");
  Near(p.x, xc * 0.1, "x");
  Near(p.y, (yc + h) * 0.1, "y");
  Near(p.Wy1 / p.Wy2, (30 - xc) / xc, "Wy1 / Wy2");
  Near(p.Wx1 / p.Wx2, (10 - yc) / (yc + h), "Wx1 / Wx2");
}

// A half disc of radius r on its diameter: the centroid 4r / (3 pi) above it, the cut at the
// centroid clipping the arc.
TEST(CadProperties, HalfDiscClipsItsArc) {
  const double r = 10;
  CadDrawing d;
  d.edges.push_back(Arc(d, {0, 0}, r, 0, kPi));
  d.edges.push_back(Line({-r, 0}, {r, 0}));
  const CadProperties p = ComputeCadProperties(d, OneLoop(d), std::nullopt);
  const double yc = 4 * r / (3 * kPi);
  const double ix = (kPi / 8 - 8 / (9 * kPi)) * r * r * r * r;
  Near(p.eleven.A, kPi * r * r / 2 * 0.01, "A");
  Near(p.eleven.y, yc * 0.1, "y");
  Near(p.eleven.x, r * 0.1, "x");
  Near(p.eleven.Ix, ix * 1e-4, "Ix");
  Near(p.eleven.Wx1, ix / yc * 1e-3, "Wx1");
  Near(p.eleven.Wx2, ix / (r - yc) * 1e-3, "Wx2");
  Near(p.eleven.Sx, DiscCapMoment(r, yc) * 1e-3, "Sx");
  Near(p.eleven.Sy, r * r * r / 3 * 1e-3, "Sy");
  Near(p.full.Wply, 2 * r * r * r / 3 * 1e-3, "Wply");
  Near(p.full.perimeter, (kPi + 2) * r * 0.1, "perimeter");
}

// A rectangle whose sides are straight cubic Bézier pieces with uneven poles: the cuts must
// find the roots of the cubic parametrisation, and every value is the rectangle's.
TEST(CadProperties, StraightBeziersGiveTheRectangle) {
  const double x0 = 2, y0 = 3, w = 30, h = 10;
  const CadPoint corner[4] = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
  CadDrawing d;
  for (int k = 0; k < 4; ++k) {
    const CadPoint p = corner[k], q = corner[(k + 1) % 4];
    const auto at = [&](double f) {
      return CadPoint{p.x + f * (q.x - p.x), p.y + f * (q.y - p.y)};
    };
    d.edges.push_back(Bezier(d, {p, at(0.05), at(0.8), q}));
  }
  const CadProperties p = ComputeCadProperties(d, OneLoop(d), std::nullopt);
  Near(p.eleven.A, w * h * 0.01, "A");
  Near(p.eleven.x, w / 2 * 0.1, "x");
  Near(p.eleven.y, h / 2 * 0.1, "y");
  Near(p.eleven.Ix, w * h * h * h / 12 * 1e-4, "Ix");
  Near(p.eleven.Wx2, w * h * h / 6 * 1e-3, "Wx2");
  Near(p.eleven.Wy1, h * w * w / 6 * 1e-3, "Wy1");
  Near(p.eleven.Sx, w * h * h / 8 * 1e-3, "Sx");
  Near(p.eleven.Sy, h * w * w / 8 * 1e-3, "Sy");
  Near(p.full.Wplx, w * h * h / 4 * 1e-3, "Wplx");
  Near(p.full.Wply, h * w * w / 4 * 1e-3, "Wply");
  Near(p.full.perimeter, 2 * (w + h) * 0.1, "perimeter", 1e-13);
}

// The drawing's circle as a rational quadratic spline (four quarter pieces of weights
// 1, sqrt(1/2), 1): the disc's closed forms, 2r^3/3 above the axis, 4r^3/3 plastic.
TEST(CadProperties, RationalSplineCircleGivesTheDisc) {
  CadDrawing d;
  ASSERT_EQ(
      ReadCadDxf(std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/cad/cad_spline_circle.dxf", {}, d)
          .status,
      CadReadStatus::kOk);
  const CadProperties p = ComputeCadProperties(d, FindCadLoops(d), std::nullopt);
  const double r = 10;
  Near(p.eleven.x, r * 0.1, "x");
  Near(p.eleven.y, r * 0.1, "y");
  Near(p.eleven.Wx1, kPi * r * r * r / 4 * 1e-3, "Wx1");
  Near(p.eleven.Sx, 2 * r * r * r / 3 * 1e-3, "Sx");
  Near(p.eleven.Sy, 2 * r * r * r / 3 * 1e-3, "Sy");
  Near(p.full.Wplx, 4 * r * r * r / 3 * 1e-3, "Wplx");
  Near(p.full.Wply, 4 * r * r * r / 3 * 1e-3, "Wply");
  Near(p.full.W1, kPi * r * r * r / 4 * 1e-3, "W1");
  Near(p.full.perimeter, 2 * kPi * r * 0.1, "perimeter", 1e-13);
}

// A disc of three rational quadratic pieces (120 degrees each, middle weight cos 60 = 1/2),
// the first from 30 to 150 degrees: the line y = cy + 0.8 r crosses that piece twice. The
// segment beyond has the area r^2 acos(d / r) - d sqrt(r^2 - d^2) and the first moment
// (2/3) (r^2 - d^2)^(3/2) about the centre.
TEST(CadProperties, RationalPieceCutTwice) {
  const double r = 10, cx = 3, cy = 4;
  CadDrawing d;
  const auto at = [&](double degrees, double radius) {
    const double t = degrees * kPi / 180;
    return CadPoint{cx + radius * std::cos(t), cy + radius * std::sin(t)};
  };
  for (double a : {30.0, 150.0, 270.0}) {
    d.edges.push_back(Bezier(d, {at(a, r), at(a + 60, 2 * r), at(a + 120, r)}, {1, 0.5, 1}));
  }
  const CadLoopSet set = OneLoop(d);
  for (const double f : {0.8, -0.3}) {
    const double dist = f * r, root = std::sqrt(r * r - dist * dist);
    const AreaMoments m = MomentsBeyond(d, set, false, cy + dist, {cx, cy});
    Near(m.area, r * r * std::acos(f) - dist * root, "segment area " + std::to_string(f));
    Near(m.y, 2.0 / 3.0 * root * root * root, "segment moment " + std::to_string(f));
    const AreaMoments v = MomentsBeyond(d, set, true, cx + dist, {cx, cy});
    Near(v.area, r * r * std::acos(f) - dist * root, "right segment area " + std::to_string(f));
    Near(v.x, 2.0 / 3.0 * root * root * root, "right segment moment " + std::to_string(f));
  }
}

// de Casteljau split of a polynomial Bézier at u, the test's own.
void SplitPoles(const std::vector<CadPoint>& poles, double u, std::vector<CadPoint>& left,
                std::vector<CadPoint>& right) {
  std::vector<CadPoint> t = poles;
  const std::size_t n = t.size();
  left.assign(n, {});
  right.assign(n, {});
  left[0] = t[0];
  right[n - 1] = t[n - 1];
  for (std::size_t r = 1; r < n; ++r) {
    for (std::size_t k = 0; k + r < n; ++k) {
      t[k] = {(1 - u) * t[k].x + u * t[k + 1].x, (1 - u) * t[k].y + u * t[k + 1].y};
    }
    left[r] = t[0];
    right[n - 1 - r] = t[n - 1 - r];
  }
}

// A square-ish region whose top and right sides bulge as cubic Béziers, described once with
// whole pieces and once with each curved side split in two unequal halves: a second
// description of the same boundary whose cuts fall in other pieces at other parameters.
TEST(CadProperties, CurvedBeziersAgreeWhenSplit) {
  const std::vector<CadPoint> right = {{20, 0}, {26, 4}, {17, 14}, {20, 20}};
  const std::vector<CadPoint> top = {{20, 20}, {14, 27}, {5, 15}, {0, 20}};
  const auto build = [&](bool split) {
    CadDrawing d;
    d.edges.push_back(Line({0, 0}, {20, 0}));
    for (const auto& side : {right, top}) {
      if (split) {
        std::vector<CadPoint> l, r;
        SplitPoles(side, 0.37, l, r);
        d.edges.push_back(Bezier(d, l));
        d.edges.push_back(Bezier(d, r));
      } else {
        d.edges.push_back(Bezier(d, side));
      }
    }
    d.edges.push_back(Line({0, 20}, {0, 0}));
    return ComputeCadProperties(d, OneLoop(d), std::nullopt);
  };
  const CadProperties whole = build(false), halves = build(true);
  const double fields[][2] = {{whole.eleven.A, halves.eleven.A},
                              {whole.eleven.x, halves.eleven.x},
                              {whole.eleven.y, halves.eleven.y},
                              {whole.eleven.Ix, halves.eleven.Ix},
                              {whole.eleven.Wx2, halves.eleven.Wx2},
                              {whole.eleven.Wy2, halves.eleven.Wy2},
                              {whole.eleven.Sx, halves.eleven.Sx},
                              {whole.eleven.Sy, halves.eleven.Sy},
                              {whole.full.Wplx, halves.full.Wplx},
                              {whole.full.Wply, halves.full.Wply},
                              {whole.full.W1, halves.full.W1},
                              {whole.full.W2, halves.full.W2},
                              {whole.full.perimeter, halves.full.perimeter}};
  for (std::size_t k = 0; k < std::size(fields); ++k) {
    Near(fields[k][0], fields[k][1], "field " + std::to_string(k));
  }
  // The bulges reach past the square.
  EXPECT_GT(whole.eleven.Wx2, 0);
  EXPECT_GT(whole.eleven.x, 1.0);
}

TEST(CadProperties, CrossingsReachesAndLengthsPerKind) {
  CadDrawing d;
  // A circle of radius 2 from angle 0 meets y = 1 at 30 and 150 degrees.
  const CadEdge circle = Arc(d, {0, 0}, 2, 0, 2 * kPi);
  const std::vector<double> c = EdgeCrossings(d, circle, false, 1);
  ASSERT_EQ(c.size(), 2u);
  Near(c[0], 1.0 / 12, "circle crossing");
  Near(c[1], 5.0 / 12, "circle crossing");
  // The parabola y = x^2 on [0, 1] as a quadratic Bézier: y = 1/4 at u = 1/2, length
  // sqrt(5) / 2 + asinh(2) / 4.
  const CadEdge parabola = Bezier(d, {{0, 0}, {0.5, 0}, {1, 1}});
  const std::vector<double> p = EdgeCrossings(d, parabola, false, 0.25);
  ASSERT_EQ(p.size(), 1u);
  Near(p[0], 0.5, "parabola crossing");
  Near(EdgeLength(d, parabola), std::sqrt(5.0) / 2 + std::asinh(2.0) / 4, "parabola length");
  // Its reach along (1, -1) peaks where x - x^2 does, at 1/4.
  Near(EdgeReach(d, parabola, 1, -1), 0.25, "parabola reach");
  // A quarter of an ellipse is a quarter of its perimeter; its reach along (1, 1) is
  // sqrt(a^2 + b^2).
  const CadEdge quarter = Ellipse(d, {0, 0}, {5, 0}, 0.6, 0, kPi / 2);
  Near(EdgeLength(d, quarter), EllipsePerimeter(5, 3) / 4, "quarter ellipse", 1e-13);
  Near(EdgeReach(d, quarter, 1, 1), std::sqrt(34.0), "quarter ellipse reach");
  // A clockwise arc crossing x = 0 once, at its middle.
  const CadEdge back = Arc(d, {0, 0}, 1, kPi / 2 + 0.5, -1.0);
  const std::vector<double> b = EdgeCrossings(d, back, true, 0);
  ASSERT_EQ(b.size(), 1u);
  Near(b[0], 0.5, "clockwise crossing");
}

CadProperties ReadFixture(const std::string& name) {
  CadDrawing d;
  const CadReadResult r =
      ReadCadDxf(std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/cad/" + name, {}, d);
  EXPECT_EQ(r.status, CadReadStatus::kOk) << name;
  return ComputeCadProperties(d, FindCadLoops(d), std::nullopt);
}

// Drawings of tests/fixtures/cad whose clipped moments have closed forms.
TEST(CadProperties, FixturesGiveTheirClosedForms) {
  {
    // The upper half of the ellipse a = 10, b = 4 on its axis: the image of the unit half
    // disc scaled by a and b, so its cap above the centroid has a b^2 times the unit one's.
    SCOPED_TRACE("cad_ellipse_half.dxf");
    const CadProperties p = ReadFixture("cad_ellipse_half.dxf");
    const double a = 10, b = 4, unit = 4 / (3 * kPi);
    Near(p.eleven.x, a * 0.1, "x");
    Near(p.eleven.y, unit * b * 0.1, "y");
    Near(p.eleven.Sx, a * b * b * DiscCapMoment(1, unit) * 1e-3, "Sx");
    Near(p.eleven.Sy, a * a * b / 3 * 1e-3, "Sy");
    Near(p.full.Wply, 2 * a * a * b / 3 * 1e-3, "Wply");
    Near(p.full.perimeter, (EllipsePerimeter(a, b) / 2 + 2 * a) * 0.1, "perimeter", 1e-13);
  }
  {
    // A 1 x 2 inch plate with a bore of 1/4 inch radius at its centre, in millimetres.
    SCOPED_TRACE("cad_inch.dxf");
    const CadProperties p = ReadFixture("cad_inch.dxf");
    const double w = 25.4, h = 50.8, r = 6.35;
    const double sx = w * h * h / 8 - 2 * r * r * r / 3, sy = h * w * w / 8 - 2 * r * r * r / 3;
    Near(p.eleven.x, w / 2 * 0.1, "x");
    Near(p.eleven.y, h / 2 * 0.1, "y");
    Near(p.eleven.Sx, sx * 1e-3, "Sx");
    Near(p.eleven.Sy, sy * 1e-3, "Sy");
    Near(p.full.Wplx, 2 * sx * 1e-3, "Wplx");
    Near(p.full.Wply, 2 * sy * 1e-3, "Wply");
    Near(p.full.perimeter, (2 * (w + h) + 2 * kPi * r) * 0.1, "perimeter");
  }
  {
    // Rectangles 30 x 10 at the origin and 10 x 40 at (50, 5): the centroid falls between
    // them, so only the second lies right of it and only its top part above it.
    SCOPED_TRACE("cad_two_parts.dxf");
    const CadProperties p = ReadFixture("cad_two_parts.dxf");
    const double xc = (300 * 15 + 400 * 55) / 700.0, yc = (300 * 5 + 400 * 25) / 700.0;
    Near(p.eleven.x, xc * 0.1, "x");
    Near(p.eleven.y, yc * 0.1, "y");
    Near(p.eleven.Wy2, p.eleven.Iy * 1e4 / (60 - xc) * 1e-3, "Wy2");
    Near(p.eleven.Wx2, p.eleven.Ix * 1e4 / (45 - yc) * 1e-3, "Wx2");
    Near(p.eleven.Sy, 400 * (55 - xc) * 1e-3, "Sy");
    Near(p.eleven.Sx, 10 * (45 - yc) * (45 - yc) / 2 * 1e-3, "Sx");
    Near(p.full.perimeter, (80 + 100) * 0.1, "perimeter");
  }
}

// Two separate discs are both material; toggling one makes it a hole, and toggling it back
// gives the same values bit for bit.
TEST(CadProperties, ToggleReversesALoopsRole) {
  CadDrawing d;
  d.edges.push_back(Arc(d, {0, 0}, 10, 0, 2 * kPi));
  d.edges.push_back(Arc(d, {50, 0}, 4, 0, 2 * kPi));
  CadLoopSet set = FindCadLoops(d);
  ASSERT_EQ(set.loops.size(), 2u);
  const double both = ComputeCadProperties(d, set, std::nullopt).eleven.A;
  Near(both, kPi * (100 + 16) * 0.01, "two parts");
  const int small = set.loops[0].edges[0].edge == 1 ? 0 : 1;
  ASSERT_TRUE(ToggleCadLoop(set, small));
  EXPECT_EQ(set.loops[static_cast<std::size_t>(small)].role, CadLoopRole::kHole);
  Near(ComputeCadProperties(d, set, std::nullopt).eleven.A, kPi * (100 - 16) * 0.01, "toggled");
  ASSERT_TRUE(ToggleCadLoop(set, small));
  EXPECT_EQ(ComputeCadProperties(d, set, std::nullopt).eleven.A, both);
  EXPECT_FALSE(ToggleCadLoop(set, 2));
  EXPECT_FALSE(ToggleCadLoop(set, -1));
}

}  // namespace
}  // namespace zeq::cad
