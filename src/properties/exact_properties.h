#pragma once

#include "model/curve_edge.h"
#include "model/section_model.h"
#include "properties/section_properties.h"

namespace zeq {

// The eleven results of the regions with their true curves: every arc's circular segment
// integrated in closed form, the extreme fibres taken from the curves (an arc's extreme points
// included) and the half sections cut at the centroidal axes arc by arc. Like
// ComputeProperties it moves every region so that the centroid is the origin (the curves,
// held relative to their chords, move with them).
SectionProperties ComputeExactProperties(SectionModel& model, const RegionCurves& curves);

}  // namespace zeq
