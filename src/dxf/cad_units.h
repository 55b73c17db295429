#pragma once

#include <string>
#include <string_view>

#include "dxf/cad_drawing.h"

namespace zeq::cad {

// A profile or plate drawing is plausible when its largest extent lies between 10 µm and
// 10 m. One widely used DXF library writes $INSUNITS = 6 (metres) whatever the geometry, so
// a declared unit that puts the section outside this range is not believed: millimetres are
// taken when they bring it into the range, or nearer to it (in decades) than the declared
// unit does, as for a wide sheet of many parts; the decision then says it was guessed.
inline constexpr double kPlausibleMinMm = 0.01;
inline constexpr double kPlausibleMaxMm = 10000;

// Millimetres per unit of a $INSUNITS code (DXF reference, HEADER variables), 0 for
// "unitless" and unknown codes; name gets the unit's short name.
double MillimetresPerInsunit(int code, std::string& name);

// Millimetres per unit of an override: "mm", "cm", "m", "in" or "ft"; 0 when unknown.
double MillimetresPerUnitName(std::string_view name);

// The unit decision for a drawing whose largest extent, in drawing units, is extent.
// override is empty or one of the names above (checked by the caller).
CadUnitsDecision DecideUnits(int declaredInsunits, double extent, std::string_view override);

}  // namespace zeq::cad
