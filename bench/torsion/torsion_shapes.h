#pragma once

#include <string>
#include <vector>

#include "torsion/torsion_input.h"

namespace zeq {

// A section with a closed form (or catalogue value) for J, in cm^4.
struct TorsionShape {
  std::string name;
  std::string formula;
  TorsionInput input;
  double j = 0;
};

// The closed-form shapes of the validation table, in mm about their centroids.
std::vector<TorsionShape> ValidationShapes();

// A closed loop of straight edges through `pts`, joining the last to the first.
TorsionLoop Polygon(const std::vector<TorsionPoint>& pts, bool material = true);

// The EN 10365 IPE 200 outline (r = 12) about its centroid, in mm, fillets as exact arcs.
TorsionLoop Ipe200Outline();

// Saint-Venant's series for J of the a x b rectangle, a >= b, in the units of a^4
// (Timoshenko and Goodier, "Theory of Elasticity", 3rd ed., sec. 109).
double RectangleJ(double a, double b);

}  // namespace zeq
