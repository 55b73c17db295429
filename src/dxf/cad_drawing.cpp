/*
 * Computes the point of an edge at a parameter fraction from the edge's stored definition and, for
 * Bézier pieces, from the drawing's shared pole and weight lists.
 */
#include "dxf/cad_drawing.h"

#include <cmath>
#include <vector>

namespace zeq::cad {

CadPoint PointAt(const CadDrawing& drawing, const CadEdge& e, double u) {
  switch (e.kind) {
    case CadEdgeKind::kLine:
      return {e.start.x + u * (e.end.x - e.start.x), e.start.y + u * (e.end.y - e.start.y)};
    case CadEdgeKind::kCircularArc: {
      const double t = e.startAngle + u * e.sweep;
      return {e.center.x + e.radius * std::cos(t), e.center.y + e.radius * std::sin(t)};
    }
    case CadEdgeKind::kEllipticalArc: {
      const double t = e.startAngle + u * e.sweep;
      const double c = std::cos(t);
      // radius holds the axis ratio here, and t is the ellipse's parameter, not a polar angle.
      const double s = e.radius * std::sin(t);
      return {e.center.x + e.majorAxis.x * c - e.majorAxis.y * s,
              e.center.y + e.majorAxis.y * c + e.majorAxis.x * s};
    }
    case CadEdgeKind::kBezier: {
      // de Casteljau on homogeneous points.
      const std::size_t n = e.poleCount;
      std::vector<double> hx(n), hy(n), hw(n);
      for (std::size_t k = 0; k < n; ++k) {
        const double w = e.rational ? drawing.weights[e.firstPole + k] : 1.0;
        hx[k] = drawing.poles[e.firstPole + k].x * w;
        hy[k] = drawing.poles[e.firstPole + k].y * w;
        hw[k] = w;
      }
      for (std::size_t r = 1; r < n; ++r) {
        // Ascending k reads entry k + 1 before this round overwrites it, so one array per
        // coordinate is enough.
        for (std::size_t k = 0; k + r < n; ++k) {
          hx[k] = (1 - u) * hx[k] + u * hx[k + 1];
          hy[k] = (1 - u) * hy[k] + u * hy[k + 1];
          hw[k] = (1 - u) * hw[k] + u * hw[k + 1];
        }
      }
      // Back from homogeneous coordinates; a polynomial piece has weight 1 throughout.
      return {hx[0] / hw[0], hy[0] / hw[0]};
    }
  }
  return e.start;
}

}  // namespace zeq::cad
