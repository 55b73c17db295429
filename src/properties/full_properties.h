#pragma once

#include <optional>

#include "model/curve_edge.h"
#include "model/section_model.h"

namespace zeq {

// The properties beyond the eleven, in centimetre units (drawing units taken as mm). Like the
// eleven they are signed by the winding: outer contours (clockwise) count positive.
struct FullProperties {
  double Ixy = 0;        // cm4, integral of (x - xc)(y - yc) dA, y upwards
  double I1 = 0;         // cm4, principal moments, I1 >= I2
  double I2 = 0;         // cm4
  double alpha = 0;      // degrees, from +x to the I1 axis, in (-90, 90]
  double ix = 0;         // cm, sqrt(Ix / A)
  double iy = 0;         // cm, sqrt(Iy / A)
  double i1 = 0;         // cm, sqrt(I1 / A)
  double i2 = 0;         // cm, sqrt(I2 / A)
  double Ip = 0;         // cm4, Ix + Iy
  double W1 = 0;         // cm3, I1 over the farthest fibre from the I1 axis
  double W2 = 0;         // cm3, I2 over the farthest fibre from the I2 axis
  double Wplx = 0;       // cm3, integral of |y - yp| dA
  double Wply = 0;       // cm3, integral of |x - xp| dA
  double yp = 0;         // cm, the axis parallel to x that halves the area, above the lowest point
  double xp = 0;         // cm, the axis parallel to y that halves the area, right of the leftmost
  double perimeter = 0;  // cm, every boundary, outer contours and holes
  std::optional<double> mass;  // kg/m, A times the density, when a density is given
};

// The full set for the regions as they stand (any translation), with their chords when
// `curves` is null and with the true curves otherwise. `density` in g/cm3. The model is not
// changed.
FullProperties ComputeFullProperties(const SectionModel& model, const RegionCurves* curves,
                                     std::optional<double> density);

}  // namespace zeq
