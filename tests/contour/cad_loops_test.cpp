// Joining, nesting and crossing of the CAD reading's loops on drawings built here.
#include "contour/cad_loops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dxf/cad_geometry.h"
#include "properties/cad_curve_integrals.h"

namespace zeq::cad {
namespace {

void AddPolygon(CadDrawing& d, const std::vector<CadPoint>& p, double gap = 0) {
  for (std::size_t k = 0; k < p.size(); ++k) {
    const CadPoint a = p[k];
    CadPoint b = p[(k + 1) % p.size()];
    b.x += gap;  // the writer stops short (or runs over) by gap
    d.edges.push_back(LineEdge(a, b, CadSource::kLine));
  }
}

std::vector<CadPoint> Square(double x, double y, double s) {
  return {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
}

TEST(CadLoops, WritersGapsAreJoinedAndClosedByLines) {
  for (double gap : {5e-5, 1e-3, -1e-3}) {
    CadDrawing d;
    AddPolygon(d, Square(0, 0, 10), gap);
    const CadLoopSet set = FindCadLoops(d);
    ASSERT_EQ(set.loops.size(), 1u) << gap;
    EXPECT_EQ(set.openPieces, 0);
    // The gaps, closed by straight pieces, change the area by at most gap x side per corner.
    EXPECT_NEAR(CadSectionOf(d, set).area, 100, 4 * 10 * std::fabs(gap)) << gap;
  }
  CadDrawing wide;
  AddPolygon(wide, Square(0, 0, 10), 0.01);
  const CadLoopSet open = FindCadLoops(wide);
  EXPECT_TRUE(open.loops.empty());
  EXPECT_EQ(open.openPieces, 4);  // every side a piece of its own
}

TEST(CadLoops, DepthDecidesRoleForPartsHolesAndIslands) {
  CadDrawing d;
  AddPolygon(d, Square(0, 0, 100));   // part, depth 0
  AddPolygon(d, Square(10, 10, 50));  // hole, depth 1
  AddPolygon(d, Square(20, 20, 10));  // island, depth 2
  AddPolygon(d, Square(22, 22, 2));   // hole in the island, depth 3
  AddPolygon(d, Square(200, 0, 30));  // a second part
  const CadLoopSet set = FindCadLoops(d);
  ASSERT_EQ(set.loops.size(), 5u);
  std::vector<std::pair<double, int>> byArea;
  for (const CadLoop& loop : set.loops) byArea.push_back({loop.area, loop.depth});
  std::sort(byArea.begin(), byArea.end());
  EXPECT_EQ(byArea, (std::vector<std::pair<double, int>>{
                        {4, 3}, {100, 2}, {900, 0}, {2500, 1}, {10000, 0}}));
  EXPECT_NEAR(CadSectionOf(d, set).area, 10000 - 2500 + 100 - 4 + 900, 1e-9);
  EXPECT_TRUE(set.crossings.empty());
}

TEST(CadLoops, CrossingAndTouchingLoopsAreReported) {
  CadDrawing crossing;
  AddPolygon(crossing, Square(0, 0, 10));
  AddPolygon(crossing, Square(5, 5, 10));
  EXPECT_EQ(FindCadLoops(crossing).crossings.size(), 1u);

  // Two squares meeting at a corner: the joint of four ends is paired by direction, so each
  // square stays a loop of its own, and the touch is reported.
  CadDrawing corner;
  AddPolygon(corner, Square(0, 0, 10));
  AddPolygon(corner, Square(10, 10, 10));
  const CadLoopSet set = FindCadLoops(corner);
  ASSERT_EQ(set.loops.size(), 2u);
  EXPECT_NEAR(set.loops[0].area, 100, 1e-9);
  EXPECT_NEAR(set.loops[1].area, 100, 1e-9);
  EXPECT_TRUE(set.loops[0].atCrowdedJoint && set.loops[1].atCrowdedJoint);
  EXPECT_EQ(set.crossings.size(), 1u);
}

TEST(CadLoops, DegenerateDuplicateAndCoveredPiecesAreNoRegions) {
  CadDrawing flat;  // out and back along one line: zero area
  AddPolygon(flat, {{0, 0}, {10, 0}, {5, 0}});
  const CadLoopSet f = FindCadLoops(flat);
  EXPECT_TRUE(f.loops.empty());
  EXPECT_EQ(f.degenerate, 1);

  CadDrawing twice;  // a side drawn twice, once reversed
  AddPolygon(twice, Square(0, 0, 10));
  twice.edges.push_back(LineEdge({10, 0}, {0, 0}, CadSource::kLine));
  const CadLoopSet t = FindCadLoops(twice);
  ASSERT_EQ(t.loops.size(), 1u);
  EXPECT_EQ(t.duplicates, 1);
  EXPECT_NEAR(CadSectionOf(twice, t).area, 100, 1e-12);

  CadDrawing covered;  // a short line along a side from a corner, as writers overlap them
  AddPolygon(covered, Square(0, 0, 10));
  covered.edges.push_back(LineEdge({0, 0}, {0, 4}, CadSource::kLine));
  const CadLoopSet c = FindCadLoops(covered);
  ASSERT_EQ(c.loops.size(), 1u);
  EXPECT_EQ(c.openPieces, 0);
  EXPECT_NEAR(CadSectionOf(covered, c).area, 100, 1e-12);
}

TEST(CadLoops, ACircleIsALoopOfOneEdge) {
  CadDrawing d;
  ConicArc arc;
  arc.center = {3, 4};
  arc.u = {2, 0};
  arc.v = {0, 2};
  arc.sweep = -2 * kPi;  // clockwise as drawn: turned to counter-clockwise as material
  d.edges.push_back(ConicEdge(arc, {5, 4}, {5, 4}, CadSource::kCircle));
  const CadLoopSet set = FindCadLoops(d);
  ASSERT_EQ(set.loops.size(), 1u);
  EXPECT_NEAR(CadSectionOf(d, set).area, 4 * kPi, 1e-12);
}

// A closed ellipse of semi-axes a and b (a circle when equal) about c, its major axis at angle
// theta.
void AddEllipse(CadDrawing& d, CadPoint c, double a, double b, double theta) {
  ConicArc arc;
  arc.center = c;
  arc.u = {a * std::cos(theta), a * std::sin(theta)};
  arc.v = {-b * std::sin(theta), b * std::cos(theta)};
  arc.sweep = 2 * kPi;
  const CadPoint p = {c.x + arc.u.x, c.y + arc.u.y};
  d.edges.push_back(ConicEdge(arc, p, p, a == b ? CadSource::kCircle : CadSource::kEllipse));
}

// The plate outline of the benchmark sheet: 60 x 40 with corners of radius 3, four lines and
// four quarter arcs (bulge tan(pi / 8)), the arc at the origin's corner last.
void AddRoundedRectangle(CadDrawing& d) {
  const double q = std::tan(kPi / 8);
  const CadPoint p[8] = {{3, 0}, {57, 0}, {60, 3}, {60, 37}, {57, 40}, {3, 40}, {0, 37}, {0, 3}};
  for (int k = 0; k < 8; ++k) {
    d.edges.push_back(BulgeEdge(p[k], p[(k + 1) % 8], k % 2 ? q : 0, CadSource::kLwPolyline));
  }
}

// A small square against a large curved loop: in the loop's box but beyond its curve, well
// inside it, or across its curve (away from the curve's end points, so that only the curve
// itself decides). Which it is follows from the curve's equation (distance from the centre, or
// (x/a)^2 + (y/b)^2 in the ellipse's axes), not from the polygons.
TEST(CadLoops, CurvedLoopsNestAndCrossByTheirCurvesNotTheirBoxes) {
  const double theta = kPi / 6;
  // The centre of a square in the ellipse's own axes, placed in the world.
  const auto onEllipse = [&](double u, double v) {
    return CadPoint{u * std::cos(theta) - v * std::sin(theta),
                    u * std::sin(theta) + v * std::cos(theta)};
  };
  struct Case {
    const char* name;
    int shape;    // 0 circle r = 10, 1 ellipse 20 x 10 turned by theta, 2 rounded rectangle
    CadPoint at;  // the square's lower left corner
    double side;
    int depth;  // of the square
    bool crosses;
  };
  const CadPoint beyondEllipse = onEllipse(-14, 8.5);  // (0.7)^2 + (0.85)^2 = 1.21 > 1
  const CadPoint insideEllipse = onEllipse(12.8, 5.57);
  const CadPoint acrossEllipse = onEllipse(0, 10);  // on the curve
  const Case cases[] = {
      // Corner (8, 8) is 11.3 from the centre, beyond r = 10.
      {"circle, in its box beyond the curve", 0, {8, 8}, 1, 0, false},
      {"circle, inside", 0, {-1, 5}, 2, 1, false},
      {"circle, across", 0, {-0.5, 9}, 1.5, 0, true},
      // Within 0.36 of that point every corner stays beyond ((0.68)^2 + (0.815)^2 > 1).
      {"ellipse, in its box beyond the curve",
       1,
       {beyondEllipse.x - 0.25, beyondEllipse.y - 0.25},
       0.5,
       0,
       false},
      // Near the top, above the major axis' end: (0.658)^2 + (0.593)^2 < 1 at every corner.
      {"ellipse, inside", 1, {insideEllipse.x - 0.25, insideEllipse.y - 0.25}, 0.5, 1, false},
      {"ellipse, across", 1, {acrossEllipse.x - 0.5, acrossEllipse.y - 0.5}, 1, 0, true},
      // Corner (0.7, 0.7) is 3.25 from the corner arc's centre (3, 3), beyond r = 3.
      {"rounded rectangle, in a corner beyond the arc", 2, {0.2, 0.2}, 0.5, 0, false},
      {"rounded rectangle, inside", 2, {10, 10}, 2, 1, false},
      {"rounded rectangle, across the last arc", 2, {0.5, 0.5}, 0.8, 0, true},
      {"rounded rectangle, across the last line", 2, {-0.5, 20}, 1, 0, true},
      {"rounded rectangle, across the first line", 2, {30, -0.5}, 1, 0, true},
  };
  for (const Case& c : cases) {
    CadDrawing d;
    if (c.shape == 0) AddEllipse(d, {0, 0}, 10, 10, 0);
    if (c.shape == 1) AddEllipse(d, {0, 0}, 20, 10, theta);
    if (c.shape == 2) AddRoundedRectangle(d);
    AddPolygon(d, Square(c.at.x, c.at.y, c.side));
    const CadLoopSet set = FindCadLoops(d);
    ASSERT_EQ(set.loops.size(), 2u) << c.name;
    const CadLoop& square = set.loops[0].area < set.loops[1].area ? set.loops[0] : set.loops[1];
    EXPECT_NEAR(square.area, c.side * c.side, 1e-9) << c.name;
    if (c.crosses) {
      EXPECT_EQ(set.crossings, (std::vector<std::pair<int, int>>{{0, 1}})) << c.name;
    } else {
      EXPECT_TRUE(set.crossings.empty()) << c.name;
      EXPECT_EQ(square.depth, c.depth) << c.name;
      EXPECT_EQ(square.role, c.depth ? CadLoopRole::kHole : CadLoopRole::kMaterial) << c.name;
    }
  }
}

TEST(CadLoops, ToleranceFollowsTheDrawingSize) {
  EXPECT_DOUBLE_EQ(CadJoinTolerance(20), 2e-3);
  EXPECT_DOUBLE_EQ(CadJoinTolerance(0.5), 5e-4);
  EXPECT_DOUBLE_EQ(CadJoinTolerance(1e8), 0.1);
}

}  // namespace
}  // namespace zeq::cad
