/*
 * Turns a solved warping function into shear stresses and those into coloured triangles.
 * ComputeStressField takes the gradient of omega in each element, StressShading averages the
 * result per node for drawing, and SectionStressShading runs the whole chain from a section
 * through ComputeTorsion. Stresses stay in N/mm^2 per N mm until StressShading scales them to 1 kN
 * m.
 */
#include "torsion/stress_field.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "torsion/quadratic_triangle.h"
#include "torsion/section_torsion.h"

namespace zeq {
namespace {

// The stress of a unit rate of twist at one natural point of the element, G = 1.
double UnitTwistStress(const Tri6Nodes& nodes, const std::array<int, 6>& e,
                       const std::vector<double>& omega, const NaturalPoint& p) {
  // The nodes come in already centroidal, so s.x and s.y below are distances from the centroid, as
  // the stress formula needs.
  const Tri6Sample s = SampleTri6(nodes, p.xi, p.eta);
  double dx = 0, dy = 0;
  for (int i = 0; i < 6; ++i) {
    dx += s.dndx[i] * omega[e[i]];
    dy += s.dndy[i] * omega[e[i]];
  }
  return std::hypot(dx - s.y, dy + s.x);
}

// A torque of 1 kN m in N mm.
constexpr double kKiloNewtonMetre = 1e6;

}  // namespace

StressField ComputeStressField(const TorsionField& field) {
  StressField out;
  out.nodes = field.nodes;
  out.elements = field.elements;
  out.tau.resize(field.elements.size());
  // The negated test also catches a NaN J. The stresses then stay zero but keep one entry per
  // element, so StressShading can still index them.
  if (!(field.j > 0)) return out;
  const double perTorque = 1 / field.j;
  double largest = 0;
  for (std::size_t el = 0; el < field.elements.size(); ++el) {
    const std::array<int, 6>& e = field.elements[el];
    Tri6Nodes nodes;
    for (int i = 0; i < 6; ++i) {
      // Omega is taken about the centroid, so the coordinates must be too; out.nodes keeps drawing
      // coordinates for the picture.
      nodes[i] = {field.nodes[e[i]].x - field.centroid.x, field.nodes[e[i]].y - field.centroid.y};
    }
    for (int i = 0; i < 6; ++i) {
      const double t = UnitTwistStress(nodes, e, field.omega, kTri6NodePoints[i]);
      out.tau[el][i] = perTorque * t;
      largest = std::max(largest, t);
    }
    // The Gauss points count towards the maximum but are not stored in tau, so tauMax can exceed
    // every nodal value.
    for (const NaturalPoint& p : kTri6Gauss) {
      largest = std::max(largest, UnitTwistStress(nodes, e, field.omega, p));
    }
  }
  out.tauMax = perTorque * largest;
  return out;
}

ShadedTriangles StressShading(const StressField& field) {
  // Sub-triangles of the 6-node element by local node: corners 0, 1, 2, midsides 3 (0-1),
  // 4 (1-2), 5 (2-0); each counter-clockwise like the element.
  static constexpr int kSub[4][3] = {{0, 3, 5}, {3, 1, 4}, {5, 4, 2}, {3, 4, 5}};
  // The picture takes each node's mean over the elements that share it (nodal averaging):
  // the jumps between elements would speckle it.
  std::vector<double> sum(field.nodes.size(), 0.0);
  std::vector<int> count(field.nodes.size(), 0);
  for (std::size_t el = 0; el < field.elements.size(); ++el) {
    for (int i = 0; i < 6; ++i) {
      sum[field.elements[el][i]] += field.tau[el][i];
      ++count[field.elements[el][i]];
    }
  }
  ShadedTriangles out;
  out.points.reserve(field.elements.size() * 12);
  out.values.reserve(field.elements.size() * 12);
  for (const std::array<int, 6>& e : field.elements) {
    for (const auto& sub : kSub) {
      for (const int i : sub) {
        const TorsionPoint& p = field.nodes[e[i]];
        out.points.push_back({p.x, p.y});
        // The count is at least 1 here, because the node is reached through an element that was
        // counted above. Two elements giving 2e-6 and 4e-6 at a shared node yield 1e6 * 6e-6 / 2 =
        // 3 N/mm^2.
        out.values.push_back(kKiloNewtonMetre * sum[e[i]] / count[e[i]]);
      }
    }
  }
  // The unaveraged peak tops the scale, so the averaged values drawn cannot exceed it.
  out.maxValue = kKiloNewtonMetre * field.tauMax;
  out.caption = "\u03c4 N/mm\u00b2";
  out.note = "T = 1 kN\u00b7m";
  return out;
}

bool SectionStressShading(const Section& section, TorsionOptions options, ShadedTriangles& out,
                          std::string& failure) {
  try {
    // The stresses need the mesh and omega, so this overrides whatever the caller chose in its own
    // copy of the options.
    options.keepField = true;
    const TorsionResult result = ComputeTorsion(TorsionInputFromSection(section), options);
    if (result.status != TorsionStatus::kOk || !result.field) {
      failure = result.message.empty() ? "the section cannot be meshed" : result.message;
      return false;
    }
    out = StressShading(ComputeStressField(*result.field));
    return true;
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
    return false;
  }
}

}  // namespace zeq
