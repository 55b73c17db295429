#pragma once

#include "model/curve_edge.h"
#include "model/section_model.h"

namespace zeq {

// A drawing as both programs hold it: the model and, when it was read with its true curves,
// the curve of every region edge. The curves follow the regions through every toggle and
// compute, so that the two never disagree.
struct Section {
  SectionModel model;
  RegionCurves curves;  // empty unless `exact`
  bool exact = false;   // the last read kept the true curves

  // The curves for the sums and the view; null for a drawing read with chords.
  const RegionCurves* Curves() const { return exact ? &curves : nullptr; }
};

}  // namespace zeq
