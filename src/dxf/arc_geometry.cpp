#include "dxf/arc_geometry.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "model/fuzzy_compare.h"

namespace zeq {
namespace {

// 180 / 3.14159 as the drawing's angles have always been computed; the quotient evaluated in
// double comes out one unit in the last place lower, so the constant is written out.
constexpr double kDegreesPerRadian = 57.29582790879778;
constexpr double kSameCoordinate = 0.001;

// Truncated remainder (sign of the dividend), then moved up into [0, 360).
double ReduceAngle(double degrees) {
  double reduced = std::fmod(degrees, 360.0);
  if (reduced < 0) reduced += 360.0;
  return reduced;
}

}  // namespace

double DirectionAngle(double xFrom, double yFrom, double xTo, double yTo) {
  if (FuzzyCompare(xFrom, xTo, kSameCoordinate) == 0) return yTo > yFrom ? 90.0 : 270.0;
  if (FuzzyCompare(yFrom, yTo, kSameCoordinate) == 0) return xTo > xFrom ? 0.0 : 180.0;
  const double q = (yFrom - yTo) / (xTo - xFrom);
  if (xTo > xFrom) return 360.0 - std::atan(q) * kDegreesPerRadian;
  // Here xTo < xFrom: the x values differ by more than the tolerance.
  return 180.0 - std::atan(q) * kDegreesPerRadian;
}

bool ConvertBulgeToArc(double x0, double y0, double x1, double y1, double bulge, Arc& arc) {
  BulgeAngleTerms fresh;
  return ConvertBulgeToArc(x0, y0, x1, y1, bulge, arc, fresh);
}

bool ConvertBulgeToArc(double x0, double y0, double x1, double y1, double bulge, Arc& arc,
                       BulgeAngleTerms& kept) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double chord = std::sqrt(dx * dx + dy * dy);
  if (chord == 0) return false;
  const double halfChord = chord * 0.5;

  // Half the included angle, with the sign of the bulge: its sine and cosine.
  if (std::bit_cast<std::uint64_t>(bulge) != std::bit_cast<std::uint64_t>(kept.bulge)) {
    const double theta = 2 * std::atan(bulge);
    kept = BulgeAngleTerms{bulge, std::sin(theta), std::cos(theta)};
  }
  const double radius = std::fabs(halfChord / kept.sine);
  const double offset = bulge > 0 ? radius * kept.cosine : -radius * kept.cosine;

  // The chord's midpoint moved by the offset along the chord's left normal (-uy, ux).
  const double ux = dx / chord;
  const double uy = dy / chord;
  const double cx = x0 + ux * halfChord - uy * offset;
  const double cy = y0 + uy * halfChord + ux * offset;

  const double a0 = DirectionAngle(cx, cy, x0, y0);
  const double a1 = DirectionAngle(cx, cy, x1, y1);
  // A clockwise span is the counter-clockwise arc from its end back to its start.
  const double start = bulge > 0 ? a0 : a1;
  const double end = bulge > 0 ? a1 : a0;

  arc = Arc{cx, cy, radius, ReduceAngle(start), ReduceAngle(end)};
  return true;
}

}  // namespace zeq
