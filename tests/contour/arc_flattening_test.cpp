#include "contour/arc_flattening.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "contour/chord_angle_cache.h"

namespace zeq {
namespace {

SectionModel WithArcs(std::initializer_list<Arc> arcs) {
  SectionModel m;
  for (const Arc& a : arcs) m.arcs.Add(a);
  return m;
}

struct ChordCase {
  const char* name;
  Arc arc;
  int chords;
  // Hand-worked start of the first chord and end of the last, and the tolerance of both.
  double x0, y0, x1, y1, tol;
};

class ArcChords : public ::testing::TestWithParam<ChordCase> {};

TEST_P(ArcChords, CountEndsAndSharedVertices) {
  const ChordCase& c = GetParam();
  SectionModel m = WithArcs({c.arc});
  FlattenArcs(m);
  ASSERT_EQ(m.segments.GetSize(), c.chords);
  EXPECT_NEAR(m.segments[0].x1, c.x0, c.tol);
  EXPECT_NEAR(m.segments[0].y1, c.y0, c.tol);
  EXPECT_NEAR(m.segments[c.chords - 1].x2, c.x1, c.tol);
  EXPECT_NEAR(m.segments[c.chords - 1].y2, c.y1, c.tol);
  // Consecutive chords of one arc share their end point exactly.
  for (int j = 1; j < c.chords; ++j) {
    EXPECT_EQ(m.segments[j - 1].x2, m.segments[j].x1) << j;
    EXPECT_EQ(m.segments[j - 1].y2, m.segments[j].y1) << j;
  }
  // Every chord end lies on the circle.
  for (const Segment& s : m.segments) {
    EXPECT_NEAR(std::hypot(s.x2 - c.arc.cx, s.y2 - c.arc.cy), c.arc.r, 1e-12);
  }
  EXPECT_EQ(m.arcs.GetSize(), 1);
  EXPECT_EQ(m.arcs[0], c.arc);
}

// 0.017453333333333335 rad per degree: 90 degrees is 1.5708 rad, 3.67e-6 past the vertical.
INSTANTIATE_TEST_SUITE_P(
    WorkedCases, ArcChords,
    ::testing::Values(
        ChordCase{"QuarterR10", {0, 0, 10, 0, 90}, 15, 10, 0, -3.67e-5, 10, 1e-7},
        ChordCase{"UpperHalfR10", {5, -3, 10, 0, 180}, 31, 15, -3, -5, -3 - 7.35e-5, 1e-6},
        ChordCase{
            "LowerHalfR10", {5, -3, 10, 180, 360}, 31, -5, -3 - 7.35e-5, 15, -3 + 1.47e-4, 1e-6},
        ChordCase{"FullCircleR1", {0, 0, 1, 0, 360}, 6, 1, 0, 1, 1.47e-5, 1e-7},
        ChordCase{"ShortArc", {1, 2, 0.3, 0, 90}, 1, 1.3, 2, 1 - 1.1e-6, 2.3, 1e-7},
        ChordCase{"ZeroRadius", {5, 7, 0, 0, 90}, 1, 5, 7, 5, 7, 0},
        ChordCase{
            "EndBelowStart", {0, 0, 10, 30, 10}, 1, 8.660248, 5.0000106, 9.848077, 1.736487, 1e-5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArcFlattening, SixtyDegreeChordsOfTheUnitCircle) {
  SectionModel m = WithArcs({{0, 0, 1, 0, 360}});
  FlattenArcs(m);
  ASSERT_EQ(m.segments.GetSize(), 6);
  for (const Segment& s : m.segments) {
    // A 60 degree chord of the unit circle is as long as the radius.
    EXPECT_NEAR(std::hypot(s.x2 - s.x1, s.y2 - s.y1), 1.0, 1e-4);
  }
  // Exact start: cos 0 and sin 0.
  EXPECT_EQ(m.segments[0].x1, 1.0);
  EXPECT_EQ(m.segments[0].y1, 0.0);
}

TEST(ArcFlattening, ChordsFollowExistingSegmentsArcByArc) {
  SectionModel m = WithArcs({{0, 0, 10, 0, 90}, {0, 0, 0.3, 0, 90}});
  const Segment line{-1, -2, 3, 4};
  m.segments.Add(line);
  FlattenArcs(m);
  ASSERT_EQ(m.segments.GetSize(), 1 + 15 + 1);
  EXPECT_EQ(m.segments[0], line);
  EXPECT_EQ(m.segments[1].x1, 10.0);
  EXPECT_EQ(m.segments[16].x1, 0.3);
}

TEST(ArcFlattening, NoArcsLeavesSegments) {
  SectionModel m;
  m.segments.Add({1, 2, 3, 4});
  FlattenArcs(m);
  ASSERT_EQ(m.segments.GetSize(), 1);
  EXPECT_EQ(m.segments[0], (Segment{1, 2, 3, 4}));
}

// Products too large for an int, or not numbers at all, still give a defined, bounded result.
TEST(ArcFlattening, HugeAndNonFiniteArcsAreBounded) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Arc arc;
    int chords;
  };
  const Case cases[] = {
      {{0, 0, 1e300, 0, 90}, kMaxChordsPerArc},   // finite, far beyond an int
      {{0, 0, 1e308, 0, 360}, kMaxChordsPerArc},  // product overflows to infinity
      {{0, 0, nan, 0, 90}, 0},                    // one chord, not a point pair: dropped
      {{0, 0, 10, nan, 90}, 0},
      {{0, 0, 10, 0, inf}, 0},  // infinite step puts every chord off the plane
      {{0, 0, inf, 0, 90}, 0},
      {{0, 0, 10, -inf, inf}, 0},
  };
  for (const Case& c : cases) {
    SectionModel m = WithArcs({c.arc});
    FlattenArcs(m);
    EXPECT_EQ(m.segments.GetSize(), c.chords) << c.arc.r << " " << c.arc.startAngle;
    for (const Segment& s : m.segments) {
      ASSERT_TRUE(std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) &&
                  std::isfinite(s.y2));
    }
  }
}

TEST(ArcFlattening, DrawingBudgetLeavesOneChordPerLaterArc) {
  SectionModel m;
  m.arcs.Add({0, 0, 10, 0, 90});  // 15 chords
  const int full = static_cast<int>(kMaxChordsPerDrawing / kMaxChordsPerArc);
  for (int i = 0; i < full; ++i) m.arcs.Add({0, 0, 1e300, 0, 90});
  m.arcs.Add({0, 0, 1e300, 0, 90});  // budget spent: one chord
  m.arcs.Add({100, 0, 10, 0, 90});   // would be 15: one chord, start to end
  FlattenArcs(m);
  ASSERT_EQ(m.segments.GetSize(), kMaxChordsPerDrawing + 2);
  // The last large arc within the budget got only what the budget had left.
  const int lastFullStart = 15 + (full - 1) * kMaxChordsPerArc;
  const int lastFullEnd = static_cast<int>(kMaxChordsPerDrawing) - 1;
  EXPECT_EQ(m.segments[lastFullStart].x1, 1e300);
  EXPECT_NEAR(m.segments[lastFullEnd].y2, 1e300, 1e290);
  const Segment& last = m.segments[m.segments.GetSize() - 1];
  EXPECT_EQ(last.x1, 110.0);
  EXPECT_EQ(last.y1, 0.0);
  EXPECT_NEAR(last.x2, 100.0, 1e-4);
  EXPECT_NEAR(last.y2, 10.0, 1e-9);
}

// The chords of one arc by the flattening rule, each chord's two angles worked out on their own.
std::vector<Segment> ChordsByTheRule(const Arc& arc) {
  const double k = 0.017453333333333335;
  const double delta = arc.endAngle - arc.startAngle;
  const double length = delta * arc.r * k;
  const int n = length >= 1.0 ? static_cast<int>(length) : 1;
  const double step = delta / n;
  std::vector<Segment> chords;
  for (int j = 0; j < n; ++j) {
    const double a1 = (j * step + arc.startAngle) * k;
    const double a2 = ((j + 1) * step + arc.startAngle) * k;
    const Segment s{arc.cx + arc.r * std::cos(a1), arc.cy + arc.r * std::sin(a1),
                    arc.cx + arc.r * std::cos(a2), arc.cy + arc.r * std::sin(a2)};
    if (std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2)) {
      chords.push_back(s);
    }
  }
  return chords;
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Arcs that share start, end and chord count share their chord directions; the chords must
// still be the rule's own values, bit for bit, whether their directions were kept, found again
// or, once there is no room left to keep them, worked out afresh.
TEST(ArcFlattening, SharedChordAnglesGiveTheRulesChordsBitForBit) {
  std::vector<Arc> shared;
  for (int i = 0; i < 3; ++i) {
    const double dx = 61.25 * i;
    shared.push_back({dx + 0.1, 7.3, 2.6, 0, 180});  // one set, again and again
    shared.push_back({dx + 0.1, 7.3, 2.6, 180, 360});
    shared.push_back({dx - 4.0, 1.0, 3.0, 0, 180});  // the same angles, one chord more
    // -0.0 and 0.0 are sets of their own: backwards from -0.0 the first sine is -0.0.
    shared.push_back({dx, -0.0, 3.0, -0.0, -10});
    shared.push_back({dx, -0.0, 3.0, 0.0, -10});
    shared.push_back({dx, 5.0, 10.0, 30, 10});         // end below start: one backward chord
    shared.push_back({1.7e308, 0, 1e308, 0, 1e-306});  // a chord off the plane is dropped
  }
  shared.push_back({0, 0, 400, 0, 360});  // more chords than a kept set may have
  // Then the cache runs out of room, once for sets and once for points; sets seen before go on
  // being found, new ones are worked out afresh.
  std::vector<Arc> manySets = shared;
  // Rings of one quarter, a chord more each: sets apart only in their chord count.
  for (int n = 1; n <= ChordAngleCache::kMostChords; ++n) {
    manySets.push_back({0, 0, (n + 0.5) / (90 * 0.017453333333333335), 0, 90});
  }
  // Short arcs of one chord each: sets apart only in their end, or only in their start.
  for (int i = 1; i <= 1000; ++i) {
    manySets.push_back({0, 0, 1, 0, 90 + 0.001 * i});
    manySets.push_back({0, 0, 1, -0.001 * i, 90});
  }
  for (std::size_t i = 0; i < 2 * ChordAngleCache::kMostSets; ++i) {
    manySets.push_back({1.0 * i, 0, 0.5 + 0.001 * i, 0.01 * i, 90 + 0.01 * i});
  }
  std::vector<Arc> manyPoints = shared;
  for (int i = 0; i < 70; ++i) manyPoints.push_back({0, 0, 3.7, 0.5 * i, 0.5 * i + 15493});
  for (std::vector<Arc>* arcs : {&manySets, &manyPoints}) {
    arcs->insert(arcs->end(), shared.begin(), shared.end());

    SectionModel m;
    for (const Arc& a : *arcs) m.arcs.Add(a);
    FlattenArcs(m);
    std::vector<Segment> expected;
    for (const Arc& a : *arcs) {
      for (const Segment& s : ChordsByTheRule(a)) expected.push_back(s);
    }
    ASSERT_EQ(m.segments.GetSize(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Segment& got = m.segments[static_cast<int>(i)];
      const Segment& want = expected[i];
      ASSERT_TRUE(SameBits(got.x1, want.x1) && SameBits(got.y1, want.y1) &&
                  SameBits(got.x2, want.x2) && SameBits(got.y2, want.y2))
          << "chord " << i << " of " << expected.size();
    }
  }
}

}  // namespace
}  // namespace zeq
