#include "contour/cad_loops.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <numeric>
#include <unordered_map>

namespace zeq::cad {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;

struct Box {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  void Add(CadPoint p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  bool Contains(const Box& b) const { return b.x0 >= x0 && b.x1 <= x1 && b.y0 >= y0 && b.y1 <= y1; }
  bool Overlaps(const Box& b, double tol) const {
    return b.x0 <= x1 + tol && b.x1 >= x0 - tol && b.y0 <= y1 + tol && b.y1 >= y0 - tol;
  }
};

double Distance(CadPoint a, CadPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance(a, b) > tol, by the squares where they are clear of round-off (hypot is within an
// ulp of the true value), by hypot where not.
bool Farther(CadPoint a, CadPoint b, double tol) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  const double d2 = dx * dx + dy * dy, t2 = tol * tol;
  if (d2 > t2 * (1 + 1e-9)) return true;
  if (d2 < t2 * (1 - 1e-9)) return false;
  return Distance(a, b) > tol;
}

// cos and sin of t, the last few remembered: a drawing's arcs share a few start angles and
// steps.
void CosSin(double t, double& c, double& s) {
  struct Entry {
    double t = 0, c = 1, s = 0;
  };
  thread_local std::array<Entry, 64> memo;
  std::uint64_t bits;
  std::memcpy(&bits, &t, sizeof bits);
  Entry& e = memo[(bits ^ (bits >> 29) ^ (bits >> 52)) & 63];
  if (std::memcmp(&e.t, &t, sizeof t) != 0) e = {t, std::cos(t), std::sin(t)};
  c = e.c;
  s = e.s;
}

// The number of pieces an edge's polygon has.
int SampleCount(const CadEdge& e) {
  if (e.kind == CadEdgeKind::kCircularArc || e.kind == CadEdgeKind::kEllipticalArc) {
    // A chord of angle h deviates r (1 - cos(h/2)) ~ r h^2 / 8: h = pi/24 keeps 2.2e-3 r.
    const int n =
        std::max(2, static_cast<int>(std::ceil(std::fabs(e.sweep) * (24 / 3.14159265358979))));
    return std::min(n, 4096);
  }
  if (e.kind == CadEdgeKind::kBezier) {
    return 8 * static_cast<int>(std::max<std::uint32_t>(e.poleCount, 2));
  }
  return 1;
}

// Equal steps of an arc's angle by rotation, (cos, sin) turned by the step each time: one sine
// and cosine per arc instead of one per point. (c, s) at the arc's first point, (ch, sh) the
// step's.
struct ArcTurn {
  double c, s, ch, sh;
};
inline ArcTurn ArcTurnOf(const CadEdge& e, bool reversed, int n) {
  const double h = (reversed ? -e.sweep : e.sweep) / n;
  const double t0 = reversed ? e.startAngle + e.sweep : e.startAngle;
  ArcTurn t;
  CosSin(h, t.ch, t.sh);
  CosSin(t0, t.c, t.s);
  return t;
}

// The n - 1 samples of an edge between its first point and its end, in its own direction,
// each to emit(point).
template <typename Emit>
inline void SampleInner(const CadDrawing& d, const CadEdge& e, bool reversed, int n, Emit&& emit) {
  if (e.kind == CadEdgeKind::kCircularArc || e.kind == CadEdgeKind::kEllipticalArc) {
    const ArcTurn turn = ArcTurnOf(e, reversed, n);
    const double ch = turn.ch, sh = turn.sh;
    double c = turn.c, s = turn.s;
    if (e.kind == CadEdgeKind::kCircularArc) {
      const double cx = e.center.x, cy = e.center.y, r = e.radius;
      for (int k = 1; k < n; ++k) {
        const double next = c * ch - s * sh;
        s = s * ch + c * sh;
        c = next;
        emit(CadPoint{cx + r * c, cy + r * s});
      }
    } else {
      for (int k = 1; k < n; ++k) {
        const double next = c * ch - s * sh;
        s = s * ch + c * sh;
        c = next;
        const double rs = e.radius * s;
        emit(CadPoint{e.center.x + e.majorAxis.x * c - e.majorAxis.y * rs,
                      e.center.y + e.majorAxis.y * c + e.majorAxis.x * rs});
      }
    }
  } else {
    for (int k = 1; k < n; ++k) {
      emit(PointAt(d, e, static_cast<double>(reversed ? n - k : k) / n));
    }
  }
}

// The n samples of an edge after its first point, in its own direction, into out: its end
// point last. Returns the place after them.
CadPoint* Sample(const CadDrawing& d, const CadEdge& e, bool reversed, int n, CadPoint* out) {
  SampleInner(d, e, reversed, n, [&out](CadPoint p) { *out++ = p; });
  *out++ = reversed ? e.start : e.end;
  return out;
}

// The loop's fine polygon into poly, whose storage is reused: the first edge's first point,
// then every edge's samples; the last point goes when it repeats the first.
void FillLoopPolygon(const CadDrawing& d, const CadLoop& loop, std::vector<CadPoint>& poly) {
  if (loop.edges.empty()) {
    poly.clear();
    return;
  }
  std::size_t total = 1;
  for (const CadLoopEdge& le : loop.edges) total += SampleCount(d.edges[le.edge]);
  poly.resize(total);
  CadPoint* out = poly.data();
  const CadEdge& first = d.edges[loop.edges.front().edge];
  *out++ = loop.edges.front().reversed ? first.end : first.start;
  for (const CadLoopEdge& le : loop.edges) {
    const CadEdge& e = d.edges[le.edge];
    out = Sample(d, e, le.reversed, SampleCount(e), out);
  }
  if (poly.size() > 1 && poly.front().x == poly.back().x && poly.front().y == poly.back().y) {
    poly.pop_back();
  }
}

// Half-widths about an arc's centre of a box holding its rotated samples: the whole circle or
// ellipse, widened far beyond their round-off. False for a Bézier, whose samples are not
// bounded here.
inline bool ArcReach(const CadEdge& e, double& rx, double& ry) {
  if (e.kind == CadEdgeKind::kCircularArc) {
    rx = ry = std::fabs(e.radius);
  } else if (e.kind == CadEdgeKind::kEllipticalArc) {
    const double ratio = std::fabs(e.radius);
    rx = std::fabs(e.majorAxis.x) + std::fabs(e.majorAxis.y) * ratio;
    ry = std::fabs(e.majorAxis.y) + std::fabs(e.majorAxis.x) * ratio;
  } else {
    return false;
  }
  const double margin = 1e-9 * (std::fabs(e.center.x) + std::fabs(e.center.y) + rx + ry);
  rx += margin;
  ry += margin;
  return std::isfinite(margin);
}

// The first point of a loop's fine polygon: its first edge's start, in the loop's direction.
CadPoint LoopFirst(const CadDrawing& d, const CadLoop& loop) {
  const CadEdge& e = d.edges[loop.edges.front().edge];
  return loop.edges.front().reversed ? e.end : e.start;
}

// Segment k of a loop's fine polygon runs from its point k to k + 1 (the last to the first).
// An edge's segments run from the point before its samples (the previous edge's end) through
// them: a line's is that point and its end; an arc's lie in its reach about the centre, with
// those two points. Where a point is not finite, nothing is culled.
bool Finite(CadPoint a, CadPoint b) { return std::isfinite(a.x + a.y + b.x + b.y); }

// Edge by edge, without making the polygon: the first k whose segments may have a point within
// [x0, x1] x [y0, y1] (the others have both ends beyond one side of it), or kNoSegment.
constexpr std::size_t kNoSegment = static_cast<std::size_t>(-1);
std::size_t FirstSegmentNear(const CadDrawing& d, const CadLoop& loop, double x0, double y0,
                             double x1, double y1) {
  const CadPoint first = LoopFirst(d, loop);
  CadPoint before = first;
  const std::size_t edges = loop.edges.size();
  std::size_t near = edges;
  for (std::size_t k = 0; k < edges; ++k) {
    const CadLoopEdge& le = loop.edges[k];
    const CadEdge& e = d.edges[le.edge];
    const CadPoint after = le.reversed ? e.start : e.end;
    if (e.kind == CadEdgeKind::kLine) {
      // Its one segment, as the polygon's test culls it.
      if (!((before.x < x0 && after.x < x0) || (before.x > x1 && after.x > x1) ||
            (before.y < y0 && after.y < y0) || (before.y > y1 && after.y > y1))) {
        near = k;
        break;
      }
      before = after;
      continue;
    }
    double rx, ry;
    if (!Finite(before, after) || !ArcReach(e, rx, ry)) {
      near = k;
      break;
    }
    const double bx0 = std::min(std::min(before.x, after.x), e.center.x - rx);
    const double bx1 = std::max(std::max(before.x, after.x), e.center.x + rx);
    const double by0 = std::min(std::min(before.y, after.y), e.center.y - ry);
    const double by1 = std::max(std::max(before.y, after.y), e.center.y + ry);
    if (!(bx1 < x0 || bx0 > x1 || by1 < y0 || by0 > y1)) {
      near = k;
      break;
    }
    before = after;
  }
  if (near == edges) {
    // The closing segment, unless the last point repeats the first and is dropped.
    if (before.x == first.x && before.y == first.y) return kNoSegment;
    if ((before.x < x0 && first.x < x0) || (before.x > x1 && first.x > x1) ||
        (before.y < y0 && first.y < y0) || (before.y > y1 && first.y > y1)) {
      return kNoSegment;
    }
  }
  std::size_t segment = 0;
  for (std::size_t k = 0; k < near; ++k) segment += SampleCount(d.edges[loop.edges[k].edge]);
  return segment;
}

// Inside(the loop's fine polygon, q) without making it: only the edges whose points lie on both
// sides of q's row are sampled (into scratch), since only their segments count. The same
// segments with the same ends as in the polygon, so the same crossings.
bool InsideLoop(const CadDrawing& d, const CadLoop& loop, CadPoint q,
                std::vector<CadPoint>& scratch) {
  bool in = false;
  const CadPoint first = LoopFirst(d, loop);
  CadPoint before = first;
  const std::size_t edges = loop.edges.size();
  for (std::size_t k = 0; k < edges; ++k) {
    const CadLoopEdge& le = loop.edges[k];
    const CadEdge& e = d.edges[le.edge];
    const CadPoint after = le.reversed ? e.start : e.end;
    if (e.kind == CadEdgeKind::kLine) {
      // Its one segment, from before (b) to its end (a), the first where that repeats it.
      const CadPoint a = k + 1 == edges && after.x == first.x && after.y == first.y ? first : after;
      const bool aAbove = a.y > q.y, bAbove = before.y > q.y;
      if (aAbove != bAbove && q.x < (before.x - a.x) * (q.y - a.y) / (before.y - a.y) + a.x) {
        in = !in;
      }
      before = after;
      continue;
    }
    double rx, ry;
    if (Finite(before, after) && ArcReach(e, rx, ry)) {
      const double by0 = std::min(std::min(before.y, after.y), e.center.y - ry);
      const double by1 = std::max(std::max(before.y, after.y), e.center.y + ry);
      if (by0 > q.y || by1 <= q.y) {
        before = after;
        continue;
      }
    }
    const int n = SampleCount(e);
    if (scratch.size() < static_cast<std::size_t>(n) + 1) scratch.resize(n + 1);
    scratch[0] = before;
    Sample(d, e, le.reversed, n, scratch.data() + 1);
    // The polygon's last point, when it repeats the first, is the first.
    if (k + 1 == edges && after.x == first.x && after.y == first.y) scratch[n] = first;
    CadPoint pb = scratch[0];
    bool bAbove = pb.y > q.y;
    for (int t = 1; t <= n; ++t) {
      const CadPoint a = scratch[static_cast<std::size_t>(t)];
      const bool aAbove = a.y > q.y;
      if (aAbove != bAbove && q.x < (pb.x - a.x) * (q.y - a.y) / (pb.y - a.y) + a.x) in = !in;
      pb = a;
      bAbove = aAbove;
    }
    before = after;
  }
  if (before.x != first.x || before.y != first.y) {
    // The closing segment, from the last point (b) to the first (a).
    const bool aAbove = first.y > q.y, bAbove = before.y > q.y;
    if (aAbove != bAbove &&
        q.x < (before.x - first.x) * (q.y - first.y) / (before.y - first.y) + first.x) {
      in = !in;
    }
  }
  return in;
}

// Sorts by key, and by h where keys are equal (every entry's h is its place in v, so that this
// is a stable sort): least significant 16 bits first, a stable counting pass per digit, those
// where every key has the same digit skipped.
template <typename Entry>
void RadixSort(std::vector<Entry>& v) {
  if (v.size() < 16384) {
    // Too few for the passes' 2^16 counters to pay: the same order by comparisons.
    std::sort(v.begin(), v.end(), [](const Entry& a, const Entry& b) {
      return a.key != b.key ? a.key < b.key : a.h < b.h;
    });
    return;
  }
  // Digits above every key's highest set bit are all zero: no pass.
  std::uint64_t bits = 0;
  for (const Entry& e : v) bits |= e.key;
  std::vector<Entry> buffer(v.size());
  std::vector<std::uint32_t> count(65537);
  for (int shift = 0; shift < 64 && (bits >> shift) != 0; shift += 16) {
    std::fill(count.begin(), count.end(), 0u);
    for (const Entry& e : v) ++count[((e.key >> shift) & 0xffff) + 1];
    if (std::any_of(count.begin() + 1, count.end(),
                    [&](std::uint32_t c) { return c == v.size(); })) {
      continue;
    }
    for (std::size_t b = 0; b < 65536; ++b) count[b + 1] += count[b];
    for (const Entry& e : v) buffer[count[(e.key >> shift) & 0xffff]++] = e;
    v.swap(buffer);
  }
}

// Crossing number of a point and a closed polygon (Shimrat 1962, even-odd rule).
bool Inside(const std::vector<CadPoint>& poly, CadPoint q) {
  bool in = false;
  const std::size_t n = poly.size();
  if (n == 0) return in;
  const CadPoint* p = poly.data();
  CadPoint b = p[n - 1];  // the point before a
  bool bAbove = b.y > q.y;
  for (std::size_t i = 0; i < n; ++i) {
    const CadPoint a = p[i];
    const bool aAbove = a.y > q.y;
    if (aAbove != bAbove && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
    b = a;
    bAbove = aAbove;
  }
  return in;
}

double SegmentDistance(CadPoint p, CadPoint a, CadPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return Distance(p, {a.x + t * dx, a.y + t * dy});
}

double Orient(CadPoint a, CadPoint b, CadPoint c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool SegmentsMeet(CadPoint a, CadPoint b, CadPoint c, CadPoint d, double tol) {
  const double o1 = Orient(a, b, c), o2 = Orient(a, b, d);
  const double o3 = Orient(c, d, a), o4 = Orient(c, d, b);
  if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) {
    return true;
  }
  return SegmentDistance(c, a, b) <= tol || SegmentDistance(d, a, b) <= tol ||
         SegmentDistance(a, c, d) <= tol || SegmentDistance(b, c, d) <= tol;
}

// Union-find over the end points.
struct Joints {
  std::vector<std::uint32_t> parent;
  explicit Joints(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0u); }
  std::uint32_t Find(std::uint32_t k) {
    while (parent[k] != k) k = parent[k] = parent[parent[k]];
    return k;
  }
  void Join(std::uint32_t a, std::uint32_t b) {
    a = Find(a);
    b = Find(b);
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  }
};

bool FullTurn(const CadEdge& e) {
  return (e.kind == CadEdgeKind::kCircularArc || e.kind == CadEdgeKind::kEllipticalArc) &&
         std::fabs(std::fabs(e.sweep) - kTwoPi) < 1e-9;
}

// A closed loop as nesting and crossing see it.
struct Shape {
  Box box;
  double area;
  std::array<CadPoint, 3> probes;
  std::size_t points;  // of its polygon
  CadPoint right;      // its polygon's first point of largest x
  bool bounded;        // its edges are lines and arcs (ArcReach bounds them)
};

// Loops by the grid cells their boxes cover, about one cell per loop; a loop covering very many
// cells is kept in a list that every query sees.
class LoopGrid {
 public:
  LoopGrid(const std::vector<Shape>& shapes, double tol) : tol_(tol), stamp_(shapes.size(), 0) {
    const std::size_t n = shapes.size();
    for (const Shape& s : shapes) all_.Add({s.box.x0, s.box.y0}), all_.Add({s.box.x1, s.box.y1});
    const double w = std::max(all_.x1 - all_.x0, 1e-300);
    const double h = std::max(all_.y1 - all_.y0, 1e-300);
    const double side =
        std::max(std::sqrt(w * h / std::max<std::size_t>(n, 1)), std::max(w, h) / 4096);
    cell_ = side > 0 && std::isfinite(side) ? side : 1;
    if ((w / cell_ + 1) * (h / cell_ + 1) <= 2.0 * static_cast<double>(n) + 16400) {
      columns_ = static_cast<long long>(w / cell_) + 1;
      rows_ = static_cast<long long>(h / cell_) + 1;
    }  // else (coordinates beyond any drawing's) one cell
    // Counted, then filled: every cell's loops in one array, in loop order.
    ranges_.resize(n);
    offsets_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    for (int fill = 0; fill < 2; ++fill) {
      for (std::uint32_t k = 0; k < n; ++k) {
        long long i0, i1, j0, j1;
        if (fill == 0) {
          Range(shapes[k].box, i0, i1, j0, j1);
          ranges_[k] = {static_cast<std::uint32_t>(i0), static_cast<std::uint32_t>(i1),
                        static_cast<std::uint32_t>(j0), static_cast<std::uint32_t>(j1)};
        } else {
          i0 = ranges_[k][0], i1 = ranges_[k][1], j0 = ranges_[k][2], j1 = ranges_[k][3];
        }
        if ((i1 - i0 + 1) * (j1 - j0 + 1) > 64) {
          if (fill == 0) big_.push_back(k);
          continue;
        }
        for (long long i = i0; i <= i1; ++i) {
          for (long long j = j0; j <= j1; ++j) {
            const std::size_t c = static_cast<std::size_t>(i * rows_ + j);
            if (fill == 0) {
              ++offsets_[c + 1];
            } else {
              items_[next_[c]++] = k;
            }
          }
        }
      }
      if (fill == 0) {
        for (std::size_t c = 1; c < offsets_.size(); ++c) offsets_[c] += offsets_[c - 1];
        items_.resize(offsets_.back());
        next_.assign(offsets_.begin(), offsets_.end() - 1);
      }
    }
    std::vector<std::uint32_t>().swap(next_);
  }

  bool IsBig(std::uint32_t k) const { return std::binary_search(big_.begin(), big_.end(), k); }
  const std::vector<std::uint32_t>& Big() const { return big_; }

  // The loops whose cells meet loop k's box, each once (with withBig, every big loop too).
  void Candidates(std::uint32_t k, std::vector<std::uint32_t>& out, bool withBig = true) const {
    out.clear();
    ++round_;
    auto take = [&](std::uint32_t loop) {
      if (stamp_[loop] == round_) return;
      stamp_[loop] = round_;
      out.push_back(loop);
    };
    if (withBig) {
      for (std::uint32_t b : big_) take(b);
    }
    const long long i0 = ranges_[k][0], i1 = ranges_[k][1], j0 = ranges_[k][2], j1 = ranges_[k][3];
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > 4096) {
      for (std::uint32_t k : items_) take(k);
      return;
    }
    for (long long i = i0; i <= i1; ++i) {
      // One column's cells are consecutive.
      const std::uint32_t from = offsets_[static_cast<std::size_t>(i * rows_ + j0)];
      const std::uint32_t to = offsets_[static_cast<std::size_t>(i * rows_ + j1) + 1];
      for (std::uint32_t q = from; q < to; ++q) take(items_[q]);
    }
  }

 private:
  void Range(const Box& b, long long& i0, long long& i1, long long& j0, long long& j1) const {
    auto at = [&](double v, double origin, long long limit) {
      const double c = std::floor((v - origin) / cell_);
      return static_cast<long long>(std::clamp(c, 0.0, static_cast<double>(limit - 1)));
    };
    i0 = at(b.x0 - tol_, all_.x0, columns_);
    i1 = at(b.x1 + tol_, all_.x0, columns_);
    j0 = at(b.y0 - tol_, all_.y0, rows_);
    j1 = at(b.y1 + tol_, all_.y0, rows_);
  }

  double tol_;
  Box all_;
  double cell_ = 1;
  long long columns_ = 1, rows_ = 1;
  // The loops of cell i * rows_ + j: items_[offsets_[c], offsets_[c + 1]). A box of the
  // drawing's loops spans at most n + 8193 cells (side >= sqrt(w h / n) and >= max(w, h) / 4096).
  std::vector<std::uint32_t> offsets_, items_, next_;
  std::vector<std::uint32_t> big_;                    // ascending
  std::vector<std::array<std::uint32_t, 4>> ranges_;  // each loop's columns and rows
  mutable std::vector<unsigned> stamp_;
  mutable unsigned round_ = 0;
};

// The loops' polygons as nesting and crossing ask for them, orientation as found: the last few
// asked for, and those of the grid's big loops (which every query sees) for as long as their
// points stay within a budget. A big loop's polygon stays where it is; another one's lasts
// until eight others have been asked for.
class PolygonCache {
 public:
  PolygonCache(const CadDrawing& d, const std::vector<CadLoop>& loops, const LoopGrid& grid)
      : d_(d), loops_(loops), grid_(grid), kept_(loops.size(), nullptr) {}

  static constexpr std::size_t kBudget = std::size_t{1} << 21;

  const std::vector<CadPoint>& Get(std::size_t k) {
    if (kept_[k] != nullptr) return *kept_[k];
    for (const Cached& c : recent_) {
      if (c.loop == k) return c.poly;
    }
    if (grid_.IsBig(static_cast<std::uint32_t>(k)) && keptPoints_ < kBudget) {
      keptPolys_.emplace_back();
      FillLoopPolygon(d_, loops_[k], keptPolys_.back());
      keptPoints_ += keptPolys_.back().size();
      kept_[k] = &keptPolys_.back();
      return keptPolys_.back();
    }
    Cached& c = recent_[next_];
    next_ = (next_ + 1) % recent_.size();
    c.loop = k;
    FillLoopPolygon(d_, loops_[k], c.poly);
    return c.poly;
  }

  bool Stays(std::size_t k) const { return kept_[k] != nullptr; }

  // Whether Get(k) would find the polygon made.
  bool Has(std::size_t k) const {
    if (kept_[k] != nullptr) return true;
    for (const Cached& c : recent_) {
      if (c.loop == k) return true;
    }
    return false;
  }

  const CadDrawing& Drawing() const { return d_; }
  const CadLoop& Loop(std::size_t k) const { return loops_[k]; }

 private:
  struct Cached {
    std::size_t loop = static_cast<std::size_t>(-1);
    std::vector<CadPoint> poly;
  };
  const CadDrawing& d_;
  const std::vector<CadLoop>& loops_;
  const LoopGrid& grid_;
  std::vector<const std::vector<CadPoint>*> kept_;
  std::deque<std::vector<CadPoint>> keptPolys_;  // a deque: its elements never move
  std::size_t keptPoints_ = 0;
  std::array<Cached, 8> recent_;
  std::size_t next_ = 0;
};

// Whether any segment of polygon p comes within tol of a segment of polygon q (qBox: q's
// bounding box). p is made only when, by its edges' bounds, a segment of it may come near q's
// box, and q only when one does.
bool PolygonsMeet(PolygonCache& polygons, std::size_t pIndex, std::size_t qIndex, const Box& qBox,
                  double tol, std::vector<CadPoint>& copy) {
  // A segment meets the box grown by tol unless both its ends lie beyond one of its sides (a
  // little more than tol here: the test below decides).
  const double grow = 1.001 * tol;
  const double x0 = qBox.x0 - grow, x1 = qBox.x1 + grow, y0 = qBox.y0 - grow, y1 = qBox.y1 + grow;
  std::size_t from = 0;
  if (!polygons.Has(pIndex)) {
    from = FirstSegmentNear(polygons.Drawing(), polygons.Loop(pIndex), x0, y0, x1, y1);
    if (from == kNoSegment) return false;
  }
  const std::vector<CadPoint>* p = &polygons.Get(pIndex);
  const std::size_t np = p->size();
  const std::vector<CadPoint>* q = nullptr;
  for (std::size_t a = from; a < np; ++a) {
    const CadPoint p0 = (*p)[a];
    const CadPoint p1 = (*p)[a + 1 < np ? a + 1 : 0];
    if ((p0.x < x0 && p1.x < x0) || (p0.x > x1 && p1.x > x1) || (p0.y < y0 && p1.y < y0) ||
        (p0.y > y1 && p1.y > y1)) {
      continue;
    }
    Box seg;
    seg.Add(p0);
    seg.Add(p1);
    if (!seg.Overlaps(qBox, tol)) continue;
    if (q == nullptr) {
      // Making q may take p's place in the cache.
      if (!polygons.Stays(pIndex)) copy = *p, p = &copy;
      q = &polygons.Get(qIndex);
    }
    const std::size_t nq = q->size();
    for (std::size_t b = 0; b < nq; ++b) {
      const CadPoint& q0 = (*q)[b];
      const CadPoint& q1 = (*q)[b + 1 < nq ? b + 1 : 0];
      if (std::max(q0.x, q1.x) < seg.x0 - tol || std::min(q0.x, q1.x) > seg.x1 + tol ||
          std::max(q0.y, q1.y) < seg.y0 - tol || std::min(q0.y, q1.y) > seg.y1 + tol) {
        continue;
      }
      if (SegmentsMeet(p0, p1, q0, q1, tol)) return true;
    }
  }
  return false;
}

// The segments of the big loops' polygons in a bounding volume hierarchy (boxes split at the
// median along the longer side of their centres), so that what lies near a box, and the first
// segment that a ray meets, are found without looking at every big loop. Concentric outlines
// and long parallel sides, which defeat any grid, fall into thin boxes of their own.
class SegmentIndex {
 public:
  struct Segment {
    CadPoint a, b;  // a loop's polygon from point k to point k + 1 (the last to the first)
    std::uint32_t loop;
    std::uint32_t k;
  };

  void Add(const std::vector<CadPoint>& poly, std::uint32_t loop) {
    const std::size_t n = poly.size();
    for (std::size_t k = 0; k < n; ++k) {
      segments_.push_back(
          {poly[k], poly[k + 1 < n ? k + 1 : 0], loop, static_cast<std::uint32_t>(k)});
    }
  }

  bool Empty() const { return segments_.empty(); }

  void Build() {
    nodes_.clear();
    if (segments_.empty()) return;
    nodes_.reserve(segments_.size() / 2 + 1);
    nodes_.emplace_back();
    Split(0, 0, static_cast<std::uint32_t>(segments_.size()));
  }

  // Calls f(segment) for every segment whose box comes within tol of box.
  template <typename F>
  void Near(const Box& box, double tol, F f) const {
    if (nodes_.empty()) return;
    std::uint32_t stack[128];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const Node& node = nodes_[stack[--top]];
      if (!node.box.Overlaps(box, tol)) continue;
      if (node.count > 0) {
        for (std::uint32_t s = node.first; s < node.first + node.count; ++s) {
          Box b;
          b.Add(segments_[s].a);
          b.Add(segments_[s].b);
          if (b.Overlaps(box, tol)) f(segments_[s]);
        }
        continue;
      }
      stack[top++] = node.first;
      stack[top++] = node.first + 1;
    }
  }

  // The first segment, not of loop skip, that the ray from q towards +x crosses (in the sense of
  // the crossing number: one end above q.y, the other not), or nullptr; tie when two segments
  // are crossed at the same nearest x.
  const Segment* Shoot(CadPoint q, std::uint32_t skip, bool& tie) const {
    tie = false;
    const Segment* best = nullptr;
    double bestX = INFINITY;
    if (nodes_.empty()) return best;
    std::uint32_t stack[128];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const Node& node = nodes_[stack[--top]];
      if (node.box.x1 < q.x || node.box.x0 > bestX || q.y < node.box.y0 || q.y > node.box.y1) {
        continue;
      }
      if (node.count > 0) {
        for (std::uint32_t s = node.first; s < node.first + node.count; ++s) {
          const Segment& g = segments_[s];
          if (g.loop == skip || (g.a.y > q.y) == (g.b.y > q.y)) continue;
          const double x = (g.b.x - g.a.x) * (q.y - g.a.y) / (g.b.y - g.a.y) + g.a.x;
          if (!(x > q.x)) continue;
          if (x < bestX) {
            bestX = x, best = &g, tie = false;
          } else if (x == bestX) {
            tie = true;
          }
        }
        continue;
      }
      // The nearer child (by its left side) last, so that it is looked at first.
      const Node& l = nodes_[node.first];
      const Node& r = nodes_[node.first + 1];
      const bool leftFirst = l.box.x0 <= r.box.x0;
      stack[top++] = leftFirst ? node.first + 1 : node.first;
      stack[top++] = leftFirst ? node.first : node.first + 1;
    }
    return best;
  }

 private:
  // A leaf holds segments [first, first + count); an inner node (count 0) has its two children
  // at nodes first and first + 1.
  struct Node {
    Box box;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };

  // Makes node the box of segments [from, to), split in two at the median while more than four.
  void Split(std::uint32_t node, std::uint32_t from, std::uint32_t to) {
    Box box, centres;
    for (std::uint32_t s = from; s < to; ++s) {
      box.Add(segments_[s].a);
      box.Add(segments_[s].b);
      centres.Add({0.5 * (segments_[s].a.x + segments_[s].b.x),
                   0.5 * (segments_[s].a.y + segments_[s].b.y)});
    }
    nodes_[node].box = box;
    if (to - from <= 4) {
      nodes_[node].first = from;
      nodes_[node].count = to - from;
      return;
    }
    const bool alongX = centres.x1 - centres.x0 >= centres.y1 - centres.y0;
    const std::uint32_t mid = from + (to - from) / 2;
    std::nth_element(segments_.begin() + from, segments_.begin() + mid, segments_.begin() + to,
                     [alongX](const Segment& p, const Segment& q) {
                       return alongX ? p.a.x + p.b.x < q.a.x + q.b.x
                                     : p.a.y + p.b.y < q.a.y + q.b.y;
                     });
    const std::uint32_t children = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    nodes_[node].first = children;
    Split(children, from, mid);
    Split(children + 1, mid, to);
  }

  std::vector<Segment> segments_;
  std::vector<Node> nodes_;
};

// The half-edges at each joint, in one array: counted, allocated, then filled in order.
// A joint's list can shrink (Remove, Erase) but not grow once filled.
class JointList {
 public:
  JointList(std::uint32_t* items, std::uint32_t* size) : items_(items), size_(size) {}
  std::size_t size() const { return *size_; }
  std::uint32_t& operator[](std::size_t k) { return items_[k]; }
  std::uint32_t* begin() { return items_; }
  std::uint32_t* end() { return items_ + *size_; }
  void Erase(std::size_t k) {
    std::copy(items_ + k + 1, items_ + *size_, items_ + k);
    --*size_;
  }
  void Remove(std::uint32_t value) {
    *size_ = static_cast<std::uint32_t>(std::remove(begin(), end(), value) - begin());
  }

 private:
  std::uint32_t* items_;
  std::uint32_t* size_;
};

class JointLists {
 public:
  explicit JointLists(std::size_t joints) : offset_(joints + 1, 0), size_(joints, 0) {}
  void Count(std::uint32_t j) { ++offset_[j + 1]; }
  void Allocate() {
    for (std::size_t j = 1; j < offset_.size(); ++j) offset_[j] += offset_[j - 1];
    items_.resize(offset_.back());
  }
  void Push(std::uint32_t j, std::uint32_t h) { items_[offset_[j] + size_[j]++] = h; }
  JointList operator[](std::uint32_t j) { return {items_.data() + offset_[j], &size_[j]}; }

 private:
  std::vector<std::uint32_t> offset_, size_, items_;
};

// A half-edge at a joint as seen from one point c of it: the direction and distance of its
// far end.
struct Spoke {
  double angle;
  double reach;
  std::uint32_t index;  // in the joint's list
};

// The first half-edge p of the joint's list (in its order) that some other one covers
// (covers(p, q)), or hs.size(). A small joint tries every pair. A large one (a star of many
// lines) tries for each p only the q whose far ends lie in p's direction from c, the joint's
// first near end, as seen within the angle that a covering line can make: the near ends lie
// within D of c and a covered far end within tol of the covering line, so a covering q's far
// end is within 2 asin(D / (R - tol)) + asin(tol / R) of p's far end at distance R from c.
template <typename Covers>
std::size_t FirstCovered(const CadDrawing& d, JointList& hs, double tol, Covers covers,
                         std::vector<Spoke>& spokes, std::vector<std::uint32_t>& window) {
  const std::size_t n = hs.size();
  if (n <= 32) {
    for (std::size_t p = 0; p < n; ++p) {
      for (std::size_t q = 0; q < n; ++q) {
        if (covers(p, q)) return p;
      }
    }
    return n;
  }
  const auto near = [&](std::uint32_t h) {
    const CadEdge& e = d.edges[h / 2];
    return h % 2 ? e.end : e.start;
  };
  const auto far = [&](std::uint32_t h) {
    const CadEdge& e = d.edges[h / 2];
    return h % 2 ? e.start : e.end;
  };
  const CadPoint c = near(hs[0]);
  double spread = 0;
  for (std::uint32_t h : hs) spread = std::max(spread, Distance(near(h), c));
  spokes.clear();
  for (std::size_t k = 0; k < n; ++k) {
    const CadPoint f = far(hs[k]);
    spokes.push_back(
        {std::atan2(f.y - c.y, f.x - c.x), Distance(f, c), static_cast<std::uint32_t>(k)});
  }
  std::vector<Spoke> byAngle = spokes;
  std::sort(byAngle.begin(), byAngle.end(),
            [](const Spoke& a, const Spoke& b) { return a.angle < b.angle; });
  constexpr double kPi = 3.14159265358979323846;
  for (std::size_t p = 0; p < n; ++p) {
    const Spoke& s = spokes[p];
    double w = kPi;
    if (s.reach - tol > 2 * spread + 2 * tol) {
      w = 2 * std::asin(std::min(1.0, spread / (s.reach - tol))) +
          std::asin(std::min(1.0, tol / s.reach));
      w = w * 1.01 + 1e-9;  // round-off in the angles
    }
    window.clear();
    if (w >= kPi) {
      for (std::size_t q = 0; q < n; ++q) window.push_back(static_cast<std::uint32_t>(q));
    } else {
      // The sorted angles in [angle - w, angle + w], taken round the turn where it wraps.
      const auto take = [&](double lo, double hi) {
        auto it = std::lower_bound(byAngle.begin(), byAngle.end(), lo,
                                   [](const Spoke& a, double v) { return a.angle < v; });
        for (; it != byAngle.end() && it->angle <= hi; ++it) window.push_back(it->index);
      };
      take(s.angle - w, s.angle + w);
      if (s.angle - w < -kPi) take(s.angle - w + 2 * kPi, kPi);
      if (s.angle + w > kPi) take(-kPi, s.angle + w - 2 * kPi);
    }
    for (std::uint32_t q : window) {
      if (covers(p, q)) return p;
    }
  }
  return n;
}

}  // namespace

double CadJoinTolerance(double extent) {
  return std::max(std::min(2e-3, 1e-3 * extent), 1e-9 * extent);
}

std::vector<CadPoint> LoopPolygon(const CadDrawing& d, const CadLoop& loop) {
  std::vector<CadPoint> poly;
  FillLoopPolygon(d, loop, poly);
  return poly;
}

CadLoopSet FindCadLoops(const CadDrawing& d) {
  CadLoopSet set;
  const std::size_t m = d.edges.size();
  Box all;
  for (const CadEdge& e : d.edges) {
    all.Add(e.start);
    all.Add(e.end);
  }
  const double extent = m == 0 ? 0 : std::max(all.x1 - all.x0, all.y1 - all.y0);
  const double tol = CadJoinTolerance(extent);
  set.tolerance = tol;

  // Join the end points (2k = start of edge k, 2k + 1 = its end): every pair closer than tol.
  Joints joints(2 * m);
  {
    // End points sorted by cells of side tol / 2. Two points of one cell are closer than
    // 0.71 tol, so a cell is joined as a whole, however crowded; a pair closer than tol lies in
    // cells at most two apart on each axis. A pair of such cells is searched only while they
    // are not yet joined, and only until the first pair of points within tol.
    const double cell = tol > 0 ? 0.5 * tol : 1;
    auto point = [&](std::uint32_t h) { return h % 2 ? d.edges[h / 2].end : d.edges[h / 2].start; };
    // A cell's key is its column above its row, the row in as many bits as the last row and
    // two more need (fewer passes of the sort): cells are at most 2 extent / tol <= 2e9 apart
    // (the tolerance is at least 1e-9 of the extent), so both fit in 32 bits.
    struct Entry {
      std::uint64_t key;
      std::uint32_t h;
    };
    const int rowBits = std::bit_width(
        static_cast<std::uint64_t>(m == 0 ? 0 : std::floor((all.y1 - all.y0) / cell)) + 2);
    const std::uint64_t rowMask = (std::uint64_t{1} << rowBits) - 1;
    const auto key = [rowBits](std::uint64_t i, std::uint64_t j) { return (i << rowBits) | j; };
    // An end at exactly the point of the end before it (a polyline's next span, a circle's
    // end) is joined to it and left out of the sort: it has the same partners.
    std::vector<Entry> sorted;
    sorted.reserve(2 * m);
    for (std::uint32_t h = 0; h < 2 * m; ++h) {
      const CadPoint p = point(h);
      if (h > 0) {
        const CadPoint before = point(h - 1);
        if (before.x == p.x && before.y == p.y) {
          joints.Join(h - 1, h);
          continue;
        }
      }
      sorted.push_back({key(static_cast<std::uint64_t>(std::floor((p.x - all.x0) / cell)),
                            static_cast<std::uint64_t>(std::floor((p.y - all.y0) / cell))),
                        h});
    }
    RadixSort(sorted);
    const std::size_t count = sorted.size();
    // Runs of one cell: [start, end) of sorted.
    std::vector<std::uint32_t> runStart;
    std::vector<std::uint64_t> runKey;  // the cell of each run
    for (std::size_t k = 0; k < count; ++k) {
      if (k == 0 || sorted[k].key != sorted[k - 1].key) {
        runStart.push_back(k);
        runKey.push_back(sorted[k].key);
      }
    }
    runStart.push_back(static_cast<std::uint32_t>(count));
    const std::size_t runs = runStart.size() - 1;
    const auto near = [&](std::uint32_t a, std::uint32_t b) {
      const CadPoint p = point(a), o = point(b);
      return std::fabs(p.x - o.x) <= tol && std::fabs(p.y - o.y) <= tol && Distance(p, o) <= tol;
    };
    // The cells after this one in key order within two columns and two rows: the rest of its
    // own column, and rows j - 2 .. j + 2 of the next two columns. Visited in key order, the
    // first candidate of each of the three columns only moves forwards.
    std::size_t cursor[3] = {0, 0, 0};
    for (std::size_t r = 0; r < runs; ++r) {
      const std::uint32_t first = sorted[runStart[r]].h;
      for (std::size_t q = runStart[r] + 1; q < runStart[r + 1]; ++q)
        joints.Join(first, sorted[q].h);
      const std::uint64_t i = runKey[r] >> rowBits, j = runKey[r] & rowMask;
      for (int c = 0; c < 3; ++c) {
        const std::uint64_t lo = key(i + c, c == 0 ? j + 1 : (j > 2 ? j - 2 : 0));
        const std::uint64_t hi = key(i + c, j + 2);
        std::size_t& k = cursor[c];
        while (k < runs && runKey[k] < lo) ++k;
        for (std::size_t o = k; o < runs && runKey[o] <= hi; ++o) {
          if (joints.Find(first) == joints.Find(sorted[runStart[o]].h)) continue;
          bool joined = false;
          for (std::size_t a = runStart[r]; a < runStart[r + 1] && !joined; ++a) {
            for (std::size_t b = runStart[o]; b < runStart[o + 1] && !joined; ++b) {
              if (near(sorted[a].h, sorted[b].h))
                joined = true, joints.Join(sorted[a].h, sorted[b].h);
            }
          }
        }
      }
    }
  }

  std::vector<CadLoop> closed;
  std::vector<unsigned char> used(m, false);
  // Edges drawn twice between the same pair of joints: the edges sorted by their pair (and
  // index), each compared with the earlier ones of its pair that were kept.
  std::vector<bool> duplicate(m, false);
  {
    struct PairEntry {
      std::uint64_t key;  // the two joints, the smaller in the high bits
      std::uint32_t h;    // the edge
    };
    std::vector<PairEntry> byPair;
    byPair.reserve(m);
    // The larger joint in as many bits as the last joint needs: fewer passes of the sort.
    const int jointBits = std::bit_width(2 * static_cast<std::uint64_t>(m) - (m > 0 ? 1 : 0));
    for (std::uint32_t k = 0; k < m; ++k) {
      const std::uint32_t a = joints.Find(2 * k), b = joints.Find(2 * k + 1);
      if (a == b) continue;
      byPair.push_back(
          {(static_cast<std::uint64_t>(std::min(a, b)) << jointBits) | std::max(a, b), k});
    }
    RadixSort(byPair);  // stable: a pair's edges stay in index order
    std::vector<std::uint32_t> kept;
    // A large group (many different curves between two joints) keeps its midpoints in cells of
    // side tol: a midpoint has to be compared only with those of the nine cells around it, and
    // the kept ones, more than tol apart, are few in each cell.
    std::unordered_map<std::uint64_t, std::vector<CadPoint>> keptCells;
    for (std::size_t g = 0; g < byPair.size();) {
      std::size_t end = g;
      while (end < byPair.size() && byPair[end].key == byPair[g].key) ++end;
      kept.clear();
      const bool large = end - g > 16;
      if (large) keptCells.clear();
      for (std::size_t q = g; q < end; ++q) {
        const std::uint32_t k = byPair[q].h;
        if (end - g > 1) {
          const CadPoint mid = PointAt(d, d.edges[k], 0.5);
          if (large) {
            const double cell = tol > 0 ? tol : 1;
            const auto ci = static_cast<std::int64_t>(std::floor(mid.x / cell));
            const auto cj = static_cast<std::int64_t>(std::floor(mid.y / cell));
            const auto cellKey = [](std::int64_t a, std::int64_t b) {
              return (static_cast<std::uint64_t>(a) << 32) ^ static_cast<std::uint64_t>(b);
            };
            for (std::int64_t a = ci - 1; a <= ci + 1 && !duplicate[k]; ++a) {
              for (std::int64_t b = cj - 1; b <= cj + 1 && !duplicate[k]; ++b) {
                const auto it = keptCells.find(cellKey(a, b));
                if (it == keptCells.end()) continue;
                for (const CadPoint& o : it->second)
                  duplicate[k] = duplicate[k] || Distance(o, mid) <= tol;
              }
            }
            if (!duplicate[k]) keptCells[cellKey(ci, cj)].push_back(mid);
          } else {
            for (std::uint32_t other : kept) {
              duplicate[k] = duplicate[k] || Distance(PointAt(d, d.edges[other], 0.5), mid) <= tol;
            }
          }
        }
        if (!duplicate[k]) kept.push_back(k);
      }
      g = end;
    }
  }
  // Half-edges by joint, in edge order: the slice [offset[j], offset[j] + size[j]) of items.
  JointLists at(2 * m);
  for (std::uint32_t k = 0; k < m; ++k) {
    const std::uint32_t a = joints.Find(2 * k), b = joints.Find(2 * k + 1);
    if (a != b && !duplicate[k]) at.Count(a), at.Count(b);
  }
  at.Allocate();
  for (std::uint32_t k = 0; k < m; ++k) {
    const CadEdge& e = d.edges[k];
    const std::uint32_t a = joints.Find(2 * k), b = joints.Find(2 * k + 1);
    if (a == b) {
      used[k] = true;
      // A full turn, or a curve whose ends meet: a loop of its own. A piece shorter than the
      // tolerance is no boundary.
      if (FullTurn(e) ||
          (e.kind != CadEdgeKind::kLine && Distance(PointAt(d, e, 0.5), e.start) > tol)) {
        CadLoop loop;
        loop.edges.push_back({k, false});
        closed.push_back(std::move(loop));
      }
      continue;
    }
    if (duplicate[k]) {
      used[k] = true;
      ++set.duplicates;
      continue;
    }
    at.Push(a, 2 * k);
    at.Push(b, 2 * k + 1);
  }
  std::vector<bool>().swap(duplicate);

  // A line that lies along a longer line from the same joint is covered by it (writers draw
  // such overlaps); it is dropped where it leaves a joint with an odd count of ends. The first
  // such line in the joint's order goes, which makes the count even.
  std::vector<Spoke> spokes;
  std::vector<std::uint32_t> window;
  for (std::uint32_t j = 0; j < 2 * m; ++j) {
    JointList hs = at[j];
    if (hs.size() % 2 == 0 || hs.size() < 2) continue;
    const auto covers = [&](std::size_t p, std::size_t q) {
      const CadEdge& a = d.edges[hs[p] / 2];
      const CadEdge& b = d.edges[hs[q] / 2];
      if (p == q || a.kind != CadEdgeKind::kLine || b.kind != CadEdgeKind::kLine) return false;
      const CadPoint aFar = hs[p] % 2 ? a.start : a.end;
      const CadPoint bNear = hs[q] % 2 ? b.end : b.start;
      const CadPoint bFar = hs[q] % 2 ? b.start : b.end;
      return Distance(aFar, bNear) < Distance(bFar, bNear) &&
             SegmentDistance(aFar, bNear, bFar) <= tol;
    };
    const std::size_t gone = FirstCovered(d, hs, tol, covers, spokes, window);
    if (gone == hs.size()) continue;
    const std::uint32_t h = hs[gone];
    at[joints.Find(h ^ 1u)].Remove(h ^ 1u);
    hs.Erase(gone);
    used[h / 2] = true;
    ++set.duplicates;
  }

  // Pair the half-edges at each joint: two pass through; an even number more are paired
  // with a neighbour in the order of their directions, as where two loops touch at a corner;
  // an odd number leaves the joint open.
  std::vector<std::int64_t> partner(2 * m, -1);
  std::vector<unsigned char> crowded(2 * m, false);
  for (std::uint32_t j = 0; j < 2 * m; ++j) {
    JointList hs = at[j];
    if (hs.size() < 2 || hs.size() % 2) continue;
    if (hs.size() > 2) {
      std::vector<std::pair<double, std::uint32_t>> byAngle;
      for (std::uint32_t h : hs) {
        const CadEdge& e = d.edges[h / 2];
        const CadPoint from = h % 2 ? e.end : e.start;
        const CadPoint to = PointAt(d, e, h % 2 ? 0.99 : 0.01);
        byAngle.push_back({std::atan2(to.y - from.y, to.x - from.x), h});
      }
      std::sort(byAngle.begin(), byAngle.end());
      for (std::size_t k = 0; k < hs.size(); ++k) hs[k] = byAngle[k].second;
    }
    // Of the two ways to pair neighbours, the one that pairs pieces written one after the
    // other (a polyline's spans, a loop's lines) keeps each drawn loop whole.
    std::size_t shift = 0;
    if (hs.size() > 2) {
      long long spread[2] = {0, 0};
      for (std::size_t s = 0; s < 2; ++s) {
        for (std::size_t k = 0; k < hs.size(); k += 2) {
          const long long a = hs[(k + s) % hs.size()] / 2;
          const long long b = hs[(k + s + 1) % hs.size()] / 2;
          spread[s] += a > b ? a - b : b - a;
        }
      }
      shift = spread[1] < spread[0] ? 1 : 0;
    }
    for (std::size_t k = 0; k < hs.size(); k += 2) {
      const std::uint32_t a = hs[(k + shift) % hs.size()];
      const std::uint32_t b = hs[(k + shift + 1) % hs.size()];
      partner[a] = b;
      partner[b] = a;
      crowded[a] = crowded[b] = hs.size() > 2;
    }
  }

  // Walk the chains (into walk, whose storage is reused: a loop's edges are allocated once).
  std::vector<CadLoopEdge> walk;
  for (std::uint32_t k = 0; k < m; ++k) {
    if (used[k]) continue;
    walk.clear();
    std::uint32_t edge = k;
    bool reversed = false;
    bool isClosed = false;
    bool crowdedLoop = false;
    while (true) {
      used[edge] = true;
      walk.push_back({edge, reversed});
      const std::uint32_t out = 2 * edge + (reversed ? 0 : 1);
      crowdedLoop = crowdedLoop || crowded[out];
      const std::int64_t next = partner[out];
      if (next < 0) break;
      const std::uint32_t nextEdge = static_cast<std::uint32_t>(next / 2);
      const bool nextReversed = next % 2 == 1;
      if (nextEdge == k && nextReversed == false) {
        isClosed = true;
        break;
      }
      if (used[nextEdge]) break;
      edge = nextEdge;
      reversed = nextReversed;
    }
    if (!isClosed) {
      // Mark the rest of the chain, backwards from k, as part of this open piece.
      std::int64_t back = partner[2 * k];
      while (back >= 0 && !used[back / 2]) {
        const std::uint32_t e = static_cast<std::uint32_t>(back / 2);
        used[e] = true;
        back = partner[2 * e + (back % 2 == 0 ? 1 : 0)];
      }
      ++set.openPieces;
      continue;
    }
    CadLoop loop;
    loop.edges.assign(walk.begin(), walk.end());
    loop.atCrowdedJoint = crowdedLoop;
    closed.push_back(std::move(loop));
  }

  // Polygons, areas and degenerate loops. The polygons are not kept: a loop's box, area and
  // three probe points (midpoints of segments a third of the way round apart) are, and the
  // polygons that nesting and crossing need are made again (a few at a time, cached).
  std::vector<Shape> shapes;
  std::vector<CadLoop> kept;
  shapes.reserve(closed.size());
  kept.reserve(closed.size());
  std::vector<CadPoint> poly;  // only grows: a loop's polygon is its first np points
  std::vector<int> counts;     // SampleCount of the loop's edges
  for (CadLoop& loop : closed) {
    Shape s;
    // The polygon as FillLoopPolygon makes it, and its box, rightmost point and shoelace area
    // as it is made (the area's terms summed in the polygon's order, the closing term last).
    std::size_t total = 1;
    counts.clear();
    for (const CadLoopEdge& le : loop.edges) {
      counts.push_back(SampleCount(d.edges[le.edge]));
      total += static_cast<std::size_t>(counts.back());
    }
    if (poly.size() < total) poly.resize(total);
    const CadPoint first = LoopFirst(d, loop);
    const CadLoopEdge& lastEdge = loop.edges.back();
    const CadPoint last =
        lastEdge.reversed ? d.edges[lastEdge.edge].start : d.edges[lastEdge.edge].end;
    const bool dropLast = last.x == first.x && last.y == first.y;
    const std::size_t np = dropLast ? total - 1 : total;
    {
      // The sums as the points come. A circular arc's points, the common case, go into a local
      // copy that no call interrupts (so that the compiler need not keep it in memory).
      struct Sums {
        double a = 0, x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
        CadPoint* out;
        const CadPoint* right;
        void Add(CadPoint p) {
          x0 = p.x < x0 ? p.x : x0;
          right = x1 < p.x ? out : right;
          x1 = x1 < p.x ? p.x : x1;
          y0 = p.y < y0 ? p.y : y0;
          y1 = y1 < p.y ? p.y : y1;
          *out++ = p;
        }
        // The point before p is the last one written.
        void Next(CadPoint p) {
          const CadPoint before = out[-1];
          a += before.x * p.y - p.x * before.y;
          Add(p);
        }
      };
      Sums sums;
      sums.out = poly.data();
      sums.right = sums.out;
      sums.Add(first);
      const auto next = [&sums](CadPoint p) { sums.Next(p); };
      const std::size_t edges = loop.edges.size();
      for (std::size_t q = 0; q < edges; ++q) {
        const CadLoopEdge& le = loop.edges[q];
        const CadEdge& e = d.edges[le.edge];
        const int n = counts[q];
        if (e.kind == CadEdgeKind::kCircularArc && n > 1) {
          // SampleInner's circular steps, expression for expression: the same points.
          const ArcTurn turn = ArcTurnOf(e, le.reversed, n);
          const double ch = turn.ch, sh = turn.sh;
          double c = turn.c, s = turn.s;
          const double cx = e.center.x, cy = e.center.y, r = e.radius;
          Sums local = sums;
          for (int k = 1; k < n; ++k) {
            const double step = c * ch - s * sh;
            s = s * ch + c * sh;
            c = step;
            local.Next(CadPoint{cx + r * c, cy + r * s});
          }
          sums = local;
        } else {
          SampleInner(d, e, le.reversed, n, next);
        }
        if (q + 1 < edges || !dropLast) sums.Next(le.reversed ? e.start : e.end);
      }
      // The closing term: from the last point kept to the first.
      const CadPoint before = sums.out[-1];
      double a = sums.a;
      a += before.x * first.y - first.x * before.y;
      s.box = {sums.x0, sums.y0, sums.x1, sums.y1};
      s.right = *sums.right;
      s.area = 0.5 * a;
    }
    std::array<CadPoint, 3> distinct;
    std::size_t distinctCount = 0;
    for (std::size_t k = 0; k < np; ++k) {
      const CadPoint& p = poly[k];
      bool fresh = true;
      for (std::size_t q = 0; q < distinctCount; ++q) {
        fresh = fresh && Farther(p, distinct[q], tol);
      }
      if (fresh) distinct[distinctCount++] = p;
      if (distinctCount >= 3) break;
    }
    const double span = std::max(s.box.x1 - s.box.x0, s.box.y1 - s.box.y0);
    if (distinctCount < 3 || !(std::fabs(s.area) > 1e-9 * tol * span)) {
      ++set.degenerate;
      continue;
    }
    const std::size_t count = np;
    s.points = count;
    for (int k = 0; k < 3; ++k) {
      const CadPoint& a = poly[(k * count) / 3];
      const CadPoint& b = poly[((k * count) / 3 + 1) % count];
      s.probes[k] = {0.5 * (a.x + b.x), 0.5 * (a.y + b.y)};
    }
    s.bounded = true;
    for (const CadLoopEdge& le : loop.edges) {
      const CadEdge& e = d.edges[le.edge];
      loop.sources |= static_cast<std::uint8_t>(e.source);
      s.bounded = s.bounded && e.kind != CadEdgeKind::kBezier;
    }
    shapes.push_back(s);
    kept.push_back(std::move(loop));
  }
  std::vector<CadLoop>().swap(closed);

  const std::size_t n = kept.size();
  const LoopGrid grid(shapes, tol);
  PolygonCache polygons(d, kept, grid);
  std::vector<std::uint32_t> candidates;
  std::vector<CadPoint> copy;

  // When the big loops' polygons fit the cache's budget, their segments are indexed: a loop
  // then finds the big loops near it, and its smallest big holder, through the index instead
  // of looking at every big loop. Otherwise every query sees every big loop.
  SegmentIndex index;
  std::vector<bool> big(n, false);
  {
    std::size_t points = 0;
    for (std::uint32_t k : grid.Big()) points += shapes[k].points, big[k] = true;
    if (!grid.Big().empty() && points <= PolygonCache::kBudget) {
      for (std::uint32_t k : grid.Big()) index.Add(polygons.Get(k), k);
      index.Build();
    }
  }
  const bool indexed = !index.Empty();
  std::vector<unsigned> seen(n, 0);
  unsigned round = 0;
  std::vector<std::uint32_t> nearBig;
  // A big loop whose own segments come within tol of each other, other than neighbours: the
  // index's tests of what holds what assume simple polygons.
  std::vector<bool> selfMeets(n, false);

  // Nesting: a loop's depth is the number of larger loops that hold its sample points (the
  // majority of three, so that a shared stretch of boundary does not decide it). Candidates
  // come from a grid of about one cell per loop. Loops that meet no other loop are nested
  // strictly: the loops holding one are its smallest holder and the loops holding that, so
  // its depth is one more than that holder's. The others, and those whose smallest holder
  // meets another loop, count every holder.
  // Once every pair with loop i has been tested, a loop i that meets none lies wholly on one
  // side of every other loop's boundary, more than tol from it: its first sample point then
  // speaks for all three.
  std::vector<unsigned char> meets(n, false);
  // A polygon already made is asked as it is; another one, of lines and arcs, edge by edge.
  std::vector<CadPoint> scratch;
  const auto inside = [&](std::size_t j, CadPoint q) {
    if (shapes[j].bounded && !polygons.Has(j)) return InsideLoop(d, kept[j], q, scratch);
    return Inside(polygons.Get(j), q);
  };
  const auto holds = [&](std::size_t j, std::size_t i) {
    if (!meets[i]) return inside(j, shapes[i].probes[0]);
    int votes = 0;
    for (int k = 0; k < 3 && votes < 2 && votes + (3 - k) >= 2; ++k) {
      votes += inside(j, shapes[i].probes[k]) ? 1 : 0;
    }
    return votes >= 2;
  };
  // The larger loops whose boxes hold loop i's box, collected into larger.
  std::vector<std::pair<double, std::uint32_t>> larger;
  const auto collectLarger = [&](std::size_t i) {
    larger.clear();
    for (std::uint32_t j : candidates) {
      if (j != i && std::fabs(shapes[j].area) > std::fabs(shapes[i].area) &&
          shapes[j].box.Contains(shapes[i].box)) {
        larger.push_back({std::fabs(shapes[j].area), j});
      }
    }
  };
  // The smallest of them (kNone: none) and whether it holds loop i, asked while the polygons
  // of the loops around it are at hand. Only these are kept: the rest are found again when
  // needed, which is rare (a loop that another meets, or whose smallest larger box is no
  // holder), so that memory stays linear when very many boxes hold one another.
  constexpr std::uint32_t kNone = 0xffffffffu;
  std::vector<std::uint32_t> smallest(n, kNone);
  std::vector<unsigned char> smallestHolds(n, false);

  // Crossing or touching loops, by their polygons' segments (as found: the orientation does not
  // matter to them). The segments of the loop with the larger box are culled by the other's
  // box, and the other's polygon is made only when a segment comes near it. Found in the same
  // pass as the smallest larger box around each loop.
  const auto test = [&](std::size_t i, std::size_t j) {
    const Box& bi = shapes[i].box;
    const Box& bj = shapes[j].box;
    if (!bi.Overlaps(bj, tol)) return;
    const double ai = (bi.x1 - bi.x0) * (bi.y1 - bi.y0);
    const double aj = (bj.x1 - bj.x0) * (bj.y1 - bj.y0);
    const bool iLarger = ai != aj ? ai > aj : shapes[i].points >= shapes[j].points;
    const std::size_t large = iLarger ? i : j, small = iLarger ? j : i;
    if (PolygonsMeet(polygons, large, small, shapes[small].box, tol, copy)) {
      set.crossings.push_back({static_cast<int>(std::min(i, j)), static_cast<int>(std::max(i, j))});
      meets[i] = meets[j] = true;
    }
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Shape& s = shapes[i];
    if (indexed && big[i]) {
      // Big with big, each pair once, by the index's segments near each of its own.
      ++round;
      nearBig.clear();
      const std::vector<CadPoint>& poly = polygons.Get(i);
      const std::size_t np = poly.size();
      for (std::size_t k = 0; k < np; ++k) {
        Box seg;
        seg.Add(poly[k]);
        seg.Add(poly[k + 1 < np ? k + 1 : 0]);
        index.Near(seg, tol, [&](const SegmentIndex::Segment& g) {
          if (g.loop == i) {
            const std::size_t gap = g.k > k ? g.k - k : k - g.k;
            if (gap > 1 && gap + 1 < np && !selfMeets[i] &&
                SegmentsMeet(g.a, g.b, poly[k], poly[k + 1 < np ? k + 1 : 0], tol)) {
              selfMeets[i] = true;
            }
          } else if (g.loop > i && seen[g.loop] != round) {
            seen[g.loop] = round;
            nearBig.push_back(g.loop);
          }
        });
      }
      for (std::uint32_t j : nearBig) test(i, j);
      continue;  // no smaller loop holds a big one
    }
    grid.Candidates(static_cast<std::uint32_t>(i), candidates, !indexed);
    for (std::uint32_t j : candidates) {
      if (j > i) test(i, j);
    }
    if (indexed) {
      // With the big loops near it, whatever their numbers.
      ++round;
      nearBig.clear();
      index.Near(s.box, tol, [&](const SegmentIndex::Segment& g) {
        if (seen[g.loop] != round) seen[g.loop] = round, nearBig.push_back(g.loop);
      });
      for (std::uint32_t j : nearBig) test(i, j);
    }
    // Every pair with this loop has been tested by now: those with earlier loops in their
    // turn, the others here (with the index, a small loop's pairs with big ones here too).
    collectLarger(i);
    if (!larger.empty()) {
      smallest[i] = std::min_element(larger.begin(), larger.end())->second;
      smallestHolds[i] = holds(smallest[i], i);
    }
  }

  // The smallest big loop holding each loop (kNone: none; kUnknown: not found so), from the
  // first segment of a big loop right of its rightmost point. There the ray leaves a loop
  // that holds it, or enters one that does not, and then the big loops holding it are those
  // holding that one, whose rightmost point lies further right: in order of decreasing x of
  // their rightmost points, that one's is known. Loops that meet others, or themselves, and
  // rays that meet two segments at once, decide nothing.
  constexpr std::uint32_t kUnknown = 0xfffffffeu;
  std::vector<std::uint32_t> bigHolder(n, kNone);
  if (indexed) {
    std::vector<std::uint32_t> byRight(n);
    std::iota(byRight.begin(), byRight.end(), 0u);
    std::sort(byRight.begin(), byRight.end(), [&](std::uint32_t a, std::uint32_t b) {
      return shapes[a].right.x != shapes[b].right.x ? shapes[a].right.x > shapes[b].right.x : a < b;
    });
    for (std::uint32_t i : byRight) {
      bool tie = false;
      const SegmentIndex::Segment* g = index.Shoot(shapes[i].right, i, tie);
      if (g == nullptr) continue;
      const std::uint32_t j = g->loop;
      if (tie || meets[j] || selfMeets[j]) {
        bigHolder[i] = kUnknown;
      } else if ((g->b.y > g->a.y) == (shapes[j].area > 0)) {
        bigHolder[i] = j;
      } else {
        bigHolder[i] = bigHolder[j];
      }
    }
  }

  std::vector<std::uint32_t> holder(n, kNone);  // the smallest, when the depth follows it
  std::vector<int> depth(n, 0);
  const auto bySize = [](const std::pair<double, std::uint32_t>& a,
                         const std::pair<double, std::uint32_t>& b) { return a > b; };
  const auto unsure = [&](std::uint32_t j) { return meets[j] || selfMeets[j]; };
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t b = bigHolder[i];
    // No larger box around it (with the index: none of the grid's, no big holder, and the loop
    // meets none, as otherwise every big loop is a candidate).
    if (smallest[i] == kNone &&
        (!indexed || (b == kNone && !unsure(static_cast<std::uint32_t>(i))))) {
      continue;
    }
    // The smaller of two holders, both holding the loop, is inside the larger.
    const auto smallerOf = [&](std::uint32_t p, std::uint32_t q) {
      if (p == kNone) return q;
      if (q == kNone) return p;
      return std::fabs(shapes[p].area) <= std::fabs(shapes[q].area) ? p : q;
    };
    if (!unsure(static_cast<std::uint32_t>(i)) && b != kUnknown) {
      if (smallest[i] == kNone || smallestHolds[i]) {
        const std::uint32_t h = smallerOf(smallest[i], b);
        if (!unsure(h)) {
          holder[i] = h;
          continue;
        }
      }
    }
    grid.Candidates(static_cast<std::uint32_t>(i), candidates, !indexed);
    collectLarger(i);
    const auto holdsLoop = [&](std::uint32_t j) {
      return j == smallest[i] ? static_cast<bool>(smallestHolds[i]) : holds(j, i);
    };
    if (!unsure(static_cast<std::uint32_t>(i)) && b != kUnknown) {
      // The smallest holder of the grid's, smallest first from a heap, against the big one.
      std::uint32_t j = kNone;
      std::make_heap(larger.begin(), larger.end(), bySize);
      for (auto last = larger.end(); last != larger.begin() && j == kNone; --last) {
        std::pop_heap(larger.begin(), last, bySize);
        if (holdsLoop((last - 1)->second)) j = (last - 1)->second;
      }
      j = smallerOf(j, indexed ? b : kNone);
      if (j == kNone) continue;
      if (!unsure(j)) {
        holder[i] = j;
        continue;
      }
    }
    if (indexed) {
      // Every big loop is a candidate too.
      for (std::uint32_t j : grid.Big()) {
        if (j != i && std::fabs(shapes[j].area) > std::fabs(shapes[i].area) &&
            shapes[j].box.Contains(shapes[i].box)) {
          larger.push_back({std::fabs(shapes[j].area), j});
        }
      }
    }
    for (const auto& [area, j] : larger) depth[i] += holdsLoop(j) ? 1 : 0;
  }
  // A holder's depth, then the depths of the loops it holds: along each chain of holders to
  // the first loop whose depth is known.
  std::vector<bool> known(n, false);
  std::vector<std::uint32_t> chain;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t k = static_cast<std::uint32_t>(i);
    while (!known[k] && holder[k] != kNone) chain.push_back(k), k = holder[k];
    known[k] = true;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      depth[*it] = depth[holder[*it]] + 1;
      known[*it] = true;
    }
    chain.clear();
  }
  Box polygonBox;
  for (std::size_t i = 0; i < n; ++i) {
    kept[i].depth = depth[i];
    kept[i].role = depth[i] % 2 == 0 ? CadLoopRole::kMaterial : CadLoopRole::kHole;
    kept[i].area = std::fabs(shapes[i].area);
    polygonBox.Add({shapes[i].box.x0, shapes[i].box.y0});
    polygonBox.Add({shapes[i].box.x1, shapes[i].box.y1});
    const bool ccw = shapes[i].area > 0;
    if (ccw != (kept[i].role == CadLoopRole::kMaterial)) {
      std::reverse(kept[i].edges.begin(), kept[i].edges.end());
      for (CadLoopEdge& le : kept[i].edges) le.reversed = !le.reversed;
    }
  }
  if (n > 0) set.low = {polygonBox.x0, polygonBox.y0}, set.high = {polygonBox.x1, polygonBox.y1};
  std::sort(set.crossings.begin(), set.crossings.end());
  set.loops = std::move(kept);
  return set;
}

bool ToggleCadLoop(CadLoopSet& loops, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= loops.loops.size()) return false;
  CadLoop& loop = loops.loops[static_cast<std::size_t>(index)];
  std::reverse(loop.edges.begin(), loop.edges.end());
  for (CadLoopEdge& e : loop.edges) e.reversed = !e.reversed;
  loop.role = loop.role == CadLoopRole::kMaterial ? CadLoopRole::kHole : CadLoopRole::kMaterial;
  return true;
}

}  // namespace zeq::cad
