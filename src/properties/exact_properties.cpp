/*
 * Computes a section's area, centroid distances, inertias, moduli and half-section moments from
 * closed-form sums over its edges. A first pass finds the centroid in the drawing's coordinates
 * and shifts the model's vertices so that it becomes the origin. A second pass collects the edges
 * again for the extremes, inertias and half sections, which need that origin.
 */
#include "properties/exact_properties.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "properties/curve_integrals.h"

namespace zeq {
namespace {

// The sums come out counter-clockwise positive; the section's winding makes outer contours
// clockwise.
constexpr double kWinding = -1;
// Centroid coordinates smaller than this count as exactly 0, as in ComputeProperties.
constexpr double kCentroidSnap = 0.00001;

double Modulus(double inertia, double extreme) {
  // Without area the extremes stay 0, and the modulus is then 0 instead of a division by zero.
  if (extreme == 0) return 0;
  return std::fabs(inertia / extreme) * 0.001;
}

void TranslateRegions(SectionModel& model, double xc, double yc) {
  for (int r = 0; r < model.regionCount; ++r) {
    Region& region = model.regions[static_cast<std::size_t>(r)];
    // Vertices start at index 1; slot 0 is left as it is.
    for (int k = 1; k < region.GetSize(); ++k) {
      region[k].x = region[k].x - xc;
      region[k].y = region[k].y - yc;
    }
  }
}

}  // namespace

SectionProperties ComputeExactProperties(SectionModel& model, const RegionCurves& curves) {
  const AreaMoments first = SumMoments(CollectEdges(model, &curves, 0, 0));
  const double area = kWinding * first.area;

  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  if (first.area != 0) {
    // The winding sign cancels in the quotient, so the raw sums serve here.
    double xc = first.x / first.area;
    double yc = first.y / first.area;
    if (std::fabs(xc) < kCentroidSnap) xc = 0;
    if (std::fabs(yc) < kCentroidSnap) yc = 0;
    TranslateRegions(model, xc, yc);
  }
  const std::vector<EdgeShape> edges = CollectEdges(model, &curves, 0, 0);
  if (first.area != 0) {
    // The extremes start at 0, so the range always holds the centroid.
    xmin = std::min(0.0, -SectionReach(edges, -1, 0));
    xmax = std::max(0.0, SectionReach(edges, 1, 0));
    ymin = std::min(0.0, -SectionReach(edges, 0, -1));
    ymax = std::max(0.0, SectionReach(edges, 0, 1));
  }
  const AreaMoments m = SumMoments(edges);
  const double xInertia = kWinding * m.yy;
  const double yInertia = kWinding * m.xx;
  // About the centroid the first moments of the two halves cancel, so one half gives the magnitude
  // for both.
  const double upper = kWinding * SumMomentsAbove(edges, 0).y;
  const double right = kWinding * SumMomentsRight(edges, 0).x;

  SectionProperties p;
  p.A = area * 0.01;
  // An xmin of -50 mm puts the centroid 5 cm from the leftmost point.
  p.x = xmin * -0.1;
  p.y = ymin * -0.1;
  p.Ix = xInertia * 0.0001;
  p.Iy = yInertia * 0.0001;
  p.Wx1 = Modulus(xInertia, ymin);
  p.Wx2 = Modulus(xInertia, ymax);
  p.Wy1 = Modulus(yInertia, xmin);
  p.Wy2 = Modulus(yInertia, xmax);
  p.Sx = std::fabs(upper * 0.001);
  p.Sy = std::fabs(right * 0.001);
  return p;
}

}  // namespace zeq
