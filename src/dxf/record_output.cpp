#include "dxf/record_output.h"

#include <algorithm>
#include <cmath>

namespace zeq {
namespace {

bool IsFinite(const Segment& s) {
  return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
}

bool IsFinite(const Arc& a) {
  return std::isfinite(a.cx) && std::isfinite(a.cy) && std::isfinite(a.r) &&
         std::isfinite(a.startAngle) && std::isfinite(a.endAngle);
}

void AppendFiniteArc(GrowableArray<Arc>& arcs, const Arc& arc) {
  if (IsFinite(arc)) arcs.Add(arc);
}

}  // namespace

void ReserveRecordsFor(std::size_t inputBytes, SectionModel& model) {
  // A record takes well over 64 bytes of text. Beyond 4 million records (a 256 MB input) the
  // arrays grow as they must, so that no size asks for more address space than it could fill.
  constexpr std::size_t kBytesPerRecord = 64;
  constexpr std::size_t kMostExpected = std::size_t{1} << 22;
  const std::size_t expected = std::min(inputBytes / kBytesPerRecord, kMostExpected);
  model.segments.Reserve(static_cast<std::size_t>(model.segments.GetSize()) + expected);
  model.arcs.Reserve(static_cast<std::size_t>(model.arcs.GetSize()) + expected);
}

void AppendSegment(GrowableArray<Segment>& segments, const Segment& segment) {
  if (IsFinite(segment)) segments.Add(segment);
}

void StoreArc(GrowableArray<Arc>& arcs, const Arc& arc) {
  const double s = arc.startAngle;
  const double e = arc.endAngle;
  if (s < e) {
    AppendFiniteArc(arcs, arc);
    return;
  }
  AppendFiniteArc(arcs, Arc{arc.cx, arc.cy, arc.r, s, 360.0});
  if (e != 0) AppendFiniteArc(arcs, Arc{arc.cx, arc.cy, arc.r, 0.0, e});
}

}  // namespace zeq
