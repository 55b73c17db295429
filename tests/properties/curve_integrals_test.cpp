#include "properties/curve_integrals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace zeq {
namespace {

constexpr double kPi = std::numbers::pi;

// Small arcs: the segment's area and spread from their Taylor series (the textbook closed forms
// r^2 (2 phi - sin 2 phi) / 2 and r^4 (6 phi - 4 sin 2 phi + sin 4 phi / 2) / 24 expanded), where
// the closed forms evaluated as written would lose most of their digits.
TEST(CurveIntegrals, SmallSegmentsKeepTheirDigits) {
  for (double phi : {1e-2, 1e-3, 1e-5}) {
    const AreaMoments m = CircularSegmentMoments(0, 0, 1, 0, 1, phi);
    const double p2 = phi * phi;
    const double area = 2 * phi * p2 / 3 * (1 - p2 / 5 + 2 * p2 * p2 / 105);
    const double y = 2 * phi;
    const double spread = (std::pow(y, 5) / 10 - std::pow(y, 7) / 84 + std::pow(y, 9) / 1440) / 24;
    EXPECT_NEAR(m.area / area, 1, 1e-13) << phi;
    EXPECT_NEAR(m.xx / spread, 1, 1e-12) << phi;
  }
  // The series and the direct form agree where they meet.
  EXPECT_NEAR(XMinusSinX(std::nextafter(1.0, 0.0)) / XMinusSinX(1.0), 1, 1e-14);
  EXPECT_NEAR(XMinusSinX(-0.5), -(0.5 - std::sin(0.5)), 1e-15);
}

// Rotate by a half turn: (x, y) -> (-x, -y) keeps the winding and takes y < 0 to y > 0.
EdgeShape HalfTurn(const EdgeShape& e) {
  EdgeShape t{-e.x1, -e.y1, -e.x2, -e.y2, e.curve};
  t.curve.arc.midX = -e.curve.arc.midX;
  t.curve.arc.midY = -e.curve.arc.midY;
  return t;
}

// An edge's part above the x axis and its part below make the whole: checked on random arcs of
// every kind (minor, major, clockwise, more than a turn), the same for the cut at x = 0.
TEST(CurveIntegrals, CutPartsAddUpToTheWhole) {
  std::mt19937_64 rng(27);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int i = 0; i < 2000; ++i) {
    const double cx = 3 * u(rng), cy = 3 * u(rng), r = 0.1 + 2 * (u(rng) + 1);
    const double start = kPi * u(rng), sweep = 2.5 * kPi * u(rng);
    const double mid = start + sweep / 2;
    EdgeShape e{cx + r * std::cos(start),
                cy + r * std::sin(start),
                cx + r * std::cos(start + sweep),
                cy + r * std::sin(start + sweep),
                {}};
    e.curve.kind = CurveKind::kCircularArc;
    e.curve.arc = CircularArc{sweep, r, std::cos(mid), std::sin(mid)};
    const AreaMoments whole = EdgeMoments(e);
    const AreaMoments up = EdgeMomentsAbove(e);
    const AreaMoments down = EdgeMomentsAbove(HalfTurn(e));
    const AreaMoments right = EdgeMomentsRight(e);
    const AreaMoments left = EdgeMomentsRight(HalfTurn(e));
    const double tol = 1e-12 * (1 + std::pow(r + 6, 4));
    EXPECT_NEAR(up.area + down.area, whole.area, tol) << i;
    EXPECT_NEAR(up.x - down.x, whole.x, tol) << i;
    EXPECT_NEAR(up.y - down.y, whole.y, tol) << i;
    EXPECT_NEAR(up.xx + down.xx, whole.xx, tol) << i;
    EXPECT_NEAR(up.yy + down.yy, whole.yy, tol) << i;
    EXPECT_NEAR(up.xy + down.xy, whole.xy, tol) << i;
    EXPECT_NEAR(right.area + left.area, whole.area, tol) << i;
    EXPECT_NEAR(right.xx + left.xx, whole.xx, tol) << i;
    EXPECT_NEAR(right.xy + left.xy, whole.xy, tol) << i;
    EXPECT_NEAR(EdgeLength(e), r * std::fabs(sweep), 1e-15 * r * 8) << i;
  }
}

// The area-only sums that the equal-area search uses agree with the full moments' areas.
TEST(CurveIntegrals, AreaSumsMatchTheMoments) {
  std::mt19937_64 rng(10365);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<EdgeShape> edges;
  for (int i = 0; i < 200; ++i) {
    EdgeShape e{5 * u(rng), 5 * u(rng), 5 * u(rng), 5 * u(rng), {}};
    if (i % 3 == 0) {
      const double sweep = 3 * u(rng), mid = std::atan2(e.y2 - e.y1, e.x2 - e.x1) - kPi / 2;
      const double chord = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
      e.curve.kind = CurveKind::kCircularArc;
      const double side = sweep > 0 ? 1 : -1;
      e.curve.arc = CircularArc{sweep, chord / (2 * std::fabs(std::sin(sweep / 2))),
                                side * std::cos(mid), side * std::sin(mid)};
    }
    edges.push_back(e);
  }
  for (double t : {-4.0, -0.5, 0.0, 1.25, 3.0}) {
    EXPECT_NEAR(SumAreaAbove(edges, t), SumMomentsAbove(edges, t).area, 1e-12) << t;
    EXPECT_NEAR(SumAreaRight(edges, t), SumMomentsRight(edges, t).area, 1e-12) << t;
  }
}

// A whole circle as one edge from a point back to itself: the disc, cut at a line through its
// centre into two half discs (centroid 4 r / (3 pi)).
TEST(CurveIntegrals, WholeTurnIsTheDisc) {
  const double r = 2;
  EdgeShape e{r, 0, r, 0, {}};  // from the rightmost point round the centre (0, 0)
  e.curve.kind = CurveKind::kCircularArc;
  e.curve.arc = CircularArc{2 * kPi, r, -1, 0};
  const AreaMoments m = EdgeMoments(e);
  EXPECT_NEAR(m.area, kPi * r * r, 1e-14);
  EXPECT_NEAR(m.x, 0, 1e-14);
  EXPECT_NEAR(m.xx, kPi * std::pow(r, 4) / 4, 1e-13);
  const AreaMoments up = EdgeMomentsAbove(e);
  EXPECT_NEAR(up.area, kPi * r * r / 2, 1e-14);
  EXPECT_NEAR(up.y, kPi * r * r / 2 * 4 * r / (3 * kPi), 1e-14);
  // A damaged sweep of 1e300 radians returns at once: the turns are counted, not walked.
  e.curve.arc.sweep = 1e300;
  const AreaMoments huge = EdgeMomentsAbove(e);
  EXPECT_GT(huge.area, 1e299);
  EXPECT_GT(EdgeMomentsRight(e).area, 1e299);
}

}  // namespace
}  // namespace zeq
