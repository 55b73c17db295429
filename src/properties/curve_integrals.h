#pragma once

#include <vector>

#include "model/curve_edge.h"
#include "model/section_model.h"
#include "properties/area_moments.h"

namespace zeq {

// An edge with its two ends, in the coordinates of the integration.
struct EdgeShape {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  CurveEdge curve;
};

// What one edge contributes to the moments of the region that its closed boundary encloses
// (Green's theorem): the triangle of its chord with the origin, plus for an arc the circular
// segment between chord and arc. Summed over a closed boundary these are the region's moments.
AreaMoments EdgeMoments(const EdgeShape& e);

// The same for the part of the edge with y > 0 only. Summed over closed boundaries, these are
// the moments of the regions' parts above the x axis: the cut along the axis adds nothing,
// since every term vanishes on a line through the origin.
AreaMoments EdgeMomentsAbove(const EdgeShape& e);

// The same for the part of the edge with x > 0.
AreaMoments EdgeMomentsRight(const EdgeShape& e);

// The edge's length.
double EdgeLength(const EdgeShape& e);

// Moments of the circular segment of half-angle phi (0 to pi) of the circle about (cx, cy) of
// radius r whose arc's midpoint lies in the unit direction (ex, ey) from the centre.
AreaMoments CircularSegmentMoments(double cx, double cy, double r, double ex, double ey,
                                   double phi);

// Every edge of the regions in use, slot by slot in vertex order, with coordinates relative
// to (ox, oy); curves may be null (all chords).
std::vector<EdgeShape> CollectEdges(const SectionModel& model, const RegionCurves* curves,
                                    double ox, double oy);

// The sums of EdgeMoments, EdgeMomentsAbove (cut at y = t) and EdgeMomentsRight (cut at x = t)
// over the edges, each edge taken relative to the cut's line.
AreaMoments SumMoments(const std::vector<EdgeShape>& edges);
AreaMoments SumMomentsAbove(const std::vector<EdgeShape>& edges, double t);
AreaMoments SumMomentsRight(const std::vector<EdgeShape>& edges, double t);

// The area alone of SumMomentsAbove and SumMomentsRight, as a search for a cut evaluates it
// many times over.
double SumAreaAbove(const std::vector<EdgeShape>& edges, double t);
double SumAreaRight(const std::vector<EdgeShape>& edges, double t);

// Largest value of dirX * x + dirY * y over all edges (-infinity for none).
double SectionReach(const std::vector<EdgeShape>& edges, double dirX, double dirY);

}  // namespace zeq
