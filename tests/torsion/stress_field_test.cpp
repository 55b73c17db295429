// The shear stress of a unit torque over the solved mesh, against Saint-Venant's closed
// forms, and the triangles it hands to the view.

#include "torsion/stress_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "torsion/torsion.h"

namespace zeq {
namespace {

constexpr double kPi = std::numbers::pi;

TorsionLoop Circle(TorsionPoint c, double r) {
  TorsionLoop loop;
  loop.edges.push_back(TorsionEdge::ArcAbout(c, r, 0, 2 * kPi));
  return loop;
}

TorsionLoop Rectangle(double w, double h) {
  const TorsionPoint p[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  TorsionLoop loop;
  for (int i = 0; i < 4; ++i) loop.edges.push_back(TorsionEdge::Line(p[i], p[(i + 1) % 4]));
  return loop;
}

// The solve with its field kept, and the stresses from it.
struct Solved {
  TorsionResult result;
  StressField field;
};

Solved Solve(const TorsionInput& input) {
  TorsionOptions options;
  options.keepField = true;
  Solved s{ComputeTorsion(input, options), {}};
  EXPECT_EQ(s.result.status, TorsionStatus::kOk) << s.result.message;
  EXPECT_NE(s.result.field, nullptr);
  if (s.result.field) s.field = ComputeStressField(*s.result.field);
  return s;
}

// The disc of radius R does not warp: tau = T r / J with r from its centre and J = pi R^4 /
// 2 (Timoshenko and Goodier, "Theory of Elasticity", 3rd ed., sec. 101), largest on the
// rim, where it equals T / Wt. Off the origin, so that a stress taken about the drawing's
// origin instead of the centroid shows.
TEST(StressField, DiscStressGrowsLinearlyFromTheCentre) {
  const double R = 10;
  const TorsionPoint c{30, -20};
  const Solved s = Solve({{Circle(c, R)}});
  ASSERT_FALSE(s.field.elements.empty());
  const double J = kPi * std::pow(R, 4) / 2;
  double worst = 0;
  for (std::size_t el = 0; el < s.field.elements.size(); ++el) {
    for (int i = 0; i < 6; ++i) {
      const TorsionPoint& p = s.field.nodes[s.field.elements[el][i]];
      const double r = std::hypot(p.x - c.x, p.y - c.y);
      worst = std::max(worst, std::abs(s.field.tau[el][i] * J - r));
    }
  }
  EXPECT_LT(worst, 1e-4 * R);
  // T / Wt, Wt in cm^3 as the results give it, and the closed form R / J.
  EXPECT_NEAR(s.field.tauMax * s.result.Wt * 1e3, 1, 1e-12);
  EXPECT_NEAR(s.field.tauMax * J / R, 1, 5e-3);
}

// The 20 x 10 rectangle: the stress peaks at the middle of the long sides with Saint-Venant's
// series value (Timoshenko and Goodier, sec. 109) and vanishes at the convex corners.
TEST(StressField, RectanglePeaksMidLongSideAndVanishesAtTheCorners) {
  const double a = 20, b = 10;
  const Solved s = Solve({{Rectangle(a, b)}});
  ASSERT_FALSE(s.field.elements.empty());
  double series = 0;
  for (int n = 1; n < 200; n += 2) series += 1 / (n * n * std::cosh(n * kPi * a / (2 * b)));
  const double tauMaxPerTwist = b * (1 - 8 / (kPi * kPi) * series);
  double jSeries = 0;
  for (int n = 1; n < 200; n += 2) jSeries += std::tanh(n * kPi * a / (2 * b)) / std::pow(n, 5);
  const double J = a * b * b * b / 3 * (1 - 192 * b / (std::pow(kPi, 5) * a) * jSeries);

  double peak = 0, cornerWorst = 0;
  TorsionPoint at;
  for (std::size_t el = 0; el < s.field.elements.size(); ++el) {
    for (int i = 0; i < 6; ++i) {
      const TorsionPoint& p = s.field.nodes[s.field.elements[el][i]];
      const double tau = s.field.tau[el][i];
      if (tau > peak) peak = tau, at = p;
      const bool corner = (p.x == 0 || p.x == a) && (p.y == 0 || p.y == b);
      if (corner) cornerWorst = std::max(cornerWorst, tau);
    }
  }
  EXPECT_NEAR(peak * J / tauMaxPerTwist, 1, 1e-2);
  EXPECT_NEAR(at.x, a / 2, 0.5);
  EXPECT_TRUE(at.y < 1e-9 || at.y > b - 1e-9) << at.y;
  EXPECT_LT(cornerWorst, 0.1 * peak);  // a corner node: the least accurate gradient
  EXPECT_GE(s.field.tauMax, peak);
}

// Four counter-clockwise sub-triangles an element, tiling the disc's area; the values are
// the stresses of 1 kN m = 10^6 N mm in N/mm^2.
TEST(StressShading, SubTrianglesTileTheSectionInKiloNewtonMetres) {
  const double R = 10;
  const Solved s = Solve({{Circle({0, 0}, R)}});
  const ShadedTriangles shading = StressShading(s.field);
  ASSERT_EQ(shading.points.size(), 12 * s.field.elements.size());
  ASSERT_EQ(shading.values.size(), shading.points.size());
  double area = 0, largest = 0;
  int clockwise = 0;
  for (std::size_t t = 0; t < shading.points.size(); t += 3) {
    const auto& p = shading.points[t];
    const auto& q = shading.points[t + 1];
    const auto& r = shading.points[t + 2];
    const double twice = (q[0] - p[0]) * (r[1] - p[1]) - (r[0] - p[0]) * (q[1] - p[1]);
    clockwise += twice <= 0;
    area += twice / 2;
    for (int k = 0; k < 3; ++k) {
      largest = std::max(largest, shading.values[t + k]);
      const double radius = std::hypot(shading.points[t + k][0], shading.points[t + k][1]);
      EXPECT_NEAR(shading.values[t + k], 1e6 * radius / (kPi * std::pow(R, 4) / 2), 1e6 * 1e-4);
    }
  }
  EXPECT_EQ(clockwise, 0);
  EXPECT_NEAR(area / (kPi * R * R), 1, 1e-3);
  EXPECT_NEAR(shading.maxValue, 1e6 * s.field.tauMax, 1e-9 * shading.maxValue);
  EXPECT_LE(largest, shading.maxValue);
  EXPECT_FALSE(shading.caption.empty());
  EXPECT_FALSE(shading.note.empty());
}

// Without keepField the results carry no field, and keeping it changes none of them.
TEST(StressField, KeepingTheFieldLeavesTheResultsAlone) {
  const TorsionInput input{{Rectangle(20, 10)}};
  const TorsionResult plain = ComputeTorsion(input);
  const Solved kept = Solve(input);
  EXPECT_EQ(plain.field, nullptr);
  EXPECT_EQ(plain.J, kept.result.J);
  EXPECT_EQ(plain.Wt, kept.result.Wt);
  EXPECT_EQ(plain.Iw, kept.result.Iw);
  EXPECT_EQ(plain.elements, kept.result.elements);
  ASSERT_NE(kept.result.field, nullptr);
  EXPECT_EQ(static_cast<long>(kept.result.field->elements.size()), kept.result.elements);
  EXPECT_EQ(kept.result.field->omega.size(), kept.result.field->nodes.size());
}

}  // namespace
}  // namespace zeq
