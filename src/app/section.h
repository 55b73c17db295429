#pragma once

#include <string>
#include <vector>

#include "contour/cad_loops.h"
#include "dxf/cad_drawing.h"
#include "model/curve_edge.h"
#include "model/section_model.h"

namespace zeq {

// A drawing read as a CAD program shows it: its model space and the closed loops found in
// it. The loops, not the model's regions, are what is computed; the model's regions hold
// the first kMaxRegions loops as fine polygons, moved by (-originX, -originY), for the menu
// and the view.
struct CadSection {
  cad::CadDrawing drawing;
  cad::CadLoopSet loops;
  double minX = 0;  // the lowest x and y of the loops' polygons (mm)
  double minY = 0;
  // The drawing's point at the regions' origin (mm): (minX, minY) after the read, the
  // centroid after a computation, as the default reading's regions move.
  double originX = 0;
  double originY = 0;
};

// A drawing as both programs hold it: the model and, when it was read with its true curves,
// the curve of every region edge. The curves follow the regions through every toggle and
// compute, so that the two never disagree.
struct Section {
  SectionModel model;
  RegionCurves curves;     // empty unless `exact`
  bool exact = false;      // the last read kept the true curves
  bool cad = false;        // the last read was the CAD reading (then `exact` too)
  CadSection cadSection;   // empty unless `cad`
  std::string cadMessage;  // why the last CAD reading failed, in its reader's words, or empty

  // The curves for the sums and the view; null for a drawing read with chords.
  const RegionCurves* Curves() const { return exact && !cad ? &curves : nullptr; }
};

// Whether the CAD reading took its unit from a guess rather than from $INSUNITS or the
// caller.
bool CadUnitsGuessed(const cad::CadUnitsDecision& units);

// The entity kinds of a loop's CadSource bits, lower case, joined by '+' in the order of
// CadSource ("line+arc", "spline").
std::string CadSourceNames(unsigned sources);

}  // namespace zeq
