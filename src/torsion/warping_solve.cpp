/*
 * Solves one stiffness matrix for three loads, giving omega, psi and phi, either by a sparse
 * factorisation or by conjugate gradients preconditioned with multigrid. SolveWarping picks the
 * route; both zero the loads at the pinned nodes first and write into the same WarpingSolution.
 * Only after a successful solve is omega shifted, part by part, to zero mean; psi and phi stay as
 * solved.
 */
#include "torsion/warping_solve.h"

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <chrono>
#include <vector>

#include "torsion/aggregation_multigrid.h"
#include "torsion/stage_clock.h"

namespace zeq {

namespace {

using Clock = std::chrono::steady_clock;

// Takes the load by value, so the vectors in sys keep their entries at the pinned nodes.
Eigen::VectorXd PinnedToZero(const WarpingSystem& sys, Eigen::VectorXd f) {
  for (const int v : sys.pinned) f[v] = 0;
  return f;
}

bool SolveDirect(const WarpingSystem& sys, WarpingSolution& out) {
  auto clock = Clock::now();
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::AMDOrdering<int>> ldlt;
  ldlt.compute(sys.k);
  out.setupSeconds = SecondsSince(clock);
  // An LDLT factorisation can succeed on an indefinite matrix too, so the signs of D decide: one
  // pivot at or below zero means the matrix is not positive definite.
  if (ldlt.info() != Eigen::Success || (ldlt.vectorD().array() <= 0).any()) return false;
  out.omega = ldlt.solve(PinnedToZero(sys, sys.torsion));
  out.psi = ldlt.solve(PinnedToZero(sys, sys.shearX));
  out.phi = ldlt.solve(PinnedToZero(sys, sys.shearY));
  out.solveSeconds = SecondsSince(clock);
  return true;
}

// The linear interpolation from the corner nodes to all nodes: the 3-node triangles' space
// within the 6-node triangles' one (a midside node takes the mean of its side's corners,
// exact in the element's natural coordinates, so curved elements nest too).
Eigen::SparseMatrix<double> CornerProlongation(const TorsionMesh& mesh) {
  const int n = static_cast<int>(mesh.nodes.size());
  // -1 marks a node that is no element's corner. Corners are first marked 0, then numbered in node
  // order, which gives the columns of the prolongation.
  std::vector<int> corner(n, -1);
  int corners = 0;
  for (const auto& e : mesh.elements) {
    for (int i = 0; i < 3; ++i) corner[e[i]] = 0;
  }
  for (int& c : corner) {
    if (c == 0) c = corners++;
  }
  std::vector<Eigen::Triplet<double>> entries;
  // A node has at most two entries: one of weight 1 for a corner, two of 0.5 for a midside node.
  entries.reserve(2 * n);
  std::vector<bool> done(n, false);
  for (int v = 0; v < n; ++v) {
    if (corner[v] >= 0) {
      entries.emplace_back(v, corner[v], 1.0);
      done[v] = true;
    }
  }
  for (const auto& e : mesh.elements) {
    for (int i = 0; i < 3; ++i) {
      const int m = e[3 + i];
      // Neighbouring elements share midside nodes, and setFromTriplets adds duplicates up: without
      // this test a shared node's weights would be 1 and 1 instead of 0.5 and 0.5.
      if (done[m]) continue;
      done[m] = true;
      entries.emplace_back(m, corner[e[i]], 0.5);
      // The midside node at 3 + i lies between corners i and i + 1; for i = 2 the remainder wraps
      // to corner 0, so node 5 joins corners 2 and 0.
      entries.emplace_back(m, corner[e[(i + 1) % 3]], 0.5);
    }
  }
  Eigen::SparseMatrix<double> p(n, corners);
  p.setFromTriplets(entries.begin(), entries.end());
  return p;
}

bool SolveIterative(const WarpingSystem& sys, const TorsionMesh& mesh, WarpingSolution& out) {
  constexpr int kMaxIterations = 1000;
  auto clock = Clock::now();
  const Eigen::SparseMatrix<double> toCorners = CornerProlongation(mesh);
  const AggregationMultigrid amg(sys.k.selfadjointView<Eigen::Lower>(), &toCorners);
  // A reference to the matrix amg hands out, so amg has to stay alive through the solves.
  const Eigen::SparseMatrix<double>& k = amg.Matrix();
  out.setupSeconds = SecondsSince(clock);
  bool converged = true;
  for (auto [load, x] : {std::pair{&sys.torsion, &out.omega}, std::pair{&sys.shearX, &out.psi},
                         std::pair{&sys.shearY, &out.phi}}) {
    const CgOutcome cg =
        PreconditionedCg(k, amg, PinnedToZero(sys, *load), kWarpingResidual, kMaxIterations, *x);
    out.iterations += cg.iterations;
    // A solve that fails to converge doesn't stop the others; the iteration count covers all
    // three.
    converged = converged && cg.converged;
  }
  out.solveSeconds = SecondsSince(clock);
  return converged;
}

}  // namespace

bool SolveWarping(const WarpingSystem& sys, const TorsionMesh& mesh, TorsionSolver solver,
                  WarpingSolution& out) {
  // An explicit choice ignores the size. Under kAuto, 29999 rows go to the direct solver and 30000
  // to the iterative one.
  const bool direct = solver == TorsionSolver::kDirect ||
                      (solver == TorsionSolver::kAuto && sys.k.rows() < kDirectSolverLimit);
  if (!(direct ? SolveDirect(sys, out) : SolveIterative(sys, mesh, out))) return false;

  // The pinned value is arbitrary: move omega to zero mean on each part, so that warping
  // alone gives no axial force there.
  std::vector<double> moment(mesh.partCount, 0), area(mesh.partCount, 0);
  for (int v = 0; v < out.omega.size(); ++v) {
    moment[mesh.nodePart[v]] += sys.mass[v] * out.omega[v];
    area[mesh.nodePart[v]] += sys.mass[v];
  }
  for (int v = 0; v < out.omega.size(); ++v) {
    // Example: a part with masses 1 and 3 and omega 0 and 4 has moment 12 and area 4, so 3 is
    // subtracted; -3 and 1 remain, whose weighted sum is zero.
    out.omega[v] -= moment[mesh.nodePart[v]] / area[mesh.nodePart[v]];
  }
  return true;
}

}  // namespace zeq
