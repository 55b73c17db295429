#include "torsion/aggregation_multigrid.h"

#include <gtest/gtest.h>

#include <Eigen/SparseCholesky>
#include <cmath>
#include <vector>

namespace zeq {
namespace {

using SpMat = Eigen::SparseMatrix<double>;

// The 5-point Laplacian of an m x m grid, both triangles. `dirichlet`: the grid's outside
// is held at zero; otherwise the Neumann operator with node 0 pinned (its row and column
// the identity), as the warping system has it.
SpMat GridLaplacian(int m, bool dirichlet) {
  std::vector<Eigen::Triplet<double>> t;
  auto id = [m](int i, int j) { return i * m + j; };
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < m; ++j) {
      const int v = id(i, j);
      if (!dirichlet && v == 0) {
        t.emplace_back(0, 0, 1.0);
        continue;
      }
      double diag = dirichlet ? 4 : 0;
      const int di[] = {-1, 1, 0, 0}, dj[] = {0, 0, -1, 1};
      for (int k = 0; k < 4; ++k) {
        const int ni = i + di[k], nj = j + dj[k];
        if (ni < 0 || nj < 0 || ni >= m || nj >= m) continue;
        if (!dirichlet) diag += 1;
        if (id(ni, nj) != 0 || dirichlet) t.emplace_back(v, id(ni, nj), -1.0);
      }
      t.emplace_back(v, v, diag);
    }
  }
  SpMat a(m * m, m * m);
  a.setFromTriplets(t.begin(), t.end());
  return a;
}

TEST(AggregationMultigrid, CgSolvesLaplaciansAsTheDirectSolverDoes) {
  for (const bool dirichlet : {true, false}) {
    const int m = 120;
    const SpMat a = GridLaplacian(m, dirichlet);
    Eigen::VectorXd b(m * m);
    for (int v = 0; v < m * m; ++v) b[v] = std::sin(0.37 * v) + (v % 5 == 0 ? 1 : -0.25);
    if (!dirichlet) {
      b[0] = 0;
      b.array() -= b.sum() / (m * m - 1);  // a consistent load for the Neumann part
      b[0] = 0;
    }
    Eigen::SimplicialLDLT<SpMat> ldlt(a);
    ASSERT_EQ(ldlt.info(), Eigen::Success);
    const Eigen::VectorXd exact = ldlt.solve(b);

    const AggregationMultigrid amg(a);
    EXPECT_GE(amg.Levels(), 3) << "dirichlet " << dirichlet;
    Eigen::VectorXd x;
    const CgOutcome cg = PreconditionedCg(a, amg, b, 1e-12, 200, x);
    EXPECT_TRUE(cg.converged) << "dirichlet " << dirichlet;
    // A mesh-independent preconditioner: tens of iterations, not the hundreds plain CG
    // needs on this grid.
    EXPECT_LT(cg.iterations, 40) << "dirichlet " << dirichlet;
    EXPECT_LT((x - exact).norm(), 1e-9 * exact.norm()) << "dirichlet " << dirichlet;
    EXPECT_EQ(x[0] == 0, !dirichlet) << "the pinned node stays at zero";
  }
}

TEST(AggregationMultigrid, AZeroLoadGivesZeroAndASmallMatrixIsSolvedExactly) {
  const SpMat a = GridLaplacian(20, true);  // 400 unknowns: the coarsest level itself
  const AggregationMultigrid amg(a);
  EXPECT_EQ(amg.Levels(), 1);
  Eigen::VectorXd x;
  const CgOutcome zero = PreconditionedCg(a, amg, Eigen::VectorXd::Zero(400), 1e-10, 10, x);
  EXPECT_TRUE(zero.converged);
  EXPECT_EQ(zero.iterations, 0);
  EXPECT_EQ(x.norm(), 0);
  const Eigen::VectorXd b = Eigen::VectorXd::LinSpaced(400, -1, 2);
  const CgOutcome one = PreconditionedCg(a, amg, b, 1e-10, 10, x);
  EXPECT_LE(one.iterations, 2);
  EXPECT_LT((a * x - b).norm(), 1e-10 * b.norm());
}

}  // namespace
}  // namespace zeq
