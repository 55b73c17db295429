#pragma once

#include "app/section.h"
#include "model/section_model.h"

namespace zeq {

// The outer-contour menu's choice: region `index` (from 0) becomes a hole if it is an outer
// contour and an outer contour if it is a hole, with its vertices oriented to match. Only
// that region's flag and vertex order change. False, with nothing changed, when the model
// has no region `index`.
bool ToggleRegion(SectionModel& model, int index);

// The same for a section; with true curves the region is oriented by its true area and its
// curves turn with it. A CAD section toggles loop `index`, of all its loops, and the region
// that shows it.
bool ToggleRegion(Section& section, int index);

}  // namespace zeq
