#pragma once

#include <array>

#include "model/growable_array.h"
#include "model/records.h"

namespace zeq {

// One closed contour: element 0 is the header (its n is the outer flag, 1 outer,
// 0 hole); elements 1..size-1 are the vertices and the last repeats element 1.
using Region = GrowableArray<Vertex>;

inline constexpr int kMaxRegions = 100;

// The whole geometric state of a drawing, owned by the main dialog (or a CLI run).
struct SectionModel {
  GrowableArray<Vertex> endpoints;
  GrowableArray<Segment> segments;
  GrowableArray<Arc> arcs;
  int regionCount = 0;
  std::array<Region, kMaxRegions> regions;
  // Bounding box of the drawing in tenths of a drawing unit (the view's logical unit).
  double extentX = 0;
  double extentY = 0;
};

}  // namespace zeq
