#pragma once

namespace zeq {

// St Venant torsion, shear centre and warping of a section, as the outputs read them. The
// finite element solution that gives them lives in its own library; this record keeps the
// core free of it.
struct TorsionProperties {
  bool computed = false;  // false: not asked for, or the section could not be meshed
  double J = 0;           // cm4, St Venant torsion constant
  double Wt = 0;          // cm3, torque per unit of the largest shear stress
  double xs = 0;          // cm, shear centre from the centroid
  double ys = 0;
  double Iw = 0;  // cm6, warping constant about the shear centre
  long elements = 0;
};

}  // namespace zeq
