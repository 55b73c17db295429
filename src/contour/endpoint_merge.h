#pragma once

#include <vector>

#include "model/growable_array.h"
#include "model/records.h"

namespace zeq {

// What the merge learns about the table, so that the walk can compare points by index.
struct MergedEnds {
  // Per entry: its point class, the lowest-index entry with exactly the same point. Equal
  // entries only arise from the two ends of one segment, so the class of an entry is the
  // entry itself or the one before it.
  std::vector<int> pointClass;
  // Per segment: the point classes of its start and its end, side by side since the walk
  // reads them together; both -1 for a segment left out.
  struct Ends {
    int start;
    int end;
  };
  std::vector<Ends> segmentClasses;
};

// True when all four coordinates are finite; other segments take no part in assembly.
bool IsUsable(const Segment& s);

// Rebuilds `endpoints` from the usable segments in list order and moves every end onto the
// last entry it matches within 0.01 (each end is compared only with entries that existed
// before its segment). Equivalent to comparing every end with every entry in order.
MergedEnds MergeEndpoints(GrowableArray<Segment>& segments, GrowableArray<Vertex>& endpoints);

}  // namespace zeq
