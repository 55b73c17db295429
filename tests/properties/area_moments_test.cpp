// The exact reading's and the CAD reading's integrators fill one record: for the same closed
// boundary they must give the same moments, each field meaning the same integral.
#include "properties/area_moments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "properties/cad_curve_integrals.h"
#include "properties/curve_integrals.h"

namespace zeq {
namespace {

constexpr double kPi = std::numbers::pi;

void ExpectSame(const AreaMoments& a, const AreaMoments& b, double tol, int i) {
  EXPECT_NEAR(a.area, b.area, tol) << i;
  EXPECT_NEAR(a.x, b.x, tol) << i;
  EXPECT_NEAR(a.y, b.y, tol) << i;
  EXPECT_NEAR(a.xx, b.xx, tol) << i;
  EXPECT_NEAR(a.yy, b.yy, tol) << i;
  EXPECT_NEAR(a.xy, b.xy, tol) << i;
}

// A circular arc closed by its chord back: the chord-and-segment sums, the line integrals and
// the segment's own closed form (CircularSegmentMoments) agree, for minor and major arcs run
// either way (a clockwise loop is the negative of the segment).
TEST(AreaMoments, BothIntegratorsGiveTheSameRecord) {
  std::mt19937_64 rng(28);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int i = 0; i < 500; ++i) {
    const double cx = 4 * u(rng), cy = 4 * u(rng), r = 0.2 + 2 * (u(rng) + 1);
    const double start = kPi * u(rng), sweep = 1.99 * kPi * u(rng);
    const double mid = start + sweep / 2;
    const double x1 = cx + r * std::cos(start), y1 = cy + r * std::sin(start);
    const double x2 = cx + r * std::cos(start + sweep), y2 = cy + r * std::sin(start + sweep);

    EdgeShape arc{x1, y1, x2, y2, {}};
    arc.curve.kind = CurveKind::kCircularArc;
    arc.curve.arc = CircularArc{sweep, r, std::cos(mid), std::sin(mid)};
    AreaMoments exact = EdgeMoments(arc);
    exact += EdgeMoments(EdgeShape{x2, y2, x1, y1, {}});

    cad::CadDrawing d;
    cad::CadEdge e;
    e.kind = cad::CadEdgeKind::kCircularArc;
    e.center = {cx, cy};
    e.radius = r;
    e.startAngle = start;
    e.sweep = sweep;
    e.start = {x1, y1};
    e.end = {x2, y2};
    AreaMoments lines = cad::EdgeMoments(d, e, {0, 0});
    lines += cad::LineMoments(e.end, e.start, {0, 0});

    const AreaMoments segment = Scaled(
        CircularSegmentMoments(cx, cy, r, std::cos(mid), std::sin(mid), std::fabs(sweep) / 2),
        sweep < 0 ? -1.0 : 1.0);
    const double tol = 1e-12 * std::pow(r + 6, 4);
    ExpectSame(exact, segment, tol, i);
    ExpectSame(lines, segment, tol, i);
  }
}

}  // namespace
}  // namespace zeq
