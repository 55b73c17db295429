#include "contour/tolerance_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "contour/ordered_cell_index.h"
#include "model/fuzzy_compare.h"

namespace zeq {
namespace {

// The lowest entry within 0.01 in x and in y, by looking at every entry.
int LowestMatchByScan(const std::vector<Vertex>& entries, double x, double y) {
  for (std::size_t e = 0; e < entries.size(); ++e) {
    if (FuzzyCompare(x, entries[e].x, 0.01) == 0 && FuzzyCompare(y, entries[e].y, 0.01) == 0) {
      return static_cast<int>(e);
    }
  }
  return -1;
}

// Dense clusters put many entries of one cell into long probe runs, and a grid sized for four
// entries grows many times over: the lookup, which stops early along a run, must still give
// the lowest matching entry. Coordinates on a 0.005 grid make exact ties and differences of
// exactly 0.01; cluster centres near 0 and far out cover negative cells and large values, up
// to where neighbouring doubles lie 0.0625 and 0.125 apart. All of it in compact slots, in
// wide slots from the start, and changing from compact to wide at entry 2500. Clusters this
// dense make the grid change to fine cells part way, between lookups as in the merge; the
// lookups before and after the change must agree with the scan.
TEST(ToleranceGridTest, LowestMatchInDenseClustersAcrossGrowth) {
  const double centres[][2] = {{0, 0},           {-0.06, 0.0625},   {1e6 + 0.125, -3e5},
                               {-2.5e9, 7.75e8}, {0x1p48, -0x1p48}, {-0x1p49 + 0.25, 0x1p49}};
  for (const std::size_t compactEntries : {std::size_t{1} << 30, std::size_t{0}, std::size_t{2500}})
    for (const auto& centre : centres) {
      SCOPED_TRACE(compactEntries);
      std::mt19937_64 random(42);
      std::uniform_int_distribution<int> step(-60, 60);
      std::vector<Vertex> entries;
      entries.reserve(6000);
      ToleranceGrid grid(entries, 4, compactEntries);
      int changedAt = -1;
      for (int k = 0; k < 6000; ++k) {
        if (changedAt < 0 && grid.CurrentCells() != ToleranceGrid::Cells::kCoarse) changedAt = k;
        const double x = centre[0] + step(random) * 0.005;
        const double y = centre[1] + step(random) * 0.005;
        EXPECT_EQ(grid.FirstMatch(x, y, grid.Plan(x, y)), LowestMatchByScan(entries, x, y))
            << x << " " << y;
        entries.push_back(Vertex{x, y, 0});
        grid.Insert(static_cast<int>(entries.size()) - 1, grid.Plan(x, y));
      }
      // Out where neighbouring doubles lie 0.125 apart a cluster holds few distinct points.
      if (std::fabs(centre[0]) <= 0x1p48) {
        EXPECT_GT(changedAt, 0);
        EXPECT_NE(grid.CurrentCells(), ToleranceGrid::Cells::kCoarse);
      }
      for (int k = 0; k < 2000; ++k) {
        const double x = centre[0] + step(random) * 0.0051;
        const double y = centre[1] + step(random) * 0.0049;
        ASSERT_EQ(grid.FirstMatch(x, y, grid.Plan(x, y)), LowestMatchByScan(entries, x, y))
            << x << " " << y;
      }
    }
}

// Around 2^53 cells turn into exact values, and a lookup's cells are worked out another way:
// points on both sides, in both coordinates and signs, filed in a shuffled order with repeats.
TEST(ToleranceGridTest, LowestMatchAroundTwoToTheFiftyThree) {
  std::vector<double> values;
  for (double v = 0x1p53 - 6; v <= 0x1p53 + 6; v = std::nextafter(v, 1e300)) {
    values.push_back(v);
    values.push_back(-v);
  }
  std::mt19937_64 random(7);
  std::vector<Vertex> entries;
  entries.reserve(3000);
  ToleranceGrid grid(entries, 16);
  for (int k = 0; k < 3000; ++k) {
    const double x = values[random() % values.size()];
    const double y = k % 2 ? values[random() % values.size()] : 0.5;
    ASSERT_EQ(grid.FirstMatch(x, y, grid.Plan(x, y)), LowestMatchByScan(entries, x, y))
        << x << " " << y;
    if (k % 3 != 0) {
      entries.push_back(Vertex{x, y, 0});
      grid.Insert(static_cast<int>(entries.size()) - 1, grid.Plan(x, y));
    }
  }
}

}  // namespace
}  // namespace zeq

namespace zeq {
namespace {

// The plain index beside the tuned one: on dense clusters near 0 and far out, and on values
// around 2^53, both give the scan's lowest match for every lookup.
TEST(OrderedCellIndexTest, LowestMatchAsTheScanAndTheGrid) {
  std::vector<std::pair<double, double>> points;
  std::mt19937_64 random(11);
  std::uniform_int_distribution<int> step(-60, 60);
  for (const double centre : {0.0, -0.06, 1e6 + 0.125, -0x1p49 + 0.25}) {
    for (int k = 0; k < 1500; ++k) {
      points.emplace_back(centre + step(random) * 0.005, -centre + step(random) * 0.005);
    }
  }
  for (double v = 0x1p53 - 6; v <= 0x1p53 + 6; v = std::nextafter(v, 1e300)) {
    points.emplace_back(v, -v);
    points.emplace_back(-v, 0.5);
  }
  std::shuffle(points.begin(), points.end(), random);
  std::vector<Vertex> entries;
  entries.reserve(points.size());
  OrderedCellIndex ordered(entries);
  ToleranceGrid grid(entries, 16);
  std::int64_t work = 0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const auto [x, y] = points[k];
    const int expected = LowestMatchByScan(entries, x, y);
    ASSERT_EQ(ordered.FirstMatch(x, y, work), expected) << x << " " << y;
    ASSERT_EQ(grid.FirstMatch(x, y, grid.Plan(x, y)), expected) << x << " " << y;
    if (k % 4 != 0) {
      entries.push_back(Vertex{x, y, 0});
      ordered.Insert(static_cast<int>(entries.size()) - 1);
      grid.Insert(static_cast<int>(entries.size()) - 1, grid.Plan(x, y));
    }
  }
}

}  // namespace
}  // namespace zeq
