/*
 * Turns exact loop edges into closed polygons, then measures and checks those polygons. Sampling
 * picks a chord count per edge and emits each edge's start and inner points, leaving its end to
 * the next edge, so no point is stored twice. The area and crossing routines therefore both wrap
 * from the last point to the first. Nothing is shared between calls except the sampled loops the
 * caller passes on.
 */
#include "torsion/boundary_sampling.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zeq {

namespace {

constexpr double kMaxTurnPerChord = std::numbers::pi / 6;

// Chords needed for one edge: by length at the given size, and by turning.
int ChordCount(const TorsionEdge& edge, double size) {
  if (edge.IsStraight()) return 1;
  double length = 0, turn = 0;
  if (edge.kind == TorsionEdgeKind::kArc) {
    length = std::abs(edge.sweep) * edge.radius;
    turn = std::abs(edge.sweep);
  } else {
    // A fine polyline estimates a general curve's length and turning.
    constexpr int kProbe = 64;
    TorsionPoint prev = edge.PointAt(0);
    double prevDir = 0;
    for (int i = 1; i <= kProbe; ++i) {
      const TorsionPoint p = edge.PointAt(static_cast<double>(i) / kProbe);
      const double dx = p.x - prev.x, dy = p.y - prev.y;
      length += std::hypot(dx, dy);
      const double dir = std::atan2(dy, dx);
      // The remainder wraps the change of direction into -pi to pi: going from 3.1 to -3.1 counts
      // as about 0.08 of turning, not 6.2.
      if (i > 1) turn += std::abs(std::remainder(dir - prevDir, 2 * std::numbers::pi));
      prevDir = dir;
      prev = p;
    }
  }
  // A size of zero or less switches the length criterion off, leaving turning alone to decide.
  const double byLength = size > 0 ? std::ceil(length / size) : 1;
  const double byTurn = std::ceil(turn / kMaxTurnPerChord);
  // The finer criterion wins: radius 10, sweep pi/2 and size 4 give ceil(15.7 / 4) = 4 chords. The
  // lower bound of 2 gives even a nearly flat curve an inner point; the upper one keeps the cast
  // within int.
  return static_cast<int>(std::clamp(std::max(byLength, byTurn), 2.0, 1e7));
}

}  // namespace

std::vector<SampledLoop> SampleBoundary(const TorsionInput& input, double size) {
  std::vector<SampledLoop> loops;
  for (int l = 0; l < static_cast<int>(input.loops.size()); ++l) {
    const TorsionLoop& loop = input.loops[l];
    SampledLoop out;
    out.loop = l;
    out.material = loop.material;
    for (int e = 0; e < static_cast<int>(loop.edges.size()); ++e) {
      const TorsionEdge& edge = loop.edges[e];
      const int n = ChordCount(edge, size);
      // The end is the next edge's start.
      for (int i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / n;
        // The stored start is used as it stands, since evaluating the curve at 0 could differ from
        // it by rounding.
        out.points.push_back({i == 0 ? edge.start : edge.PointAt(s), e, s});
      }
    }
    loops.push_back(std::move(out));
  }
  return loops;
}

double PolygonArea(const SampledLoop& loop) {
  const auto& pts = loop.points;
  double twice = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const TorsionPoint& a = pts[i].p;
    const TorsionPoint& b = pts[(i + 1) % pts.size()].p;
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

bool FindCrossing(const std::vector<SampledLoop>& loops, int& loopA, int& loopB) {
  using K = CGAL::Exact_predicates_inexact_constructions_kernel;
  using P = K::Point_2;
  struct Chord {
    P a, b;
    double xmin, xmax;
    int loop;
  };
  std::vector<Chord> chords;
  for (const SampledLoop& loop : loops) {
    const auto& pts = loop.points;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const TorsionPoint& a = pts[i].p;
      const TorsionPoint& b = pts[(i + 1) % pts.size()].p;
      chords.push_back(
          {P(a.x, a.y), P(b.x, b.y), std::min(a.x, b.x), std::max(a.x, b.x), loop.loop});
    }
  }
  // Sweep in x: only chords whose x ranges overlap are compared.
  std::sort(chords.begin(), chords.end(),
            [](const Chord& u, const Chord& v) { return u.xmin < v.xmin; });
  for (std::size_t i = 0; i < chords.size(); ++i) {
    const Chord& u = chords[i];
    // Chords are sorted by xmin, so the first one starting beyond u.xmax ends the search for u.
    for (std::size_t j = i + 1; j < chords.size() && chords[j].xmin <= u.xmax; ++j) {
      const Chord& v = chords[j];
      const auto o1 = CGAL::orientation(u.a, u.b, v.a);
      const auto o2 = CGAL::orientation(u.a, u.b, v.b);
      const auto o3 = CGAL::orientation(v.a, v.b, u.a);
      const auto o4 = CGAL::orientation(v.a, v.b, u.b);
      // Neighbouring chords share an end, which makes an orientation collinear, so they never
      // count as crossing. The kernel's exact predicates keep these signs reliable for nearly
      // collinear points.
      const bool proper = o1 != CGAL::COLLINEAR && o2 != CGAL::COLLINEAR && o3 != CGAL::COLLINEAR &&
                          o4 != CGAL::COLLINEAR && o1 != o2 && o3 != o4;
      if (proper) {
        // Both indices are equal when a loop crosses itself; without a crossing they stay
        // untouched.
        loopA = u.loop;
        loopB = v.loop;
        return true;
      }
    }
  }
  return false;
}

}  // namespace zeq
