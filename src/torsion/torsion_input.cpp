/*
 * Builds the boundary edges that the torsion analysis meshes and evaluates points along them. The
 * factories fill in both end points whatever the kind, so closure can be checked without knowing
 * it; TorsionInputFromModel uses straight edges alone.
 */
#include "torsion/torsion_input.h"

#include <cmath>
#include <utility>

namespace zeq {

TorsionEdge TorsionEdge::Line(TorsionPoint a, TorsionPoint b) {
  TorsionEdge e;
  e.kind = TorsionEdgeKind::kLine;
  e.start = a;
  e.end = b;
  return e;
}

// Both ends are computed from the angles: radius 10 about the origin, from 0 through pi/2, runs
// from (10, 0) to (0, 10) within rounding.
TorsionEdge TorsionEdge::ArcAbout(TorsionPoint c, double r, double startAngle, double sweep) {
  TorsionEdge e;
  e.kind = TorsionEdgeKind::kArc;
  e.centre = c;
  e.radius = r;
  e.sweep = sweep;
  e.start = {c.x + r * std::cos(startAngle), c.y + r * std::sin(startAngle)};
  e.end = {c.x + r * std::cos(startAngle + sweep), c.y + r * std::sin(startAngle + sweep)};
  return e;
}

TorsionEdge TorsionEdge::Curve(std::function<TorsionPoint(double)> f, double t0, double t1) {
  TorsionEdge e;
  e.kind = TorsionEdgeKind::kCurve;
  // Both ends must be evaluated before f is moved into the edge.
  e.start = f(t0);
  e.end = f(t1);
  e.curve = std::move(f);
  e.t0 = t0;
  e.t1 = t1;
  return e;
}

TorsionPoint TorsionEdge::PointAt(double s) const {
  switch (kind) {
    case TorsionEdgeKind::kLine:
      return {start.x + s * (end.x - start.x), start.y + s * (end.y - start.y)};
    case TorsionEdgeKind::kArc: {
      // The angle is measured from the start point, so a start given with the arc stays exact.
      const double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
      // No wrapping is needed: from 170 degrees with a sweep of 40, s = 0.5 gives 190, which
      // cosine and sine accept.
      const double a = a0 + s * sweep;
      return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    }
    case TorsionEdgeKind::kCurve:
      return curve(t0 + s * (t1 - t0));
  }
  return start;
}

TorsionInput TorsionInputFromModel(const SectionModel& model) {
  TorsionInput input;
  for (int r = 0; r < model.regionCount; ++r) {
    const Region& region = model.regions[r];
    TorsionLoop loop;
    // Entry 0 is the region's header, not a vertex.
    loop.material = region[0].n != 0;
    // Vertices 1..size-1, the last repeating the first: size-2 chords.
    for (int k = 1; k + 1 < region.GetSize(); ++k) {
      // A region of size 6 gives k = 1 to 4, four chords. Below size 3 the loop stays empty, and
      // ComputeTorsion refuses it.
      loop.edges.push_back(
          TorsionEdge::Line({region[k].x, region[k].y}, {region[k + 1].x, region[k + 1].y}));
    }
    input.loops.push_back(std::move(loop));
  }
  return input;
}

}  // namespace zeq
