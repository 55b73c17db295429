#pragma once

// Small drawings as DXF text for the application layer's tests, with their properties worked
// by hand.

#include <string>

namespace zeq::apptest {

// LINE entities of the rectangle's four sides, x0 < x1 and y0 < y1.
std::string BoxLines(double x0, double y0, double x1, double y1);

// The entity text inside an ENTITIES section, ended by ENDSEC and EOF.
std::string InEntities(const std::string& body);

// 200 x 100 mm with a centred 100 x 50 mm hole: A = 150 cm2, centroid (10, 5) cm.
std::string HollowRectangle();

// 300 x 100 mm with two 50 x 50 mm holes at x 50..100 and 200..250, y 25..75:
// A = 300 - 2 * 25 = 250 cm2, centroid (15, 5) cm by symmetry.
std::string PlateWithTwoHoles();

}  // namespace zeq::apptest
