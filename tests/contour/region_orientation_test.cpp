/*
 * Checks the signed area of a contour and the step that winds it clockwise for an outer boundary
 * or counter-clockwise for a hole. Contours are written as plain point lists, wrapped into regions
 * for the call and unwrapped again for comparison. In a region, element 0 is a header whose n
 * holds the outer flag, and the closed path starts at element 1.
 */
#include "contour/region_orientation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zeq {
namespace {

// The default flag 7 is neither 0 nor 1, so a header that was never written shows up in the flag
// checks.
Region MakeRegion(std::vector<std::pair<double, double>> points, int flag = 7) {
  Region r;
  r.Add(Vertex{0, 0, flag});
  for (auto [x, y] : points) r.Add(Vertex{x, y, 0});
  return r;
}

std::vector<std::pair<double, double>> Points(const Region& r) {
  std::vector<std::pair<double, double>> out;
  for (int j = 1; j < r.GetSize(); ++j) out.emplace_back(r[j].x, r[j].y);
  return out;
}

using Path = std::vector<std::pair<double, double>>;
const Path kClockwiseSquare = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
// The clockwise square read backwards: the first point is repeated at the end, so reversal keeps
// the same start.
const Path kCounterSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};

TEST(OrientationSum, IsAreaClockwiseAndMinusAreaCounterClockwise) {
  EXPECT_EQ(OrientationSum(MakeRegion(kClockwiseSquare)), 1.0);
  EXPECT_EQ(OrientationSum(MakeRegion(kCounterSquare)), -1.0);
  // A 4 x 3 right triangle, clockwise: area 6.
  EXPECT_EQ(OrientationSum(MakeRegion({{0, 0}, {0, 3}, {4, 0}, {0, 0}})), 6.0);
  EXPECT_EQ(OrientationSum(MakeRegion({{2, 2}, {2, 2}})), 0.0);
  EXPECT_EQ(OrientationSum(MakeRegion({{2, 2}})), 0.0);
  // Here even the header element is absent.
  EXPECT_EQ(OrientationSum(Region{}), 0.0);
}

struct OrientCase {
  const char* name;
  Path input;
  bool isOuter;
  Path expected;
  int flag;
};

class Orient : public ::testing::TestWithParam<OrientCase> {};

TEST_P(Orient, WindsAndFlags) {
  const OrientCase& c = GetParam();
  Region r = MakeRegion(c.input);
  OrientRegion(r, c.isOuter);
  EXPECT_EQ(Points(r), c.expected);
  EXPECT_EQ(r[0].n, c.flag);
  EXPECT_EQ(r[0].x, 0.0);
  // The closing vertex still repeats the first.
  EXPECT_EQ(r[1], r[r.GetSize() - 1]);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedCases, Orient,
    ::testing::Values(
        OrientCase{"ClockwiseOuterStays", kClockwiseSquare, true, kClockwiseSquare, 1},
        OrientCase{"ClockwiseHoleReverses", kClockwiseSquare, false, kCounterSquare, 0},
        OrientCase{"CounterOuterReverses", kCounterSquare, true, kClockwiseSquare, 1},
        OrientCase{"CounterHoleStays", kCounterSquare, false, kCounterSquare, 0},
        OrientCase{"ZeroAreaOuter", {{3, 3}, {3, 3}}, true, {{3, 3}, {3, 3}}, 1},
        OrientCase{"ZeroAreaHole", {{3, 3}, {3, 3}}, false, {{3, 3}, {3, 3}}, 0},
        // Out and back along one segment: zero area, order kept.
        OrientCase{"OutAndBack", {{0, 0}, {5, 1}, {0, 0}}, false, {{0, 0}, {5, 1}, {0, 0}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrientRegion, TogglingTwiceRestoresTheOrder) {
  // Counter-clockwise with area 10.5, so the first call has to reverse it.
  Region r = MakeRegion({{0, 0}, {4, 0}, {5, 2}, {1, 3}, {0, 0}});
  OrientRegion(r, true);
  // A full copy, so the later comparisons cover the header as well as the vertex order.
  const Region outer = r;
  EXPECT_GT(OrientationSum(r), 0);
  OrientRegion(r, true);
  EXPECT_EQ(r, outer);  // a second call with the same flag changes nothing
  OrientRegion(r, false);
  EXPECT_LT(OrientationSum(r), 0);
  EXPECT_EQ(r[0].n, 0);
  OrientRegion(r, true);
  EXPECT_EQ(r, outer);
}

}  // namespace
}  // namespace zeq
