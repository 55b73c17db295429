#pragma once

#include <cstddef>

#include "model/growable_array.h"
#include "model/records.h"
#include "model/section_model.h"

namespace zeq {

// Makes room for the segments and arcs that `inputBytes` of DXF text can be expected to add,
// so that the arrays do not grow by copying themselves several times over; only what is
// filled is ever touched.
void ReserveRecordsFor(std::size_t inputBytes, SectionModel& model);

// Appends the segment unless one of its coordinates is infinite or NaN: such a record has no
// place in a drawing, and the rest of the file is still read.
void AppendSegment(GrowableArray<Segment>& segments, const Segment& segment);

// Appends an arc so that every stored arc has startAngle < endAngle: one that passes 0 degrees
// becomes s..360 and then, unless it ends exactly at 0, 0..e. Pieces with a non-finite field
// are left out.
void StoreArc(GrowableArray<Arc>& arcs, const Arc& arc);

}  // namespace zeq
