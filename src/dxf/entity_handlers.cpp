#include "dxf/entity_handlers.h"

#include "dxf/record_output.h"
#include "dxf/text_conversion.h"

namespace zeq {
namespace {

int GroupCode(const DxfReaderState& state) { return ParseInteger(state.codeText); }
double GroupNumber(const DxfReaderState& state) { return ParseNumber(state.valueText); }

// The groups of a LINE, ARC or CIRCLE, one at a time, up to the group that ends the kind.
// `take(code)` sees every group and converts the value only where it uses it; the ending group is
// taken even when its own read met the end of the input (a missing value line reads as 0); after
// any other group the end of the input ends the entity unstored.
template <typename Take>
void ReadUntilEndingGroup(DxfReaderState& state, int endingCode, Take take) {
  for (;;) {
    ReadGroup(state, false);
    const int code = GroupCode(state);
    take(code);
    if (code == endingCode || state.endFlag) return;
  }
}

// Groups 10 and 20, the first point of a LINE and the centre of an ARC or CIRCLE; true where
// `code` was one of them.
bool TakeFirstPoint(const DxfReaderState& state, int code, double& x, double& y) {
  if (code == 10) {
    x = GroupNumber(state);
  } else if (code == 20) {
    y = GroupNumber(state);
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ReadLineEntity(DxfReaderState& state, SectionModel& model) {
  LineHolders& h = state.line;
  ReadUntilEndingGroup(state, 21, [&](int code) {
    if (TakeFirstPoint(state, code, h.x1, h.y1)) return;
    switch (code) {
      case 11:
        h.x2 = GroupNumber(state);
        break;
      case 21:
        AppendSegment(model.segments, Segment{h.x1, h.y1, h.x2, GroupNumber(state)});
        break;
    }
  });
}

void ReadArcEntity(DxfReaderState& state, SectionModel& model) {
  ArcHolders& h = state.arc;
  ReadUntilEndingGroup(state, 51, [&](int code) {
    if (TakeFirstPoint(state, code, h.cx, h.cy)) return;
    switch (code) {
      case 40:
        h.r = GroupNumber(state);
        break;
      case 50:
        h.startAngle = GroupNumber(state);
        break;
      // Angles are used as written, even below 0 or above 360.
      case 51:
        StoreArc(model.arcs, Arc{h.cx, h.cy, h.r, h.startAngle, GroupNumber(state)});
        break;
    }
  });
}

void ReadCircleEntity(DxfReaderState& state, SectionModel& model) {
  CircleHolders& h = state.circle;
  ReadUntilEndingGroup(state, 40, [&](int code) {
    if (TakeFirstPoint(state, code, h.cx, h.cy)) return;
    switch (code) {
      case 40: {
        const double r = GroupNumber(state);
        StoreArc(model.arcs, Arc{h.cx, h.cy, r, 0.0, 180.0});
        StoreArc(model.arcs, Arc{h.cx, h.cy, r, 180.0, 360.0});
        break;
      }
    }
  });
}

}  // namespace zeq
