#pragma once

#include "model/section_model.h"

namespace zeq {

// Signed trapezoid sum over the region's edges: area when clockwise, minus it otherwise.
double OrientationSum(const Region& region);

// Winds the region clockwise (outer) or counter-clockwise (hole) and sets the header flag.
void OrientRegion(Region& region, bool isOuter);

}  // namespace zeq
