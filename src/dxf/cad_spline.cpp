/*
 * Turns a spline into Bézier pieces, one for each non-empty knot span of its domain.
 * DecomposeSpline checks the definition, lifts the control points to homogeneous coordinates, lets
 * SpanPole compute each pole and divides the weight out again. A definition without control points
 * first goes through InterpolateFitPoints, which solves a tridiagonal system for a clamped cubic,
 * and then takes the same path. The checks come before the first piece is appended, so a failure
 * leaves the caller's pieces as they were.
 */
#include "dxf/cad_spline.h"

#include <array>
#include <cmath>

namespace zeq::cad {
namespace {

struct Homogeneous {
  double x = 0, y = 0, w = 1;
};

// Extending x, y and w alike keeps the blend linear, which it would not be on points already
// divided by their weights.
Homogeneous Mix(const Homogeneous& p, const Homogeneous& q, double alpha) {
  return {(1 - alpha) * p.x + alpha * q.x, (1 - alpha) * p.y + alpha * q.y,
          (1 - alpha) * p.w + alpha * q.w};
}

// The blossom f(a^(p-k), b^k) of span i ([U[i], U[i+1]] = [a, b]): the k-th Bézier pole of the
// span (Ramshaw's blossoming; de Boor's recursion with one argument per level).
Homogeneous SpanPole(const std::vector<Homogeneous>& h, const std::vector<double>& knots, int p,
                     int i, int k) {
  // Fixed storage on the stack, so p must not pass kMaxSplineDegree; the caller has checked it.
  std::array<Homogeneous, kMaxSplineDegree + 1> d;
  for (int j = 0; j <= p; ++j) d[j] = h[i - p + j];
  const double a = knots[i];
  const double b = knots[i + 1];
  for (int r = 1; r <= p; ++r) {
    // The first p - k levels take a and the last k take b: for p = 3, k = 1 the arguments are a,
    // a, b.
    const double x = r <= p - k ? a : b;
    // Downwards, because each entry needs its lower neighbour still from the previous level.
    for (int j = i; j >= i - p + r; --j) {
      // Here knots[j] <= a and knots[j + p + 1 - r] >= b, so in a non-empty span the divisor is
      // positive and alpha lies in 0..1. Positive weights therefore give poles of positive weight.
      const double alpha = (x - knots[j]) / (knots[j + p + 1 - r] - knots[j]);
      d[j - (i - p)] = Mix(d[j - (i - p) - 1], d[j - (i - p)], alpha);
    }
  }
  return d[p];
}

bool Finite(CadPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The non-zero cubic basis functions at u in span i (Piegl & Tiller, algorithm A2.2).
std::array<double, 4> CubicBasis(const std::vector<double>& U, int i, double u) {
  std::array<double, 4> N{1, 0, 0, 0};
  std::array<double, 4> left{}, right{};
  for (int j = 1; j <= 3; ++j) {
    left[j] = u - U[i + 1 - j];
    right[j] = U[i + j] - u;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      const double temp = N[r] / (right[r + 1] + left[j - r]);
      N[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    N[j] = saved;
  }
  return N;
}

}  // namespace

bool InterpolateFitPoints(const SplineDefinition& s, SplineDefinition& out, std::string& why) {
  std::vector<CadPoint> q;
  for (const CadPoint& p : s.fit) {
    if (!Finite(p)) {
      why = "fit point not finite";
      return false;
    }
    // Only consecutive duplicates go: they would give two equal parameters and a zero divisor
    // below. A return to an earlier point, as in a closed curve, stays.
    if (q.empty() || p.x != q.back().x || p.y != q.back().y) q.push_back(p);
  }
  if (q.size() < 2) {
    why = "fewer than two distinct fit points";
    return false;
  }
  const int m = static_cast<int>(q.size()) - 1;
  // Points (0,0), (3,4), (3,9) have chords 5 and 5, so the parameters become 0, 0.5, 1.
  std::vector<double> ub(m + 1, 0.0);
  double total = 0;
  for (int k = 1; k <= m; ++k) {
    total += std::hypot(q[k].x - q[k - 1].x, q[k].y - q[k - 1].y);
    ub[k] = total;
  }
  if (!(total > 0) || !std::isfinite(total)) {
    why = "fit points without extent";
    return false;
  }
  for (int k = 1; k < m; ++k) ub[k] /= total;
  ub[m] = 1;

  // Only the direction of a tangent counts: (0, 2) with a total of 10 becomes (0, 10). A zero or
  // non-finite one returns false and leaves d alone, so the estimate below takes over.
  auto given = [&](CadPoint t, CadPoint& d) {
    const double len = std::hypot(t.x, t.y);
    if (!(len > 0) || !std::isfinite(len)) return false;
    d = {t.x / len * total, t.y / len * total};
    return true;
  };
  auto bessel = [&](int k0, int k1, int k2) {  // derivative at ub[k0] of the parabola
    const double d1 = ub[k1] - ub[k0];
    const double d2 = ub[k2] - ub[k1];
    const CadPoint s1{(q[k1].x - q[k0].x) / d1, (q[k1].y - q[k0].y) / d1};
    const CadPoint s2{(q[k2].x - q[k1].x) / d2, (q[k2].y - q[k1].y) / d2};
    // With parameters 0, 0.5, 1 and slopes 2 and 4, alpha is 0.5 and the end derivative 1.5 * 2 -
    // 0.5 * 4 = 1.
    const double alpha = d1 / (d1 + d2);
    return CadPoint{(1 + alpha) * s1.x - alpha * s2.x, (1 + alpha) * s1.y - alpha * s2.y};
  };
  CadPoint d0, dm;
  if (!(s.hasStartTangent && given(s.startTangent, d0))) {
    // Two points define no parabola; their difference over the parameter length 1 gives a straight
    // line.
    d0 = m == 1 ? CadPoint{q[1].x - q[0].x, q[1].y - q[0].y} : bessel(0, 1, 2);
  }
  if (!(s.hasEndTangent && given(s.endTangent, dm))) {
    // Read from the end, both the differences and the parameter steps change sign, so the
    // slopes and the result are forward derivatives.
    dm = m == 1 ? CadPoint{q[1].x - q[0].x, q[1].y - q[0].y} : bessel(m, m - 1, m - 2);
  }

  out = SplineDefinition{};
  out.degree = 3;
  // Four zeros, m - 1 inner parameters and four ones make m + 7 knots, which is the m + 3 control
  // points + degree + 1.
  out.knots.assign(4, 0.0);
  for (int k = 1; k < m; ++k) out.knots.push_back(ub[k]);
  out.knots.insert(out.knots.end(), 4, 1.0);
  std::vector<CadPoint>& P = out.control;
  P.assign(m + 3, CadPoint{});
  P[0] = q[0];
  P[m + 2] = q[m];
  // A clamped cubic leaves its end with derivative 3 (P1 - P0) / step, so the second pole lies a
  // third of the step along the derivative.
  const double h0 = ub[1] / 3;
  const double hm = (1 - ub[m - 1]) / 3;
  P[1] = {q[0].x + h0 * d0.x, q[0].y + h0 * d0.y};
  P[m + 1] = {q[m].x - hm * dm.x, q[m].y - hm * dm.y};
  // Rows k = 1..m-1: a P_k + b P_(k+1) + c P_(k+2) = Q_k, unknowns P_2..P_m (Thomas).
  const int n = m - 1;
  std::vector<double> a(n), b(n), c(n);
  std::vector<CadPoint> r(n);
  for (int k = 1; k <= n; ++k) {
    // ub[k] is knot k + 3, the left end of its span, where the fourth basis function is zero;
    // hence three terms per row.
    const std::array<double, 4> N = CubicBasis(out.knots, k + 3, ub[k]);
    a[k - 1] = N[0];
    b[k - 1] = N[1];
    c[k - 1] = N[2];
    r[k - 1] = q[k];
  }
  // P_1 and P_(m+1) are already known and move to the right side. With one row both corrections
  // fall on it; with two fit points there is no row at all.
  if (n > 0) {
    r[0].x -= a[0] * P[1].x;
    r[0].y -= a[0] * P[1].y;
    r[n - 1].x -= c[n - 1] * P[m + 1].x;
    r[n - 1].y -= c[n - 1] * P[m + 1].y;
    for (int k = 1; k < n; ++k) {
      const double f = a[k] / b[k - 1];
      b[k] -= f * c[k - 1];
      r[k].x -= f * r[k - 1].x;
      r[k].y -= f * r[k - 1].y;
    }
    P[n + 1] = {r[n - 1].x / b[n - 1], r[n - 1].y / b[n - 1]};
    // Row k holds the unknown P_(k+2), so each step uses the pole found just before it.
    for (int k = n - 2; k >= 0; --k) {
      P[k + 2] = {(r[k].x - c[k] * P[k + 3].x) / b[k], (r[k].y - c[k] * P[k + 3].y) / b[k]};
    }
  }
  // The solve divides without tests, so an overflow shows only here, after out has been filled;
  // out counts only when true is returned.
  for (const CadPoint& p : P) {
    if (!Finite(p)) {
      why = "fit points give no finite curve";
      return false;
    }
  }
  return true;
}

bool DecomposeSpline(const SplineDefinition& s, std::vector<BezierPiece>& pieces,
                     std::string& why) {
  // The fitted spline has at least four control points, so this recursion goes one level deep.
  if (s.control.empty()) {
    SplineDefinition fitted;
    if (!InterpolateFitPoints(s, fitted, why)) return false;
    return DecomposeSpline(fitted, pieces, why);
  }
  const int p = s.degree;
  const int n = static_cast<int>(s.control.size());
  if (p < 1 || p > kMaxSplineDegree) {
    why = "degree " + std::to_string(p) + " outside 1.." + std::to_string(kMaxSplineDegree);
    return false;
  }
  if (n < p + 1) {
    why = "fewer control points than degree + 1";
    return false;
  }
  if (static_cast<int>(s.knots.size()) != n + p + 1) {
    why = "knot count is not control points + degree + 1";
    return false;
  }
  // Equal neighbours pass, since repeated knots are legal.
  for (std::size_t k = 0; k < s.knots.size(); ++k) {
    if (!std::isfinite(s.knots[k]) || (k > 0 && s.knots[k] < s.knots[k - 1])) {
      why = "knots out of order";
      return false;
    }
  }
  if (!s.weights.empty() && static_cast<int>(s.weights.size()) != n) {
    why = "weight count is not the control point count";
    return false;
  }
  bool rational = false;
  std::vector<Homogeneous> h(n);
  for (int j = 0; j < n; ++j) {
    const double w = s.weights.empty() ? 1.0 : s.weights[j];
    // Written as a negation so that NaN fails too.
    if (!(w > 0) || !std::isfinite(w)) {
      why = "weight not positive";
      return false;
    }
    if (!Finite(s.control[j])) {
      why = "control point not finite";
      return false;
    }
    // Weights that are all exactly 1 give polynomial pieces, with no weights stored.
    rational = rational || w != 1.0;
    h[j] = {s.control[j].x * w, s.control[j].y * w, w};
  }
  if (!(s.knots[p] < s.knots[n])) {
    why = "empty knot domain";
    return false;
  }
  for (int i = p; i < n; ++i) {
    // Repeated knots make empty spans, which have no curve and would divide by zero in SpanPole.
    // Knots 0,0,0,0,0.5,1,1,1,1 with degree 3 leave spans 3 and 4, so two pieces.
    if (!(s.knots[i] < s.knots[i + 1])) continue;
    BezierPiece piece;
    piece.poles.resize(p + 1);
    if (rational) piece.weights.resize(p + 1);
    for (int k = 0; k <= p; ++k) {
      const Homogeneous pole = SpanPole(h, s.knots, p, i, k);
      piece.poles[k] = {pole.x / pole.w, pole.y / pole.w};
      if (rational) piece.weights[k] = pole.w;
    }
    // Adjacent pieces meet at one blossom value; the previous piece's copy keeps them equal
    // bit for bit (a knot of multiplicity > p leaves a true gap, which stays).
    if (!pieces.empty()) {
      const BezierPiece& prev = pieces.back();
      const double dx = prev.poles.back().x - piece.poles.front().x;
      const double dy = prev.poles.back().y - piece.poles.front().y;
      const double scale = std::fabs(prev.poles.back().x) + std::fabs(prev.poles.back().y) + 1;
      // The tolerance grows with the coordinates, and the + 1 in scale keeps it above zero near
      // the origin: an end at (100, 0) allows 1.01e-10.
      if (std::fabs(dx) + std::fabs(dy) <= 1e-12 * scale) {
        piece.poles.front() = prev.poles.back();
        if (rational) piece.weights.front() = prev.weights.back();
      }
    }
    pieces.push_back(std::move(piece));
  }
  return true;
}

}  // namespace zeq::cad
