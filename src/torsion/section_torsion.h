#pragma once

#include <string>

#include "app/section.h"
#include "properties/torsion_properties.h"
#include "torsion/torsion.h"
#include "torsion/torsion_input.h"
#include "view/svg_shading.h"

namespace zeq {

// The section's regions as they are marked now: an outer region as material, every other as
// a hole. With true curves each arc is one arc edge through the region's own vertices, so that
// the mesh samples the circle itself; otherwise the chords, as TorsionInputFromModel.
// A CAD section gives every loop with its role and its exact edges instead: lines, circular
// arcs as arcs, elliptical arcs and Bézier pieces as point functions, about the regions'
// origin (the centroid once computed).
TorsionInput TorsionInputFromSection(const Section& section);

// The torsion results of a section, for the outputs; `failure` empty when they were computed.
struct SectionTorsion {
  TorsionProperties properties;
  std::string failure;  // why the section could not be meshed
  std::string note;     // set when the automatic mesh size stopped short of convergence
  // With options.keepField, the shear stress of a unit torque on the same mesh, as the view
  // shades it.
  bool shaded = false;
  ShadedTriangles shading;
};

// ComputeTorsion on TorsionInputFromSection with the given options. Never throws.
SectionTorsion ComputeSectionTorsion(const Section& section, const TorsionOptions& options = {});

}  // namespace zeq
