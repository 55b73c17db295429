#include "properties/exact_properties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "contour/exact_regions.h"
#include "dxf/exact_reading.h"
#include "properties/full_properties.h"

namespace zeq {
namespace {

constexpr double kPi = std::numbers::pi;
// The true geometry to double rounding.
constexpr double kAccuracy = 1e-9;

struct ExactResult {
  int regions = 0;
  SectionProperties p;
  FullProperties f;
};

ExactResult ReadFixture(const std::string& name) {
  SectionModel model;
  std::vector<CurveEdge> curves;
  const DxfReadResult read =
      ReadDxfExact(std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/" + name, model, curves);
  EXPECT_EQ(read.status, DxfReadStatus::kOk) << name;
  const RegionCurves regionCurves = BuildExactRegions(model, curves);
  ExactResult r;
  r.regions = model.regionCount;
  r.p = ComputeExactProperties(model, regionCurves);
  r.f = ComputeFullProperties(model, &regionCurves, 2.70);
  return r;
}

void ExpectRelative(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, kAccuracy * std::max(1.0, std::fabs(expected))) << what;
}

// Values in cm units: a section of radius r and the hollow one r0 < r (textbook: A, I = pi
// (r^4 - r0^4) / 4, the half-section moment 2 (r^3 - r0^3) / 3, twice that plastic).
void ExpectRing(const ExactResult& e, double r, double r0) {
  const double a = kPi * (r * r - r0 * r0), i = kPi * (std::pow(r, 4) - std::pow(r0, 4)) / 4;
  const double s = 2 * (r * r * r - r0 * r0 * r0) / 3;
  ExpectRelative(e.p.A, a, "A");
  ExpectRelative(e.p.x, r, "x");
  ExpectRelative(e.p.y, r, "y");
  ExpectRelative(e.p.Ix, i, "Ix");
  ExpectRelative(e.p.Iy, i, "Iy");
  for (double w : {e.p.Wx1, e.p.Wx2, e.p.Wy1, e.p.Wy2}) ExpectRelative(w, i / r, "W");
  ExpectRelative(e.p.Sx, s, "Sx");
  ExpectRelative(e.p.Sy, s, "Sy");
  ExpectRelative(e.f.Ixy, 0, "Ixy");
  ExpectRelative(e.f.I1, i, "I1");
  ExpectRelative(e.f.I2, i, "I2");
  ExpectRelative(e.f.ix, std::sqrt(i / a), "ix");
  ExpectRelative(e.f.W1, i / r, "W1");
  ExpectRelative(e.f.Wplx, 2 * s, "Wplx");
  ExpectRelative(e.f.Wply, 2 * s, "Wply");
  ExpectRelative(e.f.yp, r, "yp");
  ExpectRelative(e.f.xp, r, "xp");
  ExpectRelative(e.f.perimeter, 2 * kPi * (r + r0), "perimeter");
  ExpectRelative(*e.f.mass, a * 2.70 * 0.1, "mass");
}

TEST(ExactProperties, Disc) {
  const ExactResult e = ReadFixture("exact_disc.dxf");
  EXPECT_EQ(e.regions, 1);
  ExpectRing(e, 5, 0);
}

TEST(ExactProperties, Tube) {
  const ExactResult e = ReadFixture("exact_tube.dxf");
  EXPECT_EQ(e.regions, 2);
  ExpectRing(e, 5, 4);
}

// Radius 10 m: the chords' circle no longer closes; the true one does and gives pi r^2.
TEST(ExactProperties, LargeCircleCloses) {
  const ExactResult e = ReadFixture("exact_big_circle.dxf");
  ASSERT_EQ(e.regions, 1);
  ExpectRing(e, 1000, 0);
}

// Half disc of radius r = 3 cm, flat side on the y axis; the arc runs through 0 degrees.
// Centroid 4 r / (3 pi) from the flat side; Iy about it pi r^4 / 8 - A xc^2.
TEST(ExactProperties, HalfDiscThroughZeroDegrees) {
  const ExactResult e = ReadFixture("exact_half_disc.dxf");
  ASSERT_EQ(e.regions, 1);
  const double r = 3, a = kPi * r * r / 2, xc = 4 * r / (3 * kPi);
  const double iy = kPi * std::pow(r, 4) / 8 - a * xc * xc;
  ExpectRelative(e.p.A, a, "A");
  ExpectRelative(e.p.x, xc, "x");
  ExpectRelative(e.p.y, r, "y");
  ExpectRelative(e.p.Ix, kPi * std::pow(r, 4) / 8, "Ix");
  ExpectRelative(e.p.Iy, iy, "Iy");
  ExpectRelative(e.p.Wy1, iy / xc, "Wy1");
  ExpectRelative(e.p.Wy2, iy / (r - xc), "Wy2");
  ExpectRelative(e.p.Sx, r * r * r / 3, "Sx");  // a quarter disc: A 4r/(3 pi)
  ExpectRelative(e.f.perimeter, kPi * r + 2 * r, "perimeter");
  // The line x = xp halves the area: the segment beyond it, of half-angle phi with
  // r cos(phi) = xp, holds a quarter of the disc: phi - sin(phi) cos(phi) = pi / 4.
  double phi = 1;
  for (int i = 0; i < 60; ++i) {
    phi -= (phi - std::sin(phi) * std::cos(phi) - kPi / 4) / (2 * std::sin(phi) * std::sin(phi));
  }
  ExpectRelative(e.f.xp, r * std::cos(phi), "xp");
  // Beyond the line x = c the section is the segment of half-angle acos(c / r): its first
  // moment about that line is 2/3 r^3 sin^3 - c r^2 (phi - sin cos). Sy cuts at the centroid;
  // Wply = 2 x (that moment at xp) - A (xc - xp).
  auto beyond = [&](double c) {
    const double f = std::acos(c / r);
    return 2.0 / 3.0 * r * r * r * std::pow(std::sin(f), 3) -
           c * r * r * (f - std::sin(f) * std::cos(f));
  };
  ExpectRelative(e.p.Sy, beyond(xc), "Sy");
  const double xp = r * std::cos(phi);
  ExpectRelative(e.f.Wply, 2 * beyond(xp) - a * (xc - xp), "Wply");
}

// Rounded rectangle B x H, corners R, two bores of radius a at (+-d, 0) from the centre:
// the rectangle less four spandrels (square R x R less a quarter disc) less the bores, each
// part's moments from its textbook closed form and the parallel-axis theorem.
struct RoundedRectangle {
  double b = 12, h = 8, r = 1, a = 0.8, d = 3;  // cm

  // Moments about the centroidal x axis of the spandrel at the top right corner: square minus
  // quarter disc centred (b/2 - r, h/2 - r). u is the coordinate across (y for Ix).
  double SpandrelSecond(double half) const {
    const double c = half - r;
    const double square = r * (std::pow(half, 3) - std::pow(c, 3)) / 3;
    const double quarter =
        kPi * r * r / 4 * c * c + 2 * c * r * r * r / 3 + kPi * std::pow(r, 4) / 16;
    return square - quarter;
  }
  double SpandrelFirst(double half) const {
    const double c = half - r;
    const double square = r * (half * half - c * c) / 2;
    const double quarter = kPi * r * r / 4 * c + r * r * r / 3;
    return square - quarter;
  }
  double Area() const { return b * h - (4 - kPi) * r * r - 2 * kPi * a * a; }
  double Ix() const {
    return b * h * h * h / 12 - 4 * SpandrelSecond(h / 2) - 2 * kPi * std::pow(a, 4) / 4;
  }
  double Iy() const {
    return h * b * b * b / 12 - 4 * SpandrelSecond(b / 2) -
           2 * (kPi * std::pow(a, 4) / 4 + kPi * a * a * d * d);
  }
  double Sx() const { return b * h * h / 8 - 2 * SpandrelFirst(h / 2) - 2 * (2 * a * a * a / 3); }
  double Sy() const { return h * b * b / 8 - 2 * SpandrelFirst(b / 2) - kPi * a * a * d; }
  double Perimeter() const { return 2 * (b + h) - 8 * r + 2 * kPi * r + 4 * kPi * a; }
};

void ExpectRoundedRectangle(const ExactResult& e) {
  const RoundedRectangle s;
  EXPECT_EQ(e.regions, 3);
  ExpectRelative(e.p.A, s.Area(), "A");
  ExpectRelative(e.p.x, s.b / 2, "x");
  ExpectRelative(e.p.y, s.h / 2, "y");
  ExpectRelative(e.p.Ix, s.Ix(), "Ix");
  ExpectRelative(e.p.Iy, s.Iy(), "Iy");
  ExpectRelative(e.p.Wx1, s.Ix() / (s.h / 2), "Wx1");
  ExpectRelative(e.p.Wy2, s.Iy() / (s.b / 2), "Wy2");
  ExpectRelative(e.p.Sx, s.Sx(), "Sx");
  ExpectRelative(e.p.Sy, s.Sy(), "Sy");
  ExpectRelative(e.f.Ixy, 0, "Ixy");
  ExpectRelative(e.f.I1, s.Iy(), "I1");
  ExpectRelative(e.f.alpha, 90, "alpha");
  ExpectRelative(e.f.Wplx, 2 * s.Sx(), "Wplx");  // symmetric: each half holds half the area
  ExpectRelative(e.f.Wply, 2 * s.Sy(), "Wply");
  ExpectRelative(e.f.yp, s.h / 2, "yp");
  ExpectRelative(e.f.xp, s.b / 2, "xp");
  ExpectRelative(e.f.perimeter, s.Perimeter(), "perimeter");
}

TEST(ExactProperties, RoundedRectangleWithBores) {
  ExpectRoundedRectangle(ReadFixture("exact_rounded_rectangle.dxf"));
}

// The same section as clockwise polylines with negative bulges and bores of two half circles.
TEST(ExactProperties, RoundedRectangleFromBulges) {
  ExpectRoundedRectangle(ReadFixture("exact_rounded_rectangle_bulges.dxf"));
}

// EN 10365 IPE 200 (h 200, b 100, tw 5.6, tf 8.5, r 12): the catalogue's values to its
// rounding. Its y axis is the horizontal one, ZEQ's x.
TEST(ExactProperties, Ipe200Catalogue) {
  const ExactResult e = ReadFixture("exact_ipe200.dxf");
  ASSERT_EQ(e.regions, 1);
  EXPECT_NEAR(e.p.A, 28.48, 0.005);
  EXPECT_NEAR(e.p.Ix, 1943, 0.5);
  EXPECT_NEAR(e.p.Wx1, 194.3, 0.05);
  EXPECT_NEAR(e.p.Wx2, 194.3, 0.05);
  EXPECT_NEAR(e.f.Wplx, 220.6, 0.05);
  EXPECT_NEAR(e.p.Iy, 142.4, 0.05);
  EXPECT_NEAR(e.f.Wply, 44.61, 0.005);
  EXPECT_NEAR(e.f.iy, 2.24, 0.005);
  EXPECT_NEAR(e.f.ix, 8.26, 0.005);
  // The closed form of the area: flanges, web and the four fillets' spandrels.
  ExpectRelative(e.p.A, (2 * 100 * 8.5 + (200 - 2 * 8.5) * 5.6 + (4 - kPi) * 144) / 100, "A");
}

// Unequal angle 100 x 50 x 10 mm with a root fillet of radius 8: two rectangles plus the
// spandrel (the square 8 x 8 at the inner corner less the quarter disc about (18, 18)), each
// part's moments about the origin from its textbook closed form (a quarter disc of radius r
// in the quadrant u, v < 0: first moments -r^3/3, second pi r^4/16, product r^4/8), then the
// parallel-axis theorem and Mohr's circle for the principal axes.
TEST(ExactProperties, UnequalAngleWithRootFillet) {
  const ExactResult e = ReadFixture("exact_unequal_angle.dxf");
  ASSERT_EQ(e.regions, 1);
  struct Moments {
    double a = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;
  };
  auto rect = [](double x1, double y1, double x2, double y2) {
    const double w = x2 - x1, h = y2 - y1;
    return Moments{w * h,
                   h * (x2 * x2 - x1 * x1) / 2,
                   w * (y2 * y2 - y1 * y1) / 2,
                   h * (x2 * x2 * x2 - x1 * x1 * x1) / 3,
                   w * (y2 * y2 * y2 - y1 * y1 * y1) / 3,
                   (x2 * x2 - x1 * x1) * (y2 * y2 - y1 * y1) / 4};
  };
  const double r = 8, cx = 18, cy = 18;
  const double qa = kPi * r * r / 4, qu = -r * r * r / 3, quu = kPi * std::pow(r, 4) / 16;
  const Moments quarter{qa,
                        cx * qa + qu,
                        cy * qa + qu,
                        cx * cx * qa + 2 * cx * qu + quu,
                        cy * cy * qa + 2 * cy * qu + quu,
                        cx * cy * qa + (cx + cy) * qu + std::pow(r, 4) / 8};
  const Moments parts[] = {rect(0, 0, 50, 10), rect(0, 10, 10, 100), rect(10, 10, 18, 18)};
  Moments m;
  for (const Moments& p : parts) {
    m.a += p.a, m.x += p.x, m.y += p.y, m.xx += p.xx, m.yy += p.yy, m.xy += p.xy;
  }
  m.a -= quarter.a, m.x -= quarter.x, m.y -= quarter.y;
  m.xx -= quarter.xx, m.yy -= quarter.yy, m.xy -= quarter.xy;
  const double xc = m.x / m.a, yc = m.y / m.a;
  const double ix = (m.yy - m.a * yc * yc) * 1e-4, iy = (m.xx - m.a * xc * xc) * 1e-4;
  const double ixy = (m.xy - m.a * xc * yc) * 1e-4;
  ExpectRelative(e.p.A, m.a / 100, "A");
  ExpectRelative(e.p.x, xc / 10, "x");
  ExpectRelative(e.p.y, yc / 10, "y");
  ExpectRelative(e.p.Ix, ix, "Ix");
  ExpectRelative(e.p.Iy, iy, "Iy");
  ExpectRelative(e.f.Ixy, ixy, "Ixy");
  const double radius = std::hypot((ix - iy) / 2, ixy);
  ExpectRelative(e.f.I1, (ix + iy) / 2 + radius, "I1");
  ExpectRelative(e.f.I2, (ix + iy) / 2 - radius, "I2");
  ExpectRelative(e.f.alpha, 0.5 * std::atan(-2 * ixy / (ix - iy)) * 180 / kPi, "alpha");
  ExpectRelative(e.f.perimeter, (100 + 50 + 10 + 10 + 32 + 82 + 2 * kPi * r / 4) / 10, "perimeter");
}

// The regions with every arc replaced by `split` times as many equal chords as make them at
// most 1 drawing unit long (a chord length of this test's own), ends kept exactly.
SectionModel Chorded(const SectionModel& model, const RegionCurves& curves, int split) {
  SectionModel out;
  out.regionCount = model.regionCount;
  for (int r = 0; r < model.regionCount; ++r) {
    const Region& region = model.regions[static_cast<std::size_t>(r)];
    Region& chorded = out.regions[static_cast<std::size_t>(r)];
    chorded.Add(region[0]);
    for (int k = 1; k + 1 < region.GetSize(); ++k) {
      const Vertex p = region[k], q = region[k + 1];
      chorded.Add(p);
      const CurveEdge c = EdgeCurve(&curves, r, k);
      if (c.kind != CurveKind::kCircularArc) continue;
      const ArcTurns t = SplitTurns(c.arc, p.x, p.y, q.x, q.y);
      const double start = std::atan2(p.y - t.cy, p.x - t.cx);
      const int n = split * static_cast<int>(std::ceil(c.arc.radius * std::fabs(c.arc.sweep)));
      for (int j = 1; j < n; ++j) {
        const double a = start + c.arc.sweep * j / n;
        chorded.Add(
            Vertex{t.cx + c.arc.radius * std::cos(a), t.cy + c.arc.radius * std::sin(a), 0});
      }
    }
    chorded.Add(region[region.GetSize() - 1]);
  }
  return out;
}

// Chords of length h lose a sagitta of h^2 / (8 r) along every arc: the chorded results
// approach the exact ones as O(h^2), the error falling by 4 each time h halves (h = 1, 1/2,
// 1/4, 1/8 of the longest chord).
TEST(ExactProperties, ChordsConvergeQuadratically) {
  SectionModel model;
  std::vector<CurveEdge> segmentCurves;
  ASSERT_EQ(
      ReadDxfExact(std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/exact_rounded_rectangle.dxf",
                   model, segmentCurves)
          .status,
      DxfReadStatus::kOk);
  const RegionCurves curves = BuildExactRegions(model, segmentCurves);
  SectionModel exactModel = model;
  const SectionProperties exact = ComputeExactProperties(exactModel, curves);
  const FullProperties exactFull = ComputeFullProperties(model, &curves, std::nullopt);
  double previous[3] = {0, 0, 0};
  for (int split : {1, 2, 4, 8}) {
    SectionModel chorded = Chorded(model, curves, split);
    const FullProperties full = ComputeFullProperties(chorded, nullptr, std::nullopt);
    const SectionProperties p = ComputeProperties(chorded);
    const double errors[3] = {std::fabs(p.A - exact.A), std::fabs(p.Ix - exact.Ix),
                              std::fabs(full.Wplx - exactFull.Wplx)};
    for (int i = 0; i < 3; ++i) {
      EXPECT_GT(errors[i], 0);
      if (previous[i] != 0) {
        EXPECT_NEAR(previous[i] / errors[i], 4, 0.2) << "h 1/" << split << " value " << i;
      }
      previous[i] = errors[i];
    }
  }
}

}  // namespace
}  // namespace zeq
