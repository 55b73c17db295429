#include "app/toggle_region.h"

#include "contour/exact_regions.h"
#include "contour/region_orientation.h"

namespace zeq {

bool ToggleRegion(SectionModel& model, int index) {
  if (index < 0 || index >= model.regionCount) return false;
  Region& region = model.regions[static_cast<std::size_t>(index)];
  const int outer = region[0].n;
  OrientRegion(region, outer == 0);
  return true;
}

bool ToggleRegion(Section& section, int index) {
  if (!section.exact) return ToggleRegion(section.model, index);
  if (index < 0 || index >= section.model.regionCount) return false;
  const std::size_t i = static_cast<std::size_t>(index);
  Region& region = section.model.regions[i];
  OrientExactRegion(region, section.curves.edges[i], region[0].n == 0);
  return true;
}

}  // namespace zeq
