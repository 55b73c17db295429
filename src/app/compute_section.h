#pragma once

#include "model/section_model.h"
#include "properties/section_properties.h"

namespace zeq {

// The compute command: the eleven results of the model's regions as they are marked now
// (none at all included), after which the regions stand with their centroid at the origin.
SectionProperties ComputeSection(SectionModel& model);

}  // namespace zeq
