/*
 * Puts the outcome of a CAD reading into words: why a unit was guessed, what was left out, which
 * loops cross, and the table of all loops. FormatCadRegionTable draws on two of the others,
 * CadUnitsGuess for its first line and CadCrossingList for a closing one. The functions only read
 * the drawing and its loops, so they can be called in any order. Loop numbers are stored from 0
 * and printed from 1.
 */
#include "cli/cad_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "cli/output_format.h"
#include "dxf/cad_units.h"
#include "properties/cad_curve_integrals.h"
#include "properties/cad_properties.h"

namespace zeq {
namespace {

// Three significant digits, as a person reads a size: "80", "0.00123", "1.23e+05".
std::string Short(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3g", value);
  return buffer;
}

// The drawing's width and height in its own units, as the unit decision measured it: the
// ends of every edge, the circles and ellipses of the arcs whole, and the spline poles.
void DrawingSize(const cad::CadDrawing& d, double& width, double& height) {
  // The box starts inside out, so that the first point sets all four sides and a drawing without
  // points is recognised below by x1 < x0.
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  auto add = [&](cad::CadPoint p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  };
  for (const cad::CadEdge& e : d.edges) {
    add(e.start);
    add(e.end);
    // Stays 0 for the edge kinds without a radius here, which then add their two ends only.
    double r = 0;
    if (e.kind == cad::CadEdgeKind::kCircularArc) r = e.radius;
    // The axis length serves as a radius in every direction: an axis of (3, 4) gives 5 and a
    // square box about the centre, which can be larger than the ellipse itself.
    if (e.kind == cad::CadEdgeKind::kEllipticalArc) r = std::hypot(e.majorAxis.x, e.majorAxis.y);
    if (r > 0) {
      add({e.center.x - r, e.center.y - r});
      add({e.center.x + r, e.center.y + r});
    }
  }
  for (const cad::CadPoint& p : d.poles) add(p);
  // Without any point the difference would be minus infinity, so the size is 0 instead.
  width = x1 >= x0 ? x1 - x0 : 0;
  height = y1 >= y0 ? y1 - y0 : 0;
  // The coordinates are in mm; the division brings back the drawing's units: 80000 mm at 1000 mm
  // per unit is 80.
  width /= d.units.mmPerUnit;
  height /= d.units.mmPerUnit;
}

void AppendCount(std::string& out, long long count, const char* one, const char* many) {
  // Returning before the separator is written keeps kinds with no count from leaving stray commas.
  if (count <= 0) return;
  if (!out.empty()) out += ", ";
  out += std::to_string(count);
  out += ' ';
  out += count == 1 ? one : many;
}

}  // namespace

std::string CadUnitsGuess(const cad::CadDrawing& drawing) {
  const cad::CadUnitsDecision& units = drawing.units;
  switch (units.source) {
    case cad::CadUnitsSource::kDeclared:
    case cad::CadUnitsSource::kOverride:
      return {};
    case cad::CadUnitsSource::kGuessedUndeclared:
      // A negative code means that the drawing has no $INSUNITS, 0 that it declares itself
      // unitless; a code such as 99 is quoted in the message.
      if (units.declaredInsunits < 0) return "no $INSUNITS";
      if (units.declaredInsunits == 0) return "$INSUNITS 0 (unitless)";
      return "$INSUNITS " + std::to_string(units.declaredInsunits) + " names no length unit";
    case cad::CadUnitsSource::kGuessedImplausible: {
      std::string declared;
      // Called for the unit's name, which it writes into `declared`.
      cad::MillimetresPerInsunit(units.declaredInsunits, declared);
      double width = 0, height = 0;
      DrawingSize(drawing, width, height);
      // Only the larger side is told, and the width on a tie: 80 by 20 gives "80 m wide", 20 by 80
      // "80 m tall".
      const bool wide = width >= height;
      return "$INSUNITS says " + declared + ", which makes the section " +
             Short(wide ? width : height) + " " + declared + (wide ? " wide" : " tall");
    }
  }
  return {};
}

std::string CadLeftOutSummary(const cad::CadDrawing& drawing, const cad::CadLoopSet& loops) {
  const cad::CadLeftOut& l = drawing.leftOut;
  std::string out;
  AppendCount(out, l.dimensions, "dimension", "dimensions");
  AppendCount(out, l.text, "text", "texts");
  AppendCount(out, l.hatches, "hatch", "hatches");
  AppendCount(out, l.other, "entity of another kind", "entities of other kinds");
  AppendCount(out, l.threeD, "3-D entity", "3-D entities");
  AppendCount(out, l.notInPlane, "entity out of the XY plane", "entities out of the XY plane");
  AppendCount(out, l.paperSpace, "paper-space entity", "paper-space entities");
  AppendCount(out, l.hiddenLayer, "entity on a hidden layer", "entities on hidden layers");
  AppendCount(out, l.invalid, "broken entity", "broken entities");
  AppendCount(out, l.zeroLength, "zero-length piece", "zero-length pieces");
  // These last three counts come from joining the edges into loops, the ones above from reading
  // the entities.
  AppendCount(out, loops.duplicates, "duplicate edge", "duplicate edges");
  AppendCount(out, loops.degenerate, "degenerate loop", "degenerate loops");
  AppendCount(out, loops.openPieces, "open piece", "open pieces");
  return out;
}

std::string CadCrossingList(const cad::CadLoopSet& loops, std::size_t shown) {
  std::string out;
  const std::size_t n = loops.crossings.size();
  for (std::size_t i = 0; i < n && i < shown; ++i) {
    if (!out.empty()) out += ", ";
    out += std::to_string(loops.crossings[i].first + 1) + " and " +
           std::to_string(loops.crossings[i].second + 1);
  }
  // With 12 pairs and `shown` 10 the list ends in " and 2 more pairs".
  if (n > shown) out += " and " + std::to_string(n - shown) + " more pairs";
  return out;
}

std::string FormatCadRegionTable(const CadSection& cad) {
  const cad::CadDrawing& d = cad.drawing;
  std::string table = "units: " + d.units.name + " (";
  switch (d.units.source) {
    case cad::CadUnitsSource::kDeclared:
      table += "declared: $INSUNITS " + std::to_string(d.units.declaredInsunits);
      break;
    case cad::CadUnitsSource::kOverride:
      table += "given: --units";
      break;
    case cad::CadUnitsSource::kGuessedUndeclared:
    case cad::CadUnitsSource::kGuessedImplausible:
      table += "guessed: " + CadUnitsGuess(d);
      break;
  }
  table += ")\n";
  table += "loop\trole\tdepth\tedges\tkinds\tarea(cm2)\txmin\tymin\txmax\tymax\n";
  const std::vector<cad::CadLoop>& loops = cad.loops.loops;
  std::string crowded;
  for (std::size_t i = 0; i < loops.size(); ++i) {
    const cad::CadLoop& loop = loops[i];
    // Inside out again, so that the first edge sets all four sides.
    double xmin = INFINITY, ymin = INFINITY, xmax = -INFINITY, ymax = -INFINITY;
    for (const cad::CadLoopEdge& le : loop.edges) {
      const cad::CadEdge& e = d.edges[le.edge];
      xmax = std::max(xmax, cad::EdgeReach(d, e, 1, 0));
      // A reach is the farthest extent along the given direction, so the low sides are negated
      // reaches the opposite way: an edge from x = 2 to 5 reaches -2 along -x, and xmin is 2.
      xmin = std::min(xmin, -cad::EdgeReach(d, e, -1, 0));
      ymax = std::max(ymax, cad::EdgeReach(d, e, 0, 1));
      ymin = std::min(ymin, -cad::EdgeReach(d, e, 0, -1));
    }
    // About the loop's first point, so that a small loop far from the origin keeps its digits.
    const cad::CadPoint origin =
        loop.edges.empty() ? cad::CadPoint{} : d.edges[loop.edges[0].edge].start;
    // Not taken as an absolute value, so the table shows the sign that the loop's direction gives.
    const double area = cad::LoopMoments(d, loop, origin).area;
    table += std::to_string(i + 1);
    table += loop.role == cad::CadLoopRole::kMaterial ? "\tmaterial\t" : "\thole\t";
    table += std::to_string(loop.depth) + '\t' + std::to_string(loop.edges.size()) + '\t';
    table += CadSourceNames(loop.sources) + '\t';
    // From mm2 to cm2: 250 mm2 prints as 2.5000.
    AppendFixed(table, area * 0.01, 4);
    for (const double v : {xmin, ymin, xmax, ymax}) {
      table += '\t';
      AppendFixed(table, v + 0.0, 3);  // + 0.0: a negated reach of zero prints as 0.000
    }
    table += '\n';
    // Gathered while the rows are written, because the line that lists these loops comes after the
    // table.
    if (loop.atCrowdedJoint) crowded += (crowded.empty() ? "" : ", ") + std::to_string(i + 1);
  }
  if (cad.loops.openPieces > 0) {
    table += "open pieces: " + std::to_string(cad.loops.openPieces) + "\n";
  }
  if (!cad.loops.crossings.empty()) {
    // SIZE_MAX lifts the limit, so that the listing names every pair.
    table += "crossing or touching loops: " + CadCrossingList(cad.loops, SIZE_MAX) + "\n";
  }
  if (!crowded.empty()) {
    table += "joined by guess where more than two ends meet: loops " + crowded + "\n";
  }
  return table;
}

}  // namespace zeq
