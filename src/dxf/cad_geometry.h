#pragma once

#include <algorithm>
#include <limits>

#include "dxf/cad_drawing.h"

namespace zeq::cad {

// x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine2 {
  double a = 1, b = 0, c = 0, d = 1;
  double tx = 0, ty = 0;

  bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  double Det() const { return a * d - b * c; }
};

// Inline: a block's expansion applies them to every point.
inline CadPoint Apply(const Affine2& m, CadPoint p) {
  return {m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty};
}

inline CadPoint ApplyLinear(const Affine2& m, CadPoint v) {
  return {m.a * v.x + m.b * v.y, m.c * v.x + m.d * v.y};
}

// outer after inner.
Affine2 Compose(const Affine2& outer, const Affine2& inner);

// The map from an object coordinate system to world x/y by the arbitrary axis algorithm
// (DXF reference, "Arbitrary Axis Algorithm"). False when the OCS plane is not parallel to
// the world XY plane; then the entity has no place in a flat section.
bool OcsToWorld(double nx, double ny, double nz, Affine2& out);

// A conic arc in conjugate form: centre + u cos t + v sin t, t from t0 over the signed sweep.
// Every affine image of a circle or an ellipse has this form, so blocks transform it exactly.
struct ConicArc {
  CadPoint center;
  CadPoint u;
  CadPoint v;
  double t0 = 0;
  double sweep = 0;
};

ConicArc ConicOf(const CadEdge& edge);
ConicArc Transformed(const ConicArc& arc, const Affine2& m);
// The edge of a conic: a circular arc when u and v are perpendicular and of one length, an
// elliptical arc on its principal axes otherwise. start and end are given (exact) by caller.
CadEdge ConicEdge(const ConicArc& arc, CadPoint start, CadPoint end, CadSource source);

CadEdge LineEdge(CadPoint p0, CadPoint p1, CadSource source);
// A polyline span with DXF bulge tan(sweep / 4): a line when the bulge is 0.
CadEdge BulgeEdge(CadPoint p0, CadPoint p1, double bulge, CadSource source);

inline constexpr double kPi = 3.14159265358979323846;

// The box around points and edges: an edge's end points, and a circular or elliptical arc's
// whole circle (the ellipse's by its major radius). Bézier edges add their end points; their
// poles are added as points. Min and max are exact, so the box is the same in any order.
struct CadExtent {
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double x0 = kInfinity, y0 = kInfinity, x1 = -kInfinity, y1 = -kInfinity;

  void AddPoint(CadPoint p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  void AddExtent(const CadExtent& o) {
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
  }
  void AddEdge(const CadEdge& e);
  // The larger side, 0 when empty.
  double Size() const { return x1 >= x0 ? std::max(x1 - x0, y1 - y0) : 0; }
};

}  // namespace zeq::cad
