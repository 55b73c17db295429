/*
 * Turns loose segments into closed, oriented regions. The merge rewrites segment ends and rebuilds
 * the endpoint table, and the walk takes from both what it uses. One box over all stored regions
 * gives a common shift, so they keep their places relative to each other.
 */
#include "contour/region_assembly.h"

#include "contour/endpoint_merge.h"
#include "contour/region_orientation.h"
#include "contour/region_walk.h"

namespace zeq {

namespace {

struct Bounds {
  double minX = 1e100;
  double minY = 1e100;
  double maxX = -1e100;
  double maxY = -1e100;
};

// Bounding box over every stored vertex; headers carry no position.
Bounds StoredBounds(const SectionModel& model) {
  Bounds b;
  for (int r = 0; r < model.regionCount; ++r) {
    const Region& region = model.regions[static_cast<std::size_t>(r)];
    for (int j = 1; j < region.GetSize(); ++j) {
      const Vertex& v = region[j];
      if (v.x < b.minX) b.minX = v.x;
      if (v.y < b.minY) b.minY = v.y;
      if (v.x > b.maxX) b.maxX = v.x;
      if (v.y > b.maxY) b.maxY = v.y;
    }
  }
  return b;
}

}  // namespace

void TranslateRegion(Region& region, double dx, double dy) {
  for (int j = 1; j < region.GetSize(); ++j) {
    region[j].x = region[j].x - dx;
    region[j].y = region[j].y - dy;
  }
}

void BuildRegions(SectionModel& model) {
  MergedEnds merged = MergeEndpoints(model.segments, model.endpoints);

  // The walk stores from regionCount up, so an earlier build's regions are cleared first.
  for (int r = 0; r < model.regionCount; ++r) model.regions[static_cast<std::size_t>(r)].SetSize(0);
  model.regionCount = 0;

  WalkRegions(model, merged);

  const Bounds b = StoredBounds(model);
  for (int r = 0; r < model.regionCount; ++r) {
    Region& region = model.regions[static_cast<std::size_t>(r)];
    TranslateRegion(region, b.minX, b.minY);
    // Each walk starts at the leftmost entry left, and the first one to close becomes region 0,
    // wound as the outer contour.
    OrientRegion(region, r == 0);
  }
  model.extentX = (b.maxX - b.minX) * 10;
  model.extentY = (b.maxY - b.minY) * 10;
}

}  // namespace zeq
