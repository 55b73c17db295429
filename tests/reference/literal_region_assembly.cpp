/*
 * Joins loose segments into closed regions. MergeEnds first moves nearby ends onto shared entries
 * in m.endpoints, because Walk follows chains by exact equality. Walk then uses up segments and
 * entries, keeping chains that return to their start. LiteralBuildRegions finally shifts the
 * regions to a common origin, orients them and sets the extents.
 */
#include "reference/literal_region_assembly.h"

#include <cmath>

#include "contour/region_orientation.h"
#include "model/fuzzy_compare.h"

namespace zeq::testing {

namespace {

bool Finite(const Segment& s) {
  return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
}

bool Near(double x, double y, const Vertex& e) {
  return FuzzyCompare(x, e.x, 0.01) == 0 && FuzzyCompare(y, e.y, 0.01) == 0;
}

// The scan goes on after a match, and an end already moved is compared from its new place, so the
// last matching entry decides. A segment's two ends are not compared with each other, so a very
// short one may add two entries.
void MergeEnds(SectionModel& m) {
  m.endpoints.SetSize(0);
  for (int i = 0; i < m.segments.GetSize(); ++i) {
    Segment s = m.segments[i];
    if (!Finite(s)) continue;
    bool startMatched = false;
    bool endMatched = false;
    for (int k = 0; k < m.endpoints.GetSize(); ++k) {
      const Vertex e = m.endpoints[k];
      if (Near(s.x1, s.y1, e)) {
        s.x1 = e.x;
        s.y1 = e.y;
        startMatched = true;
      }
      if (Near(s.x2, s.y2, e)) {
        s.x2 = e.x;
        s.y2 = e.y;
        endMatched = true;
      }
    }
    if (!startMatched) m.endpoints.Add(Vertex{s.x1, s.y1, 0});
    if (!endMatched) m.endpoints.Add(Vertex{s.x2, s.y2, 0});
    m.segments[i] = s;
  }
}

// Leftmost entry, the lowest among equals; the list must not be empty. Exact comparison works
// because minX is copied from an entry.
int ChooseStart(const SectionModel& m) {
  double minX = m.endpoints[0].x;
  for (int k = 1; k < m.endpoints.GetSize(); ++k) {
    if (m.endpoints[k].x < minX) minX = m.endpoints[k].x;
  }
  int best = -1;
  for (int k = 0; k < m.endpoints.GetSize(); ++k) {
    if (m.endpoints[k].x != minX) continue;
    if (best < 0 || m.endpoints[k].y < m.endpoints[best].y) best = k;
  }
  return best;
}

void Walk(SectionModel& m) {
  while (!m.segments.IsEmpty()) {
    if (m.endpoints.IsEmpty()) break;
    if (m.regionCount == kMaxRegions) break;
    const int start = ChooseStart(m);
    double px = m.endpoints[start].x;
    double py = m.endpoints[start].y;
    Region& region = m.regions[m.regionCount];
    region.SetSize(0);
    for (;;) {
      int found = -1;
      // Where several segments meet, the one with the highest index is taken.
      for (int i = m.segments.GetSize() - 1; i >= 0; --i) {
        const Segment& s = m.segments[i];
        if (!Finite(s)) continue;
        if ((s.x1 == px && s.y1 == py) || (s.x2 == px && s.y2 == py)) {
          found = i;
          break;
        }
      }
      if (found < 0) break;
      // Copied before the removal, since the far end is still needed.
      const Segment s = m.segments[found];
      m.segments.RemoveAt(found);
      region.Add(Vertex{px, py, 0});
      if (s.x1 == px && s.y1 == py) {
        px = s.x2;
        py = s.y2;
      } else {
        px = s.x1;
        py = s.y1;
      }
    }
    // Also added when no segment was found: the start's entry is then removed below, without which
    // the same start would be chosen forever.
    region.Add(Vertex{px, py, 0});
    for (int j = 0; j < region.GetSize(); ++j) {
      for (int k = m.endpoints.GetSize() - 1; k >= 0; --k) {
        if (m.endpoints[k].x == region[j].x && m.endpoints[k].y == region[j].y) {
          m.endpoints.RemoveAt(k);
          break;
        }
      }
    }
    const int last = region.GetSize() - 1;
    if (region.GetSize() >= 2 && region[0].x == region[last].x && region[0].y == region[last].y) {
      // Slot 0 is a filler, so vertices count from 1, as the loops below expect.
      region.InsertAtFront(Vertex{0, 0, 0});
      ++m.regionCount;
    } else {
      // An open chain is dropped with its segments, and the next round reuses this slot.
      region.SetSize(0);
    }
  }
}

}  // namespace

void LiteralBuildRegions(SectionModel& m) {
  MergeEnds(m);
  // Needs the old regionCount, so it comes before the reset.
  for (int r = 0; r < m.regionCount; ++r) m.regions[r].SetSize(0);
  m.regionCount = 0;
  if (!m.segments.IsEmpty()) Walk(m);

  double minX = 1e100, minY = 1e100, maxX = -1e100, maxY = -1e100;
  for (int r = 0; r < m.regionCount; ++r) {
    for (int j = 1; j < m.regions[r].GetSize(); ++j) {
      const Vertex& v = m.regions[r][j];
      if (v.x < minX) minX = v.x;
      if (v.y < minY) minY = v.y;
      if (v.x > maxX) maxX = v.x;
      if (v.y > maxY) maxY = v.y;
    }
  }
  // Runs after the bounds of all regions are known, so one shift keeps their relative places.
  for (int r = 0; r < m.regionCount; ++r) {
    for (int j = 1; j < m.regions[r].GetSize(); ++j) {
      m.regions[r][j].x = m.regions[r][j].x - minX;
      m.regions[r][j].y = m.regions[r][j].y - minY;
    }
    OrientRegion(m.regions[r], r == 0);
  }
  m.extentX = (maxX - minX) * 10;
  m.extentY = (maxY - minY) * 10;
}

}  // namespace zeq::testing
