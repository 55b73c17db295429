#include "torsion/section_torsion.h"

#include <new>
#include <utility>

#include "model/curve_edge.h"

namespace zeq {

TorsionInput TorsionInputFromSection(const Section& section) {
  const RegionCurves* curves = section.Curves();
  if (curves == nullptr) return TorsionInputFromModel(section.model);
  const SectionModel& model = section.model;
  TorsionInput input;
  for (int r = 0; r < model.regionCount; ++r) {
    const Region& region = model.regions[r];
    TorsionLoop loop;
    loop.material = region[0].n != 0;
    // Vertices 1..size-1, the last repeating the first: edge k runs from vertex k to k + 1.
    for (int k = 1; k + 1 < region.GetSize(); ++k) {
      const TorsionPoint a{region[k].x, region[k].y};
      const TorsionPoint b{region[k + 1].x, region[k + 1].y};
      const CurveEdge edge = EdgeCurve(curves, r, k);
      if (edge.kind != CurveKind::kCircularArc || edge.arc.radius <= 0) {
        loop.edges.push_back(TorsionEdge::Line(a, b));
        continue;
      }
      // The arc keeps the vertices as its end points; its centre by the sagitta
      // construction of the curve record.
      const ArcTurns turns = SplitTurns(edge.arc, a.x, a.y, b.x, b.y);
      TorsionEdge arc;
      arc.kind = TorsionEdgeKind::kArc;
      arc.start = a;
      arc.end = b;
      arc.centre = {turns.cx, turns.cy};
      arc.radius = edge.arc.radius;
      arc.sweep = edge.arc.sweep;
      loop.edges.push_back(std::move(arc));
    }
    input.loops.push_back(std::move(loop));
  }
  return input;
}

SectionTorsion ComputeSectionTorsion(const Section& section, const TorsionOptions& options) {
  SectionTorsion out;
  try {
    const TorsionResult result = ComputeTorsion(TorsionInputFromSection(section), options);
    if (result.status != TorsionStatus::kOk) {
      out.failure = result.message.empty() ? "the section cannot be meshed" : result.message;
      return out;
    }
    TorsionProperties& p = out.properties;
    p.computed = true;
    p.J = result.J;
    p.Wt = result.Wt;
    p.xs = result.xs;
    p.ys = result.ys;
    p.Iw = result.Iw;
    p.elements = result.elements;
    if (options.mesh_size <= 0 && !result.converged) out.note = result.message;
  } catch (const std::bad_alloc&) {
    out = {};
    out.failure = "out of memory";
  }
  return out;
}

}  // namespace zeq
