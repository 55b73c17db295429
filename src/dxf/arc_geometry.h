#pragma once

#include "model/records.h"

namespace zeq {

// Direction of travel from the first point to the second, in degrees with pi taken as 3.14159,
// not reduced (travel up and to the right comes out between 360 and 450); coordinates within
// 0.001 of each other count as equal, which gives the exact axis directions.
double DirectionAngle(double xFrom, double yFrom, double xTo, double yTo);

// The arc of a polyline span from (x0, y0) to (x1, y1) with bulge b != 0 (the tangent of a
// quarter of the included angle, positive counter-clockwise), running counter-clockwise from
// startAngle to endAngle, both reduced to [0, 360); not yet split at 0 degrees. False when
// the two ends coincide: the span has no chord and so no centre.
bool ConvertBulgeToArc(double x0, double y0, double x1, double y1, double bulge, Arc& arc);

// The sine and cosine of half the included angle of the last bulge converted. A polyline's
// bulged corners mostly share one bulge (every corner of a rounded rectangle is a quarter
// circle), and the arc tangent, sine and cosine are most of a conversion's time. Starts as
// the terms of bulge +0.0.
struct BulgeAngleTerms {
  double bulge = 0;
  double sine = 0;
  double cosine = 1;
};

// The same conversion, bit for bit, taking the angle terms from `kept` where the bulge is the
// same double (its bits) and keeping the new bulge's terms there otherwise.
bool ConvertBulgeToArc(double x0, double y0, double x1, double y1, double bulge, Arc& arc,
                       BulgeAngleTerms& kept);

}  // namespace zeq
