#pragma once

#include <functional>
#include <vector>

#include "model/section_model.h"

namespace zeq {

// A point of the section in drawing units (millimetres).
struct TorsionPoint {
  double x = 0;
  double y = 0;
};

enum class TorsionEdgeKind { kLine, kArc, kCurve };

// One edge of a loop: a straight line, a circular arc or a curve given by a point function.
// Every kind runs from `start` to `end`; PointAt(s) for s in [0, 1] is its exact form.
struct TorsionEdge {
  TorsionEdgeKind kind = TorsionEdgeKind::kLine;
  TorsionPoint start;
  TorsionPoint end;
  // Arc: centre, radius and the signed sweep in radians (positive counter-clockwise) from
  // start to end.
  TorsionPoint centre;
  double radius = 0;
  double sweep = 0;
  // Curve: the point at parameter t, for t from t0 (start) to t1 (end).
  std::function<TorsionPoint(double)> curve;
  double t0 = 0;
  double t1 = 1;

  static TorsionEdge Line(TorsionPoint a, TorsionPoint b);
  // The arc of radius r about c from the angle startAngle (radians) through sweep.
  static TorsionEdge ArcAbout(TorsionPoint c, double r, double startAngle, double sweep);
  static TorsionEdge Curve(std::function<TorsionPoint(double)> f, double t0, double t1);

  TorsionPoint PointAt(double s) const;
  bool IsStraight() const { return kind == TorsionEdgeKind::kLine; }
};

// A closed chain of edges, each starting where the one before ends. Material adds to the
// section and a hole removes from the loop that encloses it; several material loops make
// several parts. The caller states the nesting: a hole lies inside a material loop, an
// island inside a hole is material again.
struct TorsionLoop {
  std::vector<TorsionEdge> edges;
  bool material = true;
};

struct TorsionInput {
  std::vector<TorsionLoop> loops;
};

// The regions of a drawing as read today: each region's chords as straight edges, an outer
// region (header flag n != 0) as material and every other as a hole.
TorsionInput TorsionInputFromModel(const SectionModel& model);

}  // namespace zeq
