#include "contour/region_orientation.h"

#include <algorithm>

namespace zeq {

double OrientationSum(const Region& region) {
  double sum = 0;
  for (int j = 1; j + 1 < region.GetSize(); ++j) {
    sum += (region[j + 1].x - region[j].x) * (region[j].y + region[j + 1].y) * 0.5;
  }
  return sum;
}

void OrientRegion(Region& region, bool isOuter) {
  if (region.IsEmpty()) return;
  const double sum = OrientationSum(region);
  // Zero area has no winding to correct, so its order stays.
  const bool reverse = isOuter ? sum < 0 : sum > 0;
  if (reverse) std::reverse(region.begin() + 1, region.end());
  region[0].n = isOuter ? 1 : 0;
}

}  // namespace zeq
