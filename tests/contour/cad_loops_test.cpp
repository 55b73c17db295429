// Joining, nesting and crossing of the CAD reading's loops on drawings built here.
#include "contour/cad_loops.h"

#include <gtest/gtest.h>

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

TEST(CadLoops, ToleranceFollowsTheDrawingSize) {
  EXPECT_DOUBLE_EQ(CadJoinTolerance(20), 2e-3);
  EXPECT_DOUBLE_EQ(CadJoinTolerance(0.5), 5e-4);
  EXPECT_DOUBLE_EQ(CadJoinTolerance(1e8), 0.1);
}

}  // namespace
}  // namespace zeq::cad
