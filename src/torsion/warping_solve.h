#pragma once

#include <Eigen/Core>

#include "torsion/torsion.h"
#include "torsion/torsion_assembly.h"

namespace zeq {

// Nodal values of the warping function omega and the shear functions Psi and Phi; omega has
// zero mean on each part.
struct WarpingSolution {
  Eigen::VectorXd omega;
  Eigen::VectorXd psi;
  Eigen::VectorXd phi;
  double setupSeconds = 0;  // factorisation or multigrid hierarchy
  double solveSeconds = 0;
  int iterations = 0;  // conjugate-gradient iterations of the three solves
};

// Below this many unknowns the direct solver is about as fast or faster: its fill grows with
// the section's width in elements, so thin-walled sections keep it faster a little beyond,
// compact ones not as far.
constexpr int kDirectSolverLimit = 30000;

// The conjugate gradients stop when the preconditioned residual has fallen by this factor,
// about the error's energy norm relative to the solution's: J's error goes as its square,
// and the shear centre's, Iw's and the largest stress's as itself, all far below the
// discretisation error.
constexpr double kWarpingResidual = 1e-7;

// False if the matrix is not positive definite (or the iteration does not converge), which a
// valid mesh never gives.
bool SolveWarping(const WarpingSystem& sys, const TorsionMesh& mesh, TorsionSolver solver,
                  WarpingSolution& out);

}  // namespace zeq
