#include "model/curve_edge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zeq {

namespace {
constexpr double kTurn = 2 * std::numbers::pi;
}  // namespace

CurveEdge Reversed(const CurveEdge& edge) {
  CurveEdge reversed = edge;
  reversed.arc.sweep = -edge.arc.sweep;
  return reversed;
}

ArcTurns SplitTurns(const CircularArc& arc, double x1, double y1, double x2, double y2) {
  ArcTurns t;
  const double span = std::fabs(arc.sweep);
  t.turns = std::floor(span / kTurn);
  t.halfRest = std::clamp((span - t.turns * kTurn) * 0.5, 0.0, std::numbers::pi);
  // After an odd number of whole turns the rest's midpoint is opposite the whole's.
  const double flip = std::fmod(t.turns, 2.0) == 0 ? 1.0 : -1.0;
  t.restMidX = arc.midX * flip;
  t.restMidY = arc.midY * flip;
  const double h = arc.radius * std::cos(t.halfRest);
  t.cx = (x1 + x2) * 0.5 - h * t.restMidX;
  t.cy = (y1 + y2) * 0.5 - h * t.restMidY;
  return t;
}

double EdgeReach(const CurveEdge& edge, double x1, double y1, double x2, double y2, double dirX,
                 double dirY) {
  double reach = std::max(dirX * x1 + dirY * y1, dirX * x2 + dirY * y2);
  if (edge.kind != CurveKind::kCircularArc) return reach;
  const ArcTurns t = SplitTurns(edge.arc, x1, y1, x2, y2);
  // The rest covers the directions within halfRest of its midpoint's.
  const bool covers = t.turns >= 1 || dirX * t.restMidX + dirY * t.restMidY >= std::cos(t.halfRest);
  if (covers) reach = std::max(reach, dirX * t.cx + dirY * t.cy + edge.arc.radius);
  return reach;
}

double XMinusSinX(double x) {
  if (std::fabs(x) >= 1) return x - std::sin(x);
  // x^3/3! - x^5/5! + ...; for |x| < 1 the terms fall by more than 20 each.
  const double x2 = x * x;
  double term = x * x2 / 6;
  double sum = 0;
  for (int k = 2; k < 20 && term != 0; ++k) {
    sum += term;
    term = -term * x2 / ((2.0 * k) * (2.0 * k + 1));
  }
  return sum;
}

// A circular segment of half-angle phi has area r^2 (2 phi - sin 2 phi) / 2.
double ArcSegmentArea(const CircularArc& arc) {
  const double span = std::fabs(arc.sweep);
  const double turns = std::floor(span / kTurn);
  const double rest = span - turns * kTurn;
  const double r2 = arc.radius * arc.radius;
  const double area = turns * std::numbers::pi * r2 + r2 * XMinusSinX(rest) * 0.5;
  return arc.sweep < 0 ? -area : area;
}

}  // namespace zeq
