/*
 * Turns one DXF entity, a list of group codes with values, into edges or block inserts of a
 * CadContent. AddEntity gathers the groups it needs in a Fields, counts the kinds that are not
 * outline, resolves the layer name to an id and calls the reader for the kind. Line, arc, polyline
 * and ellipse readers store through Push, which turns away non-finite and empty edges; splines
 * make their own checks and go to Keep. Reasons for leaving something out are counted in the
 * shared CadReadContext, which also carries the pole budget and a vertex buffer reused between
 * entities. The record-name and layer-id tables are here as well.
 */
#include "dxf/cad_entities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "dxf/cad_spline.h"

namespace zeq::cad {
namespace {

constexpr double kDegree = kPi / 180;

// Scans for the first numeric group of the code. It serves entities for which no Fields is built,
// such as the vertices of a POLYLINE.
double Number(const CadEntity& e, int code, double fallback) {
  for (const CadGroup& g : e.groups) {
    if (g.code == code && g.numeric) return g.number;
  }
  return fallback;
}

// Takes the first group of the code, numeric or not; an absent code gives an empty view.
std::string_view Text(const CadEntity& e, int code) {
  for (const CadGroup& g : e.groups) {
    if (g.code == code) return g.text;
  }
  return {};
}

long long Flags(const CadEntity& e, int code) {
  const double v = Number(e, code, 0);
  // The range test comes before the cast because converting a NaN or a double beyond long long is
  // undefined. Below 1e15 a double holds whole numbers exactly, so no flag bit is lost.
  return std::isfinite(v) && std::fabs(v) < 1e15 ? static_cast<long long>(v) : 0;
}

bool Finite(CadPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The groups an entity's reading looks up, found in one pass over its groups: for each code
// asked for, the first numeric group, as Number finds it (for the layer's name, a string, the
// first group); and whether a group 67 says paper space.
class Fields {
 public:
  explicit Fields(const CadEntity& e) {
    // From the last group to the first, so that the first of a code is written last; the
    // codes not asked for go to slot kNone, never read.
    for (auto g = e.groups.rbegin(); g != e.groups.rend(); ++g) {
      // A negative code becomes a huge unsigned number and is skipped here together with codes of
      // 256 and up.
      if (static_cast<unsigned>(g->code) >= kSlotOf.size()) continue;
      const unsigned slot = kSlotOf[static_cast<unsigned>(g->code)];
      // Stores pointers into the entity's groups, so a Fields is valid while that entity lives and
      // its groups stay unchanged.
      if (g->numeric || slot == kLayer) first_[slot] = &*g;
    }
    // Any group 67 of 1, not only the first.
    if (first_[kPaperSpace] != nullptr) {
      for (const CadGroup& g : e.groups) {
        paperSpace_ = paperSpace_ || (g.code == 67 && g.numeric && g.number == 1);
      }
    }
  }

  // code is one of kCodes.
  double Number(int code, double fallback) const {
    // A code missing from kCodes would land in slot kNone and return the value of an unrelated
    // group, so a new lookup needs its code listed there first.
    const CadGroup* g = first_[kSlotOf[static_cast<unsigned>(code)]];
    return g != nullptr ? g->number : fallback;
  }
  long long Flags(int code) const {
    const double v = Number(code, 0);
    return std::isfinite(v) && std::fabs(v) < 1e15 ? static_cast<long long>(v) : 0;
  }
  std::string_view Layer() const {
    return first_[kLayer] != nullptr ? first_[kLayer]->text : std::string_view();
  }
  bool PaperSpace() const { return paperSpace_; }

 private:
  // A code's slot is its position plus one: 67 stands at index 13 and gets slot 14. New codes go
  // at the end, since one put before 67 would shift its slot and trip the static_assert below.
  static constexpr int kCodes[] = {8,  10, 20, 11, 21,  31,  40,  41, 42, 50,
                                   51, 70, 71, 67, 210, 220, 230, 44, 45};
  static constexpr unsigned kNone = 0;
  static constexpr unsigned kLayer = 1;        // code 8
  static constexpr unsigned kPaperSpace = 14;  // code 67
  static constexpr unsigned kSlots = std::size(kCodes) + 1;
  // Built at compile time; entries not filled in stay 0, which is kNone.
  static constexpr std::array<std::uint8_t, 256> kSlotOf = [] {
    std::array<std::uint8_t, 256> slots{};
    for (unsigned k = 0; k < std::size(kCodes); ++k)
      slots[kCodes[k]] = static_cast<std::uint8_t>(k + 1);
    return slots;
  }();
  static_assert(kSlotOf[8] == kLayer && kSlotOf[67] == kPaperSpace);

  const CadGroup* first_[kSlots] = {};
  bool paperSpace_ = false;
};

// The entity's OCS, false (and counted) when its plane is not parallel to XY.
// The extrusion direction (groups 210, 220, 230; (0, 0, 1) where absent), in one pass.
struct Extrusion {
  double x = 0, y = 0, z = 1;
};

Extrusion ExtrusionOf(const Fields& f) {
  return {f.Number(210, 0), f.Number(220, 0), f.Number(230, 1)};
}

// Sets ocs to the map from the entity's own coordinates to world. On false the loss is already
// counted and a warning added, so callers just return. The kinds that come here have one spelling
// each in kRecords, which RecordName needs to give a name for the warning.
bool Ocs(const CadEntity& e, const Fields& f, CadReadContext& context, Affine2& ocs) {
  const Extrusion n = ExtrusionOf(f);
  // (0, 0, 1), the usual one, gives the identity; so does its length of 1 below.
  if (n.x == 0 && n.y == 0 && n.z == 1) {
    ocs = Affine2{};
    return true;
  }
  if (OcsToWorld(n.x, n.y, n.z, ocs)) return true;
  ++context.leftOut.notInPlane;
  context.warnings.push_back(std::string(RecordName(e.kind)) +
                             " left out: its plane is not parallel to XY");
  return false;
}

// Keeps three lists in step: edgeLayers runs parallel to edges, and layerExtents is indexed by
// layer id and grows on demand, so a first edge on layer 3 makes it four long. ExpandModelSpace
// relies on both.
void Keep(CadContent& content, std::uint32_t layer, const CadEdge& edge) {
  content.edges.push_back(edge);
  content.edgeLayers.push_back(layer);
  if (layer >= content.layerExtents.size()) content.layerExtents.resize(layer + 1);
  content.layerExtents[layer].AddEdge(edge);
}

void Push(CadContent& content, std::uint32_t layer, const CadEdge& edge, CadReadContext& context) {
  if (!Finite(edge.start) || !Finite(edge.end) || !Finite(edge.center) || !Finite(edge.majorAxis) ||
      !std::isfinite(edge.radius) || !std::isfinite(edge.sweep) ||
      !std::isfinite(edge.startAngle)) {
    ++context.leftOut.invalid;
    return;
  }
  // A full circle starts and ends at one point, so coinciding ends mean an empty piece for a line
  // but not for an arc; arcs are judged by radius and sweep.
  const bool curve =
      edge.kind == CadEdgeKind::kCircularArc || edge.kind == CadEdgeKind::kEllipticalArc;
  if (curve ? !(edge.radius > 0) || edge.sweep == 0
            : edge.start.x == edge.end.x && edge.start.y == edge.end.y) {
    ++context.leftOut.zeroLength;
    return;
  }
  Keep(content, layer, edge);
}

// Builds the arc as center + u cos t + v sin t in the entity's coordinates and then maps it to
// world. The end points are computed from a0 and a1, not from a0 + sweep, so a full turn passed
// with a1 equal to a0 gets identical start and end points.
CadEdge Arc(const Affine2& ocs, CadPoint center, double radius, double a0, double a1, double sweep,
            CadSource source) {
  ConicArc arc;
  arc.center = center;
  arc.u = {radius, 0};
  arc.v = {0, radius};
  arc.t0 = a0;
  arc.sweep = sweep;
  const CadPoint s{center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)};
  const CadPoint t{center.x + radius * std::cos(a1), center.y + radius * std::sin(a1)};
  return ConicEdge(Transformed(arc, ocs), Apply(ocs, s), Apply(ocs, t), source);
}

void AddLine(const Fields& f, std::uint32_t layer, CadContent& c, CadReadContext& ctx) {
  // LINE end points are world coordinates; a sloped line is seen in plan.
  Push(c, layer,
       LineEdge({f.Number(10, 0), f.Number(20, 0)}, {f.Number(11, 0), f.Number(21, 0)},
                CadSource::kLine),
       ctx);
}

void AddArcOrCircle(const CadEntity& e, const Fields& f, bool circle, std::uint32_t layer,
                    CadContent& c, CadReadContext& ctx) {
  Affine2 ocs;
  if (!Ocs(e, f, ctx, ocs)) return;
  const CadPoint center{f.Number(10, 0), f.Number(20, 0)};
  const double r = f.Number(40, 0);
  // Written as a negated comparison so that a NaN radius is turned away as well.
  if (!(r > 0) || !std::isfinite(r)) {
    ++ctx.leftOut.zeroLength;
    return;
  }
  double a0 = 0;
  double a1 = 0;
  double sweep = 2 * kPi;
  if (!circle) {
    const double start = f.Number(50, 0);
    const double end = f.Number(51, 360);
    if (!std::isfinite(start) || !std::isfinite(end)) {
      ++ctx.leftOut.invalid;
      return;
    }
    // The sweep runs counter-clockwise from start to end: 350 to 10 gives fmod(-340, 360) = -340,
    // then +360, a sweep of 20 degrees. 0 to 360, the defaults, gives 0 and so the full turn.
    const double d = std::fmod(end - start, 360.0);
    a0 = start * kDegree;
    if (d == 0) {
      a1 = a0;  // equal angles: a full turn, as CAD programs draw it
    } else {
      a1 = end * kDegree;
      sweep = (d < 0 ? d + 360 : d) * kDegree;
    }
  }
  Push(c, layer, Arc(ocs, center, r, a0, a1, sweep, circle ? CadSource::kCircle : CadSource::kArc),
       ctx);
}

using Vertex = CadVertex;

// Adds one edge per pair of neighbouring vertices. The bulge belongs to the vertex that starts the
// span, so the last vertex's bulge counts only in a closed chain. An empty chain adds nothing and
// is not counted.
void AddVertexChain(const std::vector<Vertex>& v, bool closed, const Affine2& ocs, CadSource source,
                    std::uint32_t layer, CadContent& c, CadReadContext& ctx) {
  const std::size_t n = v.size();
  if (n < 2) {
    if (n == 1) ++ctx.leftOut.zeroLength;
    return;
  }
  const std::size_t spans = closed ? n : n - 1;
  const bool flat = ocs.IsIdentity();
  for (std::size_t k = 0; k < spans; ++k) {
    const Vertex& a = v[k];
    // In a closed chain the last span wraps to the first vertex: with four vertices, k = 3 joins
    // v[3] to v[0].
    const Vertex& b = v[k + 1 < n ? k + 1 : 0];
    // Exact comparison. A closed polyline that repeats its first vertex at the end meets this in
    // its closing span, which is then counted and skipped.
    if (a.p.x == b.p.x && a.p.y == b.p.y) {
      ++ctx.leftOut.zeroLength;
      continue;
    }
    CadEdge edge = BulgeEdge(a.p, b.p, a.bulge, source);
    if (!flat) {
      if (edge.kind == CadEdgeKind::kLine) {
        edge = LineEdge(Apply(ocs, a.p), Apply(ocs, b.p), source);
      } else {
        edge = ConicEdge(Transformed(ConicOf(edge), ocs), Apply(ocs, a.p), Apply(ocs, b.p), source);
      }
    }
    Push(c, layer, edge, ctx);
  }
}

void AddLwPolyline(const CadEntity& e, const Fields& f, std::uint32_t layer, CadContent& c,
                   CadReadContext& ctx) {
  Affine2 ocs;
  if (!Ocs(e, f, ctx, ocs)) return;
  // The buffer in the context is reused to save an allocation per polyline. AddVertexChain reads
  // it by reference, so nothing it calls may refill it.
  std::vector<Vertex>& v = ctx.vertices;
  v.clear();
  for (const CadGroup& g : e.groups) {
    // Group order matters: a 10 opens a vertex and the 20 and 42 after it complete that vertex.
    // Values before the first 10 belong to no vertex and are passed over.
    if (g.code == 10) v.push_back({{g.number, 0}, 0});
    if (v.empty()) continue;
    if (g.code == 20) v.back().p.y = g.number;
    if (g.code == 42) v.back().bulge = g.number;
  }
  AddVertexChain(v, (f.Flags(70) & 1) != 0, ocs, CadSource::kLwPolyline, layer, c, ctx);
}

void AddPolyline(const CadEntity& e, const Fields& f, std::span<const CadEntity> vertices,
                 std::uint32_t layer, CadContent& c, CadReadContext& ctx) {
  const long long flags = f.Flags(70);
  if (flags & (8 | 16 | 64)) {  // 3-D polyline, polygon mesh, polyface mesh
    ++ctx.leftOut.threeD;
    return;
  }
  Affine2 ocs;
  if (!Ocs(e, f, ctx, ocs)) return;
  const bool splineFit = (flags & 4) != 0;
  std::vector<Vertex>& v = ctx.vertices;
  v.clear();
  for (const CadEntity& vertex : vertices) {
    const long long vf = Flags(vertex, 70);
    // A spline-fit polyline keeps its frame (flag 16) beside the fitted vertices (flag 8):
    // the curve is the fitted one.
    if (splineFit && (vf & 16)) continue;
    // Vertices of polygon and polyface meshes are not part of a plane outline.
    if (vf & (64 | 128)) continue;
    // A vertex without group 42 has bulge 0, a straight span to the next one.
    v.push_back({{Number(vertex, 10, 0), Number(vertex, 20, 0)}, Number(vertex, 42, 0)});
  }
  AddVertexChain(v, (flags & 1) != 0, ocs, CadSource::kPolyline, layer, c, ctx);
}

// Whether world z values stay within rounding of one plane parallel to XY.
bool FlatZ(const std::vector<double>& z, double scale) {
  // Every value is compared with the first, within a tolerance that grows with the coordinates as
  // rounding does: a scale of 2000 allows 2e-6.
  for (double value : z) {
    if (std::fabs(value - z.front()) > 1e-9 * scale) return false;
  }
  return true;
}

void AddEllipse(const Fields& f, std::uint32_t layer, CadContent& c, CadReadContext& ctx) {
  Affine2 ocs;
  const Extrusion n = ExtrusionOf(f);
  // Center and major axis are used below as world coordinates, without applying ocs, which here
  // tests the plane and tells which way the normal points. The axis must also lie in that plane:
  // its z may be at most 1e-9 of its length in plan.
  if (!OcsToWorld(n.x, n.y, n.z, ocs) ||
      std::fabs(f.Number(31, 0)) > 1e-9 * std::hypot(f.Number(11, 0), f.Number(21, 0))) {
    ++ctx.leftOut.notInPlane;
    ctx.warnings.push_back("ELLIPSE left out: its plane is not parallel to XY");
    return;
  }
  const CadPoint center{f.Number(10, 0), f.Number(20, 0)};
  const CadPoint major{f.Number(11, 0), f.Number(21, 0)};
  const double ratio = f.Number(40, 1);
  // The negated comparisons also catch NaN. A ratio a rounding error above 1 is let through.
  if (!(ratio > 0) || !(std::hypot(major.x, major.y) > 0) || ratio > 1 + 1e-9) {
    ++ctx.leftOut.invalid;
    return;
  }
  const double t0 = f.Number(41, 0);
  const double t1 = f.Number(42, 2 * kPi);
  // fmod keeps the sign of t1 - t0, so a negative or zero result gains a full turn: from 3 pi / 2
  // to pi / 2 gives -pi, then pi, and from 0 to 2 pi gives 0, then 2 pi. The next step snaps a
  // near-full turn to exactly 2 pi, on which the choice of the end point below depends.
  double sweep = std::fmod(t1 - t0, 2 * kPi);
  if (sweep <= 1e-12) sweep += 2 * kPi;
  if (std::fabs(sweep - 2 * kPi) < 1e-12) sweep = 2 * kPi;
  // The minor axis is ratio (N x major): with N = (0, 0, -1) it points the other way.
  const double side = ocs.a < 0 ? -1 : 1;
  ConicArc arc;
  arc.center = center;
  arc.u = major;
  // With major (2, 0) and ratio 0.5, a normal pointing up gives v = (0, 1) and one pointing down
  // gives (0, -1), which reverses the direction of travel seen from above.
  arc.v = {-side * ratio * major.y, side * ratio * major.x};
  arc.t0 = t0;
  arc.sweep = sweep;
  auto at = [&](double t) {
    return CadPoint{center.x + arc.u.x * std::cos(t) + arc.v.x * std::sin(t),
                    center.y + arc.u.y * std::cos(t) + arc.v.y * std::sin(t)};
  };
  const CadPoint start = at(t0);
  // A closed ellipse reuses its start point, as cos and sin at t0 + 2 pi may differ in the last
  // bits and leave a gap.
  const CadPoint end = sweep == 2 * kPi ? start : at(t0 + sweep);
  Push(c, layer, ConicEdge(arc, start, end, CadSource::kEllipse), ctx);
}

void AddSpline(const CadEntity& e, const Fields& f, std::uint32_t layer, CadContent& c,
               CadReadContext& ctx) {
  SplineDefinition s;
  // Clamped before the cast, since a double outside the range of int has no defined conversion.
  // fmin passes over a NaN, which therefore becomes 1e6.
  s.degree = static_cast<int>(std::fmax(-1, std::fmin(1e6, f.Number(71, 3))));
  std::vector<double> z, fitZ;
  // Starts at 1 so that the z tolerance does not shrink to nothing for a spline close to the
  // origin.
  double scale = 1;
  // Reads the groups directly because point, knot and weight codes repeat, while Fields keeps the
  // first of each. As in AddLwPolyline, the x group opens a point and the y group completes it.
  for (const CadGroup& g : e.groups) {
    switch (g.code) {
      case 10:
        s.control.push_back({g.number, 0});
        break;
      case 20:
        if (!s.control.empty()) s.control.back().y = g.number;
        break;
      case 30:
        z.push_back(g.number);
        break;
      case 11:
        s.fit.push_back({g.number, 0});
        break;
      case 21:
        if (!s.fit.empty()) s.fit.back().y = g.number;
        break;
      case 31:
        fitZ.push_back(g.number);
        break;
      case 40:
        s.knots.push_back(g.number);
        break;
      case 41:
        s.weights.push_back(g.number);
        break;
      case 12:
        s.hasStartTangent = true;
        s.startTangent.x = g.number;
        break;
      case 22:
        s.startTangent.y = g.number;
        break;
      case 13:
        s.hasEndTangent = true;
        s.endTangent.x = g.number;
        break;
      case 23:
        s.endTangent.y = g.number;
        break;
      default:
        break;
    }
    // An infinite coordinate is kept out of the scale, or the tolerance would become infinite and
    // let any z values pass as flat.
    if ((g.code == 10 || g.code == 20 || g.code == 11 || g.code == 21) && std::isfinite(g.number)) {
      scale = std::fmax(scale, std::fabs(g.number));
    }
  }
  // Control points define the curve where both kinds are given, so fit points are used just when
  // there are none.
  if (!s.control.empty()) s.fit.clear();
  if ((!z.empty() && !FlatZ(z, scale)) || (!fitZ.empty() && !FlatZ(fitZ, scale))) {
    ++ctx.leftOut.notInPlane;
    ctx.warnings.push_back("SPLINE left out: it is not in a plane parallel to XY");
    return;
  }
  const long long order = std::min(s.degree, kMaxSplineDegree) + 1;
  // Estimates the poles before decomposing, so that an oversized spline is refused before its
  // pieces are built: 10 control points of degree 3 count as (10 + 0 + 4) * 4 = 56. The loop below
  // then charges what each piece really holds.
  if (static_cast<long long>(s.control.size() + 3 * s.fit.size() + 4) * order > ctx.poleBudget) {
    ctx.overBudget = true;
    return;
  }
  std::vector<BezierPiece> pieces;
  std::string why;
  if (!DecomposeSpline(s, pieces, why)) {
    ++ctx.leftOut.invalid;
    ctx.warnings.push_back("SPLINE left out: " + why);
    return;
  }
  for (const BezierPiece& piece : pieces) {
    ctx.poleBudget -= static_cast<long long>(piece.poles.size());
    if (ctx.poleBudget < 0) {
      ctx.overBudget = true;
      return;
    }
    // All poles are compared, not just the two ends: a piece that loops back to its start has
    // coinciding ends but is a real curve.
    bool flat = true;
    for (const CadPoint& p : piece.poles) {
      flat = flat && p.x == piece.poles.front().x && p.y == piece.poles.front().y;
    }
    if (flat) {
      ++ctx.leftOut.zeroLength;
      continue;
    }
    CadEdge edge;
    edge.kind = CadEdgeKind::kBezier;
    edge.source = CadSource::kSpline;
    edge.rational = !piece.weights.empty();
    // Taken before the poles are appended, so that it indexes the first of them. Polynomial pieces
    // append weights of 1.0 to keep both lists parallel.
    edge.firstPole = static_cast<std::uint32_t>(c.poles.size());
    edge.poleCount = static_cast<std::uint32_t>(piece.poles.size());
    edge.start = piece.poles.front();
    edge.end = piece.poles.back();
    for (std::size_t k = 0; k < piece.poles.size(); ++k) {
      c.poles.push_back(piece.poles[k]);
      c.weights.push_back(edge.rational ? piece.weights[k] : 1.0);
    }
    // Push would drop a looping piece as empty because its ends coincide, so splines bypass it.
    Keep(c, layer, edge);
  }
}

void AddInsert(const CadEntity& e, const Fields& f, std::uint32_t layer, CadContent& c,
               CadReadContext& ctx) {
  CadInsert insert;
  Affine2 ocs;
  if (!Ocs(e, f, ctx, ocs)) return;
  // Block names are matched without regard to case: the block map is keyed by upper-case name.
  insert.block = Upper(Text(e, 2));
  insert.insertion = {f.Number(10, 0), f.Number(20, 0)};
  insert.xScale = f.Number(41, 1);
  insert.yScale = f.Number(42, 1);
  insert.rotationDegrees = f.Number(50, 0);
  const double cols = f.Number(70, 1);
  const double rows = f.Number(71, 1);
  // Counts past 2^62 are clamped: they are refused by the expansion bound anyway.
  insert.columns = static_cast<long long>(std::fmax(1, std::fmin(4e18, cols)));
  // For both counts, 0 or less becomes 1, so at least one cell is placed, and 2.7 becomes 2. The
  // limit of 4e18 stays below 2^63, about 9.2e18, so the cast is defined.
  insert.rows = static_cast<long long>(std::fmax(1, std::fmin(4e18, rows)));
  insert.columnSpacing = f.Number(44, 0);
  insert.rowSpacing = f.Number(45, 0);
  insert.ocs = ocs;
  insert.layer = layer;
  c.inserts.push_back(std::move(insert));
}

// Pairs one spelling with its record. Several spellings may share a record, as TEXT and MTEXT do.
struct RecordSpelling {
  std::string_view name;
  CadRecord record;
};

// The geometric kinds first: they are most of a drawing's records.
constexpr RecordSpelling kRecords[] = {
    {"LINE", CadRecord::kLine},
    {"ARC", CadRecord::kArc},
    {"CIRCLE", CadRecord::kCircle},
    {"LWPOLYLINE", CadRecord::kLwPolyline},
    {"POLYLINE", CadRecord::kPolyline},
    {"VERTEX", CadRecord::kVertex},
    {"SEQEND", CadRecord::kSeqEnd},
    {"ELLIPSE", CadRecord::kEllipse},
    {"SPLINE", CadRecord::kSpline},
    {"INSERT", CadRecord::kInsert},
    {"MINSERT", CadRecord::kMInsert},
    {"EOF", CadRecord::kEof},
    {"SECTION", CadRecord::kSection},
    {"ENDSEC", CadRecord::kEndSection},
    {"TABLE", CadRecord::kTable},
    {"ENDTAB", CadRecord::kEndTable},
    {"LAYER", CadRecord::kLayer},
    {"BLOCK", CadRecord::kBlock},
    {"ENDBLK", CadRecord::kEndBlock},
    {"TEXT", CadRecord::kText},
    {"MTEXT", CadRecord::kText},
    {"ATTRIB", CadRecord::kText},
    {"ATTDEF", CadRecord::kText},
    {"DIMENSION", CadRecord::kDimension},
    {"LEADER", CadRecord::kDimension},
    {"MULTILEADER", CadRecord::kDimension},
    {"MLEADER", CadRecord::kDimension},
    {"TOLERANCE", CadRecord::kDimension},
    {"ARC_DIMENSION", CadRecord::kDimension},
    {"LARGE_RADIAL_DIMENSION", CadRecord::kDimension},
    {"HATCH", CadRecord::kHatch},
    {"SOLID", CadRecord::kHatch},
    {"TRACE", CadRecord::kHatch},
    {"WIPEOUT", CadRecord::kHatch},
    {"MPOLYGON", CadRecord::kHatch},
    {"3DFACE", CadRecord::kThreeD},
    {"3DSOLID", CadRecord::kThreeD},
    {"BODY", CadRecord::kThreeD},
    {"REGION", CadRecord::kThreeD},
    {"MESH", CadRecord::kThreeD},
    {"SURFACE", CadRecord::kThreeD},
    {"POLYFACE", CadRecord::kThreeD},
    {"PLANESURFACE", CadRecord::kThreeD},
};

}  // namespace

// Folds s alone, so upper must already be in upper case: "line" matches "LINE", but "LINE" does
// not match "line". Bytes other than a to z are compared as they stand, whatever the locale.
bool EqualsUpper(std::string_view s, std::string_view upper) {
  if (s.size() != upper.size()) return false;
  for (std::size_t k = 0; k < s.size(); ++k) {
    const char ch = s[k];
    if ((ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch) != upper[k]) return false;
  }
  return true;
}

CadRecord RecordOf(std::string_view name) {
  // Writers spell the names in upper case: compared as they are first, each a word or two.
  for (const RecordSpelling& r : kRecords) {
    if (name == r.name) return r.record;
  }
  for (const RecordSpelling& r : kRecords) {
    if (EqualsUpper(name, r.name)) return r.record;
  }
  return CadRecord::kOther;
}

// Gives a name when the record has exactly one spelling: kLine yields LINE, while kText, with
// four, and kOther, with none, yield an empty view.
std::string_view RecordName(CadRecord record) {
  std::string_view found;
  int count = 0;
  for (const RecordSpelling& r : kRecords) {
    if (r.record == record) {
      found = r.name;
      ++count;
    }
  }
  return count == 1 ? found : std::string_view();
}

// Folds the same letters as EqualsUpper. Block and layer keys both go through it, so names that
// differ in ASCII case meet in one entry.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return out;
}

// Registers layer "0" before any other, which gives it id 0.
CadLayers::CadLayers() { Id("0"); }

std::uint32_t CadLayers::Id(std::string_view name) {
  // Neighbouring entities often share a layer, so the last name is checked before the map. The
  // check is case-sensitive; another spelling takes the longer way and gets the same id.
  if (name == lastName_) return lastId_;  // "" at first: layer "0", id 0
  lastId_ = IdOfNew(name);
  lastName_.assign(name);
  return lastId_;
}

std::uint32_t CadLayers::IdOfNew(std::string_view name) {
  const std::string key = Upper(name.empty() ? std::string_view("0") : name);
  // The next id is the number of layers so far, so ids run 0, 1, 2 without gaps and index off_ and
  // frozen_, which must grow together. A new layer is visible until Set says otherwise.
  const auto [it, added] = ids_.try_emplace(key, static_cast<std::uint32_t>(off_.size()));
  if (added) {
    off_.push_back(false);
    frozen_.push_back(false);
  }
  return it->second;
}

// May come before or after entities use the layer: they store its id, and visibility is looked up
// during the expansion.
void CadLayers::Set(std::string_view name, bool off, bool frozen) {
  const std::uint32_t id = Id(name);
  off_[id] = off;
  frozen_[id] = frozen;
}

void AddEntity(const CadEntity& e, std::span<const CadEntity> vertices, bool modelSpace,
               CadContent& content, CadReadContext& context) {
  const Fields f(e);
  // Tested first, so that a text in paper space counts as paper space and not as text. Group 67 is
  // ignored for content read into a block.
  if (modelSpace && f.PaperSpace()) {
    ++context.leftOut.paperSpace;
    return;
  }
  switch (e.kind) {
    case CadRecord::kText:
      ++context.leftOut.text;
      return;
    case CadRecord::kDimension:
      ++context.leftOut.dimensions;
      return;
    case CadRecord::kHatch:
      ++context.leftOut.hatches;
      return;
    case CadRecord::kThreeD:
      ++context.leftOut.threeD;
      return;
    default:
      break;
  }
  // Reached after the uncounted kinds are sorted out, so a layer that holds nothing but texts or
  // hatches gets no id here.
  const std::uint32_t layer = context.layers.Id(f.Layer());
  switch (e.kind) {
    case CadRecord::kLine:
      return AddLine(f, layer, content, context);
    case CadRecord::kArc:
      return AddArcOrCircle(e, f, false, layer, content, context);
    case CadRecord::kCircle:
      return AddArcOrCircle(e, f, true, layer, content, context);
    case CadRecord::kLwPolyline:
      return AddLwPolyline(e, f, layer, content, context);
    case CadRecord::kPolyline:
      return AddPolyline(e, f, vertices, layer, content, context);
    case CadRecord::kEllipse:
      return AddEllipse(f, layer, content, context);
    case CadRecord::kSpline:
      return AddSpline(e, f, layer, content, context);
    case CadRecord::kInsert:
    case CadRecord::kMInsert:
      return AddInsert(e, f, layer, content, context);
    // Not counted as left out: a POLYLINE receives its vertices through the vertices argument.
    case CadRecord::kSeqEnd:
    case CadRecord::kVertex:
      return;
    default:
      ++context.leftOut.other;
  }
}

}  // namespace zeq::cad
