/*
 * Checks the tolerance comparison, the growable array and the initial state of the section model
 * that holds such arrays. The array tests follow element values through growth, shrinking, removal
 * and insertion, and also look at the storage underneath. Each test builds its own objects, so
 * their order does not matter.
 */
#include "model/section_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/fuzzy_compare.h"
#include "model/growable_array.h"

namespace zeq {
namespace {

TEST(FuzzyCompare, BoundaryCountsAsEqualAndNaNIsEqual) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The expected sign is that of a - b once the gap exceeds eps: 2.0 against 1.0 with 0.001 gives
  // 1, while 0.01 against 0.0 with 0.01 gives 0.
  struct Row {
    double a, b, eps;
    int expected;
  } rows[] = {
      {0.0, 0.01, 0.01, 0},     {0.0, 0.02, 0.01, -1},     {2.0, 1.0, 0.001, 1},
      {0.5, 0.505, 0.01, 0},    {0.01, 0.0, 0.01, 0},      {-0.0, 0.0, 0.0, 0},
      {1.0, 1.0011, 0.001, -1}, {nan, 1.0, 0.01, 0},       {1.0, nan, 0.01, 0},
      {1.0, 2.0, nan, 0},       {inf, inf, 0.01, 0},  // inf - inf is NaN
      {inf, 1e308, 0.01, 1},    {-1e308, 1e308, 0.01, -1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(FuzzyCompare(r.a, r.b, r.eps), r.expected) << r.a << " " << r.b << " " << r.eps;
  }
}

TEST(GrowableArray, SetSizeKeepsThePrefixZeroesNewElementsAndReleases) {
  GrowableArray<Vertex> a;
  a.Add({1, 2, 3});
  a.Add({4, 5, 6});
  a.SetSize(4);
  ASSERT_EQ(a.GetSize(), 4);
  EXPECT_EQ(a[1], (Vertex{4, 5, 6}));
  EXPECT_EQ(a[2], (Vertex{0, 0, 0}));
  EXPECT_EQ(a[3], (Vertex{0, 0, 0}));
  a.SetSize(1);
  ASSERT_EQ(a.GetSize(), 1);
  EXPECT_EQ(a[0], (Vertex{1, 2, 3}));
  a.SetSize(0);
  EXPECT_EQ(a.GetSize(), 0);
  // Size 0 must also give the memory back, which clearing a std::vector alone does not promise.
  EXPECT_EQ(a.Storage().capacity(), 0u);
}

TEST(GrowableArray, RemoveAndInsertKeepOrder) {
  GrowableArray<Segment> a;
  for (int i = 0; i < 4; ++i) a.Add({double(i), 0, 0, 0});
  a.RemoveAt(1);
  a.InsertAtFront({9, 0, 0, 0});
  ASSERT_EQ(a.GetSize(), 4);
  // From 0 1 2 3, removing index 1 leaves 0 2 3, and 9 then goes in front.
  const double expected[] = {9, 0, 2, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i].x1, expected[i]);
}

TEST(SectionModel, NewModelIsEmpty) {
  const SectionModel model;
  EXPECT_EQ(model.endpoints.GetSize(), 0);
  EXPECT_EQ(model.segments.GetSize(), 0);
  EXPECT_EQ(model.arcs.GetSize(), 0);
  EXPECT_EQ(model.regionCount, 0);
  ASSERT_EQ(model.regions.size(), 100u);
  for (const Region& r : model.regions) EXPECT_EQ(r.GetSize(), 0);
}

}  // namespace
}  // namespace zeq
