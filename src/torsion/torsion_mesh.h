#pragma once

#include <array>
#include <string>
#include <vector>

#include "torsion/boundary_sampling.h"
#include "torsion/torsion_input.h"

namespace zeq {

// A mesh of 6-node triangles (node order as in quadratic_triangle.h). Boundary nodes, corner
// and midside, lie on the exact edges.
struct TorsionMesh {
  std::vector<TorsionPoint> nodes;
  std::vector<std::array<int, 6>> elements;
  std::vector<int> nodePart;  // connected part of each node, 0..partCount-1
  int partCount = 0;
};

enum class MeshStatus { kOk, kTooManyElements, kFailed };

struct MeshOutcome {
  MeshStatus status = MeshStatus::kOk;
  std::string message;
  // Wall time of the stages, in seconds.
  double triangulationSeconds = 0;
  double refinementSeconds = 0;
  double nodesSeconds = 0;
};

// Constrained Delaunay triangulation of the sampled loops, refined (Ruppert's algorithm as
// CGAL's Delaunay_mesher_2 implements it) until no edge is longer than `size` (less within
// `gradingRadius` of a re-entrant corner) and no angle is below about 20.7 degrees; then
// every triangle gets its three midside nodes.
MeshOutcome MeshSection(const TorsionInput& input, const std::vector<SampledLoop>& loops,
                        double size, double gradingRadius, long maxElements, TorsionMesh& mesh);

}  // namespace zeq
