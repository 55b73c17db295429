#include "contour/endpoint_merge.h"

#include <array>
#include <cmath>

#include "contour/tolerance_grid.h"
#include "model/fuzzy_compare.h"

namespace zeq {

namespace {

bool Matches(double x1, double y1, double x2, double y2) {
  return FuzzyCompare(x1, x2, 0.01) == 0 && FuzzyCompare(y1, y2, 0.01) == 0;
}

}  // namespace

bool IsUsable(const Segment& s) {
  return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
}

// An end compared with the table in order moves onto every matching entry in turn, each
// time compared as moved. Only the first match needs a search: an entry is made only from
// a point that matched no entry before it, so no later entry matches an earlier one, except
// the end entry made together with a start entry by the same segment (the end is not
// compared with its own start). So an end that lands on such a start entry moves on to its
// partner when the two match, and stops there.
MergedEnds MergeEndpoints(GrowableArray<Segment>& segments, GrowableArray<Vertex>& endpoints) {
  const std::size_t count = static_cast<std::size_t>(segments.GetSize());
  MergedEnds merged;
  merged.segmentClasses.assign(2 * count, -1);
  merged.entryFlags.reserve(2 * count);

  endpoints.SetSize(0);
  std::vector<Vertex>& entries = endpoints.Storage();
  entries.reserve(2 * count);
  ToleranceGrid grid(entries, count);

  // A segment end's lookup, planned some segments ahead (or at its turn when it was not).
  struct PlannedLookup {
    ToleranceGrid::Lookup lookup;
    bool planned;
  };
  auto planned = [&](double x, double y, PlannedLookup& p) -> const ToleranceGrid::Lookup& {
    if (!p.planned) {
      p.lookup = ToleranceGrid::Plan(x, y);
      p.planned = true;
    }
    return p.lookup;
  };

  // The last point searched and what the search found. A chain's next segment starts exactly
  // where the last one ended: the first match among the older entries stays the same, and
  // only the entries made since (the last segment's) can add one.
  double lastX = 0, lastY = 0;
  int lastMatch = -1;
  std::size_t lastLimit = 0;
  bool haveLast = false;
  auto firstMatch = [&](double x, double y, PlannedLookup& p) {
    const std::size_t limit = entries.size();
    if (haveLast && x == lastX && y == lastY) {
      for (std::size_t e = lastLimit; e < limit && lastMatch < 0; ++e) {
        if (Matches(x, y, entries[e].x, entries[e].y)) lastMatch = static_cast<int>(e);
      }
    } else {
      lastMatch = grid.FirstMatch(x, y, planned(x, y, p));
      lastX = x;
      lastY = y;
      haveLast = true;
    }
    lastLimit = limit;
    return lastMatch;
  };
  auto snap = [&](double& x, double& y, PlannedLookup& p) {
    int k = firstMatch(x, y, p);
    if (k >= 0 && (merged.entryFlags[static_cast<std::size_t>(k)] & MergedEnds::kMatchesNext)) ++k;
    if (k >= 0) {
      x = entries[static_cast<std::size_t>(k)].x;
      y = entries[static_cast<std::size_t>(k)].y;
    }
    return k;
  };
  auto append = [&](double x, double y, PlannedLookup& p) {
    const int index = static_cast<int>(entries.size());
    entries.push_back(Vertex{x, y, 0});
    merged.entryFlags.push_back(0);
    grid.Insert(index, planned(x, y, p).ownHash);
    return index;
  };

  // The table is far larger than the caches and a lookup of a new point lands in a cold slot:
  // the lookups of a segment are planned kLookAhead segments ahead and their slots start
  // loading then. A start where the segment before ended is left to the last search.
  constexpr std::size_t kLookAhead = 8;
  constexpr std::size_t kRing = 16;  // a power of two above kLookAhead
  struct PlannedEnds {
    PlannedLookup start, end;
    bool usable;
  };
  std::array<PlannedEnds, kRing> ring{};
  auto plan = [&](std::size_t j) {
    PlannedEnds& p = ring[j % kRing];
    p.start.planned = p.end.planned = false;
    const Segment& s = segments[static_cast<int>(j)];
    p.usable = IsUsable(s);
    if (!p.usable) return;
    const Segment* before = j > 0 ? &segments[static_cast<int>(j - 1)] : nullptr;
    if (before == nullptr || s.x1 != before->x2 || s.y1 != before->y2) {
      grid.Prefetch(planned(s.x1, s.y1, p.start));
    }
    grid.Prefetch(planned(s.x2, s.y2, p.end));
  };
  for (std::size_t j = 0; j < kLookAhead && j < count; ++j) plan(j);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kLookAhead < count) plan(i + kLookAhead);
    PlannedEnds& p = ring[i % kRing];
    if (!p.usable) continue;
    Segment s = segments[static_cast<int>(i)];
    // Both ends are compared with the entries made before this segment only.
    int start = snap(s.x1, s.y1, p.start);
    int end = snap(s.x2, s.y2, p.end);
    const bool newStart = start < 0;
    if (newStart) start = append(s.x1, s.y1, p.start);
    if (end < 0) {
      end = append(s.x2, s.y2, p.end);
      if (newStart) {
        const std::size_t k = static_cast<std::size_t>(start);
        if (Matches(s.x1, s.y1, s.x2, s.y2)) merged.entryFlags[k] |= MergedEnds::kMatchesNext;
        if (s.x2 == s.x1 && s.y2 == s.y1) merged.entryFlags[k] |= MergedEnds::kSamePointAsNext;
      }
    }
    merged.segmentClasses[2 * i] = merged.ClassOf(start);
    merged.segmentClasses[2 * i + 1] = merged.ClassOf(end);
    segments[static_cast<int>(i)] = s;
  }
  return merged;
}

}  // namespace zeq
