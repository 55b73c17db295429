#include "properties/full_properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "contour/region_assembly.h"

namespace zeq {
namespace {

struct Point {
  double x, y;
};

// The drawing of closed polygons (mm), assembled the usual way: the first is outer.
SectionModel AssemblePolygons(const std::vector<std::vector<Point>>& polygons) {
  SectionModel model;
  for (const auto& p : polygons) {
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Point& a = p[i];
      const Point& b = p[(i + 1) % p.size()];
      model.segments.Add(Segment{a.x, a.y, b.x, b.y});
    }
  }
  BuildRegions(model);
  return model;
}

// Relative closeness, with an absolute floor for values that are 0.
void ExpectClose(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << what;
}

// A rectangle b x h (2 x 1 cm): textbook values b h^3 / 12, plastic b h^2 / 4 at mid-height.
TEST(FullProperties, Rectangle) {
  const SectionModel model = AssemblePolygons({{{0, 0}, {20, 0}, {20, 10}, {0, 10}}});
  const FullProperties f = ComputeFullProperties(model, nullptr, 7.85);
  const double b = 2, h = 1, a = b * h;
  ExpectClose(f.Ixy, 0, "Ixy");
  ExpectClose(f.I1, h * b * b * b / 12, "I1");
  ExpectClose(f.I2, b * h * h * h / 12, "I2");
  ExpectClose(f.alpha, 90, "alpha");  // the larger moment is about the vertical axis
  ExpectClose(f.ix, h / std::sqrt(12.0), "ix");
  ExpectClose(f.iy, b / std::sqrt(12.0), "iy");
  ExpectClose(f.Ip, (b * h * h * h + h * b * b * b) / 12, "Ip");
  ExpectClose(f.W1, h * b * b / 6, "W1");
  ExpectClose(f.W2, b * h * h / 6, "W2");
  ExpectClose(f.Wplx, b * h * h / 4, "Wplx");
  ExpectClose(f.Wply, h * b * b / 4, "Wply");
  ExpectClose(f.yp, h / 2, "yp");
  ExpectClose(f.xp, b / 2, "xp");
  ExpectClose(f.perimeter, 2 * (b + h), "perimeter");
  ASSERT_TRUE(f.mass.has_value());
  ExpectClose(*f.mass, a * 7.85 * 0.1, "mass");  // cm2 x g/cm3 = g/cm = 0.1 kg/m
  EXPECT_FALSE(ComputeFullProperties(model, nullptr, std::nullopt).mass.has_value());
}

// Right triangle with legs b = 3 cm along x and h = 6 cm along y: I = b h^3 / 36,
// Ixy = -b^2 h^2 / 72 about the centroid; the halving lines cut off similar triangles
// (h (1 - 1/sqrt 2)); the plastic moment integrates |y - yp| over the width b (1 - y / h).
TEST(FullProperties, RightTriangle) {
  const SectionModel model = AssemblePolygons({{{0, 0}, {30, 0}, {0, 60}}});
  const FullProperties f = ComputeFullProperties(model, nullptr, std::nullopt);
  const double b = 3, h = 6, a = b * h / 2;
  const double ix = b * h * h * h / 36, iy = h * b * b * b / 36, ixy = -b * b * h * h / 72;
  const double r = std::hypot((ix - iy) / 2, ixy);
  ExpectClose(f.Ixy, ixy, "Ixy");
  ExpectClose(f.I1, (ix + iy) / 2 + r, "I1");
  ExpectClose(f.I2, (ix + iy) / 2 - r, "I2");
  ExpectClose(f.i2, std::sqrt(((ix + iy) / 2 - r) / a), "i2");
  const double yp = h * (1 - 1 / std::sqrt(2.0)), xp = b * (1 - 1 / std::sqrt(2.0));
  ExpectClose(f.yp, yp, "yp");
  ExpectClose(f.xp, xp, "xp");
  // Antiderivative of (y - t) w (1 - y / d): w (y^2/2 - y^3/(3d) - t y + t y^2/(2d)).
  auto plastic = [](double w, double d, double t) {
    auto F = [&](double y) {
      return w * (y * y / 2 - y * y * y / (3 * d) - t * y + t * y * y / (2 * d));
    };
    return F(d) - 2 * F(t) + F(0);
  };
  ExpectClose(f.Wplx, plastic(b, h, yp), "Wplx");
  ExpectClose(f.Wply, plastic(h, b, xp), "Wply");
  ExpectClose(f.perimeter, b + h + std::hypot(b, h), "perimeter");
  // The principal axis: the moment about the axis at alpha equals I1, and the farthest corner
  // from it sets W1.
  const double al = f.alpha * std::numbers::pi / 180;
  ExpectClose(ix * std::cos(al) * std::cos(al) + iy * std::sin(al) * std::sin(al) -
                  2 * ixy * std::sin(al) * std::cos(al),
              f.I1, "I(alpha)");
  const Point corners[] = {{-1, -2}, {2, -2}, {-1, 4}};  // about the centroid (1, 2)
  double far1 = 0, far2 = 0;
  for (const Point& c : corners) {
    far1 = std::max(far1, std::fabs(-c.x * std::sin(al) + c.y * std::cos(al)));
    far2 = std::max(far2, std::fabs(c.x * std::cos(al) + c.y * std::sin(al)));
  }
  ExpectClose(f.W1, f.I1 / far1, "W1");
  ExpectClose(f.W2, f.I2 / far2, "W2");
}

// Unequal angle 100 x 50 x 10 mm as two rectangles (parallel-axis theorem for the reference);
// the principal angle from the textbook's tan 2 alpha = -2 Ixy / (Ix - Iy).
TEST(FullProperties, UnequalAngle) {
  const SectionModel model =
      AssemblePolygons({{{0, 0}, {50, 0}, {50, 10}, {10, 10}, {10, 100}, {0, 100}}});
  const FullProperties f = ComputeFullProperties(model, nullptr, std::nullopt);
  struct Rect {
    double x0, y0, x1, y1;
  };
  const Rect parts[] = {{0, 0, 5, 1}, {0, 1, 1, 10}};  // cm
  double a = 0, sx = 0, sy = 0;
  for (const Rect& p : parts) {
    const double ar = (p.x1 - p.x0) * (p.y1 - p.y0);
    a += ar, sx += ar * (p.x0 + p.x1) / 2, sy += ar * (p.y0 + p.y1) / 2;
  }
  const double xc = sx / a, yc = sy / a;
  double ix = 0, iy = 0, ixy = 0;
  for (const Rect& p : parts) {
    const double w = p.x1 - p.x0, hh = p.y1 - p.y0, ar = w * hh;
    const double dx = (p.x0 + p.x1) / 2 - xc, dy = (p.y0 + p.y1) / 2 - yc;
    ix += w * hh * hh * hh / 12 + ar * dy * dy;
    iy += hh * w * w * w / 12 + ar * dx * dx;
    ixy += ar * dx * dy;
  }
  ExpectClose(f.Ixy, ixy, "Ixy");
  ExpectClose(f.Ip, ix + iy, "Ip");
  ExpectClose(f.I1 + f.I2, ix + iy, "I1 + I2");
  ExpectClose(f.I1 * f.I2, ix * iy - ixy * ixy, "I1 I2");  // the determinant is invariant
  const double alpha = 0.5 * std::atan(-2 * ixy / (ix - iy)) * 180 / std::numbers::pi;
  ExpectClose(f.alpha, alpha, "alpha");  // Ix > Iy here, so I1 lies within 45 degrees of x
  // Both legs give Ixy < 0: the section runs from upper left to lower right, so the axis of
  // the largest moment, across that direction, rises to the right.
  EXPECT_GT(f.alpha, 0);
  // The area halves at the line yp where the legs' parts above it hold 700 mm2.
  ExpectClose(f.yp, 10 - 7.0 / 1.0, "yp");  // above y = 1 cm only the 1 cm wide leg
  ExpectClose(f.perimeter, 2 * (10 + 5), "perimeter");
}

// Holes subtract by their winding; the full set of a tube of squares is that of the outer
// square less the inner one.
TEST(FullProperties, HolesSubtract) {
  const SectionModel model = AssemblePolygons(
      {{{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {{10, 10}, {30, 10}, {30, 30}, {10, 30}}});
  const FullProperties f = ComputeFullProperties(model, nullptr, 1.0);
  const double i = (std::pow(4.0, 4) - std::pow(2.0, 4)) / 12;
  ExpectClose(f.I1, i, "I1");
  ExpectClose(f.I2, i, "I2");
  ExpectClose(f.ix, std::sqrt(i / 12), "ix");
  // Every axis is principal; the I1 axis is then taken along x.
  ExpectClose(f.alpha, 0, "alpha");
  ExpectClose(f.W1, i / 2, "W1");
  ExpectClose(f.Wplx, (4.0 * 4 * 4 - 2.0 * 2 * 2) / 4, "Wplx");
  ExpectClose(f.perimeter, 16 + 8, "perimeter");
  ExpectClose(*f.mass, 12 * 0.1, "mass");
}

}  // namespace
}  // namespace zeq
