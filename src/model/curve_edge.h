#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/section_model.h"

namespace zeq {

// The kinds of edge that a region's boundary can hold in its true form. A new kind (an
// elliptical arc, a spline) adds an enumerator, its own payload in CurveEdge and a case in
// each switch over the kind (here and in properties/curve_integrals.cpp).
enum class CurveKind : std::uint8_t {
  kStraight,     // the chord itself
  kCircularArc,  // a circular arc over the chord
};

// A circular arc described relative to its chord, so that it follows its two end vertices
// through every translation of the drawing without being moved itself.
struct CircularArc {
  // Signed included angle in radians, in the edge's direction of travel: > 0 counter-clockwise.
  // A magnitude above 2 pi winds the circle more than once.
  double sweep = 0;
  double radius = 0;  // >= 0
  // Unit vector from the centre to the arc's midpoint; it does not depend on the direction.
  double midX = 1;
  double midY = 0;
};

// One edge from one vertex to the next: its kind and that kind's shape.
struct CurveEdge {
  CurveKind kind = CurveKind::kStraight;
  CircularArc arc;
};

// The true edges of the model's regions: edges[r][k - 1] runs from vertex k to vertex k + 1
// of regions[r], in the region's order; a region without an entry here is all straight.
struct RegionCurves {
  std::array<std::vector<CurveEdge>, kMaxRegions> edges;
};

// The curve of edge k (from vertex k to k + 1, k >= 1) of region r: straight where `curves`
// is null or holds nothing for it.
inline CurveEdge EdgeCurve(const RegionCurves* curves, int r, int k) {
  if (curves == nullptr) return {};
  const std::vector<CurveEdge>& edges = curves->edges[static_cast<std::size_t>(r)];
  const std::size_t i = static_cast<std::size_t>(k - 1);
  return i < edges.size() ? edges[i] : CurveEdge{};
}

// The same edge travelled from its end to its start.
CurveEdge Reversed(const CurveEdge& edge);

// An arc split into its whole turns and the rest (less than one turn), which is what every
// closed form below works with.
struct ArcTurns {
  double turns = 0;     // whole turns
  double halfRest = 0;  // half the rest's included angle, in [0, pi)
  double restMidX = 1;  // unit vector from the centre to the rest's midpoint
  double restMidY = 0;
  double cx = 0;  // the centre
  double cy = 0;
};

// The arc over the chord from (x1, y1) to (x2, y2), split as above. The centre lies on the
// line through the chord's midpoint along the rest's mid direction, r cos(halfRest) behind it
// (the sagitta construction), which holds for a zero chord too.
ArcTurns SplitTurns(const CircularArc& arc, double x1, double y1, double x2, double y2);

// Largest value of dirX * x + dirY * y over the edge from (x1, y1) to (x2, y2): an arc adds
// the circle's extreme point in that direction when it passes through it.
double EdgeReach(const CurveEdge& edge, double x1, double y1, double x2, double y2, double dirX,
                 double dirY);

// The area between an arc and its chord, counter-clockwise positive: the arc followed by the
// chord back encloses it (whole turns count a whole disc each).
double ArcSegmentArea(const CircularArc& arc);

// x - sin x without the cancellation of the difference for small x (Taylor series there).
double XMinusSinX(double x);

}  // namespace zeq
