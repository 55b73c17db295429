#pragma once

#include <cstdint>
#include <vector>

#include "contour/tolerance_grid.h"
#include "model/growable_array.h"
#include "model/records.h"

namespace zeq {

// What the merge learns about the table, so that the walk can compare points by index.
struct MergedEnds {
  // Per entry: kSamePointAsNext when the next entry holds exactly the same point. Equal
  // entries only arise from the two ends of one segment, so a point class (the entries with
  // exactly one point) is one entry or such a pair, and the pair's first entry names it.
  static constexpr std::uint8_t kSamePointAsNext = 1;
  // Per entry: the next entry was made by the same segment's end and lies within the merge
  // tolerance of this one (set with kSamePointAsNext for equal points, also alone).
  static constexpr std::uint8_t kMatchesNext = 2;
  std::vector<std::uint8_t> entryFlags;
  // Per segment i: the point classes of its start (element 2i) and its end (2i + 1), side by
  // side since the walk reads them together; both -1 for a segment left out. The walk turns
  // this array into its own index in place.
  std::vector<int> segmentClasses;

  // Per block of kStartBlock consecutive entries (entry b * kStartBlock on), the entry that
  // the walk's start choice takes first: kept as the entries are made, so that the walk need
  // not read the whole table again to find them.
  static constexpr std::size_t kStartBlock = 64;
  std::vector<int> blockStarts;

  // The walk's start order: whether point (x, y) comes before point (ox, oy), the leftmost
  // first, then the lowest (equal points go by entry index).
  static bool StartsBefore(double x, double y, double ox, double oy) {
    return x < ox || (x == ox && y < oy);
  }

  // The class of entry e.
  int ClassOf(int e) const {
    return e > 0 && (entryFlags[static_cast<std::size_t>(e) - 1] & kSamePointAsNext) ? e - 1 : e;
  }
};

// True when all four coordinates are finite; other segments take no part in assembly.
bool IsUsable(const Segment& s);

// Rebuilds `endpoints` from the usable segments in list order and moves every end onto the
// last entry it matches within 0.01 (each end is compared only with entries that existed
// before its segment). Equivalent to comparing every end with every entry in order.
MergedEnds MergeEndpoints(GrowableArray<Segment>& segments, GrowableArray<Vertex>& endpoints);

// What the merge's index did, for tests and benchmarks that check its bound.
struct MergeIndexReport {
  ToleranceGrid::Cells cells = ToleranceGrid::Cells::kCoarse;  // the cells it ended in
  std::int64_t countedWork = 0;                                // its idle work
};

// MergeEndpoints with the index's hash keyed by `hashKey` instead of the process's key.
MergedEnds MergeEndpoints(GrowableArray<Segment>& segments, GrowableArray<Vertex>& endpoints,
                          std::uint64_t hashKey, MergeIndexReport* report = nullptr);

}  // namespace zeq
