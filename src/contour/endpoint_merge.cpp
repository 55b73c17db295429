#include "contour/endpoint_merge.h"

#include <cmath>

#include "contour/tolerance_grid.h"

namespace zeq {

namespace {

// Moves (x, y) onto each later matching entry in turn, as a scan in table order would;
// returns the entry it ends on, or -1 when nothing matched.
int SnapToEntries(double& x, double& y, const ToleranceGrid& grid,
                  const std::vector<Vertex>& entries) {
  int last = -1;
  for (;;) {
    const int k = grid.FirstMatchAfter(last, x, y, entries);
    if (k < 0) return last;
    x = entries[static_cast<std::size_t>(k)].x;
    y = entries[static_cast<std::size_t>(k)].y;
    last = k;
  }
}

}  // namespace

bool IsUsable(const Segment& s) {
  return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) &&
         std::isfinite(s.y2);
}

MergedEnds MergeEndpoints(GrowableArray<Segment>& segments, GrowableArray<Vertex>& endpoints) {
  const std::size_t count = static_cast<std::size_t>(segments.GetSize());
  MergedEnds merged;
  merged.startEntry.assign(count, -1);
  merged.endEntry.assign(count, -1);
  merged.pointClass.reserve(2 * count);

  endpoints.SetSize(0);
  std::vector<Vertex>& entries = endpoints.Storage();
  entries.reserve(2 * count);
  ToleranceGrid grid(2 * count);

  auto append = [&](double x, double y, int pointClass) {
    const int index = static_cast<int>(entries.size());
    entries.push_back(Vertex{x, y, 0});
    merged.pointClass.push_back(pointClass < 0 ? index : pointClass);
    grid.Insert(index, x, y);
    return index;
  };

  for (std::size_t i = 0; i < count; ++i) {
    Segment s = segments[static_cast<int>(i)];
    if (!IsUsable(s)) continue;
    // Both ends are compared with the entries before this segment only.
    int start = SnapToEntries(s.x1, s.y1, grid, entries);
    int end = SnapToEntries(s.x2, s.y2, grid, entries);
    const bool newStart = start < 0;
    if (newStart) start = append(s.x1, s.y1, -1);
    if (end < 0) {
      const bool samePoint = newStart && s.x2 == s.x1 && s.y2 == s.y1;
      end = append(s.x2, s.y2, samePoint ? start : -1);
    }
    merged.startEntry[i] = start;
    merged.endEntry[i] = end;
    segments[static_cast<int>(i)] = s;
  }
  return merged;
}

}  // namespace zeq
