#include "torsion/torsion_assembly.h"

namespace zeq {

SectionGeometry IntegrateSection(const TorsionMesh& mesh) {
  double area = 0, qx = 0, qy = 0, ixx = 0, iyy = 0, ixy = 0;
  SectionGeometry g;
  Tri6Nodes nodes;
  for (const auto& e : mesh.elements) {
    for (int i = 0; i < 6; ++i) nodes[i] = mesh.nodes[e[i]];
    const ElementGeometry eg = IntegrateElementGeometry(nodes);
    g.valid = g.valid && eg.valid;
    area += eg.area;
    qx += eg.qx;
    qy += eg.qy;
    ixx += eg.ixx;
    iyy += eg.iyy;
    ixy += eg.ixy;
  }
  g.area = area;
  if (area <= 0) return g;
  g.cx = qx / area;
  g.cy = qy / area;
  // Parallel-axis theorem to the centroid.
  g.moments.ixx = ixx - area * g.cy * g.cy;
  g.moments.iyy = iyy - area * g.cx * g.cx;
  g.moments.ixy = ixy - area * g.cx * g.cy;
  return g;
}

Tri6Nodes CentroidalNodes(const TorsionMesh& mesh, int element, const SectionGeometry& g) {
  Tri6Nodes nodes;
  for (int i = 0; i < 6; ++i) {
    const TorsionPoint& p = mesh.nodes[mesh.elements[element][i]];
    nodes[i] = {p.x - g.cx, p.y - g.cy};
  }
  return nodes;
}

WarpingSystem AssembleWarpingSystem(const TorsionMesh& mesh, const SectionGeometry& g) {
  const int n = static_cast<int>(mesh.nodes.size());
  WarpingSystem sys;
  sys.torsion = Eigen::VectorXd::Zero(n);
  sys.shearX = Eigen::VectorXd::Zero(n);
  sys.shearY = Eigen::VectorXd::Zero(n);
  sys.mass = Eigen::VectorXd::Zero(n);

  // The Neumann problems fix the solution only up to a constant on each part: pin its first
  // node.
  std::vector<bool> pinned(n, false);
  std::vector<bool> partPinned(mesh.partCount, false);
  for (int v = 0; v < n; ++v) {
    if (!partPinned[mesh.nodePart[v]]) partPinned[mesh.nodePart[v]] = pinned[v] = true;
  }

  std::vector<Eigen::Triplet<double>> triplets;
  triplets.reserve(mesh.elements.size() * 21 + mesh.partCount);
  for (int el = 0; el < static_cast<int>(mesh.elements.size()); ++el) {
    const auto& e = mesh.elements[el];
    const ElementSystem es = IntegrateElementSystem(CentroidalNodes(mesh, el, g), g.moments);
    for (int i = 0; i < 6; ++i) {
      sys.torsion[e[i]] += es.torsion[i];
      sys.shearX[e[i]] += es.shearX[i];
      sys.shearY[e[i]] += es.shearY[i];
      sys.mass[e[i]] += es.mass[i];
      if (pinned[e[i]]) continue;
      // Lower triangle only: the solver reads one half of the symmetric matrix.
      for (int j = 0; j < 6; ++j) {
        if (pinned[e[j]] || e[j] < e[i]) continue;
        triplets.emplace_back(e[j], e[i], es.k[i][j]);
      }
    }
  }
  // Each part's shear load must sum to zero for its Neumann problem to have a solution. On a
  // single part it does (centroidal coordinates); with several parts each is taken to carry
  // a self-balanced share, the excess spread in proportion to area.
  std::vector<double> sumX(mesh.partCount, 0), sumY(mesh.partCount, 0), mass(mesh.partCount, 0);
  for (int v = 0; v < n; ++v) {
    sumX[mesh.nodePart[v]] += sys.shearX[v];
    sumY[mesh.nodePart[v]] += sys.shearY[v];
    mass[mesh.nodePart[v]] += sys.mass[v];
  }
  for (int v = 0; v < n; ++v) {
    const int p = mesh.nodePart[v];
    sys.shearX[v] -= sys.mass[v] * sumX[p] / mass[p];
    sys.shearY[v] -= sys.mass[v] * sumY[p] / mass[p];
  }
  for (int v = 0; v < n; ++v) {
    if (!pinned[v]) continue;
    triplets.emplace_back(v, v, 1.0);
    sys.pinned.push_back(v);
  }
  sys.k.resize(n, n);
  sys.k.setFromTriplets(triplets.begin(), triplets.end());
  return sys;
}

}  // namespace zeq
