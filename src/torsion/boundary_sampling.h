#pragma once

#include <vector>

#include "torsion/torsion_input.h"

namespace zeq {

// A point of a loop's polygon and where it lies on the exact edge: edge index, parameter s.
struct BoundarySample {
  TorsionPoint p;
  int edge = 0;
  double s = 0;
};

// A loop sampled into a closed polygon (the last point joins the first).
struct SampledLoop {
  std::vector<BoundarySample> points;
  int loop = 0;
  bool material = true;
};

// Samples every edge from its exact form at about `size` between points; a straight edge
// keeps its two ends (the mesher splits it), a curved one gets at least one point per 30
// degrees of turning, so that the quadratic boundary follows it.
std::vector<SampledLoop> SampleBoundary(const TorsionInput& input, double size);

// Signed area of the polygon (positive counter-clockwise).
double PolygonArea(const SampledLoop& loop);

// True when two chords cross properly (each passes through the other's interior); touching
// at a point or sharing a stretch is allowed. Sets the two loops' indices.
bool FindCrossing(const std::vector<SampledLoop>& loops, int& loopA, int& loopB);

}  // namespace zeq
