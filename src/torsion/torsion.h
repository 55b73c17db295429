#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "torsion/torsion_input.h"

namespace zeq {

// How the warping system is solved.
enum class TorsionSolver {
  kAuto,      // direct below a size, iterative above
  kDirect,    // sparse LDL^T, fill-reducing AMD ordering: one factorisation, three solves
  kIterative  // conjugate gradients preconditioned by smoothed-aggregation multigrid
};

struct TorsionOptions {
  // Largest element edge in drawing units (mm); 0 chooses it: the mesh is refined, halving
  // the size, until J changes by less than `tolerance` from one mesh to the next.
  double mesh_size = 0;
  double tolerance = 5e-4;
  // No mesh has more elements; automatic refinement stops before passing it.
  long maxElements = 1'000'000;
  TorsionSolver solver = TorsionSolver::kAuto;
  // Keep the mesh and the warping function of the results (TorsionResult::field), for the
  // stresses over the section.
  bool keepField = false;
};

// The solved mesh the results come from: 6-node triangles (node order as in
// quadratic_triangle.h) and the warping function omega about the centroid at their nodes.
struct TorsionField {
  std::vector<TorsionPoint> nodes;  // mm, drawing coordinates
  std::vector<std::array<int, 6>> elements;
  std::vector<double> omega;  // mm^2
  TorsionPoint centroid;      // mm
  double j = 0;               // mm^4
};

enum class TorsionStatus { kOk, kUnmeshable };

// Wall time of each stage in seconds, summed over the meshes solved: where the time goes.
struct TorsionPhases {
  double sampling = 0;       // input checks and boundary sampling
  double triangulation = 0;  // constrained triangulation of the boundary samples
  double refinement = 0;     // Delaunay refinement
  double nodes = 0;          // nodes on the curves, midside nodes, parts
  double assembly = 0;       // section integrals, stiffness and loads
  double setup = 0;          // factorisation, or the multigrid hierarchy
  double solves = 0;         // the three solutions
  double results = 0;        // J, shear centre, Wt, Iw
  int iterations = 0;        // conjugate-gradient iterations of the last mesh, 0 if direct
};

// Results in centimetre units, like the other section properties.
struct TorsionResult {
  TorsionStatus status = TorsionStatus::kOk;
  std::string message;  // why the section is unmeshable, or a note (not converged)
  double J = 0;         // cm4, St Venant torsion constant
  double Wt = 0;        // cm3, torque per unit of the largest shear stress
  double xs = 0;        // cm, shear centre from the centroid
  double ys = 0;
  double Iw = 0;  // cm6, warping constant about the shear centre
  long elements = 0;
  long nodes = 0;
  double meshSize = 0;     // mm, the size of the mesh the results come from
  bool converged = false;  // automatic size: J changed by less than the tolerance
  int meshes = 0;          // meshes solved
  TorsionPhases phases;
  std::shared_ptr<const TorsionField> field;  // with keepField, else null
};

// St Venant torsion by 6-node triangles. Never throws: an input that cannot be meshed
// (loops that cross, not closed, of zero area) gives kUnmeshable and a message.
TorsionResult ComputeTorsion(const TorsionInput& input, const TorsionOptions& options = {});

}  // namespace zeq
