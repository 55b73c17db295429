/*
 * Tells whether a drawing's unit was guessed, and spells out the set of entity-kind bits of a loop
 * as text for the region listing.
 */
#include "app/section.h"

namespace zeq {

bool CadUnitsGuessed(const cad::CadUnitsDecision& units) {
  return units.source == cad::CadUnitsSource::kGuessedUndeclared ||
         units.source == cad::CadUnitsSource::kGuessedImplausible;
}

std::string CadSourceNames(unsigned sources) {
  // The rows set the order of the names, whatever the bits' values: arc and line bits give
  // "line+arc". A bit without a row adds nothing.
  static constexpr struct {
    cad::CadSource bit;
    const char* name;
  } kNames[] = {
      {cad::CadSource::kLine, "line"},         {cad::CadSource::kArc, "arc"},
      {cad::CadSource::kCircle, "circle"},     {cad::CadSource::kLwPolyline, "lwpolyline"},
      {cad::CadSource::kPolyline, "polyline"}, {cad::CadSource::kEllipse, "ellipse"},
      {cad::CadSource::kSpline, "spline"}};
  std::string names;
  for (const auto& kind : kNames) {
    if ((sources & static_cast<unsigned>(kind.bit)) == 0) continue;
    if (!names.empty()) names += '+';
    names += kind.name;
  }
  return names;
}

}  // namespace zeq
