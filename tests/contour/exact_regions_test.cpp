#include "contour/exact_regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "contour/region_orientation.h"
#include "dxf/dxf_text.h"
#include "dxf/exact_reading.h"
#include "properties/exact_properties.h"
#include "properties/full_properties.h"

namespace zeq {
namespace {

constexpr double kPi = std::numbers::pi;

using dxftest::Entities;

struct Exact {
  SectionModel model;
  std::vector<CurveEdge> segmentCurves;
  RegionCurves curves;
};

Exact ReadExact(const std::string& text) {
  Exact e;
  ReadDxfExactFromMemory(text, e.model, e.segmentCurves);
  EXPECT_EQ(e.segmentCurves.size(), static_cast<std::size_t>(e.model.segments.GetSize()));
  e.curves = BuildExactRegions(e.model, e.segmentCurves);
  return e;
}

// The D of a half disc, radius 10: the arc from 270 through 0 to 90 degrees and the line back.
std::string HalfDisc() {
  return Entities({"0", "ARC",  "10", "0", "20", "0",  "40", "10", "50", "270", "51", "90",
                   "0", "LINE", "10", "0", "20", "10", "11", "0",  "21", "-10", "0",  "EOF"});
}

// An arc through 0 degrees stays one edge: the region has two edges, the arc and the line, and
// as the outer contour it runs clockwise, so the arc's sweep is negative.
TEST(ExactRegions, ArcThroughZeroIsOneEdge) {
  const Exact e = ReadExact(HalfDisc());
  ASSERT_EQ(e.model.regionCount, 1);
  const Region& region = e.model.regions[0];
  ASSERT_EQ(region.GetSize(), 4);  // header, two vertices, the closing one
  const std::vector<CurveEdge>& edges = e.curves.edges[0];
  ASSERT_EQ(edges.size(), 2u);
  int arcs = 0;
  for (const CurveEdge& c : edges) {
    if (c.kind != CurveKind::kCircularArc) continue;
    ++arcs;
    EXPECT_NEAR(c.arc.sweep, -kPi, 1e-15);
    EXPECT_DOUBLE_EQ(c.arc.radius, 10);
  }
  EXPECT_EQ(arcs, 1);
  // The box is the curve's: x from 0 to 10, y from -10 to 10 (translated to the corner).
  EXPECT_DOUBLE_EQ(e.model.extentX, 100);
  EXPECT_DOUBLE_EQ(e.model.extentY, 200);
  EXPECT_GT(ExactOrientationSum(region, edges), 0);
  EXPECT_NEAR(ExactOrientationSum(region, edges), kPi * 50, 1e-12);
}

// Toggling a region reverses its vertices and its curves together: the true area changes sign
// and a second toggle brings back the first state exactly.
TEST(ExactRegions, ToggleKeepsCurvesWithTheirEdges) {
  Exact e = ReadExact(HalfDisc());
  const Region before = e.model.regions[0];
  const std::vector<CurveEdge> edgesBefore = e.curves.edges[0];
  OrientExactRegion(e.model.regions[0], e.curves.edges[0], false);
  EXPECT_EQ(e.model.regions[0][0].n, 0);
  EXPECT_NEAR(ExactOrientationSum(e.model.regions[0], e.curves.edges[0]), -kPi * 50, 1e-12);
  SectionModel copy = e.model;
  EXPECT_NEAR(ComputeExactProperties(copy, e.curves).A, -kPi * 0.5, 1e-13);
  OrientExactRegion(e.model.regions[0], e.curves.edges[0], true);
  EXPECT_EQ(e.model.regions[0], before);
  ASSERT_EQ(e.curves.edges[0].size(), edgesBefore.size());
  for (std::size_t i = 0; i < edgesBefore.size(); ++i) {
    EXPECT_EQ(e.curves.edges[0][i].arc.sweep, edgesBefore[i].arc.sweep);
  }
}

// A circle's two halves are two edges whose chords coincide: the polygon has no area, the
// curves the whole disc. Drawn inside a square, it is the hole.
TEST(ExactRegions, CircleInsideSquareIsHole) {
  const std::string text =
      Entities({"0",  "LWPOLYLINE", "90", "4",  "70", "1",  "10", "0",  "20", "0",  "10",
                "40", "20",         "0",  "10", "40", "20", "40", "10", "0",  "20", "40",
                "0",  "CIRCLE",     "10", "20", "20", "20", "40", "5",  "0",  "EOF"});
  Exact e = ReadExact(text);
  ASSERT_EQ(e.model.regionCount, 2);
  EXPECT_EQ(e.curves.edges[1].size(), 2u);
  EXPECT_EQ(OrientationSum(e.model.regions[1]), 0);
  EXPECT_NEAR(ExactOrientationSum(e.model.regions[1], e.curves.edges[1]), -kPi * 25, 1e-12);
  EXPECT_NEAR(ComputeExactProperties(e.model, e.curves).A, (1600 - kPi * 25) / 100, 1e-13);
}

// The exact reading: arc ends exact at the quarter turns; lines and straight spans first and
// the arcs' chords after them, as flattening orders them; a bulged span keeps its own vertices
// and gets the radius and mid direction of its arc (bulge tan 22.5 degrees: a quarter circle).
TEST(ExactReading, CurvesAndTheirOrder) {
  for (double d : {0.0, 90.0, 180.0, 270.0, 360.0, -90.0, 450.0, -720.0}) {
    double c, s;
    CosSinDegrees(d, c, s);
    const int q = ((static_cast<int>(d) / 90) % 4 + 4) % 4;
    EXPECT_EQ(c, q == 0 ? 1 : q == 2 ? -1 : 0) << d;
    EXPECT_EQ(s, q == 1 ? 1 : q == 3 ? -1 : 0) << d;
  }
  SectionModel model;
  std::vector<CurveEdge> curves;
  ReadDxfExactFromMemory(Entities({"0",  "ARC",
                                   "10", "0",
                                   "20", "0",
                                   "40", "10",
                                   "50", "0",
                                   "51", "90",
                                   "0",  "LWPOLYLINE",
                                   "90", "2",
                                   "10", "10",
                                   "20", "0",
                                   "42", "0.41421356237309503",
                                   "10", "0",
                                   "20", "10",
                                   "0",  "LINE",
                                   "10", "0",
                                   "20", "10",
                                   "11", "0",
                                   "21", "0",
                                   "0",  "EOF"}),
                         model, curves);
  ASSERT_EQ(model.segments.GetSize(), 3);
  EXPECT_EQ(model.segments[0], (Segment{0, 10, 0, 0}));   // the line first
  EXPECT_EQ(model.segments[1], (Segment{10, 0, 0, 10}));  // the arc, ends exact
  EXPECT_EQ(model.segments[2], (Segment{10, 0, 0, 10}));  // the span's own vertices
  EXPECT_EQ(curves[0].kind, CurveKind::kStraight);
  for (int i : {1, 2}) {
    ASSERT_EQ(curves[i].kind, CurveKind::kCircularArc);
    EXPECT_NEAR(curves[i].arc.sweep, kPi / 2, 1e-15);
    EXPECT_NEAR(curves[i].arc.radius, 10, 1e-13);
    EXPECT_NEAR(curves[i].arc.midX, std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(curves[i].arc.midY, std::sqrt(0.5), 1e-15);
  }
  EXPECT_TRUE(model.arcs.IsEmpty());
}

// Damaged curves through the new path: no crash, no hang, every value a double (one that is
// not finite is reported as null). A bulge of 1e300 is a circle of enormous radius; a bulge
// of 1e-320 gives an infinite radius and drops its span; an arc and a circle of radius 0 are
// zero-length edges; a bulged span whose ends coincide is not stored; an arc over 430 degrees
// closed by its chord encloses the disc once and its 70 degree segment once more.
TEST(ExactRegions, DamagedCurves) {
  const double nan = std::nan("");
  const double r = 5, rest = 70 * kPi / 180;
  struct Case {
    const char* name;
    std::string text;
    int segments;
    int regions;
    double area;  // cm2; NaN: not finite
  };
  const Case cases[] = {
      {"bulge 1e300",
       Entities({"0", "LWPOLYLINE", "90", "2", "70", "1", "10", "0", "20", "0", "42", "1e300", "10",
                 "10", "20", "0", "0", "EOF"}),
       2, 1, nan},
      {"bulge 1e-320",
       Entities({"0", "LWPOLYLINE", "90", "2", "70", "1", "10", "0", "20", "0", "42", "1e-320",
                 "10", "10", "20", "0", "0", "EOF"}),
       1, 0, 0},
      {"arc of radius 0",
       Entities({"0", "ARC", "10", "5", "20", "5", "40", "0", "50", "0", "51", "90", "0", "EOF"}),
       1, 1, 0},
      {"circle of radius 0", Entities({"0", "CIRCLE", "10", "5", "20", "5", "40", "0", "0", "EOF"}),
       2, 1, 0},
      {"coincident bulged span",
       Entities({"0", "LWPOLYLINE", "90", "3",  "70", "1",  "10", "0",  "20", "0", "42",
                 "1", "10",         "0",  "20", "0",  "10", "10", "20", "0",  "0", "EOF"}),
       2, 1, 0},
      {"arc over more than a turn",
       Entities({"0",  "ARC",      "10", "0",        "20", "0",    "40", "5",
                 "50", "-30",      "51", "400",      "0",  "LINE", "10", "3.830222",
                 "20", "3.213938", "11", "4.330127", "21", "-2.5", "0",  "EOF"}),
       2, 1, (kPi * r * r + r * r * (rest - std::sin(rest)) / 2) / 100},
      {"radius 1e300", Entities({"0", "CIRCLE", "10", "0", "20", "0", "40", "1e300", "0", "EOF"}),
       2, 1, nan},
  };
  for (const Case& c : cases) {
    Exact e = ReadExact(c.text);
    EXPECT_EQ(static_cast<int>(e.segmentCurves.size()), c.segments) << c.name;
    EXPECT_EQ(e.model.regionCount, c.regions) << c.name;
    const FullProperties f = ComputeFullProperties(e.model, &e.curves, 1.0);
    const SectionProperties p = ComputeExactProperties(e.model, e.curves);
    if (std::isnan(c.area)) {
      EXPECT_FALSE(std::isfinite(p.A)) << c.name;
    } else {
      EXPECT_NEAR(p.A, c.area, 1e-6 * std::max(1.0, c.area)) << c.name;  // 6-decimal ends
      EXPECT_TRUE(std::isfinite(f.Wplx) && std::isfinite(f.perimeter)) << c.name;
    }
  }
}

}  // namespace
}  // namespace zeq
