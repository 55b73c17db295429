#include "properties/cad_curve_integrals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <vector>

namespace zeq::cad {
namespace {

constexpr int kMaxRule = 64;

struct Rule {
  std::vector<double> x;  // nodes on [-1, 1]
  std::vector<double> w;
};

// Gauss-Legendre nodes and weights by Newton's method on P_n (Abramowitz & Stegun 25.4.29).
Rule MakeRule(int n) {
  Rule r;
  r.x.resize(n);
  r.w.resize(n);
  for (int i = 0; i < n; ++i) {
    double z = std::cos(3.14159265358979323846 * (i + 0.75) / (n + 0.5));
    double dp = 1;
    for (int iter = 0; iter < 100; ++iter) {
      double p0 = 1, p1 = z;
      for (int k = 2; k <= n; ++k) {
        const double p2 = ((2 * k - 1) * z * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      if (n == 1) p0 = 1;
      dp = n * (z * p1 - p0) / (z * z - 1);
      const double dz = p1 / dp;
      z -= dz;
      if (std::fabs(dz) < 1e-17) break;
    }
    r.x[i] = z;
    r.w[i] = 2 / ((1 - z * z) * dp * dp);
  }
  return r;
}

// Each rule is made on its first use: the Newton iterations for all of them together cost
// far more than a drawing's integrals, and most drawings need one or two orders.
const Rule& GaussLegendre(int n) {
  static std::array<Rule, kMaxRule + 1> rules;
  static std::array<std::once_flag, kMaxRule + 1> made;
  n = n < 1 ? 1 : (n > kMaxRule ? kMaxRule : n);
  std::call_once(made[n], [n] { rules[n] = MakeRule(n); });
  return rules[n];
}

// The six integrands at a point (x, y measured from the origin) times dy, those of `kSet`.
template <MomentSet kSet = MomentSet::kAll>
AreaMoments Integrand(double x, double y, double dy) {
  AreaMoments m;
  if constexpr (kSet != MomentSet::kYMoment) {
    m.area = x * dy;
    m.x = 0.5 * x * x * dy;
  }
  m.y = x * y * dy;
  if constexpr (kSet == MomentSet::kAll) {
    m.xx = x * x * x / 3 * dy;
    m.yy = x * y * y * dy;
    m.xy = 0.5 * x * x * y * dy;
  }
  return m;
}

struct Bezier {
  std::vector<double> x, y, w;  // homogeneous: x and y already times w
  int degree = 0;
};

// Point and derivative of the (rational) Bézier at u: de Casteljau, the last level giving
// the hodograph (the derivative of a degree p piece is p times the last difference).
void Evaluate(const Bezier& b, double u, double& x, double& y, double& dx, double& dy) {
  const int n = b.degree + 1;
  std::array<double, 64> hx, hy, hw;
  for (int k = 0; k < n; ++k) {
    hx[k] = b.x[k];
    hy[k] = b.y[k];
    hw[k] = b.w[k];
  }
  for (int r = 1; r < n - 1; ++r) {
    for (int k = 0; k + r < n; ++k) {
      hx[k] = (1 - u) * hx[k] + u * hx[k + 1];
      hy[k] = (1 - u) * hy[k] + u * hy[k + 1];
      hw[k] = (1 - u) * hw[k] + u * hw[k + 1];
    }
  }
  const int p = b.degree;
  const double X = (1 - u) * hx[0] + u * hx[1];
  const double Y = (1 - u) * hy[0] + u * hy[1];
  const double W = (1 - u) * hw[0] + u * hw[1];
  const double dX = p * (hx[1] - hx[0]);
  const double dY = p * (hy[1] - hy[0]);
  const double dW = p * (hw[1] - hw[0]);
  x = X / W;
  y = Y / W;
  dx = (dX * W - X * dW) / (W * W);
  dy = (dY * W - Y * dW) / (W * W);
}

AreaMoments BezierRule(const Bezier& b, double u0, double u1, int n, AreaMoments* magnitude) {
  const Rule& rule = GaussLegendre(n);
  const double half = 0.5 * (u1 - u0);
  const double mid = 0.5 * (u0 + u1);
  AreaMoments sum;
  for (int k = 0; k < n; ++k) {
    double x, y, dx, dy;
    Evaluate(b, mid + half * rule.x[k], x, y, dx, dy);
    const AreaMoments f = Integrand(x, y, dy);
    sum += Scaled(f, rule.w[k] * half);
    if (magnitude) {
      const double s = rule.w[k] * half;
      magnitude->area += std::fabs(f.area) * s;
      magnitude->x += std::fabs(f.x) * s;
      magnitude->y += std::fabs(f.y) * s;
      magnitude->xx += std::fabs(f.xx) * s;
      magnitude->yy += std::fabs(f.yy) * s;
      magnitude->xy += std::fabs(f.xy) * s;
    }
  }
  return sum;
}

bool Close(const AreaMoments& a, const AreaMoments& b, const AreaMoments& tol) {
  return std::fabs(a.area - b.area) <= tol.area && std::fabs(a.x - b.x) <= tol.x &&
         std::fabs(a.y - b.y) <= tol.y && std::fabs(a.xx - b.xx) <= tol.xx &&
         std::fabs(a.yy - b.yy) <= tol.yy && std::fabs(a.xy - b.xy) <= tol.xy;
}

// Adaptive bisection: a span is accepted when its rule and the rule on its halves agree to
// the span's share of the tolerance.
AreaMoments Adaptive(const Bezier& b, double u0, double u1, int n, const AreaMoments& whole,
                     const AreaMoments& coarse, int depth) {
  const double mid = 0.5 * (u0 + u1);
  const AreaMoments left = BezierRule(b, u0, mid, n, nullptr);
  const AreaMoments right = BezierRule(b, mid, u1, n, nullptr);
  AreaMoments fine = left;
  fine += right;
  const AreaMoments tol = Scaled(whole, (u1 - u0));
  if (depth >= 40 || Close(fine, coarse, tol)) return fine;
  AreaMoments sum = Adaptive(b, u0, mid, n, whole, left, depth + 1);
  sum += Adaptive(b, mid, u1, n, whole, right, depth + 1);
  return sum;
}

AreaMoments BezierMoments(const CadDrawing& d, const CadEdge& e, CadPoint o) {
  Bezier b;
  b.degree = static_cast<int>(e.poleCount) - 1;
  for (std::uint32_t k = 0; k < e.poleCount; ++k) {
    const double w = e.rational ? d.weights[e.firstPole + k] : 1.0;
    b.x.push_back((d.poles[e.firstPole + k].x - o.x) * w);
    b.y.push_back((d.poles[e.firstPole + k].y - o.y) * w);
    b.w.push_back(w);
  }
  if (!e.rational) return BezierRule(b, 0, 1, 2 * b.degree, nullptr);
  const int n = std::min(2 * b.degree + 2, kMaxRule);
  AreaMoments magnitude;
  const AreaMoments coarse = BezierRule(b, 0, 1, n, &magnitude);
  return Adaptive(b, 0, 1, n, Scaled(magnitude, 1e-13), coarse, 0);
}

// c^i s^j as coefficients; degree at most 4.
using TrigPoly = std::array<std::array<double, 5>, 5>;

TrigPoly Linear(double constant, double cosine, double sine) {
  TrigPoly p{};
  p[0][0] = constant;
  p[1][0] = cosine;
  p[0][1] = sine;
  return p;
}

// Row i of ForPairs: j from kJ to kLast.
template <int kI, int kJ, int kLast, typename F>
void ForRow(const F& f) {
  if constexpr (kJ <= kLast) {
    f(std::integral_constant<int, kI>{}, std::integral_constant<int, kJ>{});
    ForRow<kI, kJ + 1, kLast>(f);
  }
}

// Calls f(i, j) for the exponent pairs i + j <= kDegree, i outer and j inner, each pair as
// compile-time constants: the sums below unroll into straight code, every coefficient formed
// by the same operations in the same order as the plain double loop.
template <int kDegree, typename F, int kI = 0>
void ForPairs(const F& f) {
  if constexpr (kI <= kDegree) {
    ForRow<kI, 0, kDegree - kI>(f);
    ForPairs<kDegree, F, kI + 1>(f);
  }
}

// The linear a (constant, cosine and sine terms only) times b, where b has no terms above
// kDegree. Each coefficient adds the constant's, the sine's and the cosine's terms in this
// order.
template <int kDegree>
TrigPoly Multiply(const TrigPoly& a, const TrigPoly& b) {
  TrigPoly r{};
  ForPairs<kDegree + 1>([&](auto i, auto j) {
    double sum = 0;
    if constexpr (i + j <= kDegree) {
      if (a[0][0] != 0) sum += a[0][0] * b[i][j];
    }
    if constexpr (j >= 1) {
      if (a[0][1] != 0) sum += a[0][1] * b[i][j - 1];
    }
    if constexpr (i >= 1) {
      if (a[1][0] != 0) sum += a[1][0] * b[i - 1][j];
    }
    r[i][j] = sum;
  });
  return r;
}

template <int kK>
double Power(double v) {
  double r = 1;
  for (int n = 0; n < kK; ++n) r *= v;
  return r;
}

// The definite integrals over [t0, t1] of c^i s^j, i + j <= 4, each the difference of its
// antiderivative at the ends.
using TrigTable = std::array<std::array<double, 5>, 5>;

// Antiderivatives of cos^i t sin^j t, i + j <= kDegree <= 4, at t by the reduction formulas
// (e.g. Gradshteyn & Ryzhik 2.510): the sine's power is lowered first, then the cosine's;
// each entry uses the ones of lower power, filled before it.
template <int kDegree>
TrigTable Antiderivatives(double t, double c, double s) {
  TrigTable f{};
  ForPairs<kDegree>([&](auto i, auto j) {
    if constexpr (j >= 2) {
      f[i][j] = -Power<i + 1>(c) * Power<j - 1>(s) / (i + j) + (j - 1.0) / (i + j) * f[i][j - 2];
    } else if constexpr (i >= 2) {
      f[i][j] = Power<i - 1>(c) * Power<j + 1>(s) / (i + j) + (i - 1.0) / (i + j) * f[i - 2][j];
    } else if constexpr (i == 0 && j == 0) {
      f[i][j] = t;
    } else if constexpr (i == 1 && j == 0) {
      f[i][j] = s;
    } else if constexpr (i == 0 && j == 1) {
      f[i][j] = -c;
    } else {
      f[i][j] = 0.5 * s * s;  // i = j = 1
    }
  });
  return f;
}

template <int kDegree>
TrigTable ComputeDefiniteTable(double t0, double t1) {
  const TrigTable f0 = Antiderivatives<kDegree>(t0, std::cos(t0), std::sin(t0));
  const TrigTable f1 = Antiderivatives<kDegree>(t1, std::cos(t1), std::sin(t1));
  TrigTable table{};
  ForPairs<kDegree>(
      [&](auto i, auto j) { table[i][j] = i == 0 && j == 0 ? t1 - t0 : f1[i][j] - f0[i][j]; });
  return table;
}

// The table is a function of the two angles' bits alone, and drawings repeat their angles:
// circles all run from 0 to 2 pi, fillets and slots start at multiples of pi / 2. The last
// tables made are kept, a few per thread, by the angles' bits.
template <int kDegree>
TrigTable DefiniteTable(double t0, double t1) {
  struct Entry {
    std::uint64_t a = 0, b = 0;
    bool made = false;
    TrigTable table;
  };
  thread_local std::array<Entry, 16> memo;
  std::uint64_t a, b;
  std::memcpy(&a, &t0, sizeof a);
  std::memcpy(&b, &t1, sizeof b);
  const std::uint64_t h = a ^ (b * 0x9e3779b97f4a7c15u);
  Entry& e = memo[(h ^ (h >> 29) ^ (h >> 47)) & 15];
  if (!e.made || e.a != a || e.b != b) {
    e.table = ComputeDefiniteTable<kDegree>(t0, t1);
    e.a = a;
    e.b = b;
    e.made = true;
  }
  return e.table;
}

// The definite integral of p, which has no terms above kDegree.
template <int kDegree>
double Definite(const TrigPoly& p, const TrigTable& table) {
  double sum = 0;
  ForPairs<kDegree>([&](auto i, auto j) {
    if (p[i][j] != 0) sum += p[i][j] * table[i][j];
  });
  return sum;
}

// The definite integral of the linear a times b (no terms above kDegree), without forming
// the product: each term of b meets the table shifted by a's three terms.
template <int kDegree>
double DefiniteOfProduct(const TrigPoly& a, const TrigPoly& b, const TrigTable& table) {
  double sum = 0;
  ForPairs<kDegree>([&](auto i, auto j) {
    if (b[i][j] != 0) {
      sum +=
          b[i][j] * (a[0][0] * table[i][j] + a[0][1] * table[i][j + 1] + a[1][0] * table[i + 1][j]);
    }
  });
  return sum;
}

// The closed form of an arc's moments, those of kSet (the second moments' table reaches
// degree 4, the first moments' degree 3). Flattened: the unrolled sums inline into one
// straight body.
template <MomentSet kSet>
[[gnu::flatten]] AreaMoments ConicMoments(CadPoint center, CadPoint u, CadPoint v, double t0,
                                          double sweep, CadPoint o) {
  const TrigPoly x = Linear(center.x - o.x, u.x, v.x);
  const TrigPoly y = Linear(center.y - o.y, u.y, v.y);
  const TrigPoly dy = Linear(0, v.y, -u.y);  // d/dt (u.y cos t + v.y sin t)
  const TrigPoly xdy = Multiply<1>(x, dy);
  const TrigPoly xydy = Multiply<2>(y, xdy);
  const TrigTable table = DefiniteTable < kSet == MomentSet::kAll ? 4 : 3 > (t0, t0 + sweep);
  AreaMoments m;
  m.y = Definite<3>(xydy, table);
  if constexpr (kSet == MomentSet::kYMoment) return m;
  const TrigPoly xxdy = Multiply<2>(x, xdy);
  m.area = Definite<2>(xdy, table);
  m.x = 0.5 * Definite<3>(xxdy, table);
  if constexpr (kSet == MomentSet::kAll) {
    m.xx = DefiniteOfProduct<3>(x, xxdy, table) / 3;
    m.yy = DefiniteOfProduct<3>(y, xydy, table);
    m.xy = 0.5 * DefiniteOfProduct<3>(y, xxdy, table);
  }
  return m;
}

// A line's integrands are cubic: two Gauss points integrate them exactly.
template <MomentSet kSet>
AreaMoments LineMomentsOf(CadPoint p, CadPoint q, CadPoint o) {
  const double g = 0.5 / std::sqrt(3.0);
  const double dy = q.y - p.y;
  AreaMoments sum;
  for (const double u : {0.5 - g, 0.5 + g}) {
    const double x = p.x - o.x + u * (q.x - p.x);
    const double y = p.y - o.y + u * (q.y - p.y);
    sum += Scaled(Integrand<kSet>(x, y, dy), 0.5);
  }
  return sum;
}

}  // namespace

void ConicAxes(const CadEdge& e, CadPoint& u, CadPoint& v) {
  if (e.kind == CadEdgeKind::kCircularArc) {
    u = {e.radius, 0};
    v = {0, e.radius};
  } else {
    u = e.majorAxis;
    v = {-e.radius * e.majorAxis.y, e.radius * e.majorAxis.x};
  }
}

AreaMoments ConicMomentsClosedForm(CadPoint center, CadPoint u, CadPoint v, double t0, double sweep,
                                   CadPoint o) {
  return ConicMoments<MomentSet::kAll>(center, u, v, t0, sweep, o);
}

AreaMoments ConicMomentsQuadrature(CadPoint center, CadPoint u, CadPoint v, double t0, double sweep,
                                   CadPoint o, int n) {
  const Rule& rule = GaussLegendre(n);
  const double half = 0.5 * sweep;
  const double mid = t0 + half;
  AreaMoments sum;
  for (int k = 0; k < n; ++k) {
    const double t = mid + half * rule.x[k];
    const double c = std::cos(t), s = std::sin(t);
    const double x = center.x - o.x + u.x * c + v.x * s;
    const double y = center.y - o.y + u.y * c + v.y * s;
    const double dy = -u.y * s + v.y * c;
    sum += Scaled(Integrand(x, y, dy), rule.w[k] * half);
  }
  return sum;
}

AreaMoments LineMoments(CadPoint p, CadPoint q, CadPoint o, MomentSet set) {
  switch (set) {
    case MomentSet::kAll:
      return LineMomentsOf<MomentSet::kAll>(p, q, o);
    case MomentSet::kFirst:
      return LineMomentsOf<MomentSet::kFirst>(p, q, o);
    case MomentSet::kYMoment:
      return LineMomentsOf<MomentSet::kYMoment>(p, q, o);
  }
  return {};
}

AreaMoments EdgeMoments(const CadDrawing& d, const CadEdge& e, CadPoint o) {
  return EdgeMoments(d, e, o, MomentSet::kAll);
}

AreaMoments EdgeMoments(const CadDrawing& d, const CadEdge& e, CadPoint o, MomentSet set) {
  switch (e.kind) {
    case CadEdgeKind::kLine:
      return LineMoments(e.start, e.end, o, set);
    case CadEdgeKind::kCircularArc:
    case CadEdgeKind::kEllipticalArc: {
      CadPoint u, v;
      ConicAxes(e, u, v);
      if (std::fabs(e.sweep) < 0.25) {
        return ConicMomentsQuadrature(e.center, u, v, e.startAngle, e.sweep, o, 8);
      }
      switch (set) {
        case MomentSet::kAll:
          return ConicMoments<MomentSet::kAll>(e.center, u, v, e.startAngle, e.sweep, o);
        case MomentSet::kFirst:
          return ConicMoments<MomentSet::kFirst>(e.center, u, v, e.startAngle, e.sweep, o);
        case MomentSet::kYMoment:
          return ConicMoments<MomentSet::kYMoment>(e.center, u, v, e.startAngle, e.sweep, o);
      }
      return {};
    }
    case CadEdgeKind::kBezier:
      return BezierMoments(d, e, o);
  }
  return {};
}

AreaMoments LoopMoments(const CadDrawing& d, const CadLoop& loop, CadPoint o) {
  AreaMoments sum;
  const std::size_t n = loop.edges.size();
  for (std::size_t k = 0; k < n; ++k) {
    const CadLoopEdge& le = loop.edges[k];
    const CadEdge& e = d.edges[le.edge];
    const AreaMoments m = EdgeMoments(d, e, o);
    sum += le.reversed ? -m : m;
    const CadLoopEdge& next = loop.edges[(k + 1) % n];
    const CadPoint tail = le.reversed ? e.start : e.end;
    const CadPoint head = next.reversed ? d.edges[next.edge].end : d.edges[next.edge].start;
    if (tail.x != head.x || tail.y != head.y) sum += LineMoments(tail, head, o);
  }
  return sum;
}

CadSection CadSectionOf(const CadDrawing& d, const CadLoopSet& loops) {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const CadLoop& loop : loops.loops) {
    for (const CadLoopEdge& le : loop.edges) {
      const CadPoint p = d.edges[le.edge].start;
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  }
  const CadPoint origin = x1 >= x0 ? CadPoint{0.5 * (x0 + x1), 0.5 * (y0 + y1)} : CadPoint{};
  AreaMoments sum;
  for (const CadLoop& loop : loops.loops) sum += LoopMoments(d, loop, origin);
  return SectionOf(sum, origin);
}

CadSection SectionOf(const AreaMoments& m, CadPoint o) {
  CadSection s;
  s.area = m.area;
  if (m.area == 0) return s;
  const double dx = m.x / m.area;
  const double dy = m.y / m.area;
  s.xc = o.x + dx;
  s.yc = o.y + dy;
  // Parallel axes (Steiner): I about the centroid = I about the origin - A d^2.
  s.ix = m.yy - m.area * dy * dy;
  s.iy = m.xx - m.area * dx * dx;
  s.ixy = m.xy - m.area * dx * dy;
  return s;
}

}  // namespace zeq::cad
