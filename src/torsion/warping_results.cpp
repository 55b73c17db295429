#include "torsion/warping_results.h"

#include <algorithm>
#include <cmath>

namespace zeq {

namespace {

struct Gradient {
  double x = 0;
  double y = 0;
};

Gradient GradientAt(const Tri6Sample& s, const std::array<int, 6>& e, const Eigen::VectorXd& f) {
  Gradient g;
  for (int i = 0; i < 6; ++i) {
    g.x += s.dndx[i] * f[e[i]];
    g.y += s.dndy[i] * f[e[i]];
  }
  return g;
}

}  // namespace

WarpingProperties EvaluateWarping(const TorsionMesh& mesh, const SectionGeometry& g,
                                  const WarpingSystem& sys, const WarpingSolution& sol) {
  const CentroidalMoments& m = g.moments;
  WarpingProperties r;
  // J = Ixx + Iyy - int (y d(omega)/dx - x d(omega)/dy) dA, with the warping function of
  // d(omega)/dn = y n_x - x n_y (Pilkey, "Analysis and Design of Elastic Beams", 2002,
  // ch. 6). The integral equals omega . f, the warping load against the solution (the
  // pinned node holds 0 in both, and f has zero sum per part, so the shift to zero mean
  // leaves it unchanged).
  r.j = m.ixx + m.iyy - sol.omega.dot(sys.torsion);

  // Shear centre by Trefftz's definition with Poisson's ratio 0: the moment about the
  // centroid of the shear stresses of the shear functions, tau = V grad(Phi) / D for a unit
  // vertical shear and grad(Psi) / D for a horizontal one, D = Ixx Iyy - Ixy^2 (Pilkey 2002,
  // ch. 6):  xs = int (x dPhi/dy - y dPhi/dx) dA / D,  ys = -int (x dPsi/dy - y dPsi/dx) dA / D.
  // The same loop finds the largest shear stress of a unit rate of twist,
  // |(d(omega)/dx - y, d(omega)/dy + x)|, at the nodes and Gauss points, for Wt = J / tau_max.
  double phiMoment = 0, psiMoment = 0, tauMax2 = 0;
  for (int el = 0; el < static_cast<int>(mesh.elements.size()); ++el) {
    const auto& e = mesh.elements[el];
    const Tri6Nodes nodes = CentroidalNodes(mesh, el, g);
    for (const NaturalPoint& p : kTri6Gauss) {
      const Tri6Sample s = SampleTri6(nodes, p.xi, p.eta);
      const double w = p.weight * s.detJ;
      const Gradient dphi = GradientAt(s, e, sol.phi);
      const Gradient dpsi = GradientAt(s, e, sol.psi);
      phiMoment += w * (s.x * dphi.y - s.y * dphi.x);
      psiMoment += w * (s.x * dpsi.y - s.y * dpsi.x);
      const Gradient dw = GradientAt(s, e, sol.omega);
      tauMax2 = std::max(tauMax2, std::pow(dw.x - s.y, 2) + std::pow(dw.y + s.x, 2));
    }
    for (const NaturalPoint& p : kTri6NodePoints) {
      const Tri6Sample s = SampleTri6(nodes, p.xi, p.eta);
      const Gradient dw = GradientAt(s, e, sol.omega);
      tauMax2 = std::max(tauMax2, std::pow(dw.x - s.y, 2) + std::pow(dw.y + s.x, 2));
    }
  }
  const double d = m.ixx * m.iyy - m.ixy * m.ixy;
  r.xs = phiMoment / d;
  r.ys = -psiMoment / d;
  r.wt = tauMax2 > 0 ? r.j / std::sqrt(tauMax2) : 0;

  // Warping about the shear centre, omega_s = omega + xs y - ys x, less its mean; then
  // Iw = int omega_s^2 dA (Pilkey 2002, ch. 6, the warping constant).
  Eigen::VectorXd ws(sol.omega.size());
  double mean = 0;
  for (int v = 0; v < ws.size(); ++v) {
    const double x = mesh.nodes[v].x - g.cx, y = mesh.nodes[v].y - g.cy;
    ws[v] = sol.omega[v] + r.xs * y - r.ys * x;
    mean += sys.mass[v] * ws[v];
  }
  ws.array() -= mean / g.area;
  for (int el = 0; el < static_cast<int>(mesh.elements.size()); ++el) {
    const auto& e = mesh.elements[el];
    const Tri6Nodes nodes = CentroidalNodes(mesh, el, g);
    for (const NaturalPoint& p : kTri6Gauss) {
      const Tri6Sample s = SampleTri6(nodes, p.xi, p.eta);
      double value = 0;
      for (int i = 0; i < 6; ++i) value += s.n[i] * ws[e[i]];
      r.iw += p.weight * s.detJ * value * value;
    }
  }
  return r;
}

}  // namespace zeq
