#pragma once

#include "model/section_model.h"

namespace zeq {

// Drawings whose assembly walks every segment (a sheet of separate plates stops walking once
// the region table is full), as model contents ready for BuildRegions.

// A square plate with 99 bores in a 10 x 10 grid (one place left solid), each bore a regular
// polygon with edges about one unit long, sized for about `segments` segments in all: 100
// regions.
SectionModel BoredPlate(int segments);

// One closed polygon of `segments` edges: a zig-zag bottom edge closed by three straight
// sides, its segments listed in drawing order.
SectionModel ZigZagPolygon(int segments);

}  // namespace zeq
