#pragma once

#include "torsion/torsion_assembly.h"
#include "torsion/warping_solve.h"

namespace zeq {

// The torsion results in drawing units (mm): J mm^4, Wt mm^3, shear centre mm from the
// centroid, Iw mm^6.
struct WarpingProperties {
  double j = 0;
  double wt = 0;
  double xs = 0;
  double ys = 0;
  double iw = 0;
};

WarpingProperties EvaluateWarping(const TorsionMesh& mesh, const SectionGeometry& g,
                                  const WarpingSystem& sys, const WarpingSolution& sol);

}  // namespace zeq
