// The indexed BuildRegions against the literal reading, on seeded random drawings built to
// hit the delicate spots: ends within, just outside and exactly at the tolerance, ends that
// match several entries, -0.0 beside 0.0, zero-length and duplicate segments, points where
// many segments meet, open paths, and more closed contours than the region table holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "contour/region_assembly.h"
#include "reference/literal_region_assembly.h"

namespace zeq {
namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

class DrawingGenerator {
 public:
  explicit DrawingGenerator(std::uint32_t seed) : rng_(seed) {}

  std::vector<Segment> Next() {
    segments_.clear();
    const bool many = Chance(0.06);
    if (many) ManySquares();
    const int parts = Uniform(1, many ? 6 : 9);
    for (int i = 0; i < parts; ++i) {
      switch (Uniform(0, 6)) {
        case 0:
        case 1:
          Path(true);
          break;
        case 2:
          Path(false);
          break;
        case 3:
          ZeroLength();
          break;
        case 4:
          Chain();
          break;
        case 5:
          Star();
          break;
        case 6:
          Duplicate();
          break;
      }
    }
    if (Chance(0.05)) NonFinite();
    Scramble();
    return segments_;
  }

 private:
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  // Lattice values near 0, where the offsets are exact, and a few further out.
  double Coordinate() {
    static constexpr double kBase[] = {0, 0, 0, 1, 2, 3, -1.5};
    static constexpr double kOffset[] = {0,      0,     0,      0,      0.01,  -0.01,
                                         0.005,  0.006, -0.006, 0.012,  0.011, -0.011,
                                         0.0101, 0.004, 0.009,  -0.0099};
    const double base = kBase[Uniform(0, std::size(kBase) - 1)];
    const double offset = kOffset[Uniform(0, std::size(kOffset) - 1)];
    if (base == 0 && offset == 0 && Chance(0.4)) return -0.0;
    return base + offset;
  }

  // Either a fresh lattice point or, often, one near a point already used.
  void Point(double& x, double& y) {
    if (!used_.empty() && Chance(0.5)) {
      const auto& p = used_[static_cast<std::size_t>(Uniform(0, used_.size() - 1))];
      x = p.first;
      y = p.second;
      if (Chance(0.4)) x += Chance(0.5) ? 0.006 : -0.005;
      if (Chance(0.3)) y += Chance(0.5) ? 0.01 : 0.011;
      if (x == 0 && Chance(0.3)) x = -x;
    } else {
      x = Coordinate();
      y = Coordinate();
    }
    used_.emplace_back(x, y);
  }

  void Add(double x1, double y1, double x2, double y2) { segments_.push_back({x1, y1, x2, y2}); }

  // A polygon or an open path through 1 to 6 points.
  void Path(bool closed) {
    const int n = Uniform(1, 6);
    std::vector<std::pair<double, double>> p(static_cast<std::size_t>(n));
    for (auto& q : p) Point(q.first, q.second);
    for (int i = 0; i + 1 < n; ++i) Add(p[i].first, p[i].second, p[i + 1].first, p[i + 1].second);
    if (closed) Add(p[n - 1].first, p[n - 1].second, p[0].first, p[0].second);
  }

  void ZeroLength() {
    double x, y;
    Point(x, y);
    Add(x, y, x, y);
  }

  // Ends 0.006 apart along x: each may match its neighbours.
  void Chain() {
    double x, y;
    Point(x, y);
    const int n = Uniform(2, 5);
    for (int i = 0; i < n; ++i) {
      Add(x + 0.006 * i, y, x + 0.006 * (i + 1), y + (Chance(0.5) ? 0 : 0.006));
    }
  }

  // Several segments from one point.
  void Star() {
    double cx, cy;
    Point(cx, cy);
    const int n = Uniform(3, 5);
    for (int i = 0; i < n; ++i) {
      double x, y;
      Point(x, y);
      Add(cx, cy, x, y);
    }
  }

  void Duplicate() {
    if (segments_.empty()) return;
    Segment s = segments_[static_cast<std::size_t>(Uniform(0, segments_.size() - 1))];
    if (Chance(0.5)) s = {s.x2, s.y2, s.x1, s.y1};
    segments_.push_back(s);
  }

  // More closed contours than the region table holds, some of them touching.
  void ManySquares() {
    const int n = Uniform(kMaxRegions - 5, kMaxRegions + 30);
    for (int k = 0; k < n; ++k) {
      const double x = 1.5 * (k % 40) + (Chance(0.2) ? 0.005 : 0);
      const double y = 1.5 * (k / 40);
      const double w = Chance(0.1) ? 1.5 : 1.0;
      Add(x, y, x + w, y);
      Add(x + w, y, x + w, y + 1);
      Add(x + w, y + 1, x, y + 1);
      Add(x, y + 1, x, y);
    }
  }

  void NonFinite() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    double x, y;
    Point(x, y);
    Add(x, y, Chance(0.5) ? nan : inf, y);
  }

  // Random order and direction, as a drawing may list them.
  void Scramble() {
    std::shuffle(segments_.begin(), segments_.end(), rng_);
    for (Segment& s : segments_) {
      if (Chance(0.5)) s = {s.x2, s.y2, s.x1, s.y1};
    }
    used_.clear();
  }

  std::mt19937 rng_;
  std::vector<Segment> segments_;
  std::vector<std::pair<double, double>> used_;
};

bool SameSegment(const Segment& a, const Segment& b) {
  return Bits(a.x1) == Bits(b.x1) && Bits(a.y1) == Bits(b.y1) && Bits(a.x2) == Bits(b.x2) &&
         Bits(a.y2) == Bits(b.y2);
}

bool SameVertex(const Vertex& a, const Vertex& b) {
  return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && a.n == b.n;
}

// Empty string when the two models agree bit for bit, else what differs first.
std::string Difference(const SectionModel& a, const SectionModel& b) {
  if (a.regionCount != b.regionCount) return "regionCount";
  for (int r = 0; r < kMaxRegions; ++r) {
    const Region& p = a.regions[r];
    const Region& q = b.regions[r];
    if (p.GetSize() != q.GetSize()) return "size of region " + std::to_string(r);
    for (int j = 0; j < p.GetSize(); ++j) {
      if (!SameVertex(p[j], q[j])) {
        return "region " + std::to_string(r) + " element " + std::to_string(j);
      }
    }
  }
  if (a.segments.GetSize() != b.segments.GetSize()) return "segment count";
  for (int i = 0; i < a.segments.GetSize(); ++i) {
    if (!SameSegment(a.segments[i], b.segments[i])) return "segment " + std::to_string(i);
  }
  if (a.endpoints.GetSize() != b.endpoints.GetSize()) return "endpoint count";
  for (int i = 0; i < a.endpoints.GetSize(); ++i) {
    if (Bits(a.endpoints[i].x) != Bits(b.endpoints[i].x) ||
        Bits(a.endpoints[i].y) != Bits(b.endpoints[i].y)) {
      return "endpoint " + std::to_string(i);
    }
  }
  if (a.regionCount > 0 &&
      (Bits(a.extentX) != Bits(b.extentX) || Bits(a.extentY) != Bits(b.extentY))) {
    return "extents";
  }
  return "";
}

TEST(BuildRegionsOracle, MatchesTheLiteralReadingOnRandomDrawings) {
  struct Seen {
    int withRegions = 0, tableFull = 0, leftSegments = 0, leftEntries = 0;
  } seen;
  // Models are reused, as the dialog reuses its one model, so stale regions get reset too.
  SectionModel indexed;
  SectionModel literal;
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    DrawingGenerator gen(seed);
    for (int drawing = 0; drawing < 1500; ++drawing) {
      const std::vector<Segment> segs = gen.Next();
      for (SectionModel* m : {&indexed, &literal}) {
        m->segments.SetSize(0);
        for (const Segment& s : segs) m->segments.Add(s);
        m->endpoints.Add(Vertex{99, 99, 0});  // stale table contents must go
      }
      BuildRegions(indexed);
      testing::LiteralBuildRegions(literal);
      const std::string diff = Difference(indexed, literal);
      ASSERT_EQ(diff, "") << "seed " << seed << " drawing " << drawing << " with " << segs.size()
                          << " segments";
      seen.withRegions += literal.regionCount > 0;
      seen.tableFull += literal.regionCount == kMaxRegions;
      seen.leftSegments += !literal.segments.IsEmpty();
      seen.leftEntries += !literal.endpoints.IsEmpty();
    }
  }
  // The drawings reach every outcome worth comparing.
  EXPECT_GT(seen.withRegions, 1000);
  EXPECT_GT(seen.tableFull, 50);
  EXPECT_GT(seen.leftSegments, 50);
  EXPECT_GT(seen.leftEntries, 50);
}

// Ends packed so densely that the merge's grid changes its cells part way through, with
// lookups planned ahead in the old cells: paths on a lattice of 0.006 (neighbours match,
// the next but one do not) in a square 0.4 wide, in places exactly repeated.
TEST(BuildRegionsOracle, MatchesTheLiteralReadingWhereEndsLieDense) {
  SectionModel indexed;
  SectionModel literal;
  for (std::uint32_t seed : {11u, 12u}) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lattice(0, 66);
    std::uniform_int_distribution<int> step(-3, 3);
    std::vector<Segment> segs;
    int x = lattice(rng), y = lattice(rng);
    for (int k = 0; k < 4000; ++k) {
      if (k % 7 == 0) {
        x = lattice(rng);
        y = lattice(rng);
      }
      const int nx = std::clamp(x + step(rng), 0, 66);
      const int ny = std::clamp(y + step(rng), 0, 66);
      segs.push_back({0.006 * x, 0.006 * y, 0.006 * nx, 0.006 * ny});
      x = nx;
      y = ny;
    }
    for (SectionModel* m : {&indexed, &literal}) {
      m->segments.SetSize(0);
      for (const Segment& seg : segs) m->segments.Add(seg);
    }
    BuildRegions(indexed);
    testing::LiteralBuildRegions(literal);
    EXPECT_EQ(Difference(indexed, literal), "") << "seed " << seed;
    EXPECT_GT(literal.regionCount, 0);
  }
}

}  // namespace
}  // namespace zeq
