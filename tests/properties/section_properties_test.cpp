#include "properties/section_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace zeq {
namespace {

struct Point {
  double x, y;
};

// A region from corner points, closed by repeating the first, wound as given.
Region MakeRegion(const std::vector<Point>& corners, int outerFlag) {
  Region region;
  region.Add(Vertex{0, 0, outerFlag});
  for (const Point& p : corners) region.Add(Vertex{p.x, p.y, 0});
  region.Add(Vertex{corners[0].x, corners[0].y, 0});
  return region;
}

std::vector<Point> Reversed(std::vector<Point> p) { return {p.rbegin(), p.rend()}; }

// Clockwise corners (x right, y up) of an axis-aligned rectangle.
std::vector<Point> ClockwiseBox(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

struct Expected {
  double A, x, y, Ix, Iy, Wx1, Wx2, Wy1, Wy2, Sx, Sy;
};

struct Case {
  const char* name;
  std::vector<std::vector<Point>> regions;  // already wound: clockwise adds, counter subtracts
  Expected expected;
};

void ExpectNear(const SectionProperties& p, const Expected& e) {
  const double tol = 1e-12;
  EXPECT_NEAR(p.A, e.A, tol);
  EXPECT_NEAR(p.x, e.x, tol);
  EXPECT_NEAR(p.y, e.y, tol);
  EXPECT_NEAR(p.Ix, e.Ix, tol);
  EXPECT_NEAR(p.Iy, e.Iy, tol);
  EXPECT_NEAR(p.Wx1, e.Wx1, tol);
  EXPECT_NEAR(p.Wx2, e.Wx2, tol);
  EXPECT_NEAR(p.Wy1, e.Wy1, tol);
  EXPECT_NEAR(p.Wy2, e.Wy2, tol);
  EXPECT_NEAR(p.Sx, e.Sx, tol);
  EXPECT_NEAR(p.Sy, e.Sy, tol);
}

// Hand-worked sections: values from the textbook formulas, in cm units.
TEST(ComputeProperties, WorkedSections) {
  const auto square = ClockwiseBox(0, 0, 40, 40);
  const auto hole = Reversed(ClockwiseBox(10, 10, 30, 30));
  const std::vector<Case> cases = {
      {"rectangle 20x10",
       {ClockwiseBox(0, 0, 20, 10)},
       {2, 1, 0.5, 1.0 / 6, 2.0 / 3, 1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3, 0.25, 0.5}},
      {"square with hole", {square, hole}, {12, 2, 2, 20, 20, 10, 10, 10, 10, 7, 7}},
      {"hole marked outer",
       {square, Reversed(hole)},
       {20, 2, 2, 68.0 / 3, 68.0 / 3, 34.0 / 3, 34.0 / 3, 34.0 / 3, 34.0 / 3, 9, 9}},
      {"both marked holes",
       {Reversed(square), hole},
       {-20, 2, 2, -68.0 / 3, -68.0 / 3, 34.0 / 3, 34.0 / 3, 34.0 / 3, 34.0 / 3, 9, 9}},
      {"parallelogram",
       {Reversed({{0, 0}, {20, 0}, {30, 20}, {10, 20}})},
       {4, 1.5, 1, 4.0 / 3, 5.0 / 3, 4.0 / 3, 4.0 / 3, 10.0 / 9, 10.0 / 9, 1, 13.0 / 12}},
      {"L-shape",
       {Reversed({{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 40}, {0, 40}})},
       {6, 1, 1.5, 8.5, 4, 17.0 / 3, 3.4, 4, 2, 3.125, 2}},
      {"right triangle",
       {Reversed({{0, 0}, {30, 0}, {0, 30}})},
       {4.5, 1, 1, 2.25, 2.25, 2.25, 1.125, 2.25, 1.125, 4.0 / 3, 4.0 / 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionModel model;
    for (const auto& corners : c.regions)
      model.regions[model.regionCount++] = MakeRegion(corners, 1);
    ExpectNear(ComputeProperties(model), c.expected);
  }
}

TEST(ComputeProperties, MovesVerticesToTheCentroidAndStaysThere) {
  SectionModel model;
  model.regions[0] = MakeRegion(ClockwiseBox(0, 0, 20, 10), 1);
  model.regionCount = 1;
  model.extentX = 200;
  model.extentY = 100;
  const SectionProperties first = ComputeProperties(model);
  const Region& r = model.regions[0];
  const std::vector<Point> expected = {{-10, -5}, {-10, 5}, {10, 5}, {10, -5}, {-10, -5}};
  ASSERT_EQ(r.GetSize(), 6);
  for (int k = 1; k < r.GetSize(); ++k) {
    EXPECT_EQ(r[k].x, expected[k - 1].x);
    EXPECT_EQ(r[k].y, expected[k - 1].y);
  }
  EXPECT_EQ(r[0].n, 1);  // header untouched
  EXPECT_EQ(model.extentX, 200);

  const Region centred = model.regions[0];
  const SectionProperties second = ComputeProperties(model);
  EXPECT_EQ(model.regions[0], centred);  // centroid below the snap: nothing moves
  EXPECT_NEAR(second.A, first.A, 1e-12);
  EXPECT_NEAR(second.Ix, first.Ix, 1e-12);
  EXPECT_NEAR(second.Sx, first.Sx, 1e-12);
  EXPECT_NEAR(second.x, first.x, 1e-12);
}

TEST(ComputeProperties, EmptyAndZeroAreaModelsGiveDefinedZeros) {
  SectionModel empty;
  SectionModel point;
  point.regions[0] = MakeRegion({{3, 4}}, 1);  // two equal vertices
  point.regionCount = 1;
  const Region before = point.regions[0];
  for (SectionModel* model : {&empty, &point}) {
    const SectionProperties p = ComputeProperties(*model);
    for (double v : {p.A, p.x, p.y, p.Ix, p.Iy, p.Wx1, p.Wx2, p.Wy1, p.Wy2, p.Sx, p.Sy}) {
      EXPECT_EQ(v, 0);
      EXPECT_TRUE(std::isfinite(v));
    }
  }
  EXPECT_EQ(point.regions[0], before);
}

// An edge on the centroidal axis adds nothing to Sx; one touching it from above counts whole.
TEST(ComputeProperties, HalfMomentsOfEdgesOnTheAxis) {
  SectionModel model;
  // Symmetric rectangle already centred: the upper half is 20 x 5 at lever 2.5.
  model.regions[0] = MakeRegion(ClockwiseBox(-10, -5, 10, 5), 1);
  model.regionCount = 1;
  const SectionProperties p = ComputeProperties(model);
  EXPECT_NEAR(p.Sx, 20 * 5 * 2.5 * 0.001, 1e-15);
  EXPECT_NEAR(p.Sy, 10 * 10 * 5 * 0.001, 1e-15);
}

// First moment about the centroidal axis of the part above it (or right of it, with
// swapped axes): clip the counter-clockwise polygon to that half-plane, then Green's theorem.
long double UpperFirstMoment(const std::vector<Point>& ccw, long double cx, long double cy,
                             bool swapAxes) {
  struct P {
    long double u, v;  // v is the coordinate measured from the axis
  };
  std::vector<P> in;
  for (const Point& p : ccw) {
    in.push_back(swapAxes ? P{-(p.y - cy), p.x - cx} : P{p.x - cx, p.y - cy});
  }
  std::vector<P> out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const P a = in[i], b = in[(i + 1) % in.size()];
    if (a.v >= 0) out.push_back(a);
    if ((a.v >= 0) != (b.v >= 0)) {
      const long double t = a.v / (a.v - b.v);
      out.push_back({a.u + t * (b.u - a.u), 0});
    }
  }
  long double m = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const P a = out[i], b = out[(i + 1) % out.size()];
    m += (a.v + b.v) * (a.u * b.v - b.u * a.v) / 6;
  }
  return m;
}

// Independent check on random polygons: Green's theorem in long double for A, Ix, Iy, and the
// first moment of the upper half equals that of the lower half about the centroidal axis.
TEST(ComputeProperties, AgreesWithPolygonIntegralsOnRandomStarPolygons) {
  std::mt19937 rng(2026);
  std::uniform_real_distribution<double> radius(5, 50), jitter(-0.4, 0.4), offset(0, 100);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 3 + trial % 40;
    const double ox = offset(rng), oy = offset(rng);
    std::vector<Point> ccw;
    for (int i = 0; i < n; ++i) {
      const double t = (i + 0.5 + jitter(rng)) * 2 * M_PI / n;
      const double r = radius(rng);
      ccw.push_back({ox + r * std::cos(t), oy + r * std::sin(t)});
    }
    long double a = 0, cx = 0, cy = 0;
    for (int i = 0; i < n; ++i) {
      const long double x0 = ccw[i].x, y0 = ccw[i].y, x1 = ccw[(i + 1) % n].x,
                        y1 = ccw[(i + 1) % n].y;
      const long double c = x0 * y1 - x1 * y0;
      a += c / 2;
      cx += (x0 + x1) * c / 6;
      cy += (y0 + y1) * c / 6;
    }
    cx /= a;
    cy /= a;
    long double ix = 0, iy = 0;
    for (int i = 0; i < n; ++i) {
      const long double x0 = ccw[i].x - cx, y0 = ccw[i].y - cy, x1 = ccw[(i + 1) % n].x - cx,
                        y1 = ccw[(i + 1) % n].y - cy;
      const long double c = x0 * y1 - x1 * y0;
      ix += (y0 * y0 + y0 * y1 + y1 * y1) * c / 12;
      iy += (x0 * x0 + x0 * x1 + x1 * x1) * c / 12;
    }
    SectionModel model;
    model.regions[0] = MakeRegion(Reversed(ccw), 1);
    model.regionCount = 1;
    const SectionProperties p = ComputeProperties(model);
    SCOPED_TRACE(trial);
    EXPECT_NEAR(p.A, static_cast<double>(a * 0.01L), 1e-9);
    EXPECT_NEAR(p.Ix, static_cast<double>(ix * 1e-4L), 1e-7);
    EXPECT_NEAR(p.Iy, static_cast<double>(iy * 1e-4L), 1e-7);
    // The vertices now sit around the centroid found above.
    double minX = 1e100;
    for (int k = 1; k < model.regions[0].GetSize(); ++k)
      minX = std::min(minX, model.regions[0][k].x);
    EXPECT_NEAR(p.x, -minX * 0.1, 1e-12);
    EXPECT_NEAR(p.Sx, static_cast<double>(UpperFirstMoment(ccw, cx, cy, false) * 1e-3L), 1e-8);
    EXPECT_NEAR(p.Sy, static_cast<double>(UpperFirstMoment(ccw, cx, cy, true) * 1e-3L), 1e-8);
  }
}

}  // namespace
}  // namespace zeq
