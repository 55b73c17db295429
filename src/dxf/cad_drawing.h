#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zeq::cad {

struct CadPoint {
  double x = 0;
  double y = 0;
};

enum class CadEdgeKind : std::uint8_t {
  kLine,
  kCircularArc,    // centre, radius, startAngle, sweep
  kEllipticalArc,  // centre, majorAxis, ratio, startParameter, sweep
  kBezier,         // poles [firstPole, firstPole + poleCount) of the drawing, degree poleCount-1
};

// The entity an edge was read from, as a bit so that a loop can hold the set of its kinds.
enum class CadSource : std::uint8_t {
  kLine = 1,
  kArc = 2,
  kCircle = 4,
  kLwPolyline = 8,
  kPolyline = 16,
  kEllipse = 32,
  kSpline = 64,
};

// One piece of a boundary in world coordinates (after units: millimetres).
// Invariant: start and end are the exact end points of the curve in its direction; the curve
// is traversed from startAngle/startParameter over the signed sweep (positive counter-clockwise
// seen from +z). An elliptical arc is centre + majorAxis cos t + ratio perp(majorAxis) sin t
// with perp(v) = (-v.y, v.x) and 0 < ratio <= 1.
struct CadEdge {
  CadEdgeKind kind = CadEdgeKind::kLine;
  CadSource source = CadSource::kLine;
  bool rational = false;  // Bézier only: weights of the drawing apply
  std::uint32_t poleCount = 0;
  std::uint32_t firstPole = 0;
  CadPoint start;
  CadPoint end;
  CadPoint center;
  CadPoint majorAxis;
  double radius = 0;  // circular arc: radius; elliptical arc: ratio
  double startAngle = 0;
  double sweep = 0;
};

// What the reading left out, by kind: a CAD program would not show these as section outline.
struct CadLeftOut {
  long long text = 0;         // TEXT, MTEXT, ATTRIB, ATTDEF
  long long dimensions = 0;   // DIMENSION, LEADER, MULTILEADER, TOLERANCE
  long long hatches = 0;      // HATCH, SOLID, TRACE, WIPEOUT
  long long threeD = 0;       // 3-D polylines, meshes, faces, solids, bodies, regions
  long long notInPlane = 0;   // planar entities whose plane is not parallel to XY
  long long paperSpace = 0;   // group 67 = 1 or in a paper-space layout block
  long long hiddenLayer = 0;  // on a layer that is off or frozen
  long long invalid = 0;      // broken definitions (a spline's knots, weights, degree, ...)
  long long zeroLength = 0;   // pieces without extent
  long long other = 0;        // POINT, XLINE, RAY, IMAGE, VIEWPORT and the unknown
};

enum class CadUnit : std::uint8_t { kMillimetre, kCentimetre, kMetre, kInch, kFoot, kOther };

enum class CadUnitsSource : std::uint8_t {
  kDeclared,            // $INSUNITS, plausible
  kOverride,            // the caller's choice
  kGuessedUndeclared,   // $INSUNITS absent or 0: millimetres assumed
  kGuessedImplausible,  // $INSUNITS made the section implausible: millimetres taken instead
};

struct CadUnitsDecision {
  int declaredInsunits = -1;  // -1 when the drawing has no $INSUNITS
  double mmPerUnit = 1;       // the factor applied to every coordinate
  std::string name = "mm";    // the unit taken: "mm", "cm", "m", "in", "ft", "um", ...
  CadUnitsSource source = CadUnitsSource::kGuessedUndeclared;
};

// The model space of a drawing as a CAD program shows it, every block expanded.
struct CadDrawing {
  std::vector<CadEdge> edges;
  std::vector<CadPoint> poles;  // Bézier control points, shared by index
  std::vector<double> weights;  // parallel to poles; 1 for polynomial pieces
  CadLeftOut leftOut;
  CadUnitsDecision units;
  std::string acadVersion;  // $ACADVER, empty when absent
  std::vector<std::string> warnings;
};

// The point of an edge at its parameter fraction u in [0, 1] (0 = start, 1 = end).
CadPoint PointAt(const CadDrawing& drawing, const CadEdge& edge, double u);

}  // namespace zeq::cad
