#include "torsion/section_torsion.h"

#include <memory>
#include <new>
#include <utility>

#include "model/curve_edge.h"
#include "torsion/stress_field.h"

namespace zeq {
namespace {

// A curved CAD edge as a point function over [0, 1] in the loop's direction. The function
// holds its own copy of the edge and of its poles, so that the input outlives the section.
TorsionEdge CadCurveEdge(const cad::CadDrawing& drawing, const cad::CadEdge& edge, bool reversed,
                         cad::CadPoint origin) {
  auto own = std::make_shared<cad::CadDrawing>();
  cad::CadEdge copy = edge;
  if (edge.kind == cad::CadEdgeKind::kBezier) {
    own->poles.assign(drawing.poles.begin() + edge.firstPole,
                      drawing.poles.begin() + edge.firstPole + edge.poleCount);
    own->weights.assign(drawing.weights.begin() + edge.firstPole,
                        drawing.weights.begin() + edge.firstPole + edge.poleCount);
    copy.firstPole = 0;
  }
  auto point = [own, copy, reversed, origin](double u) {
    const cad::CadPoint p = cad::PointAt(*own, copy, reversed ? 1 - u : u);
    return TorsionPoint{p.x - origin.x, p.y - origin.y};
  };
  TorsionEdge out = TorsionEdge::Curve(std::move(point), 0, 1);
  // The exact ends, as the neighbouring edges have them.
  const cad::CadPoint a = reversed ? edge.end : edge.start;
  const cad::CadPoint b = reversed ? edge.start : edge.end;
  out.start = {a.x - origin.x, a.y - origin.y};
  out.end = {b.x - origin.x, b.y - origin.y};
  return out;
}

// The CAD loops with their exact edges, each with its role, about the regions' origin (the
// centroid after a computation), so that the mesh's coordinates stay small. Consecutive ends
// may differ by up to the joining tolerance: each edge is then given the next one's start as
// its end, so that the loop closes; a line reaches it, and a curve's samples end in a chord
// to it, as the loops' integrals close the gap by a straight piece.
TorsionInput TorsionInputFromCad(const CadSection& cad) {
  const cad::CadDrawing& d = cad.drawing;
  const cad::CadPoint origin{cad.originX, cad.originY};
  TorsionInput input;
  for (const cad::CadLoop& loop : cad.loops.loops) {
    TorsionLoop out;
    out.material = loop.role == cad::CadLoopRole::kMaterial;
    for (const cad::CadLoopEdge& le : loop.edges) {
      const cad::CadEdge& e = d.edges[le.edge];
      const cad::CadPoint a = le.reversed ? e.end : e.start;
      const cad::CadPoint b = le.reversed ? e.start : e.end;
      const TorsionPoint start{a.x - origin.x, a.y - origin.y};
      const TorsionPoint end{b.x - origin.x, b.y - origin.y};
      switch (e.kind) {
        case cad::CadEdgeKind::kLine:
          out.edges.push_back(TorsionEdge::Line(start, end));
          break;
        case cad::CadEdgeKind::kCircularArc: {
          TorsionEdge arc;
          arc.kind = TorsionEdgeKind::kArc;
          arc.start = start;
          arc.end = end;
          arc.centre = {e.center.x - origin.x, e.center.y - origin.y};
          arc.radius = e.radius;
          arc.sweep = le.reversed ? -e.sweep : e.sweep;
          out.edges.push_back(std::move(arc));
          break;
        }
        case cad::CadEdgeKind::kEllipticalArc:
        case cad::CadEdgeKind::kBezier:
          out.edges.push_back(CadCurveEdge(d, e, le.reversed, origin));
          break;
      }
    }
    for (std::size_t i = 0; i < out.edges.size(); ++i) {
      out.edges[i].end = out.edges[(i + 1) % out.edges.size()].start;
    }
    input.loops.push_back(std::move(out));
  }
  return input;
}

}  // namespace

TorsionInput TorsionInputFromSection(const Section& section) {
  if (section.cad) return TorsionInputFromCad(section.cadSection);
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
    if (result.field) {
      out.shading = StressShading(ComputeStressField(*result.field));
      out.shaded = true;
    }
  } catch (const std::bad_alloc&) {
    out = {};
    out.failure = "out of memory";
  }
  return out;
}

}  // namespace zeq
