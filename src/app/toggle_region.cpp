#include "app/toggle_region.h"

#include "contour/region_orientation.h"

namespace zeq {

bool ToggleRegion(SectionModel& model, int index) {
  if (index < 0 || index >= model.regionCount) return false;
  Region& region = model.regions[static_cast<std::size_t>(index)];
  const int outer = region[0].n;
  OrientRegion(region, outer == 0);
  return true;
}

}  // namespace zeq
