#pragma once

#include "contour/endpoint_merge.h"
#include "model/section_model.h"

namespace zeq {

// Walks the merged segments into closed regions from slot 0 on (regionCount starts at 0),
// leftmost-lowest start first, always taking the latest segment at the current point.
// Consumes the walked segments and the entries of the walked points; stops when the
// segments or the entries run out or when the region table is full. Releases the per-segment
// classes of `merged` once it has indexed them.
void WalkRegions(SectionModel& model, MergedEnds& merged);

}  // namespace zeq
