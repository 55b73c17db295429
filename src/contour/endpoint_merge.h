#pragma once

#include <cstdint>
#include <vector>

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

}  // namespace zeq
