#include "contour/arc_flattening.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "contour/chord_angle_cache.h"

namespace zeq {

namespace {

// The arc's length in drawing units, truncated, at least 1 and at most the per-arc bound.
// The comparison happens in double so that a huge, infinite or NaN product converts safely.
int ChordCount(const Arc& arc) {
  const double delta = arc.endAngle - arc.startAngle;
  const double length = delta * arc.r * kChordDegToRad;
  if (!(length >= 1.0)) return 1;  // also NaN
  if (length >= static_cast<double>(kMaxChordsPerArc)) return kMaxChordsPerArc;
  return static_cast<int>(length);
}

// Every arc's chord count, after the drawing budget: once it is spent, each further arc
// still gets one chord so that its end points stay in the drawing.
std::vector<int> BudgetedChordCounts(const GrowableArray<Arc>& arcs, long long& total) {
  std::vector<int> counts;
  counts.reserve(static_cast<std::size_t>(arcs.GetSize()));
  long long left = kMaxChordsPerDrawing;
  total = 0;
  for (const Arc& arc : arcs) {
    int n = ChordCount(arc);
    if (n > left) n = left >= 1 ? static_cast<int>(left) : 1;
    left -= n;
    total += n;
    counts.push_back(n);
  }
  return counts;
}

// Appends the n chords of `arc` whose ends lie in the directions direction(0) to direction(n).
template <typename Directions>
void AppendChords(const Arc& arc, int n, Directions direction, GrowableArray<Segment>& segments) {
  // A chord starts where its predecessor ended, from the same expression, so each end point
  // is worked out once and carried over to the next chord.
  ChordDirection d = direction(0);
  double x = arc.cx + arc.r * d.cosine;
  double y = arc.cy + arc.r * d.sine;
  for (int j = 0; j < n; ++j) {
    d = direction(j + 1);
    const double x2 = arc.cx + arc.r * d.cosine;
    const double y2 = arc.cy + arc.r * d.sine;
    const Segment chord{x, y, x2, y2};
    x = x2;
    y = y2;
    // A chord that is not a point pair of the plane would poison assembly; drop it.
    if (!std::isfinite(chord.x1) || !std::isfinite(chord.y1) || !std::isfinite(chord.x2) ||
        !std::isfinite(chord.y2)) {
      continue;
    }
    segments.Add(chord);
  }
}

}  // namespace

void FlattenArcs(SectionModel& model) {
  long long total = 0;
  const std::vector<int> counts = BudgetedChordCounts(model.arcs, total);
  model.segments.Reserve(static_cast<std::size_t>(model.segments.GetSize()) +
                         static_cast<std::size_t>(total));
  ChordAngleCache cache(static_cast<std::size_t>(model.arcs.GetSize()));
  for (int i = 0; i < model.arcs.GetSize(); ++i) {
    const Arc& arc = model.arcs[i];
    const int n = counts[static_cast<std::size_t>(i)];
    if (const ChordDirection* cached = cache.Find(arc.startAngle, arc.endAngle, n)) {
      auto kept = [cached](int j) { return cached[j]; };
      AppendChords(arc, n, kept, model.segments);
    } else {
      const double step = (arc.endAngle - arc.startAngle) / n;
      auto direction = [&arc, step](int j) { return ChordDirectionAt(arc.startAngle, step, j); };
      AppendChords(arc, n, direction, model.segments);
    }
  }
}

}  // namespace zeq
