#pragma once

#include <cstdint>

#include "contour/cad_loops.h"
#include "dxf/cad_drawing.h"
#include "properties/area_moments.h"

namespace zeq::cad {

// The moments of one boundary piece are Green's-theorem line integrals, with x and y measured
// from an origin: over the piece, the integrals of x dy, x^2/2 dy, x y dy, x^3/3 dy, x y^2 dy
// and x^2 y/2 dy. Summed over a closed counter-clockwise boundary they are the region's
// A, ∫x dA, ∫y dA, ∫x^2 dA, ∫y^2 dA and ∫xy dA (Green: ∮M dy = ∬∂M/∂x dA).

// The piece from start to end. Lines and polynomial Bézier pieces: Gauss-Legendre with as
// many points as makes it exact (a degree p piece gives integrands of degree 4p - 1).
// Circular and elliptical arcs: closed forms of ∫cos^i t sin^j t dt (reduction formulas);
// below a quarter radian of sweep, where the closed form would cancel, an 8-point
// Gauss-Legendre rule whose error is far below rounding for so short an arc.
// Rational Bézier pieces: adaptive Gauss-Legendre to 1e-13 of the integrand's magnitude.
AreaMoments EdgeMoments(const CadDrawing& drawing, const CadEdge& edge, CadPoint origin);

// Which of the moments a caller needs; the others are left 0. Each one that is computed comes
// from the same operations as in the whole set, so it has the same bits.
enum class MomentSet : std::uint8_t {
  kAll,
  kFirst,    // area, ∫x dA and ∫y dA
  kYMoment,  // ∫y dA alone
};

// EdgeMoments restricted to `set`: arcs skip the sums that are not wanted.
AreaMoments EdgeMoments(const CadDrawing& drawing, const CadEdge& edge, CadPoint origin,
                        MomentSet set);

// A circular or elliptical arc as centre + u cos t + v sin t.
void ConicAxes(const CadEdge& edge, CadPoint& u, CadPoint& v);

// The moments of the straight piece from p to q.
AreaMoments LineMoments(CadPoint p, CadPoint q, CadPoint origin, MomentSet set = MomentSet::kAll);

// The section's values from moments summed about origin. Ix = ∫(y - yc)^2 dA,
// Iy = ∫(x - xc)^2 dA, Ixy = ∫(x - xc)(y - yc) dA, y upwards; drawing units (mm).
struct CadSection {
  double area = 0;
  double xc = 0;
  double yc = 0;
  double ix = 0;
  double iy = 0;
  double ixy = 0;
};
CadSection SectionOf(const AreaMoments& moments, CadPoint origin);

// The moments of one loop as it runs, the gaps between consecutive ends closed by lines.
AreaMoments LoopMoments(const CadDrawing& drawing, const CadLoop& loop, CadPoint origin);

// The section of every loop of the set (material minus holes, by their orientation),
// integrated about the centre of the loops' extent to keep the sums well conditioned.
CadSection CadSectionOf(const CadDrawing& drawing, const CadLoopSet& loops);

// The closed form of one arc alone (no quadrature), for checking: exposed for tests.
AreaMoments ConicMomentsClosedForm(CadPoint center, CadPoint u, CadPoint v, double t0, double sweep,
                                   CadPoint origin);
// Gauss-Legendre with n points over [t0, t0 + sweep] of the same arc.
AreaMoments ConicMomentsQuadrature(CadPoint center, CadPoint u, CadPoint v, double t0, double sweep,
                                   CadPoint origin, int n);

}  // namespace zeq::cad
