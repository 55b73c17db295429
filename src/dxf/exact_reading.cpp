#include "dxf/exact_reading.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <numbers>
#include <system_error>

#include "dxf/entity_handlers.h"
#include "dxf/input_limits.h"
#include "dxf/open_failure.h"
#include "dxf/record_output.h"
#include "dxf/text_conversion.h"

namespace zeq {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// One curved edge waiting for the end of the read: its chord and its arc.
struct PendingArc {
  Segment chord;
  CurveEdge curve;
};

struct ExactSink {
  SectionModel& model;
  std::vector<CurveEdge>& curves;
  std::vector<PendingArc> arcs;

  // Every segment the reader appended gets a straight curve.
  void MatchStraight() { curves.resize(static_cast<std::size_t>(model.segments.GetSize())); }
};

bool IsFinite(const Segment& s) {
  return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
}

// The arc about (cx, cy) of radius r (negative: reflected through the centre) from the angle
// s (degrees) over the sweep (degrees, the sign giving the direction), ending at the angle e.
void AddArc(ExactSink& sink, double cx, double cy, double r, double s, double sweep, double e) {
  double cs, ss, ce, se, cm, sm;
  CosSinDegrees(s, cs, ss);
  CosSinDegrees(e, ce, se);
  CosSinDegrees(s + sweep * 0.5, cm, sm);
  PendingArc a;
  a.chord = Segment{cx + r * cs, cy + r * ss, cx + r * ce, cy + r * se};
  if (r != 0 && sweep != 0) {
    const double flip = r < 0 ? -1.0 : 1.0;
    a.curve.kind = CurveKind::kCircularArc;
    a.curve.arc = CircularArc{sweep * kRadiansPerDegree, std::fabs(r), cm * flip, sm * flip};
  }
  if (IsFinite(a.chord) && std::isfinite(a.curve.arc.sweep)) sink.arcs.push_back(a);
}

// The reader's ARC handler stores one or two pieces (split at 0 degrees): taken back here as
// one arc over their joined sweep.
void ReadArc(DxfReaderState& state, ExactSink& sink) {
  GrowableArray<Arc>& pieces = sink.model.arcs;
  const int before = pieces.GetSize();
  ReadArcEntity(state, sink.model);
  const int count = pieces.GetSize() - before;
  if (count == 1) {
    const Arc& a = pieces[before];
    AddArc(sink, a.cx, a.cy, a.r, a.startAngle, a.endAngle - a.startAngle, a.endAngle);
  } else if (count == 2) {
    const Arc& a = pieces[before];
    const Arc& b = pieces[before + 1];
    const double sweep = (a.endAngle - a.startAngle) + (b.endAngle - b.startAngle);
    AddArc(sink, a.cx, a.cy, a.r, a.startAngle, sweep, b.endAngle);
  }
  pieces.SetSize(before);
}

// The two half circles the reader stores, each one edge.
void ReadCircle(DxfReaderState& state, ExactSink& sink) {
  GrowableArray<Arc>& pieces = sink.model.arcs;
  const int before = pieces.GetSize();
  ReadCircleEntity(state, sink.model);
  for (int i = before; i < pieces.GetSize(); ++i) {
    const Arc& a = pieces[i];
    AddArc(sink, a.cx, a.cy, a.r, a.startAngle, a.endAngle - a.startAngle, a.endAngle);
  }
  pieces.SetSize(before);
}

// A bulged span from its own two vertices: the bulge b is tan(sweep / 4), the radius
// chord / (2 |sin(sweep / 2)|) = chord (|b| + 1 / |b|) / 4 (sin 2u = 2 tan u / (1 + tan^2 u),
// which stays exact where the sweep rounds to a whole turn), and the arc's midpoint lies right
// of the chord for a counter-clockwise span (the centre on its left for less than half a
// circle).
void AddSpan(const PolylineVertex& p0, const PolylineVertex& p1, ExactSink& sink) {
  if (p0.bulge == 0) {
    AppendSegment(sink.model.segments, Segment{p0.x, p0.y, p1.x, p1.y});
    return;
  }
  const double dx = p1.x - p0.x, dy = p1.y - p0.y;
  const double chord = std::sqrt(dx * dx + dy * dy);
  // Coinciding ends give no chord and so no centre: not stored, as by the reader.
  if (chord == 0 || !std::isfinite(chord)) return;
  const double sweep = 4 * std::atan(p0.bulge);
  const double b = std::fabs(p0.bulge);
  const double radius = chord * 0.25 * (b + 1 / b);
  if (!std::isfinite(radius) || !std::isfinite(sweep)) return;
  const double side = sweep > 0 ? 1.0 : -1.0;
  PendingArc a;
  a.chord = Segment{p0.x, p0.y, p1.x, p1.y};
  a.curve.kind = CurveKind::kCircularArc;
  a.curve.arc = CircularArc{sweep, radius, side * dy / chord, -side * dx / chord};
  if (IsFinite(a.chord)) sink.arcs.push_back(a);
}

void ReadPolyline(DxfReaderState& state, ExactSink& sink) {
  int declared = 0;
  if (!FindPolylineVertexCount(state, declared) || declared < 0) return;
  state.vertices.clear();
  bool closed = false;
  ReadPolylineVertices(state, declared, closed);
  const std::vector<PolylineVertex>& v = state.vertices;
  const std::int64_t read = static_cast<std::int64_t>(v.size());
  const std::int64_t spans = closed ? declared : declared - 1;
  for (std::int64_t k = 0; k < spans && k < read; ++k) {
    const std::int64_t next = k + 1;
    if (next == declared) {
      AddSpan(v[static_cast<std::size_t>(k)], v[0], sink);
    } else {
      if (next >= read) break;
      AddSpan(v[static_cast<std::size_t>(k)], v[static_cast<std::size_t>(next)], sink);
    }
  }
  sink.MatchStraight();
}

bool FindEntities(DxfReaderState& state) {
  for (;;) {
    ReadGroup(state, false);
    if (EqualsIgnoringCase(TrimWhiteSpace(state.valueText), "ENTITIES")) return !state.endFlag;
    if (state.endFlag) return false;
  }
}

void ScanEntities(DxfReaderState& state, ExactSink& sink) {
  for (;;) {
    ReadGroup(state, false);
    const std::string_view name = TrimWhiteSpace(state.valueText);
    if (EqualsIgnoringCase(name, "LINE")) {
      ReadLineEntity(state, sink.model);
      sink.MatchStraight();
    } else if (EqualsIgnoringCase(name, "ARC")) {
      ReadArc(state, sink);
    } else if (EqualsIgnoringCase(name, "CIRCLE")) {
      ReadCircle(state, sink);
    } else if (EqualsIgnoringCase(name, "LWPOLYLINE")) {
      ReadPolyline(state, sink);
    }
    if (state.endFlag) return;
  }
}

// The arcs' chords after everything straight, as flattening appends them.
void ReadAll(DxfReaderState& state, SectionModel& model, std::vector<CurveEdge>& curves) {
  ExactSink sink{model, curves, {}};
  sink.MatchStraight();
  if (FindEntities(state)) ScanEntities(state, sink);
  for (const PendingArc& a : sink.arcs) {
    model.segments.Add(a.chord);
    curves.push_back(a.curve);
  }
}

}  // namespace

void CosSinDegrees(double degrees, double& c, double& s) {
  if (!std::isfinite(degrees)) {
    c = s = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  if (d >= 360.0) d = 0;  // -tiny + 360 rounds to 360
  // The quadrant's offset is exact (Sterbenz), so the quarter turns themselves are exact.
  const int quadrant = static_cast<int>(d / 90.0);
  const double rest = (d - 90.0 * quadrant) * kRadiansPerDegree;
  const double rc = rest == 0 ? 1.0 : std::cos(rest);
  const double rs = rest == 0 ? 0.0 : std::sin(rest);
  switch (quadrant) {
    case 0:
      c = rc, s = rs;
      break;
    case 1:
      c = -rs, s = rc;
      break;
    case 2:
      c = -rc, s = -rs;
      break;
    default:
      c = rs, s = -rc;
      break;
  }
}

// The same limits and outcomes as ReadDxf and ReadDxfFromMemory.
DxfReadResult ReadDxfExact(const std::string& path, SectionModel& model,
                           std::vector<CurveEdge>& curves) {
  DxfFile file;
  if (const DxfReadResult opened = OpenDxfFile(path, file); !file) return opened;
  DxfReaderState state(file.get());
  ReadAll(state, model, curves);
  return ReadOutcome(state.cursor);
}

DxfReadResult ReadDxfExactFromMemory(std::string_view bytes, SectionModel& model,
                                     std::vector<CurveEdge>& curves) {
  if (bytes.size() > kMaxInputBytes) return {DxfReadStatus::kFileTooLarge, 0};
  DxfReaderState state(bytes);
  ReadAll(state, model, curves);
  return ReadOutcome(state.cursor);
}

}  // namespace zeq
