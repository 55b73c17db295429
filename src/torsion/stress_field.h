#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/section.h"
#include "torsion/torsion.h"
#include "view/svg_shading.h"

namespace zeq {

// The magnitude of the St Venant shear stress of a torque T = 1 N mm over a solved mesh, in
// N/mm^2 (drawing units mm). Each element carries its own values at its six nodes, from its
// own gradient of omega: the stress jumps across element sides, and no averaging smooths the
// peaks away.
struct StressField {
  std::vector<TorsionPoint> nodes;           // mm, drawing coordinates
  std::vector<std::array<int, 6>> elements;  // node order as in quadratic_triangle.h
  std::vector<std::array<double, 6>> tau;    // at each element's nodes
  double tauMax = 0;  // the largest over the nodes and Gauss points, = 1 / Wt (mm^3)
};

// |tau| = (T / J) |(d(omega)/dx - y, d(omega)/dy + x)| with x, y from the centroid, the
// warping function's convention of warping_results.cpp (Pilkey, "Analysis and Design of
// Elastic Beams", 2002, ch. 6: tau_zx = G theta (d(omega)/dx - y), tau_zy = G theta
// (d(omega)/dy + x), T = G theta J).
StressField ComputeStressField(const TorsionField& field);

// The field as the view shades it: every 6-node element split into its four linear
// sub-triangles (corner, midside, midside; and the middle one), with each node's mean over
// its elements in N/mm^2 for a torque of 1 kN m (10^6 N mm); the top of the scale at the
// largest stress.
ShadedTriangles StressShading(const StressField& field);

// The shading of the section's regions as they are marked now, meshed as
// ComputeSectionTorsion meshes them with `options`; false, with the reason in `failure`,
// when the section cannot be meshed. Never throws.
bool SectionStressShading(const Section& section, TorsionOptions options, ShadedTriangles& out,
                          std::string& failure);

}  // namespace zeq
