#pragma once

#include <vector>

#include "model/curve_edge.h"
#include "model/section_model.h"

namespace zeq {

// Region assembly for a drawing read with its true curves (ReadDxfExact): the same merge and
// walk as BuildRegions, over segments of which some stand for arcs (`segmentCurves[i]` is the
// curve of model.segments[i] as read). Returns the curve of every edge of every stored region,
// in the region's order and direction. The drawing moves so that the lower-left corner of the
// curves' bounding box (an arc's extreme points included) is the origin, the extents are that
// box's, and every region is oriented by its true area: region 0 outer, the others holes.
RegionCurves BuildExactRegions(SectionModel& model, const std::vector<CurveEdge>& segmentCurves);

// The orientation sum of a region with its curves: the polygon's trapezoid sum (the area when
// clockwise) less the arcs' segments, counter-clockwise positive.
double ExactOrientationSum(const Region& region, const std::vector<CurveEdge>& edges);

// OrientRegion by the true area: winds the region and its curves clockwise (outer) or
// counter-clockwise (hole) and sets the header flag. The outer-contour menu's toggle for a
// drawing read with its true curves.
void OrientExactRegion(Region& region, std::vector<CurveEdge>& edges, bool isOuter);

}  // namespace zeq
