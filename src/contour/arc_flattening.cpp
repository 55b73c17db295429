#include "contour/arc_flattening.h"

#include <cmath>
#include <vector>

namespace zeq {

namespace {

// Degrees to radians with pi taken as 3.1416, as the chord lengths of existing drawings assume.
constexpr double kDegToRad = 0.017453333333333335;

// The arc's length in drawing units, truncated, at least 1 and at most the per-arc bound.
// The comparison happens in double so that a huge, infinite or NaN product converts safely.
int ChordCount(const Arc& arc) {
  const double delta = arc.endAngle - arc.startAngle;
  const double length = delta * arc.r * kDegToRad;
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

void AppendChords(const Arc& arc, int n, GrowableArray<Segment>& segments) {
  const double s = arc.startAngle;
  const double step = (arc.endAngle - s) / n;
  // A chord starts at the angle its predecessor ended at, from the same expression, so each
  // end point is worked out once and carried over to the next chord.
  // Written as the chord angle of j = 0 in full, which keeps the sign of a zero start angle.
  double a = (0 * step + s) * kDegToRad;
  double x = arc.cx + arc.r * std::cos(a);
  double y = arc.cy + arc.r * std::sin(a);
  for (int j = 0; j < n; ++j) {
    a = ((j + 1) * step + s) * kDegToRad;
    const double x2 = arc.cx + arc.r * std::cos(a);
    const double y2 = arc.cy + arc.r * std::sin(a);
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
  for (int i = 0; i < model.arcs.GetSize(); ++i) {
    AppendChords(model.arcs[i], counts[static_cast<std::size_t>(i)], model.segments);
  }
}

}  // namespace zeq
