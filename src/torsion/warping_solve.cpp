#include "torsion/warping_solve.h"

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <vector>

namespace zeq {

bool SolveWarping(const WarpingSystem& sys, const TorsionMesh& mesh, WarpingSolution& out) {
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::AMDOrdering<int>> ldlt;
  ldlt.compute(sys.k);
  if (ldlt.info() != Eigen::Success || (ldlt.vectorD().array() <= 0).any()) return false;
  auto pinnedToZero = [&](Eigen::VectorXd f) {
    for (const int v : sys.pinned) f[v] = 0;
    return f;
  };
  out.omega = ldlt.solve(pinnedToZero(sys.torsion));
  out.psi = ldlt.solve(pinnedToZero(sys.shearX));
  out.phi = ldlt.solve(pinnedToZero(sys.shearY));

  // The pinned value is arbitrary: move omega to zero mean on each part, so that warping
  // alone gives no axial force there.
  std::vector<double> moment(mesh.partCount, 0), area(mesh.partCount, 0);
  for (int v = 0; v < out.omega.size(); ++v) {
    moment[mesh.nodePart[v]] += sys.mass[v] * out.omega[v];
    area[mesh.nodePart[v]] += sys.mass[v];
  }
  for (int v = 0; v < out.omega.size(); ++v) {
    out.omega[v] -= moment[mesh.nodePart[v]] / area[mesh.nodePart[v]];
  }
  return true;
}

}  // namespace zeq
