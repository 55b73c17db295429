#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "torsion/torsion_input.h"

namespace zeq {

struct TorsionOptions {
  // Largest element edge in drawing units (mm); 0 chooses it: the mesh is refined, halving
  // the size, until J changes by less than `tolerance` from one mesh to the next.
  double mesh_size = 0;
  double tolerance = 5e-4;
  // No mesh has more elements; automatic refinement stops before passing it.
  long maxElements = 1'000'000;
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
  std::shared_ptr<const TorsionField> field;  // with keepField, else null
};

// St Venant torsion by 6-node triangles. Never throws: an input that cannot be meshed
// (loops that cross, not closed, of zero area) gives kUnmeshable and a message.
TorsionResult ComputeTorsion(const TorsionInput& input, const TorsionOptions& options = {});

}  // namespace zeq
