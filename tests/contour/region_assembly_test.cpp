#include "contour/region_assembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "contour/region_orientation.h"

namespace zeq {
namespace {

using Point = std::pair<double, double>;

SectionModel WithSegments(const std::vector<Segment>& segments) {
  SectionModel m;
  for (const Segment& s : segments) m.segments.Add(s);
  return m;
}

// Closed polygon through the points, one segment per side.
std::vector<Segment> Polygon(const std::vector<Point>& p) {
  std::vector<Segment> out;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& a = p[i];
    const Point& b = p[(i + 1) % p.size()];
    out.push_back({a.first, a.second, b.first, b.second});
  }
  return out;
}

std::vector<Segment> Rectangle(double x, double y, double w, double h) {
  return Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

std::set<Point> Corners(const Region& r) {
  std::set<Point> out;
  for (int j = 1; j < r.GetSize(); ++j) out.emplace(r[j].x, r[j].y);
  return out;
}

void ExpectClosed(const Region& r) {
  ASSERT_GE(r.GetSize(), 3);
  EXPECT_EQ(r[1].x, r[r.GetSize() - 1].x);
  EXPECT_EQ(r[1].y, r[r.GetSize() - 1].y);
}

// A triangle whose last end misses the first point by (dx, dy): the merge decides closure.
struct MergeCase {
  const char* name;
  double dx, dy;
  bool closes;
};

class EndMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(EndMerge, ClosesWithinTolerance) {
  const MergeCase& c = GetParam();
  SectionModel m = WithSegments({{0, 0, 10, 0}, {10, 0, 0, 10}, {0, 10, c.dx, c.dy}});
  BuildRegions(m);
  EXPECT_TRUE(m.segments.IsEmpty());
  if (!c.closes) {
    EXPECT_EQ(m.regionCount, 0);
    return;
  }
  ASSERT_EQ(m.regionCount, 1);
  const Region& r = m.regions[0];
  ASSERT_EQ(r.GetSize(), 5);
  ExpectClosed(r);
  // The missing end moved onto the point that created the entry, exactly.
  EXPECT_EQ(Corners(r), (std::set<Point>{{0, 0}, {10, 0}, {0, 10}}));
  EXPECT_EQ(m.extentX, 100.0);
  EXPECT_EQ(m.extentY, 100.0);
  EXPECT_TRUE(m.endpoints.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(WorkedCases, EndMerge,
                         ::testing::Values(MergeCase{"Within", 0.005, 0.008, true},
                                           MergeCase{"WithinNegative", -0.005, -0.008, true},
                                           MergeCase{"XJustOutside", 0.011, 0, false},
                                           MergeCase{"YJustOutside", 0, -0.011, false},
                                           MergeCase{"YExactlyAtTolerance", 0, 0.01, true},
                                           MergeCase{"XExactlyAtTolerance", 0.01, 0, true},
                                           MergeCase{"NegativeZero", -0.0, -0.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildRegions, EndMatchingSeveralEntriesEndsOnTheLast) {
  // The first segment makes entries at x = 0.018 and 0.009 (its end is not compared with its
  // own start). An end at 0.025 matches 0.018, moves there and then matches 0.009, which it
  // would not reach unmoved: it ends at 0.009, and so does the triangle's corner.
  SectionModel m =
      WithSegments({{0.018, 0, 0.009, 0}, {0.025, 0, 10, 0}, {10, 0, 0, 10}, {0, 10, 0.025, 0}});
  BuildRegions(m);
  ASSERT_EQ(m.regionCount, 1);
  EXPECT_EQ(m.regions[0].GetSize(), 5);
  ExpectClosed(m.regions[0]);
  EXPECT_EQ(Corners(m.regions[0]), (std::set<Point>{{0, 10}, {0.009, 0}, {10, 0}}));
  // The short segment was walked afterwards, as an open path.
  EXPECT_TRUE(m.segments.IsEmpty());
  EXPECT_TRUE(m.endpoints.IsEmpty());
}

// The rectangle 100 x 50 in every order of its sides and every direction of each.
TEST(BuildRegions, RectangleInAnyOrderAndDirection) {
  const std::vector<Segment> sides = Rectangle(-20, 35, 100, 50);
  std::array<int, 4> order = {0, 1, 2, 3};
  int drawings = 0;
  do {
    for (int flips = 0; flips < 16; ++flips) {
      std::vector<Segment> segs;
      for (int k = 0; k < 4; ++k) {
        Segment s = sides[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
        if (flips & (1 << k)) s = {s.x2, s.y2, s.x1, s.y1};
        segs.push_back(s);
      }
      SectionModel m = WithSegments(segs);
      BuildRegions(m);
      ASSERT_EQ(m.regionCount, 1);
      const Region& r = m.regions[0];
      ASSERT_EQ(r.GetSize(), 6);
      ExpectClosed(r);
      EXPECT_EQ(r[0].n, 1);
      EXPECT_EQ(Corners(r), (std::set<Point>{{0, 0}, {100, 0}, {100, 50}, {0, 50}}));
      EXPECT_EQ(OrientationSum(r), 5000.0);  // outer: clockwise
      EXPECT_EQ(m.extentX, 1000.0);
      EXPECT_EQ(m.extentY, 500.0);
      EXPECT_TRUE(m.segments.IsEmpty());
      EXPECT_TRUE(m.endpoints.IsEmpty());
      ++drawings;
    }
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(drawings, 384);
}

TEST(BuildRegions, RectangleWithHole) {
  std::vector<Segment> segs = Rectangle(40, 20, 20, 10);  // hole listed first
  for (const Segment& s : Rectangle(0, 0, 100, 50)) segs.push_back(s);
  SectionModel m = WithSegments(segs);
  BuildRegions(m);
  ASSERT_EQ(m.regionCount, 2);
  EXPECT_EQ(m.regions[0][0].n, 1);
  EXPECT_EQ(m.regions[1][0].n, 0);
  EXPECT_EQ(OrientationSum(m.regions[0]), 5000.0);
  EXPECT_EQ(OrientationSum(m.regions[1]), -200.0);
  EXPECT_EQ(Corners(m.regions[1]), (std::set<Point>{{40, 20}, {60, 20}, {60, 30}, {40, 30}}));
  ExpectClosed(m.regions[0]);
  ExpectClosed(m.regions[1]);
}

TEST(BuildRegions, OpenPathIsConsumedWithoutRegion) {
  SectionModel m = WithSegments({{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 20, 10}});
  BuildRegions(m);
  EXPECT_EQ(m.regionCount, 0);
  EXPECT_TRUE(m.segments.IsEmpty());
  EXPECT_TRUE(m.endpoints.IsEmpty());
}

TEST(BuildRegions, LoneZeroLengthSegment) {
  SectionModel m = WithSegments({{3, 4, 3, 4}});
  BuildRegions(m);
  ASSERT_EQ(m.regionCount, 1);
  const Region& r = m.regions[0];
  ASSERT_EQ(r.GetSize(), 3);
  EXPECT_EQ(r[1], (Vertex{0, 0, 0}));
  EXPECT_EQ(r[2], (Vertex{0, 0, 0}));
  EXPECT_EQ(r[0].n, 1);
  EXPECT_EQ(m.extentX, 0.0);
  EXPECT_EQ(m.extentY, 0.0);
}

TEST(BuildRegions, SeparateContoursStartLeftmostThenLowest) {
  // Two squares share the leftmost x; the lower one is region 0. A triangle further right.
  std::vector<Segment> segs = Polygon({{30, 0}, {40, 0}, {35, 8}});
  for (const Segment& s : Rectangle(0, 20, 10, 10)) segs.push_back(s);
  for (const Segment& s : Rectangle(0, 5, 10, 10)) segs.push_back(s);
  SectionModel m = WithSegments(segs);
  BuildRegions(m);
  ASSERT_EQ(m.regionCount, 3);
  // Translated by (0, 0)-(40, 30): minimum y 0 comes from the triangle.
  EXPECT_EQ(Corners(m.regions[0]), (std::set<Point>{{0, 5}, {10, 5}, {10, 15}, {0, 15}}));
  EXPECT_EQ(Corners(m.regions[1]), (std::set<Point>{{0, 20}, {10, 20}, {10, 30}, {0, 30}}));
  EXPECT_EQ(Corners(m.regions[2]), (std::set<Point>{{30, 0}, {40, 0}, {35, 8}}));
  EXPECT_EQ(m.regions[0][0].n, 1);
  EXPECT_EQ(m.regions[1][0].n, 0);
  EXPECT_EQ(m.regions[2][0].n, 0);
  EXPECT_EQ(m.extentX, 400.0);
  EXPECT_EQ(m.extentY, 300.0);
}

// A triangle A-B-C with a spur from A, its leftmost point. The walk leaves A along the
// latest of A's segments and, back at A, takes the latest one left: a spur listed last is
// walked alone and the triangle closes in a later walk from C; a spur listed first is
// walked after the triangle and spoils the one walk.
TEST(BuildRegions, WalkTakesTheLatestSegmentAtAPoint) {
  const Segment spur{0, 0, 20, -3};
  const std::vector<Segment> triangle = Polygon({{0, 0}, {10, 0}, {5, 8}});
  struct Case {
    bool spurFirst;
    int regions;
  };
  for (const Case c : {Case{true, 0}, Case{false, 1}}) {
    std::vector<Segment> segs = triangle;
    segs.insert(c.spurFirst ? segs.begin() : segs.end(), spur);
    SectionModel m = WithSegments(segs);
    BuildRegions(m);
    ASSERT_EQ(m.regionCount, c.regions) << c.spurFirst;
    EXPECT_TRUE(m.segments.IsEmpty());
    EXPECT_TRUE(m.endpoints.IsEmpty());
    if (c.regions == 1) {
      EXPECT_EQ(m.regions[0].GetSize(), 5);
      EXPECT_EQ(m.regions[0][1].x, 5.0);  // started at C, the leftmost point left
      EXPECT_EQ(m.regions[0][1].y, 8.0);
    }
  }
}

TEST(BuildRegions, StopsAtTheRegionTableLimit) {
  std::vector<Segment> segs;
  for (int k = 0; k < kMaxRegions + 1; ++k) {
    for (const Segment& s : Rectangle(2.0 * k, 0, 1, 1)) segs.push_back(s);
  }
  SectionModel m = WithSegments(segs);
  BuildRegions(m);
  ASSERT_EQ(m.regionCount, kMaxRegions);
  // The rightmost square was never walked: its segments and entries stay.
  ASSERT_EQ(m.segments.GetSize(), 4);
  EXPECT_EQ(m.segments[0], segs[4 * kMaxRegions]);
  EXPECT_EQ(m.endpoints.GetSize(), 4);
  EXPECT_EQ(Corners(m.regions[kMaxRegions - 1]),
            (std::set<Point>{{198, 0}, {199, 0}, {199, 1}, {198, 1}}));
  EXPECT_EQ(m.extentX, 1990.0);
}

TEST(BuildRegions, NonFiniteSegmentsStayUntouched) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<Segment> segs = Rectangle(0, 0, 4, 2);
  segs.insert(segs.begin() + 1, Segment{nan, 0, 0, 0});
  segs.push_back(Segment{0, 0, 4, inf});
  SectionModel m = WithSegments(segs);
  BuildRegions(m);
  ASSERT_EQ(m.regionCount, 1);
  EXPECT_EQ(m.regions[0].GetSize(), 6);
  ASSERT_EQ(m.segments.GetSize(), 2);
  EXPECT_TRUE(std::isnan(m.segments[0].x1));
  EXPECT_EQ(m.segments[0].x2, 0.0);
  EXPECT_EQ(m.segments[1].y2, inf);
  EXPECT_EQ(m.extentX, 40.0);
}

// A segment that starts where a non-finite one ends has a search of its own: the last search,
// made for the segment before the non-finite one, was for another point.
TEST(BuildRegions, SegmentAfterANonFiniteOneIsMergedOnItsOwnEnds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  SectionModel m = WithSegments({{0, 0, 5, 0}, {nan, 0, 7, 7}, {7, 7, 0, 0}, {5, 0, 7, 7}});
  BuildRegions(m);
  ASSERT_EQ(m.regionCount, 1);
  EXPECT_EQ(Corners(m.regions[0]), (std::set<Point>{{0, 0}, {5, 0}, {7, 7}}));
  ASSERT_EQ(m.segments.GetSize(), 1);
  EXPECT_TRUE(std::isnan(m.segments[0].x1));
}

TEST(BuildRegions, EarlierRegionsAreReplaced) {
  SectionModel m = WithSegments(Rectangle(0, 0, 1, 1));
  for (const Segment& s : Rectangle(5, 5, 1, 1)) m.segments.Add(s);
  BuildRegions(m);
  ASSERT_EQ(m.regionCount, 2);
  m.segments.SetSize(0);
  for (const Segment& s : Rectangle(0, 0, 3, 3)) m.segments.Add(s);
  BuildRegions(m);
  ASSERT_EQ(m.regionCount, 1);
  EXPECT_EQ(Corners(m.regions[0]), (std::set<Point>{{0, 0}, {3, 0}, {3, 3}, {0, 3}}));
  EXPECT_TRUE(m.regions[1].IsEmpty());
  m.segments.SetSize(0);
  BuildRegions(m);
  EXPECT_EQ(m.regionCount, 0);
  EXPECT_TRUE(m.regions[0].IsEmpty());
}

}  // namespace
}  // namespace zeq
