#include <cstdint>

#include "dxf/arc_geometry.h"
#include "dxf/entity_handlers.h"
#include "dxf/record_output.h"
#include "dxf/text_conversion.h"

namespace zeq {
namespace {

void AppendSpan(const PolylineVertex& p0, const PolylineVertex& p1, BulgeAngleTerms& kept,
                SectionModel& model) {
  if (p0.bulge == 0) {
    AppendSegment(model.segments, Segment{p0.x, p0.y, p1.x, p1.y});
    return;
  }
  Arc arc;
  if (ConvertBulgeToArc(p0.x, p0.y, p1.x, p1.y, p0.bulge, arc, kept)) StoreArc(model.arcs, arc);
}

// Span k runs from vertex k to vertex k + 1 with vertex k's bulge; a closed polyline adds the
// span from vertex declared - 1 back to vertex 0. Spans touching a vertex that was declared
// but never read have no geometry and are left out.
void AppendSpans(const std::vector<PolylineVertex>& vertices, std::int64_t declared, bool closed,
                 BulgeAngleTerms& kept, SectionModel& model) {
  const std::int64_t read = static_cast<std::int64_t>(vertices.size());
  const std::int64_t spans = closed ? declared : declared - 1;
  for (std::int64_t k = 0; k < spans && k < read; ++k) {
    const std::int64_t next = k + 1;
    if (next == declared) {
      AppendSpan(vertices[k], vertices[0], kept, model);
    } else {
      if (next >= read) return;
      AppendSpan(vertices[k], vertices[next], kept, model);
    }
  }
}

}  // namespace

bool FindPolylineVertexCount(DxfReaderState& state, int& declared) {
  for (;;) {
    ReadGroup(state, false);
    if (ParseInteger(state.codeText) == 90) {
      declared = ParseInteger(state.valueText);
      return true;
    }
    if (state.endFlag) return false;
  }
}

// The vertices grow as they arrive, never from the count.
void ReadPolylineVertices(DxfReaderState& state, std::int64_t declared, bool& closed) {
  std::vector<PolylineVertex>& vertices = state.vertices;
  while (!state.endFlag) {
    const std::size_t mark = state.cursor.Position();
    ReadGroup(state, false);
    const int code = ParseInteger(state.codeText);
    if (code == 0) {
      state.cursor.Restore(mark);
      return;
    }
    switch (code) {
      case 10:
        vertices.push_back(PolylineVertex{ParseNumber(state.valueText), 0, 0});
        break;
      // A 20 or 42 group before the first 10 group belongs to no vertex.
      case 20:
        if (!vertices.empty()) vertices.back().y = ParseNumber(state.valueText);
        break;
      case 42:
        if (!vertices.empty()) vertices.back().bulge = ParseNumber(state.valueText);
        break;
      // Only exactly 1 closes; other set bits (129 = closed + plinegen) change nothing.
      case 70:
        if (ParseInteger(state.valueText) == 1) closed = true;
        break;
      default:
        break;
    }
    if (static_cast<std::int64_t>(vertices.size()) > declared) return;
  }
}

void ReadPolylineEntity(DxfReaderState& state, SectionModel& model) {
  int declared = 0;
  if (!FindPolylineVertexCount(state, declared)) return;
  // A negative count ends the polyline here; its groups pass through the entity scan.
  if (declared < 0) return;
  state.vertices.clear();
  bool closed = false;
  ReadPolylineVertices(state, declared, closed);
  AppendSpans(state.vertices, declared, closed, state.bulgeTerms, model);
}

}  // namespace zeq
