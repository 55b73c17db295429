#include "properties/cad_properties.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>
#include <vector>

namespace zeq::cad {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Relative difference of the principal moments below which every axis counts as principal.
constexpr double kIsotropic = 1e-11;
// Subdivision depth beyond which a Bézier span is as narrow as the parameter's rounding.
constexpr int kMaxDepth = 60;

// One piece of a boundary as its loop runs it: an edge of the drawing or the straight gap
// between two consecutive ends (kept in a deque so that the pointers stay valid).
struct Piece {
  const CadEdge* edge = nullptr;
  bool reversed = false;
};

struct Pieces {
  std::vector<Piece> list;
  std::deque<CadEdge> gaps;
};

Pieces CollectPieces(const CadDrawing& d, const CadLoopSet& loops) {
  Pieces pieces;
  std::size_t count = 0;
  for (const CadLoop& loop : loops.loops) count += loop.edges.size();
  pieces.list.reserve(count);
  for (const CadLoop& loop : loops.loops) {
    const std::size_t n = loop.edges.size();
    for (std::size_t k = 0; k < n; ++k) {
      const CadLoopEdge& le = loop.edges[k];
      const CadEdge& e = d.edges[le.edge];
      pieces.list.push_back({&e, le.reversed});
      const CadLoopEdge& next = loop.edges[(k + 1) % n];
      const CadPoint tail = le.reversed ? e.start : e.end;
      const CadPoint head = next.reversed ? d.edges[next.edge].end : d.edges[next.edge].start;
      if (tail.x != head.x || tail.y != head.y) {
        CadEdge& gap = pieces.gaps.emplace_back();
        gap.start = tail;
        gap.end = head;
        pieces.list.push_back({&gap, false});
      }
    }
  }
  return pieces;
}

// Homogeneous Bernstein coefficients of a scalar function of a Bézier piece: value a / w.
struct Scalar {
  std::vector<double> a, w;
};

// de Casteljau at u: the coefficients of [0, u] into left, of [u, 1] into right.
void Split(const std::vector<double>& c, double u, std::vector<double>& left,
           std::vector<double>& right) {
  const std::size_t n = c.size();
  std::vector<double> t = c;
  left.resize(n);
  right.resize(n);
  left[0] = t[0];
  right[n - 1] = t[n - 1];
  for (std::size_t r = 1; r < n; ++r) {
    for (std::size_t k = 0; k + r < n; ++k) t[k] = (1 - u) * t[k] + u * t[k + 1];
    left[r] = t[0];
    right[n - 1 - r] = t[n - 1 - r];
  }
}

double Bernstein(const std::vector<double>& c, double u) {
  std::vector<double> t = c;
  for (std::size_t r = 1; r < t.size(); ++r) {
    for (std::size_t k = 0; k + r < t.size(); ++k) t[k] = (1 - u) * t[k] + u * t[k + 1];
  }
  return t[0];
}

double Weight(const CadDrawing& d, const CadEdge& e, std::uint32_t k) {
  return e.rational ? d.weights[e.firstPole + k] : 1.0;
}

// The root of the polynomial c in [a, b], where its values at the ends have opposite signs:
// regula falsi, Illinois variant.
double RefineRoot(const std::vector<double>& c, double a, double b, double fa, double fb) {
  int side = 0;
  for (int i = 0; i < 200; ++i) {
    if (!(b - a > 4 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(a), 1e-300))) {
      break;
    }
    double t = (a * fb - b * fa) / (fb - fa);
    if (!(t > a && t < b)) t = 0.5 * (a + b);
    const double ft = Bernstein(c, t);
    if (ft == 0) return t;
    if ((ft > 0) == (fa > 0)) {
      a = t, fa = ft;
      if (side == -1) fb *= 0.5;
      side = -1;
    } else {
      b = t, fb = ft;
      if (side == 1) fa *= 0.5;
      side = 1;
    }
  }
  return 0.5 * (a + b);
}

int SignChanges(const std::vector<double>& c) {
  int changes = 0, last = 0;
  for (const double v : c) {
    const int s = v > 0 ? 1 : (v < 0 ? -1 : 0);
    if (s == 0) continue;
    if (last != 0 && s != last) ++changes;
    last = s;
  }
  return changes;
}

// The roots of the Bernstein polynomial `whole` inside [a, b], whose coefficients there are
// `part`. By Descartes' rule for the Bernstein basis, no sign change means no root and one
// sign change between nonzero ends means exactly one.
void Isolate(const std::vector<double>& whole, const std::vector<double>& part, double a, double b,
             int depth, std::vector<double>& roots) {
  const int changes = SignChanges(part);
  if (changes == 0) return;
  if (changes == 1 && part.front() != 0 && part.back() != 0) {
    roots.push_back(RefineRoot(whole, a, b, part.front(), part.back()));
    return;
  }
  const double mid = 0.5 * (a + b);
  if (depth >= kMaxDepth || !(mid > a && mid < b)) {
    roots.push_back(mid);
    return;
  }
  std::vector<double> left, right;
  Split(part, 0.5, left, right);
  if (left.back() == 0) roots.push_back(mid);
  Isolate(whole, left, a, mid, depth + 1, roots);
  Isolate(whole, right, mid, b, depth + 1, roots);
}

// The largest value of a / w over [0, 1]: branch and bound on the convex hull of the
// coefficients (positive weights keep the curve inside its poles' hull).
double ScalarMaximum(const Scalar& s) {
  const std::size_t n = s.a.size();
  double scale = 0;
  for (std::size_t k = 0; k < n; ++k) scale = std::max(scale, std::fabs(s.a[k] / s.w[k]));
  const double tol = 2 * std::numeric_limits<double>::epsilon() * scale;
  double best = std::max(s.a.front() / s.w.front(), s.a.back() / s.w.back());
  struct Span {
    Scalar s;
    int depth;
  };
  std::vector<Span> stack{{s, 0}};
  while (!stack.empty()) {
    Span span = std::move(stack.back());
    stack.pop_back();
    double bound = -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < n; ++k) bound = std::max(bound, span.s.a[k] / span.s.w[k]);
    if (bound <= best + tol || span.depth >= kMaxDepth) continue;
    Span left{{}, span.depth + 1}, right{{}, span.depth + 1};
    Split(span.s.a, 0.5, left.s.a, right.s.a);
    Split(span.s.w, 0.5, left.s.w, right.s.w);
    best = std::max(best, right.s.a.front() / right.s.w.front());
    stack.push_back(std::move(left));
    stack.push_back(std::move(right));
  }
  return best;
}

// Gauss-Kronrod 7/15 nodes and weights (Piessens et al., QUADPACK, qk15).
constexpr double kKronrodNodes[8] = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
constexpr double kKronrodWeights[8] = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr double kGaussWeights[4] = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

template <typename F>
void Kronrod(const F& f, double a, double b, double& kronrod, double& gauss) {
  const double half = 0.5 * (b - a), mid = 0.5 * (a + b);
  const double fc = f(mid);
  kronrod = fc * kKronrodWeights[7];
  gauss = fc * kGaussWeights[3];
  for (int k = 0; k < 7; ++k) {
    const double s = f(mid - half * kKronrodNodes[k]) + f(mid + half * kKronrodNodes[k]);
    kronrod += s * kKronrodWeights[k];
    if (k % 2 == 1) gauss += s * kGaussWeights[k / 2];
  }
  kronrod *= half;
  gauss *= half;
}

template <typename F>
double AdaptiveKronrod(const F& f, double a, double b, double tol, int depth) {
  double k, g;
  Kronrod(f, a, b, k, g);
  if (std::fabs(k - g) <= tol || depth >= 50) return k;
  const double mid = 0.5 * (a + b);
  return AdaptiveKronrod(f, a, mid, 0.5 * tol, depth + 1) +
         AdaptiveKronrod(f, mid, b, 0.5 * tol, depth + 1);
}

template <typename F>
double Integral(const F& f, double a, double b) {
  double k, g;
  Kronrod(f, a, b, k, g);
  return AdaptiveKronrod(f, a, b, 1e-13 * std::fabs(k), 0);
}

// The homogeneous poles of a Bézier edge.
void HomogeneousPoles(const CadDrawing& d, const CadEdge& e, std::vector<double>& x,
                      std::vector<double>& y, std::vector<double>& w) {
  x.resize(e.poleCount);
  y.resize(e.poleCount);
  w.resize(e.poleCount);
  for (std::uint32_t k = 0; k < e.poleCount; ++k) {
    w[k] = Weight(d, e, k);
    x[k] = d.poles[e.firstPole + k].x * w[k];
    y[k] = d.poles[e.firstPole + k].y * w[k];
  }
}

// |p'(u)| of a (rational) Bézier: the quotient rule on the homogeneous hodograph.
double BezierSpeed(const std::vector<double>& x, const std::vector<double>& y,
                   const std::vector<double>& w, double u) {
  std::vector<double> lx, rx, ly, ry, lw, rw;
  Split(x, u, lx, rx);
  Split(y, u, ly, ry);
  Split(w, u, lw, rw);
  const std::size_t n = x.size();
  const double p = static_cast<double>(n - 1);
  // The last de Casteljau level: the point is lx.back(), its neighbours the tangent.
  const double X = lx[n - 1], Y = ly[n - 1], W = lw[n - 1];
  const double dX = p * (rx[1] - lx[n - 2]), dY = p * (ry[1] - ly[n - 2]);
  const double dW = p * (rw[1] - lw[n - 2]);
  const double vx = (dX * W - X * dW) / (W * W), vy = (dY * W - Y * dW) / (W * W);
  return std::hypot(vx, vy);
}

// The edge mirrored in the line y = x, with the same parameter fractions: lines and Bézier
// pieces swap their coordinates, a circular arc's angle t becomes pi/2 - t and an elliptical
// arc's parameter t becomes -t (its minor direction turns over).
CadEdge Transposed(const CadEdge& e) {
  CadEdge t = e;
  t.start = {e.start.y, e.start.x};
  t.end = {e.end.y, e.end.x};
  t.center = {e.center.y, e.center.x};
  t.majorAxis = {e.majorAxis.y, e.majorAxis.x};
  if (e.kind == CadEdgeKind::kCircularArc) {
    t.startAngle = std::numbers::pi / 2 - e.startAngle;
    t.sweep = -e.sweep;
  } else if (e.kind == CadEdgeKind::kEllipticalArc) {
    t.startAngle = -e.startAngle;
    t.sweep = -e.sweep;
  }
  return t;
}

// The moments of the edge between its parameter fractions lo and hi, in its direction; of
// its mirror image in y = x when transposed (origin o then in the mirrored coordinates);
// only those of `set`.
AreaMoments SubEdgeMoments(const CadDrawing& d, const CadEdge& edge, double lo, double hi,
                           CadPoint o, bool transposed, MomentSet set) {
  if (edge.kind != CadEdgeKind::kBezier) {
    if (lo == 0 && hi == 1 && !transposed) return EdgeMoments(d, edge, o, set);
    const CadEdge e = transposed ? Transposed(edge) : edge;
    if (lo == 0 && hi == 1) return EdgeMoments(d, e, o, set);
    if (e.kind == CadEdgeKind::kLine) {
      const CadPoint p = lo == 0 ? e.start : PointAt(d, e, lo);
      const CadPoint q = hi == 1 ? e.end : PointAt(d, e, hi);
      return LineMoments(p, q, o, set);
    }
    CadEdge sub = e;
    sub.startAngle = e.startAngle + lo * e.sweep;
    sub.sweep = (hi - lo) * e.sweep;
    return EdgeMoments(d, sub, o, set);
  }
  if (lo == 0 && hi == 1 && !transposed) return EdgeMoments(d, edge, o, set);
  std::vector<double> x, y, w;
  HomogeneousPoles(d, edge, x, y, w);
  if (transposed) std::swap(x, y);
  std::vector<double> l, r;
  // [0, hi], then its part from lo / hi.
  const auto cut = [&](std::vector<double>& c) {
    if (hi < 1) {
      Split(c, hi, l, r);
      c = l;
    }
    if (lo > 0) {
      Split(c, lo / hi, l, r);
      c = r;
    }
  };
  cut(x);
  cut(y);
  cut(w);
  CadDrawing scratch;
  for (std::size_t k = 0; k < x.size(); ++k) {
    scratch.poles.push_back({x[k] / w[k], y[k] / w[k]});
    scratch.weights.push_back(w[k]);
  }
  CadEdge sub = edge;
  sub.firstPole = 0;
  return EdgeMoments(scratch, sub, o, set);
}

double Modulus(double inertia, double distance) {
  if (distance == 0) return 0;
  return std::fabs(inertia / distance) * 0.001;
}

double Gyration(double inertia, double area) { return std::sqrt(inertia / area) * 0.1; }

// A range that holds the edge's x (vertical) or y values: exact for lines, the whole
// conic's range for arcs and the poles' range for Bézier pieces (the pieces that straddle
// a cut are clipped exactly, so the range only has to hold them).
inline void CoordinateRange(const CadDrawing& d, const CadEdge& e, bool vertical, double& lo,
                            double& hi) {
  const auto coord = [vertical](CadPoint p) { return vertical ? p.x : p.y; };
  lo = std::min(coord(e.start), coord(e.end));
  hi = std::max(coord(e.start), coord(e.end));
  if (e.kind == CadEdgeKind::kBezier) {
    for (std::uint32_t k = 0; k < e.poleCount; ++k) {
      lo = std::min(lo, coord(d.poles[e.firstPole + k]));
      hi = std::max(hi, coord(d.poles[e.firstPole + k]));
    }
  } else if (e.kind != CadEdgeKind::kLine) {
    // A circle's axes are (r, 0) and (0, r), and hypot(r, 0) is |r| (C11 F.10.4.3).
    double reach = std::fabs(e.radius);
    if (e.kind == CadEdgeKind::kEllipticalArc) {
      CadPoint u, v;
      ConicAxes(e, u, v);
      reach = std::hypot(coord(u), coord(v));
    }
    lo = std::min(lo, coord(e.center) - reach);
    hi = std::max(hi, coord(e.center) + reach);
  }
}

// The section's pieces seen across the cuts of one direction: y = c, or x = c when vertical.
// A vertical cut is taken as a horizontal one of the mirror image in y = x, so that the
// pieces along every cut have dy = 0 and add nothing to the integrals: the moments of the
// part beyond then do not depend on the origin's position along the cut's normal, and the
// whole pieces beyond a cut can be summed once for every cut further back.
class CutFrame {
 public:
  // `set`: the moments that are needed.
  CutFrame(const CadDrawing& d, const std::vector<Piece>& pieces, bool vertical, CadPoint origin,
           MomentSet set)
      : d_(d), pieces_(pieces), vertical_(vertical), set_(set) {
    origin_ = vertical ? CadPoint{origin.y, origin.x} : origin;
  }

  // The moments beyond the cut (in the frame's coordinates, material positive) of the pieces
  // `active`, and whole ones for those entirely beyond.
  AreaMoments Beyond(const std::vector<std::uint32_t>& active, double value) const {
    AreaMoments sum;
    for (const std::uint32_t k : active) sum += PieceBeyond(k, value);
    return sum;
  }

  // The moments of piece k beyond the cut.
  AreaMoments PieceBeyond(std::uint32_t k, double value) const {
    const Piece& piece = pieces_[k];
    const CadEdge& e = *piece.edge;
    double lo, hi;
    CoordinateRange(d_, e, vertical_, lo, hi);
    if (hi <= value) return {};
    if (lo >= value) return Whole(k);
    std::vector<double> cuts = EdgeCrossings(d_, e, vertical_, value);
    cuts.insert(cuts.begin(), 0.0);
    cuts.push_back(1.0);
    AreaMoments sum;
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
      const CadPoint mid = PointAt(d_, e, 0.5 * (cuts[c] + cuts[c + 1]));
      if ((vertical_ ? mid.x : mid.y) <= value) continue;
      sum += SubEdgeMoments(d_, e, cuts[c], cuts[c + 1], origin_, vertical_, set_);
    }
    return Signed(piece, sum);
  }

  AreaMoments Whole(std::uint32_t k) const {
    return Signed(pieces_[k], SubEdgeMoments(d_, *pieces_[k].edge, 0, 1, origin_, vertical_, set_));
  }

  // The cut that leaves half the area beyond it, between lo and hi. The area beyond falls
  // monotonically from A at lo to 0 at hi. Bisection first, while many pieces still cross
  // the bracket; each step settles the pieces wholly beyond it (summed once) or before it
  // (dropped). Regula falsi (Illinois) then finishes on the few that remain.
  double HalvingCut(double lo, double hi, double area) const {
    std::vector<std::uint32_t> active(pieces_.size());
    for (std::uint32_t k = 0; k < active.size(); ++k) active[k] = k;
    double settled = 0;
    double a = lo, b = hi, ga = 0.5 * area, gb = -0.5 * area;
    int side = 0;
    double t = 0.5 * (a + b);
    for (int i = 0; i < 300; ++i) {
      const double width = std::max(std::fabs(a), std::fabs(b));
      if (!(b - a > 4 * std::numeric_limits<double>::epsilon() * width)) break;
      const bool bisect = active.size() > 64 && i < 100;
      t = bisect ? 0.5 * (a + b) : (a * gb - b * ga) / (gb - ga);
      if (!(t > a && t < b)) t = 0.5 * (a + b);
      const double gt = settled + Beyond(active, t).area - 0.5 * area;
      if (std::fabs(gt) <= 1e-15 * std::fabs(area)) break;
      if ((gt > 0) == (ga > 0)) {
        a = t, ga = gt;
        if (side == -1 && !bisect) gb *= 0.5;
        side = -1;
      } else {
        b = t, gb = gt;
        if (side == 1 && !bisect) ga *= 0.5;
        side = 1;
      }
      std::erase_if(active, [&](std::uint32_t k) {
        double plo, phi;
        CoordinateRange(d_, *pieces_[k].edge, vertical_, plo, phi);
        if (phi <= a) return true;
        if (plo >= b) {
          settled += Whole(k).area;
          return true;
        }
        return false;
      });
    }
    return t;
  }

 private:
  // Reversed pieces count negative; the mirror image runs the other way round.
  AreaMoments Signed(const Piece& piece, const AreaMoments& m) const {
    return piece.reversed != vertical_ ? -m : m;
  }

  const CadDrawing& d_;
  const std::vector<Piece>& pieces_;
  bool vertical_;
  MomentSet set_;
  CadPoint origin_;
};

std::vector<std::uint32_t> AllPieces(std::size_t n) {
  std::vector<std::uint32_t> all(n);
  for (std::uint32_t k = 0; k < n; ++k) all[k] = k;
  return all;
}

}  // namespace

std::vector<double> EdgeCrossings(const CadDrawing& d, const CadEdge& e, bool vertical,
                                  double value) {
  std::vector<double> roots;
  const auto coord = [vertical](CadPoint p) { return vertical ? p.x : p.y; };
  switch (e.kind) {
    case CadEdgeKind::kLine: {
      const double p = coord(e.start), q = coord(e.end);
      if ((p < value && q > value) || (p > value && q < value)) {
        roots.push_back((value - p) / (q - p));
      }
      break;
    }
    case CadEdgeKind::kCircularArc:
    case CadEdgeKind::kEllipticalArc: {
      // coordinate(t) = C + U cos t + V sin t = C + R cos(t - phi).
      CadPoint u, v;
      ConicAxes(e, u, v);
      const double c = coord(e.center), U = coord(u), V = coord(v);
      const double R = std::hypot(U, V);
      if (R == 0 || e.sweep == 0) break;
      const double q = (value - c) / R;
      if (!(std::fabs(q) < 1)) break;  // a tangent touches without crossing
      const double phi = std::atan2(V, U), theta = std::acos(q);
      const double t0 = std::min(e.startAngle, e.startAngle + e.sweep);
      const double t1 = std::max(e.startAngle, e.startAngle + e.sweep);
      for (const double r : {phi - theta, phi + theta}) {
        for (double k = std::ceil((t0 - r) / kTwoPi); r + k * kTwoPi <= t1; ++k) {
          const double f = (r + k * kTwoPi - e.startAngle) / e.sweep;
          if (f > 0 && f < 1) roots.push_back(f);
        }
      }
      break;
    }
    case CadEdgeKind::kBezier: {
      std::vector<double> c(e.poleCount);
      for (std::uint32_t k = 0; k < e.poleCount; ++k) {
        c[k] = Weight(d, e, k) * (coord(d.poles[e.firstPole + k]) - value);
      }
      Isolate(c, c, 0, 1, 0, roots);
      std::erase_if(roots, [](double u) { return !(u > 0 && u < 1); });
      break;
    }
  }
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  return roots;
}

double EdgeReach(const CadDrawing& d, const CadEdge& e, double nx, double ny) {
  const auto dot = [nx, ny](CadPoint p) { return nx * p.x + ny * p.y; };
  double best = std::max(dot(e.start), dot(e.end));
  switch (e.kind) {
    case CadEdgeKind::kLine:
      break;
    case CadEdgeKind::kCircularArc:
    case CadEdgeKind::kEllipticalArc: {
      // n . p(t) = n . C + A cos t + B sin t, largest at t = atan2(B, A).
      CadPoint u, v;
      ConicAxes(e, u, v);
      const double A = dot(u), B = dot(v);
      if (A == 0 && B == 0) break;
      const double peak = std::atan2(B, A);
      const double t0 = std::min(e.startAngle, e.startAngle + e.sweep);
      const double t1 = std::max(e.startAngle, e.startAngle + e.sweep);
      if (peak + std::ceil((t0 - peak) / kTwoPi) * kTwoPi <= t1) {
        best = std::max(best, dot(e.center) + std::hypot(A, B));
      }
      break;
    }
    case CadEdgeKind::kBezier: {
      Scalar s;
      for (std::uint32_t k = 0; k < e.poleCount; ++k) {
        const double w = Weight(d, e, k);
        s.a.push_back(w * dot(d.poles[e.firstPole + k]));
        s.w.push_back(w);
      }
      best = std::max(best, ScalarMaximum(s));
      break;
    }
  }
  return best;
}

double EdgeLength(const CadDrawing& d, const CadEdge& e) {
  switch (e.kind) {
    case CadEdgeKind::kLine:
      return std::hypot(e.end.x - e.start.x, e.end.y - e.start.y);
    case CadEdgeKind::kCircularArc:
      return std::fabs(e.radius * e.sweep);
    case CadEdgeKind::kEllipticalArc: {
      CadPoint u, v;
      ConicAxes(e, u, v);
      const auto speed = [&](double t) {
        const double c = std::cos(t), s = std::sin(t);
        return std::hypot(-u.x * s + v.x * c, -u.y * s + v.y * c);
      };
      return std::fabs(Integral(speed, e.startAngle, e.startAngle + e.sweep));
    }
    case CadEdgeKind::kBezier: {
      std::vector<double> x, y, w;
      HomogeneousPoles(d, e, x, y, w);
      if (x.size() < 2) return 0;
      return Integral([&](double u) { return BezierSpeed(x, y, w, u); }, 0, 1);
    }
  }
  return 0;
}

AreaMoments MomentsBeyond(const CadDrawing& d, const CadLoopSet& loops, bool vertical, double value,
                          CadPoint origin) {
  const Pieces pieces = CollectPieces(d, loops);
  const CutFrame frame(d, pieces.list, vertical, origin, MomentSet::kAll);
  // In the mirror image x and y trade places: they are traded back.
  AreaMoments m = frame.Beyond(AllPieces(pieces.list.size()), value);
  if (vertical) {
    std::swap(m.x, m.y);
    std::swap(m.xx, m.yy);
  }
  return m;
}

namespace {

// What both result sets share: the section, its pieces and its extremes.
struct Context {
  CadSection s;
  Pieces pieces;
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool valid = false;

  Context(const CadDrawing& d, const CadLoopSet& loops)
      : s(CadSectionOf(d, loops)), pieces(CollectPieces(d, loops)) {
    valid = !pieces.list.empty() && s.area != 0 && std::isfinite(s.area);
    if (!valid) return;
    xmin = INFINITY, ymin = INFINITY, xmax = -INFINITY, ymax = -INFINITY;
    for (const Piece& p : pieces.list) {
      Extend(d, *p.edge, true, xmin, xmax);
      Extend(d, *p.edge, false, ymin, ymax);
    }
  }

  // Widens [lo, hi] to the true curve's range along x (vertical) or y. Lines: their ends.
  // Arcs: CoordinateRange's bounds are the very sums that EdgeReach takes for the ends and
  // the conic's extreme points, so they hold the arc's reach bit for bit; an arc whose
  // bounds lie within the range cannot widen it, and its exact reach is skipped.
  static void Extend(const CadDrawing& d, const CadEdge& e, bool vertical, double& lo, double& hi) {
    if (e.kind == CadEdgeKind::kLine) {
      const double a = vertical ? e.start.x : e.start.y, b = vertical ? e.end.x : e.end.y;
      lo = std::min(lo, std::min(a, b)), hi = std::max(hi, std::max(a, b));
      return;
    }
    double boundLo = -INFINITY, boundHi = INFINITY;
    if (e.kind != CadEdgeKind::kBezier) CoordinateRange(d, e, vertical, boundLo, boundHi);
    if (!(boundHi <= hi)) hi = std::max(hi, EdgeReach(d, e, vertical ? 1 : 0, vertical ? 0 : 1));
    if (!(boundLo >= lo)) {
      lo = std::min(lo, -EdgeReach(d, e, vertical ? -1 : 0, vertical ? 0 : -1));
    }
  }
};

SectionProperties Eleven(const CadDrawing& d, const Context& x) {
  SectionProperties p;
  const CadSection& s = x.s;
  const CadPoint c{s.xc, s.yc};
  const std::vector<std::uint32_t> all = AllPieces(x.pieces.list.size());
  p.A = s.area * 0.01;
  p.x = (s.xc - x.xmin) * 0.1;
  p.y = (s.yc - x.ymin) * 0.1;
  p.Ix = s.ix * 0.0001;
  p.Iy = s.iy * 0.0001;
  p.Wx1 = Modulus(s.ix, s.yc - x.ymin);
  p.Wx2 = Modulus(s.ix, x.ymax - s.yc);
  p.Wy1 = Modulus(s.iy, s.xc - x.xmin);
  p.Wy2 = Modulus(s.iy, x.xmax - s.xc);
  p.Sx = std::fabs(CutFrame(d, x.pieces.list, false, c, MomentSet::kYMoment).Beyond(all, s.yc).y) *
         0.001;
  p.Sy = std::fabs(CutFrame(d, x.pieces.list, true, c, MomentSet::kYMoment).Beyond(all, s.xc).y) *
         0.001;
  return p;
}

}  // namespace

SectionProperties ComputeCadSection(const CadDrawing& d, const CadLoopSet& loops) {
  const Context x(d, loops);
  return x.valid ? Eleven(d, x) : SectionProperties{};
}

CadProperties ComputeCadProperties(const CadDrawing& d, const CadLoopSet& loops,
                                   std::optional<double> density) {
  CadProperties out;
  const Context x(d, loops);
  if (!x.valid) return out;
  out.eleven = Eleven(d, x);
  const CadSection& s = x.s;
  const std::vector<Piece>& pieces = x.pieces.list;
  const double xmin = x.xmin, xmax = x.xmax, ymin = x.ymin, ymax = x.ymax;
  const auto reach = [&](double nx, double ny) {
    double best = -std::numeric_limits<double>::infinity();
    for (const Piece& p : pieces) best = std::max(best, EdgeReach(d, *p.edge, nx, ny));
    return best;
  };
  const CadPoint c{s.xc, s.yc};
  const CutFrame across(d, pieces, false, c, MomentSet::kFirst);
  const CutFrame along(d, pieces, true, c, MomentSet::kFirst);
  const std::vector<std::uint32_t> all = AllPieces(pieces.size());

  FullProperties& f = out.full;
  // Principal axes (Mohr's circle): I(theta) = (Ix + Iy) / 2 + (Ix - Iy) / 2 cos 2 theta
  // - Ixy sin 2 theta about the axis at theta from +x, largest at 2 theta = atan2(-Ixy,
  // (Ix - Iy) / 2).
  const double mean = (s.ix + s.iy) * 0.5, half = (s.ix - s.iy) * 0.5;
  const double radius = std::hypot(half, s.ixy);
  const double i1 = mean + radius, i2 = mean - radius;
  double alpha = 0;
  if (radius > kIsotropic * (std::fabs(s.ix) + std::fabs(s.iy))) {
    alpha = 0.5 * std::atan2(-s.ixy + 0.0, half);
    if (alpha <= -std::numbers::pi / 2) alpha += std::numbers::pi;
  }
  const double ca = std::cos(alpha), sa = std::sin(alpha);
  f.Ixy = s.ixy * 0.0001;
  f.I1 = i1 * 0.0001;
  f.I2 = i2 * 0.0001;
  f.alpha = alpha * (180 / std::numbers::pi);
  f.ix = Gyration(s.ix, s.area);
  f.iy = Gyration(s.iy, s.area);
  f.i1 = Gyration(i1, s.area);
  f.i2 = Gyration(i2, s.area);
  f.Ip = (s.ix + s.iy) * 0.0001;
  // The farthest fibre from the axis through the centroid with normal n, on either side.
  const auto fibre = [&](double nx, double ny) {
    const double at = nx * c.x + ny * c.y;
    return std::max({0.0, reach(nx, ny) - at, reach(-nx, -ny) + at});
  };
  f.W1 = Modulus(i1, fibre(-sa, ca));
  f.W2 = Modulus(i2, fibre(ca, sa));

  // ∫|y - yp| dA = 2 ∫_(y > yp) (y - yp) dA - ∫(y - yp) dA, the latter A (yc - yp); the
  // first moment beyond about the centroid gives the one about the cut by the area beyond.
  const auto plastic = [&](const CutFrame& frame, double cut, double centre) {
    const AreaMoments m = frame.Beyond(all, cut);
    const double beyond = m.y - (cut - centre) * m.area;
    return std::fabs(2 * beyond - s.area * (centre - cut)) * 0.001;
  };
  const double yp = across.HalvingCut(ymin, ymax, s.area);
  const double xp = along.HalvingCut(xmin, xmax, s.area);
  f.Wplx = plastic(across, yp, s.yc);
  f.Wply = plastic(along, xp, s.xc);
  f.yp = (yp - ymin) * 0.1;
  f.xp = (xp - xmin) * 0.1;

  double perimeter = 0;
  for (const Piece& piece : pieces) perimeter += EdgeLength(d, *piece.edge);
  f.perimeter = perimeter * 0.1;
  if (density) f.mass = s.area * 0.01 * *density * 0.1;
  return out;
}

}  // namespace zeq::cad
