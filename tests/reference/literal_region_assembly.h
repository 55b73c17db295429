#pragma once

#include "model/section_model.h"

namespace zeq::testing {

// Region assembly read word for word: every end against every entry, a backward search of
// all segments per step, a backward search of all entries per vertex, removal one element
// at a time. Slow on purpose; the reference for the indexed BuildRegions.
void LiteralBuildRegions(SectionModel& model);

}  // namespace zeq::testing
