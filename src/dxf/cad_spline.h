#pragma once

#include <string>
#include <vector>

#include "dxf/cad_drawing.h"

namespace zeq::cad {

// The highest spline degree read; CAD programs write 1 to 11.
inline constexpr int kMaxSplineDegree = 25;

// A SPLINE as its groups give it, in world x/y.
struct SplineDefinition {
  int degree = 3;
  std::vector<double> knots;
  std::vector<CadPoint> control;
  std::vector<double> weights;  // empty, or one per control point
  std::vector<CadPoint> fit;
  bool hasStartTangent = false;
  bool hasEndTangent = false;
  CadPoint startTangent;
  CadPoint endTangent;
};

// One Bézier piece; weights are empty for a polynomial piece.
struct BezierPiece {
  std::vector<CadPoint> poles;
  std::vector<double> weights;
};

// Splits the spline into its Bézier pieces over the domain [u_p, u_n] (so that unclamped,
// closed and periodic knot vectors work as written). A definition with control points uses
// them; one with fit points only is interpolated first (see InterpolateFitPoints).
// False, with the reason, for a broken definition: degree out of range, knot count not
// control count + degree + 1, knots decreasing or not finite, weights not positive.
bool DecomposeSpline(const SplineDefinition& spline, std::vector<BezierPiece>& pieces,
                     std::string& why);

// The cubic through the fit points as CAD programs make it: chord-length parameters, the
// parameters as knots (clamped), the given end tangents scaled to the total chord length,
// and where a tangent is not given the parabola through the first (last) three points
// (Bessel's end condition). Piegl & Tiller, The NURBS Book, 2nd ed., section 9.2.4.
bool InterpolateFitPoints(const SplineDefinition& spline, SplineDefinition& out, std::string& why);

}  // namespace zeq::cad
