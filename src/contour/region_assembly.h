#pragma once

#include "model/section_model.h"

namespace zeq {

// Merges segment ends within 0.01, walks the segments into closed regions, moves the
// drawing to its bounding-box corner, sets the extents and orients every region
// (region 0 outer, the rest holes).
void BuildRegions(SectionModel& model);

// Moves the region's vertices (its header left out) by (-dx, -dy): with the drawing's
// lower-left corner as (dx, dy), that corner becomes the origin.
void TranslateRegion(Region& region, double dx, double dy);

}  // namespace zeq
