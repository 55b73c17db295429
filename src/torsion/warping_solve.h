#pragma once

#include <Eigen/Core>

#include "torsion/torsion_assembly.h"

namespace zeq {

// Nodal values of the warping function omega and the shear functions Psi and Phi; omega has
// zero mean on each part.
struct WarpingSolution {
  Eigen::VectorXd omega;
  Eigen::VectorXd psi;
  Eigen::VectorXd phi;
};

// One sparse LDL^T factorisation (fill-reducing AMD ordering), three back-substitutions.
// False if the matrix is not positive definite, which a valid mesh never gives.
bool SolveWarping(const WarpingSystem& sys, const TorsionMesh& mesh, WarpingSolution& out);

}  // namespace zeq
