/*
 * Assembles closed regions from segments that may stand for arcs, keeping each region's curves in
 * step with its vertices. The merge moves segment ends onto shared points, and the walk chains the
 * segments and records which it took and in which direction; that trace picks the curve of each
 * edge. The curves then decide the bounding box, the shift to the origin and the winding. Vertex 0
 * of a region is a header, so edge k runs from vertex k to k + 1, counted from 1.
 */
#include "contour/exact_regions.h"

#include <algorithm>

#include "contour/endpoint_merge.h"
#include "contour/region_assembly.h"
#include "contour/region_orientation.h"
#include "contour/region_walk.h"

namespace zeq {
namespace {

struct Bounds {
  double minX = 1e100;
  double minY = 1e100;
  double maxX = -1e100;
  double maxY = -1e100;
};

// The box of the stored regions' curves: the vertices and the arcs' extreme points.
Bounds CurveBounds(const SectionModel& model, const RegionCurves& curves) {
  Bounds b;
  for (int r = 0; r < model.regionCount; ++r) {
    const Region& region = model.regions[static_cast<std::size_t>(r)];
    for (int k = 1; k + 1 < region.GetSize(); ++k) {
      const CurveEdge edge = EdgeCurve(&curves, r, k);
      const Vertex& p = region[k];
      const Vertex& q = region[k + 1];
      b.minX = std::min(b.minX, -EdgeReach(edge, p.x, p.y, q.x, q.y, -1, 0));
      b.minY = std::min(b.minY, -EdgeReach(edge, p.x, p.y, q.x, q.y, 0, -1));
      b.maxX = std::max(b.maxX, EdgeReach(edge, p.x, p.y, q.x, q.y, 1, 0));
      b.maxY = std::max(b.maxY, EdgeReach(edge, p.x, p.y, q.x, q.y, 0, 1));
    }
  }
  return b;
}

}  // namespace

double ExactOrientationSum(const Region& region, const std::vector<CurveEdge>& edges) {
  double sum = OrientationSum(region);
  for (const CurveEdge& e : edges) {
    // The trapezoid sum is positive clockwise, an arc's segment counter-clockwise: a clockwise
    // half circle of radius 1 has a segment of about -1.57, and subtracting it adds 1.57.
    if (e.kind == CurveKind::kCircularArc) sum -= ArcSegmentArea(e.arc);
  }
  return sum;
}

void OrientExactRegion(Region& region, std::vector<CurveEdge>& edges, bool isOuter) {
  const double s = ExactOrientationSum(region, edges);
  if ((isOuter && s < 0) || (!isOuter && s > 0)) {
    // The header stays in place. The edges change order and each one its direction, so each still
    // joins its own two vertices.
    std::reverse(region.begin() + 1, region.end());
    std::reverse(edges.begin(), edges.end());
    for (CurveEdge& e : edges) e = Reversed(e);
  }
  region[0].n = isOuter ? 1 : 0;
}

RegionCurves BuildExactRegions(SectionModel& model, const std::vector<CurveEdge>& segmentCurves) {
  MergedEnds merged = MergeEndpoints(model.segments, model.endpoints);
  for (int r = 0; r < model.regionCount; ++r) model.regions[static_cast<std::size_t>(r)].SetSize(0);
  model.regionCount = 0;

  WalkTrace trace;
  WalkRegions(model, merged, &trace);

  RegionCurves curves;
  for (int r = 0; r < model.regionCount; ++r) {
    std::vector<CurveEdge>& edges = curves.edges[static_cast<std::size_t>(r)];
    // A step numbers its segment as the list stood before the walk dropped the used ones; the
    // merge keeps that order, so the number also indexes segmentCurves.
    for (const WalkStep& step : trace.regions[static_cast<std::size_t>(r)]) {
      const std::size_t i = static_cast<std::size_t>(step.segment);
      const CurveEdge curve = i < segmentCurves.size() ? segmentCurves[i] : CurveEdge{};
      edges.push_back(step.reversed ? Reversed(curve) : curve);
    }
  }

  const Bounds b = CurveBounds(model, curves);
  for (int r = 0; r < model.regionCount; ++r) {
    Region& region = model.regions[static_cast<std::size_t>(r)];
    TranslateRegion(region, b.minX, b.minY);
    OrientExactRegion(region, curves.edges[static_cast<std::size_t>(r)], r == 0);
  }
  model.extentX = (b.maxX - b.minX) * 10;
  model.extentY = (b.maxY - b.minY) * 10;
  return curves;
}

}  // namespace zeq
