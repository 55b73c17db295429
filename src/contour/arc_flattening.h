#pragma once

#include "model/section_model.h"

namespace zeq {

// Bounds that keep a tiny file from demanding gigabytes of chords.
inline constexpr int kMaxChordsPerArc = 1 << 20;
inline constexpr long long kMaxChordsPerDrawing = 1LL << 21;

// Appends the chords of every arc to model.segments, arc by arc; arcs stay.
void FlattenArcs(SectionModel& model);

}  // namespace zeq
