/*
 * Switches a region or loop between outer contour and hole by reading its present flag and
 * orienting it the opposite way. The Section overload handles CAD loops, then hands chord sections
 * to the model overload and turns exact ones with their curves.
 */
#include "app/toggle_region.h"

#include "contour/cad_loops.h"
#include "contour/exact_regions.h"
#include "contour/region_orientation.h"

namespace zeq {

bool ToggleRegion(SectionModel& model, int index) {
  if (index < 0 || index >= model.regionCount) return false;
  Region& region = model.regions[static_cast<std::size_t>(index)];
  // The flag sits in element 0: zero means a hole now.
  const int outer = region[0].n;
  OrientRegion(region, outer == 0);
  return true;
}

bool ToggleRegion(Section& section, int index) {
  if (section.cad) {
    // The loop goes first, so that a refused index leaves the shown region alone.
    if (!cad::ToggleCadLoop(section.cadSection.loops, index)) return false;
    // The region shown for the loop, when there is one, turns with it.
    if (index < section.model.regionCount) ToggleRegion(section.model, index);
    return true;
  }
  if (!section.exact) return ToggleRegion(section.model, index);
  if (index < 0 || index >= section.model.regionCount) return false;
  const std::size_t i = static_cast<std::size_t>(index);
  Region& region = section.model.regions[i];
  OrientExactRegion(region, section.curves.edges[i], region[0].n == 0);
  return true;
}

}  // namespace zeq
