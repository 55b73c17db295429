#include "torsion/aggregation_multigrid.h"

#include <cmath>
#include <utility>

namespace zeq {

namespace {

using SpMat = Eigen::SparseMatrix<double>;

// Coarsening stops at this size: the coarsest level is factorised.
constexpr int kCoarsestSize = 1000;
// A level that keeps more than this share of its unknowns is not worth another.
constexpr double kMinReduction = 0.7;
constexpr int kMaxLevels = 25;
// A level denser than this many entries a row stops the coarsening: on slivers the aggregates
// grow wide and each Galerkin product fills in towards a dense matrix, which costs more than
// the exact factorisation of the level where it began.
constexpr double kMaxEntriesPerRow = 64;
// Strength of connection |a_ij| > eps sqrt(a_ii a_jj), eps halved on each coarser level
// (Vanek, Mandel and Brezina 1996, sec. 3; their eps = 0.08 is for the finest level, this one
// for the first aggregated level, above a geometric one when there is one).
constexpr double kStrength = 0.15;
// Prolongation smoother weight 4 / (3 rho(D^-1 A)) (Vanek, Mandel and Brezina 1996,
// sec. 4), with rho from a few power iterations.
constexpr int kPowerIterations = 15;

// Aggregates of the strong-connection graph (Vanek, Mandel and Brezina 1996, sec. 3): first
// each node whose strong neighbours are all free starts an aggregate with them, then the
// nodes left join the aggregate of their strongest neighbour, and the rest start new ones.
// Nodes coupled to no other (a pinned node) stay out of every aggregate: the smoother solves
// them exactly. Weakly coupled nodes still carry the constants and get aggregates of their
// own. Returns the aggregate of each node, -1 for none.
std::vector<int> Aggregate(const SpMat& a, double eps, int& count) {
  const int n = static_cast<int>(a.rows());
  const Eigen::VectorXd d = a.diagonal();
  std::vector<int> start(n + 1, 0), adj;
  std::vector<double> strength;
  std::vector<bool> coupled(n, false);
  for (int i = 0; i < n; ++i) {
    for (SpMat::InnerIterator it(a, i); it; ++it) {
      const int j = static_cast<int>(it.row());
      if (j == i || it.value() == 0) continue;
      coupled[i] = true;
      const double s = std::abs(it.value()) / std::sqrt(d[i] * d[j]);
      if (s > eps) {
        adj.push_back(j);
        strength.push_back(s);
      }
    }
    start[i + 1] = static_cast<int>(adj.size());
  }
  constexpr int kFree = -1, kAlone = -2;
  std::vector<int> agg(n, kFree);
  for (int i = 0; i < n; ++i) {
    if (!coupled[i]) agg[i] = kAlone;
  }
  count = 0;
  for (int i = 0; i < n; ++i) {
    if (agg[i] != kFree) continue;
    bool allFree = true;
    for (int k = start[i]; k < start[i + 1] && allFree; ++k) allFree = agg[adj[k]] == kFree;
    if (!allFree) continue;
    agg[i] = count;
    for (int k = start[i]; k < start[i + 1]; ++k) agg[adj[k]] = count;
    ++count;
  }
  const std::vector<int> first = agg;
  for (int i = 0; i < n; ++i) {
    if (agg[i] != kFree) continue;
    double best = 0;
    for (int k = start[i]; k < start[i + 1]; ++k) {
      if (first[adj[k]] >= 0 && strength[k] > best) {
        best = strength[k];
        agg[i] = first[adj[k]];
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    if (agg[i] != kFree) continue;
    agg[i] = count;
    for (int k = start[i]; k < start[i + 1]; ++k) {
      if (agg[adj[k]] == kFree) agg[adj[k]] = count;
    }
    ++count;
  }
  for (int& g : agg) {
    if (g == kAlone) g = -1;
  }
  return agg;
}

// The largest eigenvalue of D^-1 A by power iteration from a fixed start.
double SpectralRadius(const SpMat& a, const Eigen::VectorXd& invDiag) {
  const int n = static_cast<int>(a.rows());
  Eigen::VectorXd x(n);
  for (int i = 0; i < n; ++i) x[i] = 1 + static_cast<double>(i % 7) / 7;
  double rho = 1;
  for (int k = 0; k < kPowerIterations; ++k) {
    x /= x.norm();
    Eigen::VectorXd y = invDiag.cwiseProduct(a * x);
    rho = y.norm();
    x = std::move(y);
  }
  return rho;
}

// Tentative prolongation (a column of ones on each aggregate) smoothed by one damped Jacobi
// step: P = (I - omega D^-1 A) P0.
SpMat SmoothedProlongation(const SpMat& a, const std::vector<int>& agg, int count) {
  const int n = static_cast<int>(a.rows());
  std::vector<Eigen::Triplet<double>> ones;
  ones.reserve(n);
  for (int i = 0; i < n; ++i) {
    if (agg[i] >= 0) ones.emplace_back(i, agg[i], 1.0);
  }
  SpMat p0(n, count);
  p0.setFromTriplets(ones.begin(), ones.end());
  const Eigen::VectorXd invDiag = a.diagonal().cwiseInverse();
  const double omega = 4.0 / (3.0 * SpectralRadius(a, invDiag));
  const SpMat ap = invDiag.asDiagonal() * (a * p0);
  return p0 - omega * ap;
}

// A forward Gauss-Seidel sweep from x = 0 and the residual b - A x after it, in one pass over
// the upper triangle: row j's sum over i < j gives x_j, and the rest of each residual,
// r_i = -sum over j > i of a_ij x_j, gathers as the x_j appear. Column j of the symmetric
// matrix is its row j, its entries sorted by row.
void ForwardSweepFromZero(const SpMat& a, const Eigen::VectorXd& invDiag, const Eigen::VectorXd& b,
                          Eigen::VectorXd& x, Eigen::VectorXd& r) {
  const int n = static_cast<int>(a.rows());
  x.resize(n);
  r.setZero(n);
  for (int j = 0; j < n; ++j) {
    double s = b[j];
    for (SpMat::InnerIterator it(a, j); it && it.row() < j; ++it) s -= it.value() * x[it.row()];
    x[j] = s * invDiag[j];
    for (SpMat::InnerIterator it(a, j); it && it.row() < j; ++it) r[it.row()] -= it.value() * x[j];
  }
}

// A backward Gauss-Seidel sweep, rows in decreasing order.
void BackwardSweep(const SpMat& a, const Eigen::VectorXd& invDiag, const Eigen::VectorXd& b,
                   Eigen::VectorXd& x) {
  for (int i = static_cast<int>(a.rows()) - 1; i >= 0; --i) {
    double s = b[i];
    for (SpMat::InnerIterator it(a, i); it; ++it) {
      if (it.row() != i) s -= it.value() * x[it.row()];
    }
    x[i] = s * invDiag[i];
  }
}

}  // namespace

AggregationMultigrid::AggregationMultigrid(SpMat a, const SpMat* firstProlongation) {
  // Eigen's sparse matrices have no move operations: swap them instead of copying, and keep
  // the levels where they are built.
  levels_.reserve(kMaxLevels + 1);
  SpMat current;
  current.swap(a);
  auto addLevel = [&](SpMat p) {
    Level& level = levels_.emplace_back();
    level.p.swap(p);
    level.r = level.p.transpose();
    SpMat coarse = level.r * (current * level.p);
    // The Galerkin product is symmetric up to rounding; make it so exactly.
    const SpMat coarseT = coarse.transpose();
    coarse = 0.5 * (coarse + coarseT);
    level.a.swap(current);
    level.invDiag = level.a.diagonal().cwiseInverse();
    current.swap(coarse);
  };
  if (firstProlongation != nullptr) addLevel(*firstProlongation);
  double eps = kStrength;
  while (current.rows() > kCoarsestSize && static_cast<int>(levels_.size()) < kMaxLevels &&
         static_cast<double>(current.nonZeros()) <=
             kMaxEntriesPerRow * static_cast<double>(current.rows())) {
    int count = 0;
    const std::vector<int> agg = Aggregate(current, eps, count);
    if (count == 0 || count > kMinReduction * static_cast<double>(current.rows())) break;
    addLevel(SmoothedProlongation(current, agg, count));
    eps *= 0.5;
  }
  coarsest_.swap(current);
  coarseSolver_.compute(coarsest_);
}

void AggregationMultigrid::Apply(const Eigen::VectorXd& r, Eigen::VectorXd& z) const {
  Cycle(0, r, z);
}

void AggregationMultigrid::Cycle(int level, const Eigen::VectorXd& b, Eigen::VectorXd& x) const {
  if (level == static_cast<int>(levels_.size())) {
    x = coarseSolver_.solve(b);
    return;
  }
  const Level& l = levels_[level];
  Eigen::VectorXd residual;
  ForwardSweepFromZero(l.a, l.invDiag, b, x, residual);
  const Eigen::VectorXd coarseB = l.r * residual;
  Eigen::VectorXd coarseX;
  Cycle(level + 1, coarseB, coarseX);
  x += l.p * coarseX;
  BackwardSweep(l.a, l.invDiag, b, x);
}

CgOutcome PreconditionedCg(const SpMat& a, const AggregationMultigrid& m, const Eigen::VectorXd& b,
                           double tolerance, int maxIterations, Eigen::VectorXd& x) {
  CgOutcome out;
  x.setZero(b.size());
  Eigen::VectorXd r = b, z, p, q;
  m.Apply(r, z);
  double rz = r.dot(z);
  const double stop = tolerance * tolerance * rz;
  if (!(rz > 0)) {
    out.converged = true;
    return out;
  }
  p = z;
  while (out.iterations < maxIterations) {
    q = a * p;
    const double alpha = rz / p.dot(q);
    x += alpha * p;
    r -= alpha * q;
    ++out.iterations;
    m.Apply(r, z);
    const double rzNext = r.dot(z);
    if (rzNext <= stop) {
      out.converged = true;
      break;
    }
    p = z + (rzNext / rz) * p;
    rz = rzNext;
  }
  return out;
}

}  // namespace zeq
