#include "contour/cad_loops.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// Samples of an edge in its own direction, end points included.
void Sample(const CadDrawing& d, const CadEdge& e, bool reversed, std::vector<CadPoint>& out) {
  int n = 1;
  if (e.kind == CadEdgeKind::kCircularArc || e.kind == CadEdgeKind::kEllipticalArc) {
    // A chord of angle h deviates r (1 - cos(h/2)) ~ r h^2 / 8: h = pi/24 keeps 2.2e-3 r.
    n = std::max(2, static_cast<int>(std::ceil(std::fabs(e.sweep) * (24 / 3.14159265358979))));
    n = std::min(n, 4096);
  } else if (e.kind == CadEdgeKind::kBezier) {
    n = 8 * static_cast<int>(std::max<std::uint32_t>(e.poleCount, 2));
  }
  for (int k = 0; k <= n; ++k) {
    const double u = static_cast<double>(reversed ? n - k : k) / n;
    CadPoint p = k == 0 ? (reversed ? e.end : e.start)
                        : (k == n ? (reversed ? e.start : e.end) : PointAt(d, e, u));
    if (k > 0 || out.empty()) out.push_back(p);
  }
}

double ShoelaceArea(const std::vector<CadPoint>& p) {
  double a = 0;
  for (std::size_t k = 0, n = p.size(); k < n; ++k) {
    const CadPoint& s = p[k];
    const CadPoint& t = p[(k + 1) % n];
    a += s.x * t.y - t.x * s.y;
  }
  return 0.5 * a;
}

// Crossing number of a point and a closed polygon (Shimrat 1962, even-odd rule).
bool Inside(const std::vector<CadPoint>& poly, CadPoint q) {
  bool in = false;
  for (std::size_t i = 0, n = poly.size(), j = n - 1; i < n; j = i++) {
    const CadPoint& a = poly[i];
    const CadPoint& b = poly[j];
    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) {
      in = !in;
    }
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

// Whether any segment of p comes within tol of a segment of q (qBox: q's bounding box).
bool PolygonsMeet(const std::vector<CadPoint>& p, const std::vector<CadPoint>& q, const Box& qBox,
                  double tol) {
  const std::size_t np = p.size(), nq = q.size();
  for (std::size_t a = 0; a < np; ++a) {
    const CadPoint& p0 = p[a];
    const CadPoint& p1 = p[a + 1 < np ? a + 1 : 0];
    Box seg;
    seg.Add(p0);
    seg.Add(p1);
    if (!seg.Overlaps(qBox, tol)) continue;
    for (std::size_t b = 0; b < nq; ++b) {
      const CadPoint& q0 = q[b];
      const CadPoint& q1 = q[b + 1 < nq ? b + 1 : 0];
      if (std::max(q0.x, q1.x) < seg.x0 - tol || std::min(q0.x, q1.x) > seg.x1 + tol ||
          std::max(q0.y, q1.y) < seg.y0 - tol || std::min(q0.y, q1.y) > seg.y1 + tol) {
        continue;
      }
      if (SegmentsMeet(p0, p1, q0, q1, tol)) return true;
    }
  }
  return false;
}

// Loops by the grid cells their boxes cover, about one cell per loop; a loop covering very
// many cells is kept in a list that every query sees.
class LoopGrid {
 public:
  template <typename BoxOf>
  LoopGrid(std::size_t n, BoxOf boxOf, double tol) : tol_(tol), stamp_(n, 0) {
    for (std::size_t k = 0; k < n; ++k)
      all_.Add({boxOf(k).x0, boxOf(k).y0}), all_.Add({boxOf(k).x1, boxOf(k).y1});
    const double w = std::max(all_.x1 - all_.x0, 1e-300);
    const double h = std::max(all_.y1 - all_.y0, 1e-300);
    const double side =
        std::max(std::sqrt(w * h / std::max<std::size_t>(n, 1)), std::max(w, h) / 4096);
    cell_ = side > 0 && std::isfinite(side) ? side : 1;
    columns_ = static_cast<long long>(w / cell_) + 1;
    rows_ = static_cast<long long>(h / cell_) + 1;
    for (std::size_t k = 0; k < n; ++k) {
      const Box b = boxOf(k);
      long long i0, i1, j0, j1;
      Range(b, i0, i1, j0, j1);
      if ((i1 - i0 + 1) * (j1 - j0 + 1) > 1024) {
        big_.push_back(k);
        continue;
      }
      for (long long i = i0; i <= i1; ++i) {
        for (long long j = j0; j <= j1; ++j) cells_[i * rows_ + j].push_back(k);
      }
    }
  }

  // The loops whose cells meet box, each once.
  void Candidates(const Box& box, std::vector<std::size_t>& out) const {
    out.clear();
    ++round_;
    auto take = [&](std::size_t k) {
      if (stamp_[k] == round_) return;
      stamp_[k] = round_;
      out.push_back(k);
    };
    for (std::size_t k : big_) take(k);
    long long i0, i1, j0, j1;
    Range(box, i0, i1, j0, j1);
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > 4096) {
      for (const auto& [key, list] : cells_) {
        for (std::size_t k : list) take(k);
      }
      return;
    }
    for (long long i = i0; i <= i1; ++i) {
      for (long long j = j0; j <= j1; ++j) {
        const auto it = cells_.find(i * rows_ + j);
        if (it == cells_.end()) continue;
        for (std::size_t k : it->second) take(k);
      }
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
  std::unordered_map<long long, std::vector<std::size_t>> cells_;
  std::vector<std::size_t> big_;
  mutable std::vector<unsigned> stamp_;
  mutable unsigned round_ = 0;
};

}  // namespace

double CadJoinTolerance(double extent) {
  return std::max(std::min(2e-3, 1e-3 * extent), 1e-9 * extent);
}

std::vector<CadPoint> LoopPolygon(const CadDrawing& d, const CadLoop& loop) {
  std::vector<CadPoint> poly;
  for (const CadLoopEdge& le : loop.edges) Sample(d, d.edges[le.edge], le.reversed, poly);
  if (poly.size() > 1 && poly.front().x == poly.back().x && poly.front().y == poly.back().y) {
    poly.pop_back();
  }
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

  // Join the end points (2k = start of edge k, 2k + 1 = its end) on a grid of tol cells.
  Joints joints(2 * m);
  {
    // End points sorted by their cell; each looks for partners in its own and the eight
    // neighbouring cells, so no map of lists is built.
    const double cell = tol > 0 ? tol : 1;
    auto point = [&](std::uint32_t h) { return h % 2 ? d.edges[h / 2].end : d.edges[h / 2].start; };
    struct Entry {
      long long i, j;
      std::uint32_t h;
      bool operator<(const Entry& o) const { return i != o.i ? i < o.i : j < o.j; }
    };
    std::vector<Entry> entries(2 * m);
    for (std::uint32_t h = 0; h < 2 * m; ++h) {
      const CadPoint p = point(h);
      entries[h] = {static_cast<long long>(std::floor((p.x - all.x0) / cell)),
                    static_cast<long long>(std::floor((p.y - all.y0) / cell)), h};
    }
    std::vector<Entry>& sorted = entries;
    std::sort(sorted.begin(), sorted.end());
    // Visited in cell order, the first candidate of each of the three neighbouring rows only
    // moves forwards: three cursors replace the searches.
    const std::size_t count = sorted.size();
    std::size_t cursor[3] = {0, 0, 0};
    for (const Entry& e : sorted) {
      const CadPoint p = point(e.h);
      for (int r = 0; r < 3; ++r) {
        const long long row = e.i + r - 1;
        std::size_t& k = cursor[r];
        while (k < count && (sorted[k].i < row || (sorted[k].i == row && sorted[k].j < e.j - 1))) {
          ++k;
        }
        for (std::size_t q = k; q < count && sorted[q].i == row && sorted[q].j <= e.j + 1; ++q) {
          if (sorted[q].h < e.h && Distance(p, point(sorted[q].h)) <= tol) {
            joints.Join(e.h, sorted[q].h);
          }
        }
      }
    }
  }

  std::vector<CadLoop> closed;
  std::vector<std::vector<std::uint32_t>> at(2 * m);  // half-edges by joint
  std::vector<bool> used(m, false);
  // Edges already seen between a pair of joints, for duplicates.
  std::unordered_map<unsigned long long, std::vector<std::uint32_t>> between;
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
    const unsigned long long pair =
        (static_cast<unsigned long long>(std::min(a, b)) << 32) | std::max(a, b);
    auto& seen = between[pair];
    const CadPoint mid = PointAt(d, e, 0.5);
    bool duplicate = false;
    for (std::uint32_t other : seen) {
      duplicate = duplicate || Distance(PointAt(d, d.edges[other], 0.5), mid) <= tol;
    }
    if (duplicate) {
      used[k] = true;
      ++set.duplicates;
      continue;
    }
    seen.push_back(k);
    at[a].push_back(2 * k);
    at[b].push_back(2 * k + 1);
  }

  // A line that lies along a longer line from the same joint is covered by it (writers draw
  // such overlaps); it is dropped where it leaves a joint with an odd count of ends.
  for (std::uint32_t j = 0; j < 2 * m; ++j) {
    std::vector<std::uint32_t>& hs = at[j];
    bool dropped = true;
    while (hs.size() % 2 == 1 && hs.size() > 1 && dropped) {
      dropped = false;
      for (std::size_t p = 0; p < hs.size() && !dropped; ++p) {
        for (std::size_t q = 0; q < hs.size() && !dropped; ++q) {
          const CadEdge& a = d.edges[hs[p] / 2];
          const CadEdge& b = d.edges[hs[q] / 2];
          if (p == q || a.kind != CadEdgeKind::kLine || b.kind != CadEdgeKind::kLine) continue;
          const CadPoint aFar = hs[p] % 2 ? a.start : a.end;
          const CadPoint bNear = hs[q] % 2 ? b.end : b.start;
          const CadPoint bFar = hs[q] % 2 ? b.start : b.end;
          if (Distance(aFar, bNear) >= Distance(bFar, bNear) ||
              SegmentDistance(aFar, bNear, bFar) > tol) {
            continue;
          }
          const std::uint32_t gone = hs[p];
          const std::uint32_t other = joints.Find(gone ^ 1u);
          std::vector<std::uint32_t>& far = at[other];
          far.erase(std::remove(far.begin(), far.end(), gone ^ 1u), far.end());
          hs.erase(hs.begin() + static_cast<std::ptrdiff_t>(p));
          used[gone / 2] = true;
          ++set.duplicates;
          dropped = true;
        }
      }
    }
  }

  // Pair the half-edges at each joint: two pass through; an even number more are paired
  // with a neighbour in the order of their directions, as where two loops touch at a corner;
  // an odd number leaves the joint open.
  std::vector<std::int64_t> partner(2 * m, -1);
  std::vector<bool> crowded(2 * m, false);
  for (std::uint32_t j = 0; j < 2 * m; ++j) {
    std::vector<std::uint32_t>& hs = at[j];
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

  // Walk the chains.
  for (std::uint32_t k = 0; k < m; ++k) {
    if (used[k]) continue;
    CadLoop loop;
    std::uint32_t edge = k;
    bool reversed = false;
    bool isClosed = false;
    bool crowdedLoop = false;
    while (true) {
      used[edge] = true;
      loop.edges.push_back({edge, reversed});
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
    loop.atCrowdedJoint = crowdedLoop;
    closed.push_back(std::move(loop));
  }

  // Polygons, areas and degenerate loops.
  struct Shape {
    std::vector<CadPoint> poly;
    Box box;
    double area;
  };
  std::vector<Shape> shapes;
  std::vector<CadLoop> kept;
  for (CadLoop& loop : closed) {
    Shape s;
    s.poly = LoopPolygon(d, loop);
    for (const CadPoint& p : s.poly) s.box.Add(p);
    s.area = ShoelaceArea(s.poly);
    std::vector<CadPoint> distinct;
    for (const CadPoint& p : s.poly) {
      bool fresh = true;
      for (const CadPoint& q : distinct) fresh = fresh && Distance(p, q) > tol;
      if (fresh) distinct.push_back(p);
      if (distinct.size() >= 3) break;
    }
    const double span = std::max(s.box.x1 - s.box.x0, s.box.y1 - s.box.y0);
    if (distinct.size() < 3 || !(std::fabs(s.area) > 1e-9 * tol * span)) {
      ++set.degenerate;
      continue;
    }
    for (const CadLoopEdge& le : loop.edges) {
      loop.sources |= static_cast<std::uint8_t>(d.edges[le.edge].source);
    }
    shapes.push_back(std::move(s));
    kept.push_back(std::move(loop));
  }

  // Nesting: a loop's depth is the number of larger loops that hold its sample points (the
  // majority of three, so that a shared stretch of boundary does not decide it). Candidates
  // come from a grid of about one cell per loop.
  const std::size_t n = kept.size();
  const LoopGrid grid(
      shapes.size(), [&](std::size_t k) { return shapes[k].box; }, tol);
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < n; ++i) {
    const Shape& s = shapes[i];
    const std::size_t count = s.poly.size();
    std::array<CadPoint, 3> probes;
    for (int k = 0; k < 3; ++k) {
      const CadPoint& a = s.poly[(k * count) / 3];
      const CadPoint& b = s.poly[((k * count) / 3 + 1) % count];
      probes[k] = {0.5 * (a.x + b.x), 0.5 * (a.y + b.y)};
    }
    int depth = 0;
    grid.Candidates(s.box, candidates);
    for (std::size_t j : candidates) {
      if (j == i || std::fabs(shapes[j].area) <= std::fabs(s.area)) continue;
      if (!shapes[j].box.Contains(s.box)) continue;
      int votes = 0;
      for (const CadPoint& p : probes) votes += Inside(shapes[j].poly, p) ? 1 : 0;
      if (votes >= 2) ++depth;
    }
    kept[i].depth = depth;
    kept[i].role = depth % 2 == 0 ? CadLoopRole::kMaterial : CadLoopRole::kHole;
    kept[i].area = std::fabs(s.area);
    const bool ccw = s.area > 0;
    if (ccw != (kept[i].role == CadLoopRole::kMaterial)) {
      std::reverse(kept[i].edges.begin(), kept[i].edges.end());
      for (CadLoopEdge& le : kept[i].edges) le.reversed = !le.reversed;
    }
  }

  // Crossing or touching loops, by their polygons' segments.
  for (std::size_t i = 0; i < n; ++i) {
    grid.Candidates(shapes[i].box, candidates);
    for (std::size_t j : candidates) {
      if (j <= i || !shapes[i].box.Overlaps(shapes[j].box, tol)) continue;
      // The larger polygon's segments are culled by the smaller one's box.
      const bool iLarger = shapes[i].poly.size() >= shapes[j].poly.size();
      const Shape& large = iLarger ? shapes[i] : shapes[j];
      const Shape& small = iLarger ? shapes[j] : shapes[i];
      if (PolygonsMeet(large.poly, small.poly, small.box, tol)) {
        set.crossings.push_back({static_cast<int>(i), static_cast<int>(j)});
      }
    }
  }
  std::sort(set.crossings.begin(), set.crossings.end());
  set.loops = std::move(kept);
  return set;
}

}  // namespace zeq::cad
