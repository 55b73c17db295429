#include "contour/endpoint_merge.h"

#include <algorithm>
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
  return MergeEndpoints(segments, endpoints, ToleranceGrid::ProcessKey());
}

MergedEnds MergeEndpoints(GrowableArray<Segment>& segments, GrowableArray<Vertex>& endpoints,
                          std::uint64_t hashKey, MergeIndexReport* report) {
  const std::size_t count = static_cast<std::size_t>(segments.GetSize());
  MergedEnds merged;
  merged.segmentClasses.reserve(2 * count);
  // Sized for the most entries there can be and cut to the entries made at the end: a byte
  // store may alias anything, so one per new entry (a push_back) made the compiler reload
  // every array's bounds after it.
  merged.entryFlags.assign(2 * count, 0);

  endpoints.SetSize(0);
  std::vector<Vertex>& entries = endpoints.Storage();
  entries.reserve(2 * count);
  ToleranceGrid grid(entries, count, ToleranceGrid::kMostCompactEntries, hashKey);

  // The table is far larger than the caches and a lookup of a new point lands in a cold slot:
  // the lookups of a segment are planned kLookAhead segments ahead and their slots start
  // loading then. A start where the usable segment just before ended is left to that
  // segment's last search (below) and not planned.
  constexpr std::size_t kLookAhead = 8;
  constexpr std::size_t kRing = 16;  // a power of two above kLookAhead
  // 128 bytes, so that a ring slot's place is a shift of its number.
  struct alignas(128) PlannedEnds {
    ToleranceGrid::Lookup start, end;
    bool startPlanned;
    bool usable;
  };
  std::array<PlannedEnds, kRing> ring{};
  Segment* const segs = segments.data();
  auto plan = [&](std::size_t j) {
    PlannedEnds& p = ring[j % kRing];
    const Segment& s = segs[j];
    p.usable = IsUsable(s);
    if (!p.usable) return;
    p.startPlanned =
        j == 0 || !ring[(j - 1) % kRing].usable || s.x1 != segs[j - 1].x2 || s.y1 != segs[j - 1].y2;
    if (p.startPlanned) {
      grid.Plan(s.x1, s.y1, p.start);
      grid.Prefetch(p.start);
    }
    grid.Plan(s.x2, s.y2, p.end);
    grid.Prefetch(p.end);
  };

  // What the last search found for the point it searched: its first match, or an entry that
  // it moves onto in the same way (before the move to a partner); where it found none, the
  // entry then made for the point. A chain's next segment starts exactly where the last one
  // ended: the first match among the older entries stays the same, and only the entries made
  // since (the last segment's) can add one.
  int lastMatch = -1;
  // Makes a new entry, files it and keeps its block's start choice up to date (before the
  // grid's call, so that the point need not be kept across it).
  merged.blockStarts.reserve(2 * count / MergedEnds::kStartBlock + 1);
  auto append = [&](double x, double y, const ToleranceGrid::Lookup& lookup) {
    const int index = static_cast<int>(entries.size());
    if (static_cast<std::size_t>(index) % MergedEnds::kStartBlock == 0) {
      merged.blockStarts.push_back(index);
    } else {
      int& blockStart = merged.blockStarts.back();
      const Vertex& current = entries[static_cast<std::size_t>(blockStart)];
      if (MergedEnds::StartsBefore(x, y, current.x, current.y)) blockStart = index;
    }
    entries.push_back(Vertex{x, y, 0});
    grid.Insert(index, lookup);
    return index;
  };
  // The entry an end moves onto, from its first match, or -1.
  auto target = [&](int k) {
    if (k >= 0 && (merged.entryFlags[static_cast<std::size_t>(k)] & MergedEnds::kMatchesNext)) ++k;
    return k;
  };

  for (std::size_t j = 0; j < kLookAhead && j < count; ++j) plan(j);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kLookAhead < count) plan(i + kLookAhead);
    PlannedEnds& p = ring[i % kRing];
    if (!p.usable) {
      merged.segmentClasses.push_back(-1);
      merged.segmentClasses.push_back(-1);
      continue;
    }
    // Both ends are compared with the entries made before this segment only. An end is read
    // from the segment where it is needed, after the searches: it is written back only when
    // it moved, and then not needed again. (Copied first, the ends waited on the stack
    // across every call into the grid.)
    Segment& s = segs[i];
    // Where the segment before ended here, its last search was for this point. Only the
    // entries made since can add a match, and only if that search found none. Then that
    // point was made the newest entry, an end's, which stands in lastMatch. Before it the
    // segment made at most its own new start, which comes first where it matches its end,
    // and an end that lands there moves on to the newest: so this point moves onto the
    // newest either way.
    if (p.startPlanned) lastMatch = grid.FirstMatch(s.x1, s.y1, p.start);
    int start = target(lastMatch);
    // An end where the start is (a segment of length 0) has the start's search: no entry was
    // made in between.
    if (s.x2 != s.x1 || s.y2 != s.y1) lastMatch = grid.FirstMatch(s.x2, s.y2, p.end);
    int end = target(lastMatch);
    // A new start was searched in the grid, so it is planned: a start that the last search
    // covers always matches, since a point that matched nothing was made an entry at once.
    // The ends of a new start and a new end are still the segment's own. A new entry names
    // its own class, but for an end exactly on its new start.
    const bool newStart = start < 0;
    int startClass, endClass;
    if (newStart) {
      start = append(s.x1, s.y1, p.start);
      startClass = start;
    } else {
      s.x1 = entries[static_cast<std::size_t>(start)].x;
      s.y1 = entries[static_cast<std::size_t>(start)].y;
      startClass = merged.ClassOf(start);
    }
    if (end < 0) {
      end = append(s.x2, s.y2, p.end);
      endClass = end;
      lastMatch = end;
      if (newStart) {
        const std::size_t k = static_cast<std::size_t>(start);
        if (Matches(s.x1, s.y1, s.x2, s.y2)) merged.entryFlags[k] |= MergedEnds::kMatchesNext;
        if (s.x2 == s.x1 && s.y2 == s.y1) {
          merged.entryFlags[k] |= MergedEnds::kSamePointAsNext;
          endClass = start;
        }
      }
    } else {
      s.x2 = entries[static_cast<std::size_t>(end)].x;
      s.y2 = entries[static_cast<std::size_t>(end)].y;
      endClass = merged.ClassOf(end);
    }
    merged.segmentClasses.push_back(startClass);
    merged.segmentClasses.push_back(endClass);
  }
  merged.entryFlags.resize(entries.size());
  if (report != nullptr) *report = {grid.CurrentCells(), grid.CountedWork()};
  return merged;
}

}  // namespace zeq
