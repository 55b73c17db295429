#pragma once

#include <vector>

#include "model/growable_array.h"
#include "model/records.h"

namespace zeq {

// What the merge learns about the table, so that the walk can compare points by index.
struct MergedEnds {
  // Per segment: the entry its start and its end now sit on; -1 for a segment left out.
  std::vector<int> startEntry;
  std::vector<int> endEntry;
  // Per entry: the lowest-index entry with exactly the same point. Equal entries only arise
  // from the two ends of one segment, so an entry's class is itself or the entry before it.
  std::vector<int> pointClass;
};

// True when all four coordinates are finite; other segments take no part in assembly.
bool IsUsable(const Segment& s);

// Rebuilds `endpoints` from the usable segments in list order and moves every end onto the
// last entry it matches within 0.01 (each end is compared only with entries that existed
// before its segment). Equivalent to comparing every end with every entry in order.
MergedEnds MergeEndpoints(GrowableArray<Segment>& segments, GrowableArray<Vertex>& endpoints);

}  // namespace zeq
