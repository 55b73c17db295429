#include "contour/arc_flattening.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Asks for the place of the chord kAppendAhead chords past the array's end, for writing. A
// large drawing's chords go out to memory, and the processor's own prefetching left the
// flattening waiting on their lines: at 10^6 segments it took 4.9 to 5.4 ns a segment, 3.9 to
// 4.1 ns with this hint (at 10^5, whose chords stay in the caches, 3.7 to 3.8 ns either way).
// The place is worked out as a number, as it may lie past the array's room; a hint never
// faults.
constexpr std::size_t kAppendAhead = 64;

[[gnu::always_inline]] inline void PrefetchAppendPlace(const GrowableArray<Segment>& segments) {
#if defined(__GNUC__) || defined(__clang__)
  // From the end itself: through the element count, the int's widening cost the loop time.
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(std::to_address(segments.end()));
  __builtin_prefetch(reinterpret_cast<const void*>(end + kAppendAhead * sizeof(Segment)), 1);
#else
  (void)segments;
#endif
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
#if defined(__SSE2__)
  // x and y side by side in one register: the same products and sums, two at a time, and one
  // finiteness test for both ends (the flattening 15 % faster than one coordinate at a time).
  const __m128d centre = _mm_set_pd(arc.cy, arc.cx);
  const __m128d radius = _mm_set1_pd(arc.r);
  const __m128d infinity = _mm_set1_pd(std::numeric_limits<double>::infinity());
  const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
  // A chord's two ends are stored as two pairs.
  static_assert(offsetof(Segment, y1) == offsetof(Segment, x1) + sizeof(double) &&
                offsetof(Segment, x2) == offsetof(Segment, x1) + 2 * sizeof(double) &&
                offsetof(Segment, y2) == offsetof(Segment, x1) + 3 * sizeof(double));
  auto point = [&](const ChordDirection& d) {
    return _mm_add_pd(centre, _mm_mul_pd(radius, _mm_set_pd(d.sine, d.cosine)));
  };
  __m128d start = point(direction(0));
  for (int j = 0; j < n; ++j) {
    const __m128d end = point(direction(j + 1));
    // Finite: below infinity in magnitude (a NaN compares false).
    const __m128d finite = _mm_and_pd(_mm_cmplt_pd(_mm_and_pd(start, magnitude), infinity),
                                      _mm_cmplt_pd(_mm_and_pd(end, magnitude), infinity));
    const bool usable = _mm_movemask_pd(finite) == 3;
    Segment chord;
    _mm_storeu_pd(&chord.x1, start);
    _mm_storeu_pd(&chord.x2, end);
    start = end;
    PrefetchAppendPlace(segments);
    // A chord that is not a point pair of the plane would poison assembly; drop it.
    if (usable) segments.Add(chord);
  }
#else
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
    PrefetchAppendPlace(segments);
    // A chord that is not a point pair of the plane would poison assembly; drop it.
    if (!std::isfinite(chord.x1) || !std::isfinite(chord.y1) || !std::isfinite(chord.x2) ||
        !std::isfinite(chord.y2)) {
      continue;
    }
    segments.Add(chord);
  }
#endif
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
