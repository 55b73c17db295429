#include "torsion/torsion_mesh.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "torsion/quadratic_triangle.h"
#include "torsion/stage_clock.h"

namespace zeq {

namespace {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb =
    CGAL::Triangulation_vertex_base_with_info_2<int, K, CGAL::Delaunay_mesh_vertex_base_2<K>>;
using Fb = CGAL::Triangulation_face_base_with_info_2<int, K, CGAL::Delaunay_mesh_face_base_2<K>>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<K, Tds, CGAL::Exact_predicates_tag>;
using VH = Cdt::Vertex_handle;
using FH = Cdt::Face_handle;
using P = K::Point_2;

// The element size wanted at a point: the mesh size, graded down towards re-entrant corners,
// where the warping function's gradient is singular (like r^(-1/3) at a right-angled one).
// Sizes growing like r^(2/3) from the corner keep the quadratic elements' rate of
// convergence (Babuska, Kellogg and Pitkaranta, "Direct and inverse error estimates for
// finite elements with mesh refinement", Numer. Math. 33, 1979).
struct SizeField {
  double size = 0;
  double radius = 0;  // grading reaches this far from a corner
  std::vector<TorsionPoint> corners;

  double At(double x, double y) const {
    double nearest2 = radius * radius;
    for (const TorsionPoint& c : corners) {
      nearest2 = std::min(nearest2, (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y));
    }
    if (nearest2 >= radius * radius) return size;
    return std::max(size * 1e-3, size * std::cbrt(nearest2 / (radius * radius)));
  }
};

// CGAL's size criteria with the bound on the longest edge taken from the size field at the
// triangle's centroid.
class GradedCriteria : public CGAL::Delaunay_mesh_size_criteria_2<Cdt> {
 public:
  using Base = CGAL::Delaunay_mesh_size_criteria_2<Cdt>;
  GradedCriteria(double shapeBound, const SizeField* field)
      : CGAL::Delaunay_mesh_criteria_2<Cdt>(shapeBound),
        Base(shapeBound, field->size),
        field_(field) {}

  class Is_bad : public Base::Is_bad {
   public:
    Is_bad(double shapeBound, const SizeField* field, const Geom_traits& traits)
        : Base::Is_bad(shapeBound, field->size, traits), field_(field) {}
    using Base::Is_bad::operator();

    CGAL::Mesh_2::Face_badness operator()(const FH& fh, Quality& q) const {
      const P& pa = fh->vertex(0)->point();
      const P& pb = fh->vertex(1)->point();
      const P& pc = fh->vertex(2)->point();
      const double a = CGAL::squared_distance(pb, pc), b = CGAL::squared_distance(pc, pa),
                   c = CGAL::squared_distance(pa, pb);
      const double longest = std::max({a, b, c});
      const double second = a + b + c - longest - std::min({a, b, c});
      const double local =
          field_->At((pa.x() + pb.x() + pc.x()) / 3, (pa.y() + pb.y() + pc.y()) / 3);
      q.second = longest / (local * local);
      if (q.size() > 1) {
        q.first = 1;
        return CGAL::Mesh_2::IMPERATIVELY_BAD;
      }
      const double area2 = 2 * CGAL::area(pa, pb, pc);
      q.first = area2 * area2 / (longest * second);
      return q.sine() < this->B ? CGAL::Mesh_2::BAD : CGAL::Mesh_2::NOT_BAD;
    }

   private:
    const SizeField* field_;
  };

  Is_bad is_bad_object() const { return Is_bad(this->bound(), field_, this->traits); }

 private:
  const SizeField* field_;
};

using Mesher = CGAL::Delaunay_mesher_2<Cdt, GradedCriteria>;

// Shape bound B of the size criteria: circumradius over shortest edge at most 1/(2 sin a)
// with B = sin^2 a, here a = 20.7 degrees, the largest bound for which Ruppert's refinement
// is proven to end (Shewchuk, "Delaunay refinement algorithms for triangular mesh
// generation", 2002).
constexpr double kShapeBound = 0.125;

// The seed lattice's spacing and its least distance from the boundary, in mesh sizes. Edges
// of 0.7 keep about the element density that refinement alone gave at a size of 1, so a mesh
// size keeps its accuracy; a margin over half the spacing keeps the lattice's triangles
// next to the boundary from being slivers that refinement must undo.
constexpr double kLatticeSpacing = 0.7;
constexpr double kLatticeMargin = 0.6;

// Corners where the material's angle exceeds 180 degrees by more than a sampled curve
// turns at one point. The material lies left of a counter-clockwise material loop and right
// of a counter-clockwise hole.
std::vector<TorsionPoint> ReentrantCorners(const std::vector<SampledLoop>& loops) {
  constexpr double kMinTurn = 0.7;  // radians, about 40 degrees
  std::vector<TorsionPoint> corners;
  for (const SampledLoop& loop : loops) {
    const auto& pts = loop.points;
    const std::size_t n = pts.size();
    const double side = (PolygonArea(loop) > 0) == loop.material ? 1 : -1;
    for (std::size_t i = 0; i < n; ++i) {
      const TorsionPoint& a = pts[(i + n - 1) % n].p;
      const TorsionPoint& b = pts[i].p;
      const TorsionPoint& c = pts[(i + 1) % n].p;
      const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
      const double turn = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy) * side;
      if (turn < -kMinTurn) corners.push_back(b);
    }
  }
  return corners;
}

// One input chord between two samples of a loop, with the stretch of its edge it stands for.
struct InputChord {
  VH a, b;
  int loop = 0;
  int edge = 0;
  double s0 = 0, s1 = 0;
};

std::uint64_t PairKey(int u, int w) {
  if (u > w) std::swap(u, w);
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(u)) << 32) |
         static_cast<std::uint32_t>(w);
}

void NumberVertices(Cdt& cdt) {
  int id = 0;
  for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) v->info() = id++;
}

// Calls visit(u, w, fu, fw) for each constrained piece of the chord a-b, in order, with the
// fractions of the chord at its ends. The pieces are what insertion and refinement split the
// chord into; false if they cannot be followed.
template <typename Visit>
bool WalkChord(const Cdt& cdt, VH a, VH b, Visit visit) {
  const P pa = a->point(), pb = b->point();
  const double dx = pb.x() - pa.x(), dy = pb.y() - pa.y();
  const double len2 = dx * dx + dy * dy;
  if (len2 == 0) return false;
  VH cur = a;
  double fcur = 0;
  while (cur != b) {
    VH best;
    double bestCos = 0.999, bestF = 0;
    auto ec = cdt.incident_edges(cur);
    const auto done = ec;
    do {
      if (cdt.is_infinite(*ec) || !cdt.is_constrained(*ec)) continue;
      const FH f = ec->first;
      VH w = f->vertex(Cdt::cw(ec->second));
      if (w == cur) w = f->vertex(Cdt::ccw(ec->second));
      const double wx = w->point().x() - cur->point().x();
      const double wy = w->point().y() - cur->point().y();
      const double wl = std::sqrt(wx * wx + wy * wy);
      if (wl == 0) continue;
      const double c = (wx * dx + wy * dy) / (wl * std::sqrt(len2));
      const double fw = ((w->point().x() - pa.x()) * dx + (w->point().y() - pa.y()) * dy) / len2;
      if (c > bestCos && fw > fcur) {
        best = w;
        bestCos = c;
        bestF = fw;
      }
    } while (++ec != done);
    if (best == VH()) return false;
    if (best == b) bestF = 1;
    visit(cur, best, fcur, bestF);
    cur = best;
    fcur = bestF;
  }
  return true;
}

// Marks the faces of the section: from the unbounded outside inwards, each region entered
// across a loop takes that loop's kind (material or hole), so the caller's nesting holds.
void MarkDomain(Cdt& cdt, const std::unordered_map<std::uint64_t, bool>& edgeMaterial) {
  for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f) f->info() = 0;
  std::vector<std::pair<FH, bool>> frontier{{cdt.infinite_face(), false}};
  std::vector<FH> queue;
  while (!frontier.empty()) {
    std::vector<std::pair<FH, bool>> next;
    for (const auto& [start, inDomain] : frontier) {
      if (start->info() != 0) continue;
      start->info() = 1;
      queue.assign(1, start);
      while (!queue.empty()) {
        const FH f = queue.back();
        queue.pop_back();
        f->set_in_domain(inDomain);
        for (int i = 0; i < 3; ++i) {
          const FH nb = f->neighbor(i);
          if (nb->info() != 0) continue;
          if (!f->is_constrained(i)) {
            nb->info() = 1;
            queue.push_back(nb);
            continue;
          }
          const VH u = f->vertex(Cdt::cw(i)), w = f->vertex(Cdt::ccw(i));
          const auto found = edgeMaterial.find(PairKey(u->info(), w->info()));
          next.emplace_back(nb, found != edgeMaterial.end() ? found->second : !inDomain);
        }
      }
    }
    frontier = std::move(next);
  }
}

// Spreads the low 20 bits of v to the even bits of the result.
std::uint64_t SpreadBits(std::uint64_t v) {
  v &= 0xfffff;
  v = (v | (v << 16)) & 0x0000ffff0000ffffULL;
  v = (v | (v << 8)) & 0x00ff00ff00ff00ffULL;
  v = (v | (v << 4)) & 0x0f0f0f0f0f0f0f0fULL;
  v = (v | (v << 2)) & 0x3333333333333333ULL;
  v = (v | (v << 1)) & 0x5555555555555555ULL;
  return v;
}

// Elements in the order of their centroids along a Z-order (Morton) curve, nodes numbered as
// the elements first use them: nodes near in the mesh are then near in memory, which the
// sweeps of the solvers over the matrix and the vectors need on large meshes.
void OrderForLocality(TorsionMesh& mesh) {
  double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin;
  for (const TorsionPoint& p : mesh.nodes) {
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  const double cell = std::max(xmax - xmin, ymax - ymin) / 0xfffff;
  std::vector<std::pair<std::uint64_t, int>> keys;
  keys.reserve(mesh.elements.size());
  for (int el = 0; el < static_cast<int>(mesh.elements.size()); ++el) {
    const auto& e = mesh.elements[el];
    const double cx = (mesh.nodes[e[0]].x + mesh.nodes[e[1]].x + mesh.nodes[e[2]].x) / 3;
    const double cy = (mesh.nodes[e[0]].y + mesh.nodes[e[1]].y + mesh.nodes[e[2]].y) / 3;
    const auto qx = static_cast<std::uint64_t>((cx - xmin) / cell);
    const auto qy = static_cast<std::uint64_t>((cy - ymin) / cell);
    keys.emplace_back(SpreadBits(qx) | SpreadBits(qy) << 1, el);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<int> renumber(mesh.nodes.size(), -1);
  std::vector<TorsionPoint> nodes;
  nodes.reserve(mesh.nodes.size());
  std::vector<std::array<int, 6>> elements;
  elements.reserve(mesh.elements.size());
  for (const auto& [key, el] : keys) {
    std::array<int, 6> e = mesh.elements[el];
    for (int& v : e) {
      if (renumber[v] < 0) {
        renumber[v] = static_cast<int>(nodes.size());
        nodes.push_back(mesh.nodes[v]);
      }
      v = renumber[v];
    }
    elements.push_back(e);
  }
  mesh.nodes = std::move(nodes);
  mesh.elements = std::move(elements);
}

// Connected parts of the mesh through shared corner nodes.
int FindParts(TorsionMesh& mesh) {
  std::vector<int> parent(mesh.nodes.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto root = [&](int v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
  };
  for (const auto& e : mesh.elements) {
    for (int i = 1; i < 6; ++i) parent[root(e[i])] = root(e[0]);
  }
  std::vector<int> partOfRoot(mesh.nodes.size(), -1);
  mesh.nodePart.assign(mesh.nodes.size(), -1);
  int parts = 0;
  for (std::size_t v = 0; v < mesh.nodes.size(); ++v) {
    const int r = root(static_cast<int>(v));
    if (partOfRoot[r] < 0) partOfRoot[r] = parts++;
    mesh.nodePart[v] = partOfRoot[r];
  }
  return parts;
}

// The x-interval of the line y = y0 within distance m of the segment a-b (a capsule, convex,
// so the union of what its two end discs and its middle strip give). False if none.
bool NearSegment(const TorsionPoint& a, const TorsionPoint& b, double m, double y0, double& lo,
                 double& hi) {
  lo = std::numeric_limits<double>::infinity();
  hi = -lo;
  for (const TorsionPoint& c : {a, b}) {
    const double dy = y0 - c.y;
    if (std::abs(dy) > m) continue;
    const double w = std::sqrt(m * m - dy * dy);
    lo = std::min(lo, c.x - w);
    hi = std::max(hi, c.x + w);
  }
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  if (len > 0) {
    // Along the segment 0 <= (x - a.x) dx + (y0 - a.y) dy <= len^2, across it
    // |(x - a.x) dy - (y0 - a.y) dx| <= m len: each bounds x when its coefficient is not 0.
    double l = -std::numeric_limits<double>::infinity(), h = -l;
    auto clip = [&](double coef, double rest, double low, double high) {
      if (coef == 0) {
        if (rest < low || rest > high) l = std::numeric_limits<double>::infinity();
        return;
      }
      double u = (low - rest) / coef, v = (high - rest) / coef;
      if (u > v) std::swap(u, v);
      l = std::max(l, u);
      h = std::min(h, v);
    };
    clip(dx, -a.x * dx + (y0 - a.y) * dy, 0, len * len);
    clip(dy, -a.x * dy - (y0 - a.y) * dx, -m * len, m * len);
    if (l <= h) {
      lo = std::min(lo, l);
      hi = std::max(hi, h);
    }
  }
  return lo <= hi;
}

// Points of a triangular lattice of the given spacing inside the section (even-odd rule
// across the loops), at least `margin` from every chord and where the size field asks for
// the full size, in Z-order. Inserted in that order before refinement, they give most of the
// mesh at the cost of a sorted insertion, each next to the previous; refinement then only
// grades the mesh to the boundary and the corners. A point in a hole (a drawing whose loops
// do not alternate) only adds a vertex outside the section.
std::vector<P> InteriorLattice(const std::vector<SampledLoop>& loops, double spacing, double margin,
                               const SizeField& field) {
  struct Chord {
    TorsionPoint a, b;
  };
  std::vector<Chord> chords;
  double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin;
  for (const SampledLoop& loop : loops) {
    const auto& pts = loop.points;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      chords.push_back({pts[i].p, pts[(i + 1) % pts.size()].p});
      xmin = std::min(xmin, pts[i].p.x);
      xmax = std::max(xmax, pts[i].p.x);
      ymin = std::min(ymin, pts[i].p.y);
      ymax = std::max(ymax, pts[i].p.y);
    }
  }
  // Chords by their lowest y, so that each row visits only those that reach it.
  std::sort(chords.begin(), chords.end(), [](const Chord& u, const Chord& v) {
    return std::min(u.a.y, u.b.y) < std::min(v.a.y, v.b.y);
  });
  std::vector<std::pair<std::uint64_t, P>> keyed;
  const double rowStep = spacing * std::sqrt(3.0) / 2;
  const double cell = std::max(xmax - xmin, ymax - ymin) / 0xfffff;
  std::vector<double> crossings;
  std::vector<std::pair<double, double>> near;
  std::vector<const Chord*> active;
  std::size_t next = 0;
  const long rows = static_cast<long>((ymax - ymin) / rowStep);
  for (long row = 1; row <= rows; ++row) {
    const double y = ymin + row * rowStep;
    while (next < chords.size() && std::min(chords[next].a.y, chords[next].b.y) <= y + margin) {
      active.push_back(&chords[next++]);
    }
    std::erase_if(active, [&](const Chord* c) { return std::max(c->a.y, c->b.y) < y - margin; });
    crossings.clear();
    near.clear();
    for (const Chord* c : active) {
      if ((c->a.y <= y) != (c->b.y <= y)) {
        crossings.push_back(c->a.x + (y - c->a.y) / (c->b.y - c->a.y) * (c->b.x - c->a.x));
      }
      double lo = 0, hi = 0;
      if (NearSegment(c->a, c->b, margin, y, lo, hi)) near.emplace_back(lo, hi);
    }
    std::sort(crossings.begin(), crossings.end());
    std::sort(near.begin(), near.end());
    const double offset = xmin + (row % 2 == 0 ? spacing / 2 : spacing);
    std::size_t blocked = 0;
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      for (double x = offset + std::ceil((crossings[k] - offset) / spacing) * spacing;
           x < crossings[k + 1]; x += spacing) {
        while (blocked < near.size() && near[blocked].second < x) ++blocked;
        bool free = true;
        for (std::size_t b = blocked; b < near.size() && near[b].first <= x && free; ++b) {
          free = near[b].second < x;
        }
        if (!free || field.At(x, y) < field.size) continue;
        const auto qx = static_cast<std::uint64_t>((x - xmin) / cell);
        const auto qy = static_cast<std::uint64_t>((y - ymin) / cell);
        keyed.emplace_back(SpreadBits(qx) | SpreadBits(qy) << 1, P(x, y));
      }
    }
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& u, const auto& v) { return u.first < v.first; });
  std::vector<P> points;
  points.reserve(keyed.size());
  for (const auto& [key, p] : keyed) points.push_back(p);
  return points;
}

// Moving a point onto its curve can carry it past a corner of its triangle where a wall is
// thinner than the chord's sagitta, and the element folds. Such an element's nodes go back to
// the chords and their midpoints. The straight mesh, the triangulation itself, is valid, so
// the passes end; only the elements at those places lose their curvature.
void UnfoldCurvedElements(TorsionMesh& mesh, const std::vector<TorsionPoint>& straight) {
  const auto same = [](const TorsionPoint& a, const TorsionPoint& b) {
    return a.x == b.x && a.y == b.y;
  };
  const int count = static_cast<int>(mesh.elements.size());
  // Every element once; then only the elements of the nodes that moved back. A corner moves
  // back once, a midside node once per move of its corners, so the work stays linear.
  std::vector<int> pending(count), next;
  std::iota(pending.begin(), pending.end(), 0);
  std::vector<char> queued(count, 1);
  std::vector<int> start, around;  // the elements of each node, built at the first fold
  const auto touch = [&](int node) {
    if (start.empty()) {
      start.assign(mesh.nodes.size() + 1, 0);
      for (const std::array<int, 6>& e : mesh.elements) {
        for (int v : e) ++start[v + 1];
      }
      for (std::size_t v = 0; v + 1 < start.size(); ++v) start[v + 1] += start[v];
      around.resize(start.back());
      std::vector<int> fill(start.begin(), start.end() - 1);
      for (int k = 0; k < count; ++k) {
        for (int v : mesh.elements[k]) around[fill[v]++] = k;
      }
    }
    for (int a = start[node]; a < start[node + 1]; ++a) {
      if (!queued[around[a]]) queued[around[a]] = 1, next.push_back(around[a]);
    }
  };
  while (!pending.empty()) {
    next.clear();
    for (const int k : pending) {
      queued[k] = 0;
      const std::array<int, 6>& e = mesh.elements[k];
      Tri6Nodes nodes;
      for (int i = 0; i < 6; ++i) nodes[i] = mesh.nodes[e[i]];
      if (IntegrateElementGeometry(nodes).valid) continue;
      for (int i = 0; i < 3; ++i) {
        TorsionPoint& p = mesh.nodes[e[i]];
        if (!same(p, straight[e[i]])) p = straight[e[i]], touch(e[i]);
      }
      for (int i = 0; i < 3; ++i) {
        const TorsionPoint& a = mesh.nodes[e[i]];
        const TorsionPoint& b = mesh.nodes[e[(i + 1) % 3]];
        const TorsionPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        TorsionPoint& p = mesh.nodes[e[3 + i]];
        if (!same(p, mid)) p = mid, touch(e[3 + i]);
      }
    }
    pending.swap(next);
  }
}

MeshOutcome BuildMesh(const TorsionInput& input, const std::vector<SampledLoop>& loops, double size,
                      double gradingRadius, long maxElements, TorsionMesh& mesh,
                      MeshOutcome& outcome) {
  auto clock = std::chrono::steady_clock::now();
  Cdt cdt;
  std::vector<InputChord> chords;
  for (const SampledLoop& loop : loops) {
    const auto& pts = loop.points;
    std::vector<VH> handles;
    handles.reserve(pts.size());
    for (const BoundarySample& s : pts) handles.push_back(cdt.insert(P(s.p.x, s.p.y)));
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const std::size_t j = (i + 1) % pts.size();
      if (handles[i] == handles[j]) continue;
      cdt.insert_constraint(handles[i], handles[j]);
      const double s1 = pts[j].edge == pts[i].edge && j != 0 ? pts[j].s : 1.0;
      chords.push_back({handles[i], handles[j], loop.loop, pts[i].edge, pts[i].s, s1});
    }
  }
  if (cdt.dimension() < 2) return {MeshStatus::kFailed, "the loops enclose no area"};

  SizeField field;
  field.size = size;
  field.radius = gradingRadius;
  // A nearest-corner scan per triangle: grading stays for drawings with few sharp corners.
  constexpr std::size_t kMaxGradedCorners = 256;
  field.corners = ReentrantCorners(loops);
  if (field.corners.size() > kMaxGradedCorners) field.corners.clear();

  const std::vector<P> lattice =
      InteriorLattice(loops, kLatticeSpacing * size, kLatticeMargin * size, field);
  // About two triangles per vertex.
  if (static_cast<long>(lattice.size()) > maxElements) {
    return {MeshStatus::kTooManyElements, "the mesh needs more elements than allowed"};
  }
  FH hint;
  for (const P& p : lattice) hint = cdt.insert(p, hint)->face();

  NumberVertices(cdt);
  std::unordered_map<std::uint64_t, bool> edgeMaterial;
  for (const InputChord& c : chords) {
    const bool material = input.loops[c.loop].material;
    WalkChord(cdt, c.a, c.b, [&](VH u, VH w, double, double) {
      edgeMaterial[PairKey(u->info(), w->info())] = material;
    });
  }
  MarkDomain(cdt, edgeMaterial);
  outcome.triangulationSeconds = SecondsSince(clock);
  Mesher mesher(cdt, GradedCriteria(kShapeBound, &field));
  mesher.init(true);
  while (mesher.step_by_step_refine_mesh()) {
    // About two triangles per vertex: stop well before the bound is passed by far.
    if (static_cast<long>(cdt.number_of_vertices()) > maxElements) {
      return {MeshStatus::kTooManyElements, "the mesh needs more elements than allowed"};
    }
  }

  outcome.refinementSeconds = SecondsSince(clock);

  // Corner nodes: the vertices of the section's triangles, numbered in order.
  NumberVertices(cdt);
  std::vector<int> node(cdt.number_of_vertices(), -1);
  mesh = TorsionMesh{};
  std::vector<FH> faces;
  for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
    if (!f->is_in_domain()) continue;
    faces.push_back(f);
    for (int i = 0; i < 3; ++i) {
      const VH v = f->vertex(i);
      if (node[v->info()] < 0) {
        node[v->info()] = static_cast<int>(mesh.nodes.size());
        mesh.nodes.push_back({v->point().x(), v->point().y()});
      }
    }
  }
  if (faces.empty()) return {MeshStatus::kFailed, "the loops enclose no area"};
  if (static_cast<long>(faces.size()) > maxElements) {
    return {MeshStatus::kTooManyElements, "the mesh needs more elements than allowed"};
  }

  // Curved edges: points that refinement put on a chord move onto the exact curve, and the
  // chord's pieces get their midside nodes on the curve.
  std::unordered_map<std::uint64_t, TorsionPoint> curveMid;
  const std::vector<TorsionPoint> straight = mesh.nodes;  // the corners on the chords
  std::vector<bool> isInput(cdt.number_of_vertices(), false);
  for (const InputChord& c : chords) isInput[c.a->info()] = isInput[c.b->info()] = true;
  for (const InputChord& c : chords) {
    const TorsionEdge& edge = input.loops[c.loop].edges[c.edge];
    if (edge.IsStraight()) continue;
    WalkChord(cdt, c.a, c.b, [&](VH u, VH w, double fu, double fw) {
      const double su = c.s0 + fu * (c.s1 - c.s0), sw = c.s0 + fw * (c.s1 - c.s0);
      curveMid[PairKey(u->info(), w->info())] = edge.PointAt((su + sw) / 2);
      if (!isInput[w->info()] && node[w->info()] >= 0)
        mesh.nodes[node[w->info()]] = edge.PointAt(sw);
    });
  }

  std::unordered_map<std::uint64_t, int> midside;
  midside.reserve(faces.size() * 2);
  mesh.elements.reserve(faces.size());
  for (const FH& f : faces) {
    std::array<int, 6> e{};
    for (int i = 0; i < 3; ++i) e[i] = node[f->vertex(i)->info()];
    for (int i = 0; i < 3; ++i) {
      // Side i runs from corner i to corner i+1.
      const VH u = f->vertex(i), w = f->vertex((i + 1) % 3);
      const std::uint64_t key = PairKey(u->info(), w->info());
      auto [it, inserted] = midside.try_emplace(key, static_cast<int>(mesh.nodes.size()));
      if (inserted) {
        const auto curved = curveMid.find(key);
        if (curved != curveMid.end()) {
          mesh.nodes.push_back(curved->second);
        } else {
          const TorsionPoint& a = mesh.nodes[e[i]];
          const TorsionPoint& b = mesh.nodes[e[(i + 1) % 3]];
          mesh.nodes.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
        }
      }
      e[3 + i] = it->second;
    }
    mesh.elements.push_back(e);
  }
  if (!curveMid.empty()) UnfoldCurvedElements(mesh, straight);
  OrderForLocality(mesh);
  mesh.partCount = FindParts(mesh);
  outcome.nodesSeconds = SecondsSince(clock);
  return outcome;
}

}  // namespace

MeshOutcome MeshSection(const TorsionInput& input, const std::vector<SampledLoop>& loops,
                        double size, double gradingRadius, long maxElements, TorsionMesh& mesh) {
  MeshOutcome outcome;
  try {
    return BuildMesh(input, loops, size, gradingRadius, maxElements, mesh, outcome);
  } catch (const std::exception& e) {
    // CGAL reports a violated precondition (a degenerate input) by an exception.
    return {MeshStatus::kFailed, std::string("the mesher failed: ") + e.what()};
  }
}

}  // namespace zeq
