#pragma once

#include <optional>

#include "app/section.h"
#include "model/section_model.h"
#include "properties/result_fields.h"
#include "properties/section_properties.h"

namespace zeq {

// The compute command: the eleven results of the model's regions as they are marked now
// (none at all included), after which the regions stand with their centroid at the origin.
SectionProperties ComputeSection(SectionModel& model);

// The same for a section: with its true curves when it was read with them. A section read
// as a CAD drawing is computed from its loops (every one, not only those the regions show),
// which stay where they are; its regions, the picture, move to the centroid.
SectionProperties ComputeSection(Section& section);

// The compute command with the full set beside the eleven: the eleven as above, then the
// full set of the regions as they then stand. `density` in g/cm3 gives the mass.
SectionResults ComputeSectionResults(Section& section, std::optional<double> density);

}  // namespace zeq
