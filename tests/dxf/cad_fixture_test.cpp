// The CAD reading of drawings written by ezdxf (tests/fixtures/cad/make_cad_fixtures.py):
// each drawing's section against the closed form of the geometry its generator wrote.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "contour/cad_loops.h"
#include "dxf/cad_reader.h"
#include "dxf/cad_truth.h"
#include "properties/cad_curve_integrals.h"

namespace zeq::cad {
namespace {

using namespace truth;

// The path starts from the source directory fixed at compile time, so the tests find their
// drawings whatever directory they run in.
std::string Fixture(const std::string& name) {
  return std::string(ZEQ_SOURCE_DIR) + "/tests/fixtures/cad/" + name;
}

// The loops and the section are derived from the drawing beside them, and a loop can only be
// measured together with its drawing, so the three travel as one value.
struct Reading {
  CadDrawing drawing;
  CadLoopSet loops;
  CadSection section;
};

// A failed read is recorded with EXPECT, since gtest's ASSERT macros cannot be used in a function
// that returns a value; the later steps then still run on whatever the drawing holds.
Reading Read(const std::string& name, const CadReadOptions& options = {}) {
  Reading r;
  const CadReadResult result = ReadCadDxf(Fixture(name), options, r.drawing);
  EXPECT_EQ(result.status, CadReadStatus::kOk) << name << ": " << result.message;
  r.loops = FindCadLoops(r.drawing);
  r.section = CadSectionOf(r.drawing, r.loops);
  return r;
}

// Compares area, centroid and the three second moments, so a shape of the right size in the wrong
// place or turned the wrong way fails too.
void ExpectTruth(const Reading& r, const Raw& truth, const std::string& what) {
  const CadSection& s = r.section;
  ExpectSection(s.area, s.xc, s.yc, s.ix, s.iy, s.ixy, truth, what);
}

// A 40 x 20 rectangle with a half disc of radius 10 outside each short side: area 800 + 100 pi,
// about 1114.16.
Raw Stadium() { return Rect(0, 0, 40, 20) + HalfDisc(40, 10, 10, 0) + HalfDisc(0, 10, 10, kPi); }

// The island lies inside the hole and is material again: 10000 - 3600 + 400 = 6800.
Raw HoleWithIsland() { return Rect(0, 0, 100, 100) - Rect(20, 20, 60, 60) + Rect(40, 40, 20, 20); }

// Twelve 5 x 5 squares, six from each insert, 300 in area. The rotated ones take a further 5 off x
// because a square on 0..5 turned by 90 degrees spans -5..0: for i = 1, j = 1 the corner is at
// (87, 10).
Raw Minsert() {
  Raw sum;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 2; ++j) {
      sum = sum + Rect(10 * i, 8 * j, 5, 5);
      // Rotated 90 degrees about (100, 0): the cell offset (10i, 8j) turns to (-8j, 10i).
      sum = sum + Rect(100 - 8 * j - 5, 10 * i, 5, 5);
    }
  }
  return sum;
}

// Each corner loses its r x r square less the quarter disc in it, so the area is w h - (4 - pi)
// r^2. For 40 x 20 with r = 0.05 that is 800 - 0.002146, which shows how small a difference the
// fillets make.
Raw RoundedRectangle(double w, double h, double r) {
  // (x0, y0) is the square's lower left corner, (cx, cy) the fillet's centre, and the signs point
  // from that centre towards the corner being cut.
  auto corner = [&](double x0, double y0, double cx, double cy, double sx, double sy) {
    return Rect(x0, y0, r, r) - QuarterDisc(cx, cy, r, sx, sy);
  };
  return Rect(0, 0, w, h) - corner(0, 0, r, r, -1, -1) - corner(w - r, 0, w - r, r, 1, -1) -
         corner(w - r, h - r, w - r, h - r, 1, 1) - corner(0, h - r, r, h - r, -1, 1);
}

// The truth is given in millimetres, whatever the drawing's unit: the inch plate of 1 x 2 is
// listed as 25.4 x 50.8.
struct Case {
  const char* file;
  const char* feature;
  std::function<Raw()> truth;
};

TEST(CadFixtures, EverySectionEqualsItsClosedForm) {
  const double t30 = kPi / 6;
  const std::vector<Case> cases = {
      {"cad_nested_insert.dxf", "nested INSERT with base points",
       [] { return Rect(100, 50, 10, 20); }},
      {"cad_scaled_insert.dxf", "INSERT scaled 2 x 3: a circle becomes an ellipse",
       [] { return Ellipse(10, 20, 10, 15); }},
      {"cad_mirrored_insert.dxf", "INSERTs with x scale -1 (an arc and a triangle)",
       [] { return HalfDisc(50, 0, 10, kPi) + Triangle(0, 100, 0, 112, -30, 100); }},
      {"cad_rotated_insert.dxf", "INSERT rotated 30 degrees",
       [=] { return CentredRect(20, 30, 30, 10, t30); }},
      {"cad_minsert.dxf", "MINSERT 3 x 2, plain and rotated", Minsert},
      {"cad_polyline2d.dxf", "old-style POLYLINE with bulges", Stadium},
      {"cad_lwpolyline.dxf", "LWPOLYLINE with bulges and elevation", Stadium},
      {"cad_spline_bezier.dxf", "SPLINE, one cubic piece", BezierArch},
      {"cad_spline_bspline.dxf", "SPLINE, three cubic spans",
       [] { return Shift(BezierArch(), 100, 0); }},
      {"cad_spline_circle.dxf", "SPLINE, a rational quadratic circle",
       [] { return Disc(200, 0, 10); }},
      {"cad_ellipse.dxf", "ELLIPSE, full, rotated", [=] { return Ellipse(5, 7, 10, 4, t30); }},
      {"cad_ellipse_half.dxf", "ELLIPSE, half", [] { return HalfEllipseUp(10, 4); }},
      {"cad_inch.dxf", "$INSUNITS inch",
       [] { return Rect(0, 0, 25.4, 50.8) - Disc(12.7, 25.4, 6.35); }},
      {"cad_extrusion.dxf", "ARC and CIRCLE with extrusion (0,0,-1)",
       [] { return Stadium() - Disc(20, 10, 3); }},
      {"cad_two_parts.dxf", "two separate parts",
       [] { return Rect(0, 0, 30, 10) + Rect(50, 5, 10, 40); }},
      {"cad_hole_island.dxf", "a hole with an island", HoleWithIsland},
      {"cad_binary.dxf", "binary DXF", HoleWithIsland},
      {"cad_binary_r12.dxf", "R12 binary DXF (one-byte codes), POLYLINE", HoleWithIsland},
      {"cad_paper_space.dxf", "a paper-space frame", [] { return Rect(0, 0, 10, 20); }},
      {"cad_small_pieces.dxf", "fillets of 0.05, a zero-length line, a gap, a lone tiny arc",
       [] { return RoundedRectangle(40, 20, 0.05); }},
      {"cad_layers.dxf", "layers off and frozen",
       [] { return Rect(0, 0, 10, 10) + Rect(110, 0, 4, 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Reading r = Read(c.file);
    EXPECT_TRUE(r.loops.crossings.empty());
    // Zero is expected even for the drawing with a gap and a lone tiny arc.
    EXPECT_EQ(r.loops.openPieces, 0);
    ExpectTruth(r, c.truth(), c.feature);
  }
}

TEST(CadFixtures, NestingGivesRolesAndOrientation) {
  const Reading r = Read("cad_hole_island.dxf");
  ASSERT_EQ(r.loops.loops.size(), 3u);
  std::vector<int> depths;
  for (const CadLoop& loop : r.loops.loops) {
    // Gathered and sorted before the comparison, so the test does not depend on the order in which
    // loops are found.
    depths.push_back(loop.depth);
    EXPECT_EQ(loop.role, loop.depth % 2 ? CadLoopRole::kHole : CadLoopRole::kMaterial);
    // Material runs counter-clockwise (positive area), holes clockwise.
    const double a = LoopMoments(r.drawing, loop, {}).area;
    // The loop's own area is a magnitude while the integral is signed: the hole gives -3600
    // against 3600.
    EXPECT_NEAR(std::fabs(a), loop.area, 1e-6 * loop.area);
    EXPECT_EQ(a > 0, loop.role == CadLoopRole::kMaterial);
  }
  std::sort(depths.begin(), depths.end());
  EXPECT_EQ(depths, (std::vector<int>{0, 1, 2}));
}

TEST(CadFixtures, WhatIsLeftOutIsCounted) {
  EXPECT_GT(Read("cad_paper_space.dxf").drawing.leftOut.paperSpace, 0);
  EXPECT_EQ(Read("cad_polyline2d.dxf").drawing.leftOut.threeD, 1);
  EXPECT_GT(Read("cad_layers.dxf").drawing.leftOut.hiddenLayer, 0);
  const Reading small = Read("cad_small_pieces.dxf");
  // The gap must not keep the outline from closing, and the lone arc must not add a loop.
  EXPECT_EQ(small.loops.loops.size(), 1u);
  EXPECT_GE(small.drawing.leftOut.zeroLength, 1);
}

TEST(CadFixtures, UnitsAreDeclaredOrOverridden) {
  const Reading inch = Read("cad_inch.dxf");
  EXPECT_EQ(inch.drawing.units.name, "in");
  EXPECT_EQ(inch.drawing.units.source, CadUnitsSource::kDeclared);
  // Overridden as millimetres, the same drawing is 25.4^2 times smaller in area.
  CadReadOptions mm;
  mm.units = "mm";
  const Reading asMm = Read("cad_inch.dxf", mm);
  EXPECT_EQ(asMm.drawing.units.source, CadUnitsSource::kOverride);
  EXPECT_NEAR(asMm.section.area * 25.4 * 25.4, inch.section.area, 1e-9 * inch.section.area);
  CadReadOptions feet;
  feet.units = "ft";
  // The two parts cover 30 x 10 + 10 x 40 = 700 square units, and a foot is 304.8 mm, so area
  // grows by its square.
  EXPECT_NEAR(Read("cad_two_parts.dxf", feet).section.area, 700 * 304.8 * 304.8,
              1e-9 * 700 * 304.8 * 304.8);
}

// The fit-point spline passes through every fit point (the joints of its pieces) and leaves
// its ends along the given tangents, its first inner pole a third of the first chord away
// (chord-length parameters, tangent scaled to the total chord length).
TEST(CadFixtures, FitPointSplineInterpolates) {
  const Reading r = Read("cad_spline_fit.dxf");
  std::vector<const CadEdge*> pieces;
  for (const CadEdge& e : r.drawing.edges) {
    // These pointers refer into the drawing's edges, so r must stay unchanged while they are in
    // use.
    if (e.kind == CadEdgeKind::kBezier) pieces.push_back(&e);
  }
  // Four fit points give three pieces; stopping here on another count keeps the indexing below in
  // range.
  ASSERT_EQ(pieces.size(), 3u);
  const std::vector<CadPoint> fit = {{0, 0}, {10, 8}, {25, 9}, {40, 0}};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(pieces[k]->start.x, fit[k].x, 1e-12 * 40);
    EXPECT_NEAR(pieces[k]->start.y, fit[k].y, 1e-12 * 40);
    EXPECT_NEAR(pieces[k]->end.x, fit[k + 1].x, 1e-12 * 40);
    EXPECT_NEAR(pieces[k]->end.y, fit[k + 1].y, 1e-12 * 40);
  }
  // A piece's poles lie in the drawing's shared array from firstPole on, four for a cubic: the
  // first two fix the start tangent, the last two the end tangent.
  const CadPoint p0 = r.drawing.poles[pieces[0]->firstPole];
  const CadPoint p1 = r.drawing.poles[pieces[0]->firstPole + 1];
  EXPECT_NEAR(p1.x - p0.x, p1.y - p0.y, 1e-12);  // along (1, 1)
  // The first chord runs from (0, 0) to (10, 8), length 12.806, so the pole is 4.269 away.
  EXPECT_NEAR(std::hypot(p1.x - p0.x, p1.y - p0.y), std::hypot(10.0, 8.0) / 3, 1e-12);
  const CadPoint q0 = r.drawing.poles[pieces[2]->firstPole + 2];
  const CadPoint q1 = r.drawing.poles[pieces[2]->firstPole + 3];
  EXPECT_NEAR(q1.x - q0.x, q0.y - q1.y, 1e-12);  // along (1, -1)
  // The equality above also holds for the opposite direction, (-1, 1); this sign rules it out.
  EXPECT_GT(q1.x - q0.x, 0);
  EXPECT_NEAR(std::hypot(q1.x - q0.x, q1.y - q0.y), std::hypot(15.0, 9.0) / 3, 1e-12);
}

}  // namespace
}  // namespace zeq::cad
