#pragma once

#include <Eigen/Core>
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#include <vector>

namespace zeq {

// Smoothed-aggregation algebraic multigrid for a symmetric positive definite matrix whose
// near-null space is the constants (a Laplace operator), used as the preconditioner of
// conjugate gradients (Vanek, Mandel and Brezina, "Algebraic multigrid by smoothed
// aggregation for second and fourth order elliptic problems", Computing 56, 1996).
//
// One V-cycle: a forward Gauss-Seidel sweep, the correction from the next level, a backward
// sweep, and an exact sparse LDL^T solve on the coarsest level. Forward before and backward
// after make the cycle a symmetric operator, as conjugate gradients need. Every step runs
// in a fixed order on one thread, so the results are the same bit for bit run to run.
class AggregationMultigrid {
 public:
  // `a` holds both triangles of the symmetric matrix; the hierarchy keeps it as its finest
  // level. A given first prolongation (a geometric coarse space) makes the first coarse
  // level; aggregation builds the rest.
  explicit AggregationMultigrid(Eigen::SparseMatrix<double> a,
                                const Eigen::SparseMatrix<double>* firstProlongation = nullptr);

  // The matrix it was built for.
  const Eigen::SparseMatrix<double>& Matrix() const {
    return levels_.empty() ? coarsest_ : levels_.front().a;
  }

  // z = M^-1 r, one V-cycle from a zero guess.
  void Apply(const Eigen::VectorXd& r, Eigen::VectorXd& z) const;

  int Levels() const { return static_cast<int>(levels_.size()) + 1; }

 private:
  struct Level {
    Eigen::SparseMatrix<double> a;  // this level's matrix, both triangles
    Eigen::SparseMatrix<double> p;  // prolongation from the next level
    Eigen::SparseMatrix<double> r;  // restriction, the transpose of p
    Eigen::VectorXd invDiag;
  };

  void Cycle(int level, const Eigen::VectorXd& b, Eigen::VectorXd& x) const;

  std::vector<Level> levels_;
  Eigen::SparseMatrix<double> coarsest_;
  Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::AMDOrdering<int>>
      coarseSolver_;
};

// The result of a conjugate-gradient solve.
struct CgOutcome {
  int iterations = 0;
  bool converged = false;
};

// Conjugate gradients preconditioned by `m`, from x = 0 (Saad, "Iterative Methods for Sparse
// Linear Systems", 2nd ed., 2003, algorithm 9.1), until the preconditioned residual's norm
// sqrt(r . M^-1 r) is at most `tolerance` times its start. With M close to A that norm is the
// error's energy norm, so the criterion means the same on every mesh size.
CgOutcome PreconditionedCg(const Eigen::SparseMatrix<double>& a, const AggregationMultigrid& m,
                           const Eigen::VectorXd& b, double tolerance, int maxIterations,
                           Eigen::VectorXd& x);

}  // namespace zeq
