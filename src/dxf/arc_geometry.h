#pragma once

#include "model/records.h"

namespace zeq {

// The arc of a polyline span from (x0, y0) to (x1, y1) with bulge b != 0 (the tangent of a
// quarter of the included angle, positive counter-clockwise), running counter-clockwise from
// startAngle to endAngle, both reduced to [0, 360); not yet split at 0 degrees. False when
// the two ends coincide: the span has no chord and so no centre.
bool ConvertBulgeToArc(double x0, double y0, double x1, double y1, double bulge, Arc& arc);

}  // namespace zeq
