// The line integrals of every edge kind against closed forms and against a second method.
#include "properties/cad_curve_integrals.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "dxf/cad_drawing.h"
#include "dxf/cad_truth.h"

namespace zeq::cad {
namespace {

using namespace truth;

void ExpectMoments(const AreaMoments& m, const Raw& t, double tol, const char* what) {
  const double scale2 = std::max(std::fabs(t.xx), std::fabs(t.yy));
  const double scale1 = std::sqrt(std::fabs(t.a) * scale2);
  EXPECT_NEAR(m.area, t.a, tol * std::fabs(t.a)) << what;
  EXPECT_NEAR(m.x, t.x, tol * scale1) << what;
  EXPECT_NEAR(m.y, t.y, tol * scale1) << what;
  EXPECT_NEAR(m.xx, t.xx, tol * scale2) << what;
  EXPECT_NEAR(m.yy, t.yy, tol * scale2) << what;
  EXPECT_NEAR(m.xy, t.xy, tol * scale2) << what;
}

CadEdge Ellipse(CadPoint c, CadPoint major, double ratio, double t0, double sweep) {
  CadEdge e;
  e.kind = CadEdgeKind::kEllipticalArc;
  e.center = c;
  e.majorAxis = major;
  e.radius = ratio;
  e.startAngle = t0;
  e.sweep = sweep;
  return e;
}

// One elliptical arc edge per case; the full turn is the whole region.
TEST(CadCurveIntegrals, FullEllipsesGiveTheirClosedForms) {
  CadDrawing d;
  const double t = 0.7;
  const std::vector<CadPoint> origins = {{0, 0}, {3, -4}, {-100, 250}};
  for (const CadPoint& o : origins) {
    const CadEdge e = Ellipse({5, 7}, {10 * std::cos(t), 10 * std::sin(t)}, 0.4, 1.1, 2 * kPi);
    ExpectMoments(EdgeMoments(d, e, o), Shift(truth::Ellipse(5 - o.x, 7 - o.y, 10, 4, t), 0, 0),
                  1e-13, "ellipse");
    // Run clockwise, it is the negative.
    CadEdge back = e;
    back.startAngle = 1.1 + 2 * kPi;
    back.sweep = -2 * kPi;
    ExpectMoments(-EdgeMoments(d, back, o), Shift(truth::Ellipse(5 - o.x, 7 - o.y, 10, 4, t), 0, 0),
                  1e-13, "clockwise");
  }
}

// The closed form against Gauss-Legendre of high order on arcs of every size: two methods.
TEST(CadCurveIntegrals, ArcClosedFormEqualsQuadrature) {
  const CadPoint c{12, -3}, u{7, 2}, v{-1, 4};
  for (double sweep : {0.3, 1.0, 2.5, -4.0, 6.0}) {
    for (double t0 : {0.0, 1.3, -2.2}) {
      const AreaMoments closed = ConicMomentsClosedForm(c, u, v, t0, sweep, {1, 1});
      AreaMoments quad;
      const int pieces = 16;
      for (int k = 0; k < pieces; ++k) {
        quad +=
            ConicMomentsQuadrature(c, u, v, t0 + k * sweep / pieces, sweep / pieces, {1, 1}, 20);
      }
      ExpectMoments(closed, {quad.area, quad.x, quad.y, quad.xx, quad.yy, quad.xy}, 1e-12, "arc");
    }
  }
}

// A half ellipse closed by its diameter, the arc integrated by the closed form and (short
// arcs) by the quadrature path, summed over pieces of either size.
TEST(CadCurveIntegrals, HalfEllipseInPiecesOfAnySize) {
  CadDrawing d;
  for (int pieces : {1, 7, 40}) {
    AreaMoments m;
    for (int k = 0; k < pieces; ++k) {
      m += EdgeMoments(d, Ellipse({0, 0}, {10, 0}, 0.4, k * kPi / pieces, kPi / pieces), {});
    }
    m += LineMoments({-10, 0}, {10, 0}, {});
    ExpectMoments(m, HalfEllipseUp(10, 4), 1e-13, "half ellipse");
  }
}

CadDrawing BezierDrawing(const std::vector<CadPoint>& poles, const std::vector<double>& w) {
  CadDrawing d;
  d.poles = poles;
  d.weights = w.empty() ? std::vector<double>(poles.size(), 1.0) : w;
  CadEdge e;
  e.kind = CadEdgeKind::kBezier;
  e.rational = !w.empty();
  e.poleCount = static_cast<std::uint32_t>(poles.size());
  e.start = poles.front();
  e.end = poles.back();
  d.edges.push_back(e);
  return d;
}

TEST(CadCurveIntegrals, PolynomialBezierIsExact) {
  // The arch (0,0) (10,20) (20,20) (30,0) and its degree elevations (the same curve): every
  // moment by exact algebra (cad_truth.h).
  std::vector<CadPoint> poles = {{0, 0}, {10, 20}, {20, 20}, {30, 0}};
  for (int degree = 3; degree <= 12; ++degree) {
    const CadDrawing d = BezierDrawing(poles, {});
    AreaMoments m = EdgeMoments(d, d.edges[0], {});
    m += LineMoments({30, 0}, {0, 0}, {});
    ExpectMoments(-m, BezierArch(), 1e-13, "arch (run clockwise)");
    // Degree elevation: Q_i = i/(n+1) P_(i-1) + (1 - i/(n+1)) P_i (Farin, Curves and Surfaces
    // for CAGD, 6.1).
    std::vector<CadPoint> up(poles.size() + 1);
    const double n1 = static_cast<double>(poles.size());
    up.front() = poles.front();
    up.back() = poles.back();
    for (std::size_t i = 1; i < poles.size(); ++i) {
      const double a = i / n1;
      up[i] = {a * poles[i - 1].x + (1 - a) * poles[i].x,
               a * poles[i - 1].y + (1 - a) * poles[i].y};
    }
    poles = up;
  }
}

TEST(CadCurveIntegrals, RationalQuadraticCircleAndEllipse) {
  // A quarter circle is the rational quadratic (r,0) (r,r) (0,r) with weights 1, √2/2, 1;
  // its affine image with x stretched by k is a quarter ellipse (rational curves are
  // invariant under affine maps of their poles).
  const double r = 10;
  const double w = std::sqrt(0.5);
  const CadPoint c{200, -30};
  for (const double k : {1.0, 2.5}) {
    AreaMoments m;
    for (int q = 0; q < 4; ++q) {
      const double a = q * kPi / 2;
      auto at = [&](double x, double y) {
        return CadPoint{c.x + k * (std::cos(a) * x - std::sin(a) * y),
                        c.y + std::sin(a) * x + std::cos(a) * y};
      };
      const CadDrawing d = BezierDrawing({at(r, 0), at(r, r), at(0, r)}, {1, w, 1});
      m += EdgeMoments(d, d.edges[0], {190, -20});
    }
    ExpectMoments(m, truth::Ellipse(10, -10, k * r, r), 1e-12, "circle stretched");
  }
}

// The closed form of an arc written as plain loops over the coefficient tables, as a literal
// reference for the unrolled one: c^i s^j coefficients, the products by the linear factors,
// the reduction formulas' antiderivatives and the definite integrals.
namespace plain {

using Table = std::array<std::array<double, 5>, 5>;

Table Linear(double constant, double cosine, double sine) {
  Table p{};
  p[0][0] = constant;
  p[1][0] = cosine;
  p[0][1] = sine;
  return p;
}

Table Multiply(const Table& a, const Table& b, int degree) {
  Table r{};
  for (int i = 0; i <= degree + 1 && i < 5; ++i) {
    for (int j = 0; i + j <= degree + 1 && i + j < 5; ++j) {
      double sum = 0;
      if (a[0][0] != 0 && i + j <= degree) sum += a[0][0] * b[i][j];
      if (a[0][1] != 0 && j >= 1) sum += a[0][1] * b[i][j - 1];
      if (a[1][0] != 0 && i >= 1) sum += a[1][0] * b[i - 1][j];
      r[i][j] = sum;
    }
  }
  return r;
}

double Power(double v, int k) {
  double r = 1;
  for (int n = 0; n < k; ++n) r *= v;
  return r;
}

Table Antiderivatives(double t, double c, double s) {
  Table f{};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; i + j < 5; ++j) {
      if (j >= 2) {
        f[i][j] = -Power(c, i + 1) * Power(s, j - 1) / (i + j) + (j - 1.0) / (i + j) * f[i][j - 2];
      } else if (i >= 2) {
        f[i][j] = Power(c, i - 1) * Power(s, j + 1) / (i + j) + (i - 1.0) / (i + j) * f[i - 2][j];
      } else if (i == 0 && j == 0) {
        f[i][j] = t;
      } else if (i == 1 && j == 0) {
        f[i][j] = s;
      } else if (i == 0 && j == 1) {
        f[i][j] = -c;
      } else {
        f[i][j] = 0.5 * s * s;
      }
    }
  }
  return f;
}

double Definite(const Table& p, const Table& table) {
  double sum = 0;
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; i + j < 5; ++j) {
      if (p[i][j] != 0) sum += p[i][j] * table[i][j];
    }
  }
  return sum;
}

double DefiniteOfProduct(const Table& a, const Table& b, const Table& table) {
  double sum = 0;
  for (int i = 0; i <= 3; ++i) {
    for (int j = 0; i + j <= 3; ++j) {
      if (b[i][j] == 0) continue;
      sum +=
          b[i][j] * (a[0][0] * table[i][j] + a[0][1] * table[i][j + 1] + a[1][0] * table[i + 1][j]);
    }
  }
  return sum;
}

AreaMoments Conic(CadPoint center, CadPoint u, CadPoint v, double t0, double sweep, CadPoint o) {
  const Table x = Linear(center.x - o.x, u.x, v.x);
  const Table y = Linear(center.y - o.y, u.y, v.y);
  const Table dy = Linear(0, v.y, -u.y);
  const Table xdy = Multiply(x, dy, 1);
  const Table xxdy = Multiply(x, xdy, 2);
  const Table xydy = Multiply(y, xdy, 2);
  const double t1 = t0 + sweep;
  const Table f0 = Antiderivatives(t0, std::cos(t0), std::sin(t0));
  const Table f1 = Antiderivatives(t1, std::cos(t1), std::sin(t1));
  Table table{};
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; i + j < 5; ++j) table[i][j] = i == 0 && j == 0 ? t1 - t0 : f1[i][j] - f0[i][j];
  }
  return {Definite(xdy, table),
          0.5 * Definite(xxdy, table),
          Definite(xydy, table),
          DefiniteOfProduct(x, xxdy, table) / 3,
          DefiniteOfProduct(y, xydy, table),
          0.5 * DefiniteOfProduct(y, xxdy, table)};
}

}  // namespace plain

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Random arcs, circles among them (axes with zero terms) and origins on the centre's lines
// (zero constant terms), so that every skipped zero of the sums is met: the bits agree.
TEST(CadCurveIntegrals, ClosedFormKeepsTheBitsOfThePlainLoops) {
  std::mt19937_64 rng(29);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int i = 0; i < 3000; ++i) {
    const CadPoint c{50 * u(rng), 50 * u(rng)};
    const double r = 0.5 + 20 * (u(rng) + 1), ratio = 0.1 + 0.45 * (u(rng) + 1);
    const double angle = i % 3 == 0 ? 0.0 : 3 * u(rng);
    const CadPoint major{r * std::cos(angle), r * std::sin(angle)};
    const CadPoint minor{-ratio * major.y, ratio * major.x};
    const CadPoint o{i % 4 == 1 ? c.x : 20 * u(rng), i % 5 == 2 ? c.y : 20 * u(rng)};
    const double t0 = 4 * u(rng), sweep = 7 * u(rng);
    const AreaMoments got = ConicMomentsClosedForm(c, major, minor, t0, sweep, o);
    const AreaMoments want = plain::Conic(c, major, minor, t0, sweep, o);
    EXPECT_EQ(Bits(got.area), Bits(want.area)) << i;
    EXPECT_EQ(Bits(got.x), Bits(want.x)) << i;
    EXPECT_EQ(Bits(got.y), Bits(want.y)) << i;
    EXPECT_EQ(Bits(got.xx), Bits(want.xx)) << i;
    EXPECT_EQ(Bits(got.yy), Bits(want.yy)) << i;
    EXPECT_EQ(Bits(got.xy), Bits(want.xy)) << i;
  }
}

// The partial sets that the cuts ask for give the very bits of the whole set, for every edge
// kind: short and long arcs either way, a rotated elliptical arc, a line, a polynomial and a
// rational Bézier piece.
TEST(CadCurveIntegrals, PartialSetsKeepTheBitsOfTheWholeSet) {
  CadDrawing d = BezierDrawing({{0, 0}, {10, 20}, {20, 20}, {30, 0}}, {});
  const CadDrawing r = BezierDrawing({{10, 0}, {10, 10}, {0, 10}}, {1, std::sqrt(0.5), 1});
  std::vector<std::pair<const CadDrawing*, CadEdge>> edges = {{&d, d.edges[0]}, {&r, r.edges[0]}};
  CadEdge line;
  line.start = {-3, 7.5};
  line.end = {12.25, -1};
  edges.push_back({&d, line});
  for (const double sweep : {0.1, -0.2, 1.3, -2.9, 2 * kPi}) {
    CadEdge arc;
    arc.kind = CadEdgeKind::kCircularArc;
    arc.center = {4, -2};
    arc.radius = 3.5;
    arc.startAngle = 0.7;
    arc.sweep = sweep;
    edges.push_back({&d, arc});
    edges.push_back(
        {&d, Ellipse({-6, 1}, {5 * std::cos(0.4), 5 * std::sin(0.4)}, 0.3, 2.2, sweep)});
  }
  for (const auto& [drawing, e] : edges) {
    for (const CadPoint o : {CadPoint{0, 0}, CadPoint{1.5, -8.25}}) {
      const AreaMoments all = EdgeMoments(*drawing, e, o);
      const AreaMoments first = EdgeMoments(*drawing, e, o, MomentSet::kFirst);
      const AreaMoments y = EdgeMoments(*drawing, e, o, MomentSet::kYMoment);
      EXPECT_EQ(first.area, all.area);
      EXPECT_EQ(first.x, all.x);
      EXPECT_EQ(first.y, all.y);
      EXPECT_EQ(y.y, all.y);
    }
  }
}

TEST(CadCurveIntegrals, SectionOfMomentsUsesParallelAxes) {
  const Raw t = Rect(2, 3, 4, 6, 0.3);
  const CadSection s = SectionOf({t.a, t.x, t.y, t.xx, t.yy, t.xy}, {0, 0});
  const Section want = SectionOfRaw(t);
  EXPECT_NEAR(s.xc, 4, 1e-12);
  EXPECT_NEAR(s.yc, 6, 1e-12);
  const Raw centred = Rotated(24, 6 * 64 / 12.0, 4 * 216 / 12.0, 0.3);
  EXPECT_NEAR(s.ix, centred.yy, 1e-9);
  EXPECT_NEAR(s.iy, centred.xx, 1e-9);
  EXPECT_NEAR(s.ixy, centred.xy, 1e-9);
  EXPECT_NEAR(want.ix, centred.yy, 1e-9);
}

}  // namespace
}  // namespace zeq::cad
