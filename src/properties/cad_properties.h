#pragma once

#include <optional>
#include <vector>

#include "contour/cad_loops.h"
#include "dxf/cad_drawing.h"
#include "properties/cad_curve_integrals.h"
#include "properties/full_properties.h"
#include "properties/section_properties.h"

namespace zeq::cad {

// Every result of the CAD loops, in centimetre units (drawing units mm), on the true curves.
// Material loops count positive. x and y are measured from the leftmost and lowest points of
// the curves, the moduli use the curves' extreme fibres, and Sx, Sy and the plastic moduli
// clip the curves exactly at the axes.
struct CadProperties {
  SectionProperties eleven;
  FullProperties full;
};

// The eleven results alone.
SectionProperties ComputeCadSection(const CadDrawing& drawing, const CadLoopSet& loops);

// `density` in g/cm3 gives the mass per length.
CadProperties ComputeCadProperties(const CadDrawing& drawing, const CadLoopSet& loops,
                                   std::optional<double> density);

// The fractions u in (0, 1) of an edge's parameter where its x (vertical = true) or its y
// equals `value`, ascending. Conics by the closed form of a cos t + b sin t = c; Bézier pieces
// by Bernstein sign-change isolation under subdivision, then regula falsi.
std::vector<double> EdgeCrossings(const CadDrawing& drawing, const CadEdge& edge, bool vertical,
                                  double value);

// The largest value of n . p over the points p of the edge, n = (nx, ny).
double EdgeReach(const CadDrawing& drawing, const CadEdge& edge, double nx, double ny);

// The length of the edge: closed form for lines and circular arcs, adaptive Gauss-Kronrod
// (7/15) to 1e-13 of the length for elliptical arcs and Bézier pieces.
double EdgeLength(const CadDrawing& drawing, const CadEdge& edge);

// The moments about origin of the part of the section beyond the line x = value (vertical)
// or y = value, i.e. right of it or above it. The clipped region's boundary runs along the
// line; a vertical cut is integrated as a horizontal cut of the mirror image in y = x, so
// that the pieces along the line (dy = 0) add nothing, whatever the origin.
AreaMoments MomentsBeyond(const CadDrawing& drawing, const CadLoopSet& loops, bool vertical,
                          double value, CadPoint origin);

}  // namespace zeq::cad
