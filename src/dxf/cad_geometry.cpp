#include "dxf/cad_geometry.h"

#include <algorithm>
#include <cmath>

namespace zeq::cad {
namespace {

double Dot(CadPoint p, CadPoint q) { return p.x * q.x + p.y * q.y; }
double Cross(CadPoint p, CadPoint q) { return p.x * q.y - p.y * q.x; }
double Norm(CadPoint p) { return std::hypot(p.x, p.y); }

}  // namespace

Affine2 Compose(const Affine2& o, const Affine2& i) {
  Affine2 r;
  r.a = o.a * i.a + o.b * i.c;
  r.b = o.a * i.b + o.b * i.d;
  r.c = o.c * i.a + o.d * i.c;
  r.d = o.c * i.b + o.d * i.d;
  r.tx = o.a * i.tx + o.b * i.ty + o.tx;
  r.ty = o.c * i.tx + o.d * i.ty + o.ty;
  return r;
}

bool OcsToWorld(double nx, double ny, double nz, Affine2& out) {
  out = Affine2{};
  const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(len > 0) || !std::isfinite(len)) return true;  // no usable normal: +z, as CAD does
  nx /= len;
  ny /= len;
  nz /= len;
  // Parallel to z within what a writer's rounding leaves.
  if (std::fabs(nx) > 1e-9 || std::fabs(ny) > 1e-9) return false;
  if (nz > 0) return true;
  // N = (0, 0, -1): |Nx| and |Ny| < 1/64, so Ax = Wy x N = (-1, 0, 0) and Ay = N x Ax =
  // (0, 1, 0): the OCS x axis is the world's -x.
  out.a = -1;
  return true;
}

ConicArc ConicOf(const CadEdge& e) {
  ConicArc arc;
  arc.center = e.center;
  arc.sweep = e.sweep;
  if (e.kind == CadEdgeKind::kCircularArc) {
    arc.u = {e.radius, 0};
    arc.v = {0, e.radius};
    arc.t0 = e.startAngle;
  } else {
    arc.u = e.majorAxis;
    arc.v = {-e.radius * e.majorAxis.y, e.radius * e.majorAxis.x};
    arc.t0 = e.startAngle;
  }
  return arc;
}

ConicArc Transformed(const ConicArc& arc, const Affine2& m) {
  ConicArc r = arc;
  r.center = Apply(m, arc.center);
  r.u = ApplyLinear(m, arc.u);
  r.v = ApplyLinear(m, arc.v);
  return r;
}

CadEdge ConicEdge(const ConicArc& arc, CadPoint start, CadPoint end, CadSource source) {
  CadEdge e;
  e.source = source;
  e.start = start;
  e.end = end;
  e.center = arc.center;
  const double uu = Dot(arc.u, arc.u);
  const double vv = Dot(arc.v, arc.v);
  const double uv = Dot(arc.u, arc.v);
  const double orient = Cross(arc.u, arc.v) >= 0 ? 1.0 : -1.0;
  const double scale = std::max(uu, vv);
  if (std::fabs(uu - vv) <= 1e-14 * scale && std::fabs(uv) <= 1e-14 * scale) {
    // v = orient perp(u): the point is centre + r (cos, sin)(phi + orient t).
    e.kind = CadEdgeKind::kCircularArc;
    e.radius = std::sqrt(0.5 * (uu + vv));
    // atan2(+-0, x) = +-0 for x > 0 (C11 F.10.1.4): an axis along +x, a circle's as read,
    // needs no call.
    const double phi = arc.u.y == 0 && arc.u.x > 0 ? arc.u.y : std::atan2(arc.u.y, arc.u.x);
    e.startAngle = phi + orient * arc.t0;
    e.sweep = orient * arc.sweep;
    return e;
  }
  // Principal axes: |u cos t + v sin t|^2 is extreme where tan 2t = 2 u.v / (u.u - v.v).
  const double ts = 0.5 * std::atan2(2 * uv, uu - vv);
  const double c = std::cos(ts);
  const double s = std::sin(ts);
  const CadPoint major{arc.u.x * c + arc.v.x * s, arc.u.y * c + arc.v.y * s};
  const CadPoint minor{-arc.u.x * s + arc.v.x * c, -arc.u.y * s + arc.v.y * c};
  e.kind = CadEdgeKind::kEllipticalArc;
  e.majorAxis = major;
  e.radius = Norm(minor) / Norm(major);
  // point = centre + major cos(t - ts) + minor sin(t - ts), minor = orient ratio perp(major).
  e.startAngle = orient * (arc.t0 - ts);
  e.sweep = orient * arc.sweep;
  return e;
}

void CadExtent::AddEdge(const CadEdge& e) {
  AddPoint(e.start);
  AddPoint(e.end);
  if (e.kind == CadEdgeKind::kCircularArc) {
    AddPoint({e.center.x - e.radius, e.center.y - e.radius});
    AddPoint({e.center.x + e.radius, e.center.y + e.radius});
  } else if (e.kind == CadEdgeKind::kEllipticalArc) {
    const double r = std::hypot(e.majorAxis.x, e.majorAxis.y);
    AddPoint({e.center.x - r, e.center.y - r});
    AddPoint({e.center.x + r, e.center.y + r});
  }
}

CadEdge LineEdge(CadPoint p0, CadPoint p1, CadSource source) {
  CadEdge e;
  e.kind = CadEdgeKind::kLine;
  e.source = source;
  e.start = p0;
  e.end = p1;
  return e;
}

CadEdge BulgeEdge(CadPoint p0, CadPoint p1, double bulge, CadSource source) {
  if (bulge == 0 || !std::isfinite(bulge)) return LineEdge(p0, p1, source);
  const CadPoint chord{p1.x - p0.x, p1.y - p0.y};
  // Centre at the chord's midpoint plus perp(chord) (1/b - b) / 4, radius
  // |chord| (1/|b| + |b|) / 4: the sagitta is b |chord| / 2. Written without b^2 so that
  // large bulges stay finite.
  const double k = 0.25 * (1 / bulge - bulge);
  CadEdge e;
  e.kind = CadEdgeKind::kCircularArc;
  e.source = source;
  e.start = p0;
  e.end = p1;
  e.center = {0.5 * (p0.x + p1.x) - chord.y * k, 0.5 * (p0.y + p1.y) + chord.x * k};
  e.radius = 0.25 * Norm(chord) * (1 / std::fabs(bulge) + std::fabs(bulge));
  e.startAngle = std::atan2(p0.y - e.center.y, p0.x - e.center.x);
  e.sweep = 4 * std::atan(bulge);
  return e;
}

}  // namespace zeq::cad
