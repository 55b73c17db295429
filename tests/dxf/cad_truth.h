#pragma once

// Closed-form area moments of simple shapes, about the world origin, to check the CAD
// reading against: composite sections are sums (and differences) of these.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zeq::cad::truth {

inline constexpr double kPi = 3.14159265358979323846;

// A, ∫x, ∫y, ∫x², ∫y², ∫xy over the region.
struct Raw {
  double a = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;
};

inline Raw operator+(Raw p, const Raw& q) {
  return {p.a + q.a, p.x + q.x, p.y + q.y, p.xx + q.xx, p.yy + q.yy, p.xy + q.xy};
}
inline Raw operator-(Raw p, const Raw& q) {
  return {p.a - q.a, p.x - q.x, p.y - q.y, p.xx - q.xx, p.yy - q.yy, p.xy - q.xy};
}

// Moments taken about the point (cx, cy) moved to the origin: ∫(x + cx)^2 = ...
inline Raw Shift(const Raw& m, double cx, double cy) {
  return {m.a,
          m.x + cx * m.a,
          m.y + cy * m.a,
          m.xx + 2 * cx * m.x + cx * cx * m.a,
          m.yy + 2 * cy * m.y + cy * cy * m.a,
          m.xy + cx * m.y + cy * m.x + cx * cy * m.a};
}

// Second moments of a centred shape with principal values uu (along u) and vv, u at angle t.
inline Raw Rotated(double a, double uu, double vv, double t) {
  const double c = std::cos(t), s = std::sin(t);
  return {a, 0, 0, c * c * uu + s * s * vv, s * s * uu + c * c * vv, c * s * (uu - vv)};
}

inline Raw Rect(double x0, double y0, double w, double h, double t = 0) {
  return Shift(Rotated(w * h, h * w * w * w / 12, w * h * h * h / 12, t), x0 + w / 2, y0 + h / 2);
}
inline Raw CentredRect(double cx, double cy, double w, double h, double t) {
  return Shift(Rotated(w * h, h * w * w * w / 12, w * h * h * h / 12, t), cx, cy);
}
// Semi-axes a (at angle t) and b: ∫u² = π a³ b / 4, ∫v² = π a b³ / 4.
inline Raw Ellipse(double cx, double cy, double a, double b, double t = 0) {
  return Shift(Rotated(kPi * a * b, kPi * a * a * a * b / 4, kPi * a * b * b * b / 4, t), cx, cy);
}
inline Raw Disc(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }
// The half of a disc on the side of direction angle t: ∫u = 2r³/3, ∫u² = ∫v² = π r⁴ / 8.
inline Raw HalfDisc(double cx, double cy, double r, double t) {
  const double m1 = 2 * r * r * r / 3;
  const double m2 = kPi * r * r * r * r / 8;
  return Shift({kPi * r * r / 2, m1 * std::cos(t), m1 * std::sin(t), m2, m2, 0}, cx, cy);
}
// The half of an ellipse (a along x, b along y) with y >= 0.
inline Raw HalfEllipseUp(double a, double b) {
  return {kPi * a * b / 2,         0, 2 * a * b * b / 3, kPi * a * a * a * b / 8,
          kPi * a * b * b * b / 8, 0};
}
// A quarter disc in the quadrant of signs (sx, sy): ∫x = sx r³/3, ∫xy = sx sy r⁴/8.
inline Raw QuarterDisc(double cx, double cy, double r, double sx, double sy) {
  const double r3 = r * r * r;
  const double r4 = r3 * r;
  return Shift(
      {kPi * r * r / 4, sx * r3 / 3, sy * r3 / 3, kPi * r4 / 16, kPi * r4 / 16, sx * sy * r4 / 8},
      cx, cy);
}
// A triangle: the vertex formulas (e.g. Pilkey, Formulas for Stress, Strain and Structural
// Matrices, table 2-1), valid for either orientation when A is signed.
inline Raw Triangle(double x1, double y1, double x2, double y2, double x3, double y3) {
  const double a = 0.5 * ((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1));
  return {a,
          a * (x1 + x2 + x3) / 3,
          a * (y1 + y2 + y3) / 3,
          a / 6 * (x1 * x1 + x2 * x2 + x3 * x3 + x1 * x2 + x2 * x3 + x3 * x1),
          a / 6 * (y1 * y1 + y2 * y2 + y3 * y3 + y1 * y2 + y2 * y3 + y3 * y1),
          a / 12 *
              (2 * x1 * y1 + 2 * x2 * y2 + 2 * x3 * y3 + x1 * y2 + x2 * y1 + x1 * y3 + x3 * y1 +
               x2 * y3 + x3 * y2)};
}
// The region under the cubic Bézier (0,0) (10,20) (20,20) (30,0) down to y = 0: x = 30t,
// y = 60t(1-t), so A = ∫y dx = 300, ∫y dA = ∫y²/2 dx = 1800, ∫y² dA = ∫y³/3 dx
// = 2160000 B(4,4) = 2160000/140, ∫x² dA = ∫x²y dx = 81000, ∫xy dA = 15 ∫y dA by symmetry.
inline Raw BezierArch() { return {300, 4500, 1800, 81000, 2160000.0 / 140, 27000}; }

struct Section {
  double a, xc, yc, ix, iy, ixy;
};

inline Section SectionOfRaw(const Raw& m) {
  const double xc = m.x / m.a, yc = m.y / m.a;
  return {m.a, xc, yc, m.yy - m.a * yc * yc, m.xx - m.a * xc * xc, m.xy - m.a * xc * yc};
}

// Every value to 1e-9 relative; centroids to 1e-9 of the section's size, Ixy to 1e-9 of
// the larger moment.
inline void ExpectSection(double a, double xc, double yc, double ix, double iy, double ixy,
                          const Raw& truth, const std::string& what) {
  const Section t = SectionOfRaw(truth);
  const double size = std::sqrt(std::fabs(t.a)) + std::fabs(t.xc) + std::fabs(t.yc);
  const double big = std::max(std::fabs(t.ix), std::fabs(t.iy));
  EXPECT_NEAR(a, t.a, 1e-9 * std::fabs(t.a)) << what;
  EXPECT_NEAR(xc, t.xc, 1e-9 * size) << what;
  EXPECT_NEAR(yc, t.yc, 1e-9 * size) << what;
  EXPECT_NEAR(ix, t.ix, 1e-9 * std::fabs(t.ix)) << what;
  EXPECT_NEAR(iy, t.iy, 1e-9 * std::fabs(t.iy)) << what;
  EXPECT_NEAR(ixy, t.ixy, 1e-9 * big) << what;
}

}  // namespace zeq::cad::truth
