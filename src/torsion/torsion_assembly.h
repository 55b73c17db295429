#pragma once

#include <Eigen/Sparse>
#include <vector>

#include "torsion/quadratic_triangle.h"
#include "torsion/torsion_mesh.h"

namespace zeq {

// Area integrals of the whole mesh: area, centroid and centroidal second moments.
struct SectionGeometry {
  double area = 0;
  double cx = 0;
  double cy = 0;
  CentroidalMoments moments;
  bool valid = true;  // false when an element's mapping folds
};

SectionGeometry IntegrateSection(const TorsionMesh& mesh);

// The element nodes moved to centroidal coordinates.
Tri6Nodes CentroidalNodes(const TorsionMesh& mesh, int element, const SectionGeometry& g);

// The stiffness of the Laplace operator with one node of each part pinned (its row and column
// replaced by the identity), and the three loads that share it, in full: the solver zeroes
// them at the pinned nodes.
struct WarpingSystem {
  Eigen::SparseMatrix<double> k;
  Eigen::VectorXd torsion;
  Eigen::VectorXd shearX;
  Eigen::VectorXd shearY;
  Eigen::VectorXd mass;     // int N_i dA
  std::vector<int> pinned;  // one node of each part
};

WarpingSystem AssembleWarpingSystem(const TorsionMesh& mesh, const SectionGeometry& g);

}  // namespace zeq
