#pragma once

namespace zeq {

// Moments of area about the origin of the coordinates they were computed in, material that
// runs counter-clockwise positive. Both integrators fill it: the exact reading's from chords
// and circular segments (curve_integrals.h), the CAD reading's from Green's-theorem line
// integrals over its edges (cad_curve_integrals.h). Summed over closed boundaries these are
// the regions' moments.
struct AreaMoments {
  double area = 0;
  double x = 0;   // integral of x dA
  double y = 0;   // integral of y dA
  double xx = 0;  // integral of x^2 dA
  double yy = 0;  // integral of y^2 dA
  double xy = 0;  // integral of x y dA

  AreaMoments& operator+=(const AreaMoments& o) {
    area += o.area;
    x += o.x;
    y += o.y;
    xx += o.xx;
    yy += o.yy;
    xy += o.xy;
    return *this;
  }

  // The same boundary run the other way round.
  AreaMoments operator-() const { return {-area, -x, -y, -xx, -yy, -xy}; }
};

inline AreaMoments Scaled(const AreaMoments& m, double s) {
  return {m.area * s, m.x * s, m.y * s, m.xx * s, m.yy * s, m.xy * s};
}

}  // namespace zeq
