#include "dxf/arc_geometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "dxf/dxf_reader.h"
#include "dxf/record_output.h"

namespace zeq {
namespace {

// The drawing's angles take pi as 3.14159: 45 degrees of true angle reads a little above 45.
const double kPi = std::acos(-1.0);
const double k45 = 45 * kPi / 3.14159;

TEST(DirectionAngleTest, WorkedExamples) {
  struct Case {
    double xFrom, yFrom, xTo, yTo, degrees;
  };
  const std::vector<Case> cases = {
      {0, 0, 1, 1, 360 + k45},
      {0, 0, -1, 1, 180 - k45},
      {0, 0, -1, -1, 180 + k45},
      {0, 0, 1, -1, 360 - k45},
      {0, 0, 0, 5, 90},
      {0, 0, 0, -5, 270},
      {0, 0, 5, 0, 0},
      {0, 0, -5, 0, 180},
      {3, 4, 3, 4, 270},  // equal points
      // Within 0.001 on x counts as vertical, tested before the horizontal case.
      {0, 0, 0.001, 5, 90},
      {0, 0, 0.0005, -0.0005, 270},
      {0, 0, 7, 0.001, 0},
      {2, 0, -5, -0.0009, 180},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DirectionAngle(c.xFrom, c.yFrom, c.xTo, c.yTo), c.degrees, 1e-12)
        << "(" << c.xFrom << ", " << c.yFrom << ") to (" << c.xTo << ", " << c.yTo << ")";
  }
  // Just beyond the tolerance the angle is computed, not snapped.
  EXPECT_NEAR(DirectionAngle(0, 0, 0.0011, 5), 360 + std::atan(5 / 0.0011) * 180 / 3.14159, 1e-9);
}

TEST(DirectionAngleTest, UsesThreePointOneFourOneFiveNine) {
  // 45 * pi / 3.14159 = 45.000038...; true pi gives 45 and the flattening's 3.1416 44.99989.
  EXPECT_NEAR(DirectionAngle(0, 0, -1, -1) - 180, 45.00003801, 1e-8);
}

struct Expected {
  double cx, cy, r, startAngle, endAngle;
};

struct BulgeCase {
  const char* name;
  double x0, y0, x1, y1, bulge;
  std::vector<Expected> arcs;  // after the storing rule
};

TEST(BulgeToArcTest, WorkedSpans) {
  const double q = std::sqrt(2.0) - 1;  // tan 22.5 degrees: a quarter circle
  const double s = 10 / std::sqrt(2.0);
  const std::vector<BulgeCase> cases = {
      {"half circle counter-clockwise", 10, 0, -10, 0, 1, {{0, 0, 10, 0, 180}}},
      {"half circle clockwise keeps only 180..360", 10, 0, -10, 0, -1, {{0, 0, 10, 180, 360}}},
      {"lower half", -10, 0, 10, 0, 1, {{0, 0, 10, 180, 360}}},
      {"quarter", 10, 0, 0, 10, q, {{0, 0, 10, 0, 90}}},
      {"quarter walked back", 0, 10, 10, 0, -q, {{0, 0, 10, 0, 90}}},
      {"quarter about 90 degrees", s, s, -s, s, q, {{0, 0, 10, k45, 180 - k45}}},
      {"right half passes 0", 0, -10, 0, 10, 1, {{0, 0, 10, 270, 360}, {0, 0, 10, 0, 90}}},
      {"three quarters, centre right of the chord",
       10,
       0,
       0,
       10,
       1 / q,
       {{10, 10, 10, 270, 360}, {10, 10, 10, 0, 180}}},
      {"off-origin quarter", 15, 2, 5, 12, q, {{5, 2, 10, 0, 90}}},
  };
  for (const BulgeCase& c : cases) {
    Arc arc;
    ASSERT_TRUE(ConvertBulgeToArc(c.x0, c.y0, c.x1, c.y1, c.bulge, arc)) << c.name;
    GrowableArray<Arc> stored;
    StoreArc(stored, arc);
    ASSERT_EQ(stored.GetSize(), static_cast<int>(c.arcs.size())) << c.name;
    for (int i = 0; i < stored.GetSize(); ++i) {
      const Expected& e = c.arcs[i];
      EXPECT_NEAR(stored[i].cx, e.cx, 1e-12) << c.name;
      EXPECT_NEAR(stored[i].cy, e.cy, 1e-12) << c.name;
      EXPECT_NEAR(stored[i].r, e.r, 1e-12) << c.name;
      EXPECT_NEAR(stored[i].startAngle, e.startAngle, 1e-9) << c.name;
      EXPECT_NEAR(stored[i].endAngle, e.endAngle, 1e-9) << c.name;
    }
  }
}

TEST(BulgeToArcTest, HalfCircleCentreIsTheChordMidpoint) {
  Arc arc;
  ASSERT_TRUE(ConvertBulgeToArc(10, 0, -10, 0, 1, arc));
  EXPECT_NEAR(arc.cx, 0, 1e-15);
  EXPECT_NEAR(arc.cy, 0, 1e-15);
  EXPECT_EQ(arc.r, 10);
  EXPECT_EQ(arc.startAngle, 0);
  EXPECT_EQ(arc.endAngle, 180);
}

TEST(BulgeToArcTest, CoincidentEndsHaveNoArc) {
  Arc arc;
  EXPECT_FALSE(ConvertBulgeToArc(3, 4, 3, 4, 1, arc));
  EXPECT_FALSE(ConvertBulgeToArc(-0.0, 0, 0, -0.0, -0.5, arc));
}

// Conversions that take the angle terms kept from the bulge before give the arcs of fresh
// conversions bit for bit: repeats, the other sign, -0.0 beside the initial +0.0 terms, a
// bulge one unit in the last place away, huge and non-finite bulges, and spans that fail.
TEST(BulgeToArcTest, KeptAngleTermsGiveTheFreshArcs) {
  const double quarter = 0.41421356237309503;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double bulges[] = {quarter, quarter, -quarter, quarter, std::nextafter(quarter, 1.0),
                           -0.0,    0.0,     1,        1,       1e300,
                           nan,     nan,     inf,      -inf,    quarter};
  // Bit for bit, except that any NaN stands for any other (which NaN an operation gives is
  // up to how the compiler orders its operands; such arcs are never stored).
  auto same = [](double a, double b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  };
  BulgeAngleTerms kept;
  int k = 0;
  for (const double bulge : bulges) {
    // Every third span has coincident ends, which leaves no arc and keeps nothing.
    const double x1 = k % 3 == 2 ? 1.25 : 7.5 + k;
    const double y1 = k % 3 == 2 ? -2 : 3.75;
    Arc fresh{}, reused{};
    const bool made = ConvertBulgeToArc(1.25, -2, x1, y1, bulge, fresh);
    ASSERT_EQ(ConvertBulgeToArc(1.25, -2, x1, y1, bulge, reused, kept), made) << k;
    if (made) {
      EXPECT_TRUE(same(reused.cx, fresh.cx)) << k;
      EXPECT_TRUE(same(reused.cy, fresh.cy)) << k;
      EXPECT_TRUE(same(reused.r, fresh.r)) << k;
      EXPECT_TRUE(same(reused.startAngle, fresh.startAngle)) << k;
      EXPECT_TRUE(same(reused.endAngle, fresh.endAngle)) << k;
    }
    ++k;
  }
}

TEST(StoreArcTest, EveryStoredArcRunsUpwards) {
  struct Case {
    double s, e;
    std::vector<std::pair<double, double>> pieces;
  };
  const std::vector<Case> cases = {
      {30, 120, {{30, 120}}},
      {300, 45, {{300, 360}, {0, 45}}},
      {270, 0, {{270, 360}}},
      {90, 90, {{90, 360}, {0, 90}}},
      {-90, 450, {{-90, 450}}},  // angles as written, not reduced
      {500, -20, {{500, 360}, {0, -20}}},
      {0, 0, {{0, 360}}},
      {10, -0.0, {{10, 360}}},  // -0 is exactly 0
  };
  for (const Case& c : cases) {
    GrowableArray<Arc> arcs;
    StoreArc(arcs, Arc{1, 2, 3, c.s, c.e});
    ASSERT_EQ(arcs.GetSize(), static_cast<int>(c.pieces.size())) << c.s << ".." << c.e;
    for (int i = 0; i < arcs.GetSize(); ++i) {
      EXPECT_EQ(arcs[i], (Arc{1, 2, 3, c.pieces[i].first, c.pieces[i].second}));
    }
  }
}

TEST(StoreArcTest, LeavesOutPiecesWithNonFiniteFields) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  GrowableArray<Arc> arcs;
  StoreArc(arcs, Arc{inf, 0, 1, 0, 90});
  StoreArc(arcs, Arc{0, 0, nan, 0, 90});
  StoreArc(arcs, Arc{0, 0, 1, inf, 90});   // inf..360 dropped, 0..90 kept
  StoreArc(arcs, Arc{0, 0, 1, 45, -inf});  // 45..360 kept, 0..-inf dropped
  ASSERT_EQ(arcs.GetSize(), 2);
  EXPECT_EQ(arcs[0], (Arc{0, 0, 1, 0, 90}));
  EXPECT_EQ(arcs[1], (Arc{0, 0, 1, 45, 360}));

  GrowableArray<Segment> segments;
  AppendSegment(segments, Segment{0, 0, inf, 0});
  AppendSegment(segments, Segment{0, nan, 1, 1});
  AppendSegment(segments, Segment{0, 0, 1, 1});
  ASSERT_EQ(segments.GetSize(), 1);
  EXPECT_EQ(segments[0], (Segment{0, 0, 1, 1}));
}

}  // namespace
}  // namespace zeq
