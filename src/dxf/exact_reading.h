#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dxf/dxf_reader.h"
#include "model/curve_edge.h"
#include "model/section_model.h"

namespace zeq {

// Reads a drawing for its true curves, by the reader's rules for which entities and groups
// count, but keeps every arc, circle half and bulged polyline span as one segment from its
// true start to its true end (the polyline's own vertices for a span) instead of storing it
// for flattening. `curves` gets one entry per appended segment, parallel to model.segments:
// straight for lines and straight spans, the arc over the chord otherwise. The segments stand
// in the order that flattening gives: lines and straight spans in file order, then the arcs'
// chords in the order of the arcs. An arc through 0 degrees stays one edge; a circle is two
// half circles, as in the reader. Nothing is stored in model.arcs.
DxfReadResult ReadDxfExact(const std::string& path, SectionModel& model,
                           std::vector<CurveEdge>& curves);

// The same on bytes already in memory.
DxfReadResult ReadDxfExactFromMemory(std::string_view bytes, SectionModel& model,
                                     std::vector<CurveEdge>& curves);

// cos and sin of an angle in degrees, exact at the multiples of 90 degrees, so that arcs that
// start or end there meet the lines drawn to those points exactly.
void CosSinDegrees(double degrees, double& c, double& s);

}  // namespace zeq
