#include "torsion/quadratic_triangle.h"

namespace zeq {

namespace {
constexpr double kA1 = 0.445948490915965;
constexpr double kB1 = 1 - 2 * kA1;
constexpr double kW1 = 0.223381589678011 / 2;
constexpr double kA2 = 0.091576213509771;
constexpr double kB2 = 1 - 2 * kA2;
constexpr double kW2 = 0.109951743655322 / 2;
}  // namespace

const std::array<NaturalPoint, 6> kTri6Gauss = {{{kA1, kA1, kW1},
                                                 {kB1, kA1, kW1},
                                                 {kA1, kB1, kW1},
                                                 {kA2, kA2, kW2},
                                                 {kB2, kA2, kW2},
                                                 {kA2, kB2, kW2}}};

const std::array<NaturalPoint, 6> kTri6NodePoints = {
    {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.5, 0, 0}, {0.5, 0.5, 0}, {0, 0.5, 0}}};

Tri6Sample SampleTri6(const Tri6Nodes& nodes, double xi, double eta) {
  const double l1 = 1 - xi - eta, l2 = xi, l3 = eta;
  Tri6Sample s;
  s.n = {l1 * (2 * l1 - 1), l2 * (2 * l2 - 1), l3 * (2 * l3 - 1),
         4 * l1 * l2,       4 * l2 * l3,       4 * l3 * l1};
  const std::array<double, 6> dxi = {1 - 4 * l1, 4 * l2 - 1, 0, 4 * (l1 - l2), 4 * l3, -4 * l3};
  const std::array<double, 6> deta = {1 - 4 * l1, 0, 4 * l3 - 1, -4 * l2, 4 * l2, 4 * (l1 - l3)};
  double xXi = 0, xEta = 0, yXi = 0, yEta = 0;
  for (int i = 0; i < 6; ++i) {
    s.x += s.n[i] * nodes[i].x;
    s.y += s.n[i] * nodes[i].y;
    xXi += dxi[i] * nodes[i].x;
    xEta += deta[i] * nodes[i].x;
    yXi += dxi[i] * nodes[i].y;
    yEta += deta[i] * nodes[i].y;
  }
  s.detJ = xXi * yEta - xEta * yXi;
  if (s.detJ == 0) return s;
  const double inv = 1 / s.detJ;
  for (int i = 0; i < 6; ++i) {
    s.dndx[i] = (yEta * dxi[i] - yXi * deta[i]) * inv;
    s.dndy[i] = (xXi * deta[i] - xEta * dxi[i]) * inv;
  }
  return s;
}

ElementGeometry IntegrateElementGeometry(const Tri6Nodes& nodes) {
  ElementGeometry g;
  for (const NaturalPoint& p : kTri6Gauss) {
    const Tri6Sample s = SampleTri6(nodes, p.xi, p.eta);
    if (s.detJ <= 0) g.valid = false;
    const double w = p.weight * s.detJ;
    g.area += w;
    g.qx += w * s.x;
    g.qy += w * s.y;
    g.ixx += w * s.y * s.y;
    g.iyy += w * s.x * s.x;
    g.ixy += w * s.x * s.y;
  }
  return g;
}

ElementSystem IntegrateElementSystem(const Tri6Nodes& nodes, const CentroidalMoments& m) {
  ElementSystem e;
  for (const NaturalPoint& p : kTri6Gauss) {
    const Tri6Sample s = SampleTri6(nodes, p.xi, p.eta);
    const double w = p.weight * s.detJ;
    // Shear function loads: the right-hand sides of the Poisson equations for Psi and Phi
    // with Poisson's ratio 0 (Pilkey, "Analysis and Design of Elastic Beams", 2002, ch. 6).
    const double psiSource = m.ixx * s.x - m.ixy * s.y;
    const double phiSource = m.iyy * s.y - m.ixy * s.x;
    for (int i = 0; i < 6; ++i) {
      // The Galerkin form of the Laplace operator, shared by omega, Psi and Phi (Pilkey
      // 2002, ch. 6: the element stiffness of the warping and shear functions).
      for (int j = i; j < 6; ++j) {
        e.k[i][j] += w * (s.dndx[i] * s.dndx[j] + s.dndy[i] * s.dndy[j]);
      }
      // Saint-Venant warping: the Neumann condition d(omega)/dn = y n_x - x n_y moved into
      // the area by the divergence theorem (Pilkey 2002, ch. 6).
      e.torsion[i] += w * (s.y * s.dndx[i] - s.x * s.dndy[i]);
      e.shearX[i] += w * s.n[i] * psiSource;
      e.shearY[i] += w * s.n[i] * phiSource;
      e.mass[i] += w * s.n[i];
    }
  }
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < i; ++j) e.k[i][j] = e.k[j][i];
  }
  return e;
}

}  // namespace zeq
