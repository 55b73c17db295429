#pragma once

#include <vector>

#include "contour/endpoint_merge.h"
#include "model/section_model.h"

namespace zeq {

// Walks the merged segments into closed regions from slot 0 on (regionCount starts at 0),
// leftmost-lowest start first, always taking the latest segment at the current point.
// Consumes the walked segments and the entries of the walked points; stops when the
// segments or the entries run out or when the region table is full. Releases the per-segment
// classes of `merged` once it has indexed them.
void WalkRegions(SectionModel& model, MergedEnds& merged);

// One step of a walk: the segment travelled (its index in the segments as they stood before
// the walk) and whether it was travelled from its end to its start.
struct WalkStep {
  int segment = 0;
  bool reversed = false;
};

// What the walk did, for the regions it stored: regions[r][k - 1] is the step from vertex k
// to vertex k + 1 of model.regions[r].
struct WalkTrace {
  std::vector<std::vector<WalkStep>> regions;
};

// The same walk, recording its steps in `trace` (emptied first) when it is not null.
void WalkRegions(SectionModel& model, MergedEnds& merged, WalkTrace* trace);

}  // namespace zeq
