/*
 * Flattens nested block inserts into one list of edges in world coordinates. ExpandModelSpace
 * first moves model space's own visible edges across, then hands its inserts to an Expansion,
 * where EmitInserts, Insert and Emit call one another: every level composes its placement with the
 * one above and passes down the layer that layer-0 content takes. The drawing and the extent are
 * shared by reference and grow as edges are added. The first bound that is passed ends the run
 * through a chain of false returns, with the message kept.
 */
#include "dxf/cad_blocks.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "dxf/cad_geometry.h"

namespace zeq::cad {
namespace {

// One run of the expansion. The stack, instance count and message carry over from call to call,
// and a failed Insert leaves its block on the stack, so an object that has returned false is not
// to be used again.
class Expansion {
 public:
  Expansion(const CadBlocks& blocks, const CadLayers& layers, CadDrawing& drawing,
            CadExtent& extent)
      : blocks_(blocks), layers_(layers), drawing_(drawing), extent_(extent) {}

  bool Emit(const CadContent& content, const Affine2& m, bool inherits, std::uint32_t inherited,
            int depth) {
    for (std::size_t k = 0; k < content.edges.size(); ++k) {
      const std::uint32_t layer = Effective(content.edgeLayers[k], inherits, inherited);
      if (layers_.Off(layer) || layers_.Frozen(layer)) {
        ++drawing_.leftOut.hiddenLayer;
        continue;
      }
      if (static_cast<long long>(drawing_.edges.size()) >= kMaxCadEdges) {
        return Fail("the drawing expands to more than " + std::to_string(kMaxCadEdges) +
                    " curve pieces");
      }
      if (!Add(content, content.edges[k], m)) return false;
    }
    return EmitInserts(content, m, inherits, inherited, depth);
  }

  bool EmitInserts(const CadContent& content, const Affine2& m, bool inherits,
                   std::uint32_t inherited, int depth) {
    for (const CadInsert& insert : content.inserts) {
      const std::uint32_t layer = Effective(insert.layer, inherits, inherited);
      // Off is not tested here, unlike for edges: an INSERT on a layer that is off still shows
      // block content on other layers, while its layer-0 content takes the insert's layer and is
      // then hidden in Emit.
      if (layers_.Frozen(layer)) {
        ++drawing_.leftOut.hiddenLayer;
        continue;
      }
      if (!Insert(insert, m, layer, depth)) return false;
    }
    return true;
  }

  const std::string& message() const { return message_; }

  // Room for every edge the inserts of content expand to: the edge list then never grows by
  // copies. Hidden layers may leave part of it unused, and so untouched.
  void ReserveFor(const CadContent& content) {
    double total = static_cast<double>(drawing_.edges.size());
    for (const CadInsert& insert : content.inserts) {
      total += static_cast<double>(insert.columns) * static_cast<double>(insert.rows) *
               static_cast<double>(Size(insert.block));
    }
    // Past the bound the expansion fails before it adds any edge.
    if (total <= static_cast<double>(kMaxCadEdges)) {
      drawing_.edges.reserve(static_cast<std::size_t>(total));
    }
  }

 private:
  std::uint32_t Effective(std::uint32_t layer, bool inherits, std::uint32_t inherited) const {
    // Applied to a nested INSERT's own layer too, so layer 0 resolves level by level: an edge on
    // 0, in an insert on 0, in an insert on layer 5, ends up on 5.
    return inherits && layer == CadLayers::kLayerZero ? inherited : layer;
  }

  bool Fail(std::string message) {
    message_ = std::move(message);
    return false;
  }

  bool Add(const CadContent& content, const CadEdge& edge, const Affine2& m) {
    CadEdge e = edge;
    if (e.kind == CadEdgeKind::kBezier) {
      if (static_cast<long long>(drawing_.poles.size()) + e.poleCount > kMaxCadPoles) {
        return Fail("the drawing expands to more than " + std::to_string(kMaxCadPoles) +
                    " spline control points");
      }
      // The poles move from the block's list to the end of the drawing's, so each instance gets
      // its own copy. Weights are copied unchanged, since an affine map of a rational curve acts
      // on its poles alone.
      e.firstPole = static_cast<std::uint32_t>(drawing_.poles.size());
      for (std::uint32_t k = 0; k < edge.poleCount; ++k) {
        drawing_.poles.push_back(Apply(m, content.poles[edge.firstPole + k]));
        drawing_.weights.push_back(content.weights[edge.firstPole + k]);
      }
      e.start = drawing_.poles[e.firstPole];
      e.end = drawing_.poles.back();
    } else if (!m.IsIdentity()) {
      if (e.kind == CadEdgeKind::kLine) {
        e.start = Apply(m, edge.start);
        e.end = Apply(m, edge.end);
      } else {
        e = ConicEdge(Transformed(ConicOf(edge), m), Apply(m, edge.start), Apply(m, edge.end),
                      edge.source);
      }
    }
    drawing_.edges.push_back(e);
    extent_.AddEdge(e);
    return true;
  }

  bool Insert(const CadInsert& insert, const Affine2& m, std::uint32_t layer, int depth) {
    const auto it = blocks_.find(insert.block);
    if (it == blocks_.end()) {
      ++drawing_.leftOut.other;
      drawing_.warnings.push_back("INSERT of undefined block \"" + insert.block + "\" left out");
      return true;
    }
    const CadBlock& block = it->second;
    if (depth >= kMaxCadNesting) {
      return Fail("blocks nested deeper than " + std::to_string(kMaxCadNesting) + " (block \"" +
                  block.name + "\")");
    }
    // Compares with the blocks open at this moment; one block inserted twice side by side passes,
    // as it is popped in between.
    for (const std::string* open : stack_) {
      if (*open == it->first) return Fail("block \"" + block.name + "\" inserts itself");
    }
    // Each count is tested before they are multiplied, since the product of two huge counts would
    // overflow; here it is at most 2^22 * 2^22 = 2^44.
    const long long cells = insert.columns > kMaxCadInstances || insert.rows > kMaxCadInstances
                                ? kMaxCadInstances + 1
                                : insert.columns * insert.rows;
    // Counted over the whole run: a 10 by 10 array of a block that holds one insert adds 100, then
    // 1 a hundred times, 200 in all. This also limits the time spent on blocks without edges,
    // which the edge bound does not see.
    instances_ += cells;
    if (instances_ > kMaxCadInstances) {
      return Fail("the drawing expands to more than " + std::to_string(kMaxCadInstances) +
                  " block instances (block \"" + block.name + "\")");
    }
    // Refused before any cell is expanded, so a huge array costs no memory.
    const double projected = static_cast<double>(drawing_.edges.size()) +
                             static_cast<double>(cells) * static_cast<double>(Size(it->first));
    if (projected > static_cast<double>(kMaxCadEdges)) {
      return Fail("the drawing expands to more than " + std::to_string(kMaxCadEdges) +
                  " curve pieces (block \"" + block.name + "\")");
    }
    // A zero scale would collapse the block to a line or a point. The whole array counts as one
    // invalid entity and the expansion goes on.
    if (!std::isfinite(insert.xScale) || !std::isfinite(insert.yScale) ||
        !std::isfinite(insert.rotationDegrees) || insert.xScale == 0 || insert.yScale == 0) {
      ++drawing_.leftOut.invalid;
      return true;
    }
    // World = m . OCS . (insertion + R (cell offset + S (p - base))): DXF reference, INSERT;
    // a MINSERT's columns and rows are spaced along the rotated (unscaled) block axes.
    const double rot = insert.rotationDegrees * (kPi / 180);
    const double c = std::cos(rot);
    const double s = std::sin(rot);
    stack_.push_back(&it->first);
    for (long long row = 0; row < insert.rows; ++row) {
      for (long long col = 0; col < insert.columns; ++col) {
        const double ox = static_cast<double>(col) * insert.columnSpacing;
        const double oy = static_cast<double>(row) * insert.rowSpacing;
        Affine2 local;
        // Example: rotation 90, xScale 2, yScale 1, base (1, 0), insertion (10, 0) give, up to
        // rounding, a = 0, b = -1, c = 2, d = 0, tx = 10 and ty = -2, so the base point lands on
        // (0 + 10, 2 - 2) = (10, 0), the insertion point.
        local.a = c * insert.xScale;
        local.b = -s * insert.yScale;
        local.c = s * insert.xScale;
        local.d = c * insert.yScale;
        local.tx = insert.insertion.x + c * ox - s * oy -
                   (local.a * block.base.x + local.b * block.base.y);
        local.ty = insert.insertion.y + s * ox + c * oy -
                   (local.c * block.base.x + local.d * block.base.y);
        const Affine2 full = Compose(m, Compose(insert.ocs, local));
        if (!Emit(block.content, full, true, layer, depth + 1)) return false;
      }
    }
    stack_.pop_back();
    return true;
  }

  // The edges one instance of a block expands to, saturating past the bound. A block met
  // again while it is being counted (a cycle), or nested too deep, counts as empty here; the
  // expansion reports it.
  long long Size(const std::string& key, int depth = 0) {
    const auto known = sizes_.find(key);
    if (known != sizes_.end()) return known->second;
    if (depth > kMaxCadNesting) return 0;  // too deep: the expansion reports it
    // Entered as 0 before the recursion, so that a block reaching itself finds this entry and the
    // count ends; the total replaces it below.
    sizes_[key] = 0;
    const auto it = blocks_.find(key);
    long long total = 0;
    if (it != blocks_.end()) {
      const CadContent& content = it->second.content;
      total = static_cast<long long>(content.edges.size());
      for (const CadInsert& insert : content.inserts) {
        const double cells = static_cast<double>(insert.columns) * static_cast<double>(insert.rows);
        const double add = cells * static_cast<double>(Size(insert.block, depth + 1));
        // The minimum is taken in double, before the cast, so that huge array counts saturate at
        // 2^21 + 1 instead of overflowing.
        total = static_cast<long long>(
            std::min(static_cast<double>(kMaxCadEdges + 1), static_cast<double>(total) + add));
      }
    }
    sizes_[key] = total;
    return total;
  }

  const CadBlocks& blocks_;
  const CadLayers& layers_;
  std::unordered_map<std::string, long long> sizes_;
  CadDrawing& drawing_;
  CadExtent& extent_;
  // Map keys of the blocks being expanded, outermost first; they point into blocks_, which must
  // not change during the run.
  std::vector<const std::string*> stack_;
  long long instances_ = 0;
  std::string message_;
};

}  // namespace

bool ExpandModelSpace(CadContent&& model, const CadBlocks& blocks, const CadLayers& layers,
                      CadDrawing& drawing, CadExtent& extent, std::string& message) {
  extent = CadExtent{};
  for (std::uint32_t layer = 0; layer < model.layerExtents.size(); ++layer) {
    if (!layers.Off(layer) && !layers.Frozen(layer)) extent.AddExtent(model.layerExtents[layer]);
  }
  // Model space's own edges move across (world coordinates already), the hidden ones left
  // out; Bézier pole indices stay valid because the pole list moves whole.
  std::size_t kept = 0;
  for (std::size_t k = 0; k < model.edges.size(); ++k) {
    const std::uint32_t layer = model.edgeLayers[k];
    if (layers.Off(layer) || layers.Frozen(layer)) {
      ++drawing.leftOut.hiddenLayer;
      continue;
    }
    if (kept != k) model.edges[kept] = model.edges[k];
    ++kept;
  }
  model.edges.resize(kept);
  if (static_cast<long long>(kept) > kMaxCadEdges) {
    message = "the drawing has more than " + std::to_string(kMaxCadEdges) + " curve pieces";
    return false;
  }
  drawing.edges = std::move(model.edges);
  drawing.poles = std::move(model.poles);
  drawing.weights = std::move(model.weights);
  // Swapping with an empty vector frees the memory before the expansion; after the compaction
  // above the list no longer matches the edges.
  std::vector<std::uint32_t>().swap(model.edgeLayers);
  Expansion expansion(blocks, layers, drawing, extent);
  expansion.ReserveFor(model);
  // inherits is false at the top: layer 0 in model space is a layer of its own.
  if (!expansion.EmitInserts(model, Affine2{}, false, 0, 0)) {
    message = expansion.message();
    return false;
  }
  // A Bézier curve with positive weights lies in the convex hull of its poles, so their box covers
  // it.
  for (const CadPoint& p : drawing.poles) extent.AddPoint(p);
  return true;
}

}  // namespace zeq::cad
