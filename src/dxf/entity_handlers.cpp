#include "dxf/entity_handlers.h"

#include "dxf/record_output.h"
#include "dxf/text_conversion.h"

namespace zeq {
namespace {

int GroupCode(const DxfReaderState& state) { return ParseInteger(state.codeText); }
double GroupNumber(const DxfReaderState& state) { return ParseNumber(state.valueText); }

}  // namespace

void ReadLineEntity(DxfReaderState& state, SectionModel& model) {
  LineHolders& h = state.line;
  for (;;) {
    ReadGroup(state, false);
    switch (GroupCode(state)) {
      case 10:
        h.x1 = GroupNumber(state);
        break;
      case 20:
        h.y1 = GroupNumber(state);
        break;
      case 11:
        h.x2 = GroupNumber(state);
        break;
      case 21:
        // Taken even when this read hit the end: a missing value line reads as 0.
        AppendSegment(model.segments, Segment{h.x1, h.y1, h.x2, GroupNumber(state)});
        return;
      default:
        break;
    }
    if (state.endFlag) return;
  }
}

void ReadArcEntity(DxfReaderState& state, SectionModel& model) {
  ArcHolders& h = state.arc;
  for (;;) {
    ReadGroup(state, false);
    switch (GroupCode(state)) {
      case 10:
        h.cx = GroupNumber(state);
        break;
      case 20:
        h.cy = GroupNumber(state);
        break;
      case 40:
        h.r = GroupNumber(state);
        break;
      case 50:
        h.startAngle = GroupNumber(state);
        break;
      case 51:
        // Angles are used as written, even below 0 or above 360.
        StoreArc(model.arcs, Arc{h.cx, h.cy, h.r, h.startAngle, GroupNumber(state)});
        return;
      default:
        break;
    }
    if (state.endFlag) return;
  }
}

void ReadCircleEntity(DxfReaderState& state, SectionModel& model) {
  CircleHolders& h = state.circle;
  for (;;) {
    ReadGroup(state, false);
    switch (GroupCode(state)) {
      case 10:
        h.cx = GroupNumber(state);
        break;
      case 20:
        h.cy = GroupNumber(state);
        break;
      case 40: {
        const double r = GroupNumber(state);
        StoreArc(model.arcs, Arc{h.cx, h.cy, r, 0.0, 180.0});
        StoreArc(model.arcs, Arc{h.cx, h.cy, r, 180.0, 360.0});
        return;
      }
      default:
        break;
    }
    if (state.endFlag) return;
  }
}

}  // namespace zeq
